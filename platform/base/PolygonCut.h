#pragma once
// Cuts convex polygons by planes, their points carrying any attributes (position, uv, colour, depth)
// that vary linearly along an edge: what keeps a drawn shape within what can be seen. The scene
// pass cuts a picture's plane at the camera's near plane and at the sides of what it looks at; the
// backend cuts triangles and quads to the output before SDL sees them.
// A point is `stride` floats; the plane is read from its first three (x, y, z).

#include <vector>

/// The points p kept are those with x * p[0] + y * p[1] + z * p[2] + w >= 0.
struct CutPlane {
  float x = 0, y = 0, z = 0, w = 0;
  float at(const float* p) const { return x * p[0] + y * p[1] + z * p[2] + w; }
};

/// Cuts the convex polygon `poly` (its points in order round it, `stride` >= 3 floats each) to the
/// side `keep` holds, in place; `scratch` is working memory. Returns the number of points left (0,
/// or at least 3).
int cutPolygon(std::vector<float>& poly, int stride, CutPlane keep, std::vector<float>& scratch);

/// Appends the triangles of a fan over `count` points (first, i, i + 1), numbered from `base`.
void fanIndices(int base, int count, std::vector<int>& indices);
