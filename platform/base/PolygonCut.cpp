#include "platform/base/PolygonCut.h"

#include <algorithm>
#include <cstddef>

int cutPolygon(std::vector<float>& poly, int stride, CutPlane keep, std::vector<float>& scratch) {
  const int count = int(poly.size()) / stride;
  scratch.clear();
  for (int i = 0; i < count; ++i) {
    const float* a = poly.data() + size_t(i) * stride;
    const float* b = poly.data() + size_t((i + 1) % count) * stride;
    const float da = keep.at(a), db = keep.at(b);
    if (da >= 0) scratch.insert(scratch.end(), a, a + stride);
    // An edge that crosses the plane gains the point where it does; its attributes are
    // interpolated, so a picture's uvs stay where they were on the cut edge.
    // It is found from the same end whichever way round the edge is walked, so that two
    // polygons sharing the edge get the very same point (no crack between them).
    if ((da >= 0) != (db >= 0)) {
      const bool fromA = std::lexicographical_compare(a, a + stride, b, b + stride);
      const float* p = fromA ? a : b;
      const float* q = fromA ? b : a;
      const float dp = fromA ? da : db, dq = fromA ? db : da;
      const float t = dp / (dp - dq);
      for (int k = 0; k < stride; ++k) scratch.push_back(p[k] + (q[k] - p[k]) * t);
    }
  }
  poly.swap(scratch);
  int left = int(poly.size()) / stride;
  if (left < 3) poly.clear(), left = 0;
  return left;
}

void fanIndices(int base, int count, std::vector<int>& indices) {
  for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
}
