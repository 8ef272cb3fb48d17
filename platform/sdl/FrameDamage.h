#pragma once
// Frame damage, for partial redraw on outputs that keep their pixels between frames. Each frame
// keeps a short record of every item drawn (what it looks like: a hash of its texture, blend,
// clip and vertices; the pixels it may touch) and compares the next frame's records with them:
// items that differ, come or go mark their old and new bounds as damage. An item that SDL does
// not draw the same when clipped, and that the damage cuts, widens the damage to take it whole.
// Too much damage, or lists that cannot be compared, mean everything is drawn.
// Also here: the seen signature (a hash of all that decides the pixels of a frame, for outputs
// drawn whole only when something changed) and the bounds of an item in output pixels.
// UiRenderer owns one FrameDamage; records, rectangles and hashes only, no drawing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/draw/DrawList.h"

class TextureCache;
class CompositeCache;

/// What a draw changed on the output: all of it, or the rectangles listed (none: nothing).
struct DrawDamage {
  bool all = true;
  std::vector<DrawClip> rects;
};

/// FNV-1a over what is added: the frame signature and the items' records both use it.
struct LookHash {
  uint64_t h = 14695981039346656037ull;
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
};

/// One drawn item as the next frame compares it: what it looks like (`look`), the pixels it may
/// touch (`bounds`, with a margin), whether SDL draws it clipped exactly as it draws it whole,
/// and when not, the pixels SDL's stretched copy or triangles write (`core`: SDL's own rounding
/// of its box, no margin).
struct ItemRecord {
  uint64_t look = 0;
  DrawClip bounds, core;
  bool exact = false;
  bool operator==(const ItemRecord& o) const { return look == o.look && bounds == o.bounds; }
};

/// The pixels an item may touch on a w x h output: its vertices' box widened by a small margin
/// (SDL rounds, snaps and rotates into a slightly larger box), within its clip and the output.
DrawClip itemBounds(const DrawList& list, const DrawItem& item, int w, int h);

/// What an item is drawn from, as the caches hold it now (asking them for nothing): the sprite's
/// texture, the laid-out text, the video picture, a composed picture's layers. The file of a
/// sprite that would be loaded to draw it is appended to `loading`.
uint64_t textureLook(const DrawList& list, const DrawItem& item, const TextureCache& textures,
                     const CompositeCache& composites, std::vector<const std::filesystem::path*>& loading);

/// An item's record, `texture` being its textureLook.
ItemRecord itemRecord(const DrawList& list, const DrawItem& item, uint64_t texture, int w, int h);

/// A hash of everything that decides the pixels of the items from `first` on, on a w x h output:
/// each item's kind, blend, clip and texture key, its vertices and indices; for a composed
/// picture, the same of each of its layers.
uint64_t seenSignature(const DrawList& list, size_t first, int w, int h);

class FrameDamage {
 public:
  /// Partial redraws give up above this share of the output and draw everything.
  static constexpr float kMostDamage = 0.5f;
  /// Damage rectangles kept apart; more are merged into their bounding rectangle.
  static constexpr int kMostRects = 8;

  /// Starts this frame's records (appended to next()).
  void begin() { next_.clear(); }
  std::vector<ItemRecord>& next() { return next_; }
  const std::vector<ItemRecord>& next() const { return next_; }
  /// Compares this frame's records with the last frame's on a w x h output. `wholeDraw`: this
  /// frame is drawn whole whatever they say. `kept`: the first records, under kept pixels, that
  /// are never drawn (they widen nothing).
  void find(int w, int h, bool wholeDraw, size_t kept);
  /// This frame's records become the ones the next frame is compared with.
  void end(int w, int h);
  /// The output lost its pixels: the next frame compares with nothing.
  void forget() { last_.clear(), valid_ = false; }
  /// How many records from the first are as the last frame drew them.
  size_t sameBottom() const;
  /// A hash of how `count` records from the first look (`first`: the first item they are of).
  uint64_t bottomLook(size_t first, size_t count) const;
  const DrawDamage& damage() const { return damage_; }

 private:
  void add(DrawClip r, int w, int h);

  std::vector<ItemRecord> last_, next_;
  bool valid_ = false;
  int lastW_ = 0, lastH_ = 0;
  DrawDamage damage_;
};
