#pragma once
// The pixels of a frame's bottom items, kept (software output only). A 3D scene's sky, ground and
// backdrop stay put while a cube drifts or sparks fly over them, and they are the costly part of
// the frame (stretched copies and big triangles): once a frame has drawn them, their pixels are
// copied out, and while the next frames' bottom items are the same, the damaged rectangles start
// from those pixels instead of drawing the items again. UiRenderer owns one; it says which items
// are under the kept pixels (`count`, from the first item drawn) and sums up how they look
// (`look`), and forgets them when the output loses its pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw/DrawList.h"

struct SDL_Surface;

class KeptBase {
 public:
  /// Copies the whole output out as the pixels of `count` items that look like `look`; false,
  /// keeping nothing, when the surface is not of 4-byte pixels.
  bool keep(SDL_Surface* surface, size_t count, uint64_t look);
  /// Copies the kept pixels of `rect` (within the output) back into the surface; false when the
  /// surface is not the size of the kept pixels.
  bool restore(SDL_Surface* surface, DrawClip rect) const;
  /// Whether the kept pixels are those of `count` items that look like `look` on a `w` x `h` output.
  bool holds(size_t count, uint64_t look, int w, int h) const;
  /// The number of items under the kept pixels (0: none kept).
  size_t count() const { return count_; }
  void clear();

 private:
  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  size_t count_ = 0;
  uint64_t look_ = 0;
};
