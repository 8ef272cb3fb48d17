#pragma once
// Keeps what SDL is asked to draw within the output. An item that reaches far past the output (a
// picture fired right in front of the camera, a ground plane to the horizon) would have SDL
// stretch, turn or rasterize all of it, allocating pictures of its whole size (its stretched copy
// crashes there); cut to the output first, it samples only the part that shows:
//  - triangles are cut to the guard band (the output grown by its own size on every side), their
//    uvs and colours interpolated along the cut edges as SDL interpolates them across the triangle;
//  - a picture over a flat quad is drawn as the whole texels under the output, as two triangles
//    (SDL's stretched copy fails that large; SDL's software triangles take the nearest texel,
//    so a picture cut this way shows its texels as squares where its copy would be smooth);
//  - a plain fill takes only its part over the output (grown by kMargin).
// Items within the guard band are left as they are: SDL's cost for them is bounded, and they are
// drawn exactly as before.

#include <vector>

#include "platform/draw/DrawList.h"

/// A rectangle in output pixels (floats), as SDL's copies and fills take it.
struct CutRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class OutputCut {
 public:
  /// Pixels past the output's edge kept when cutting, so that no cut edge is ever seen.
  static constexpr float kMargin = 2;
  /// Texels seen larger than this many pixels are drawn one by one (quad()).
  static constexpr float kLargeTexel = 32;
  /// Added to whole texel coordinates handed to SDL, which truncates them.
  static constexpr float kHair = 1.0f / 1024;

  /// The item with these vertices' box lies within the guard band of a w x h output.
  static bool fits(const DrawVertex* v, int count, int w, int h);
  static bool fits(const CutRect& r, int w, int h);

  /// Cuts the triangles (`indices`, or every three vertices when there are none) to the guard band;
  /// the result is vertices() and indices() (no triangle left: none).
  void triangles(const DrawVertex* v, int count, const int* indices, int indexCount, int w, int h);
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  /// A picture of texW x texH texels over a flat quad (corners as DrawList quads), cut to the
  /// whole texels under the output, as triangles in vertices() and indices() (none when nothing
  /// of it shows). SDL's software triangles take whole texels at their corners: the cut corners
  /// lie on texel edges, so each texel lands where it did. Texels larger than kLargeTexel
  /// pixels come one triangle fan each (at most some thousand of them).
  void quad(const DrawVertex* corners, int texW, int texH, DrawColor tint, int w, int h);
  /// A plain fill cut to the output. False when nothing of it shows.
  static bool fill(CutRect& dst, int w, int h);

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<float> poly_, scratch_;
};
