#pragma once
// Cover culling: nothing is drawn where an opaque picture drawn later paints over it. From the
// top of a frame's list down, each item's opaque rectangles (what drawing it surely paints, as
// the renderer answers for it) cover it for the items under it; an item wholly covered is not
// drawn, one partly covered is drawn in the pieces left of it when SDL draws it clipped as it
// draws it whole, else whole. Rectangles in, rectangles out (platform/sdl/Coverage.h): no
// drawing, no SDL. UiRenderer keeps one and finds the covers of each frame it draws.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw/DrawList.h"

/// An item that paints every output pixel of a w x h output opaquely: a plain (untilted,
/// unblended, untinted) quad of a solid colour or a video picture over the whole output, unclipped.
bool coversOutput(const DrawList& list, const DrawItem& item, int w, int h);

/// How an item is drawn under the opaque pictures over it: whole, only in the pieces
/// [first, first + count) (within its clip), or not at all. `exact`: SDL draws it clipped as it
/// draws it whole.
struct ItemCover {
  enum class Draw : uint8_t { Whole, Pieces, Hidden } draw = Draw::Whole;
  bool exact = false;
  uint32_t first = 0, count = 0;
};

class CoverCull {
 public:
  /// What drawing an item surely paints opaquely, as output rectangles (`cover`), whether SDL
  /// draws it clipped as it draws it whole (`exact`), and when it has clear parts, the bands that
  /// hold what it shows (`shape`, none: its bounds).
  using CoverOf = std::function<void(const DrawItem& item, std::vector<DrawClip>& cover, bool& exact,
                                     std::vector<DrawClip>& shape)>;
  /// Finds what the items over each item of `list` from `first` on leave of it, on a w x h
  /// output. The first `bottom` items (under kept pixels) are drawn whole under what is over them.
  void find(const DrawList& list, size_t first, int w, int h, size_t bottom, const CoverOf& coverOf);
  /// Forgets the covers found: every item is drawn whole.
  void clear() { list_ = nullptr; }
  /// The cover of item `index` of `list`, or null when none was found for it.
  const ItemCover* at(const DrawList& list, size_t index) const;
  const DrawClip& piece(uint32_t k) const { return pieces_[k]; }

 private:
  const DrawList* list_ = nullptr;  // the list covers_ were found for, from item first_
  size_t first_ = 0;
  std::vector<ItemCover> covers_;
  std::vector<DrawClip> pieces_;
};
