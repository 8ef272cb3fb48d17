// The convex polygon cutter under the near-plane and output cuts: what is kept, the attributes
// of the points it adds, and cuts of two polygons along their shared edge that meet exactly.

#include "platform/base/PolygonCut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Points (x, y, 0, value): a value varying linearly with x, to follow through the cut.
std::vector<float> square(float x0, float y0, float x1, float y1) {
  return {x0, y0, 0, x0, x1, y0, 0, x1, x1, y1, 0, x1, x0, y1, 0, x0};
}

TEST(PolygonCut, KeepsTheSideThePlaneHoldsWithItsAttributesInterpolated) {
  struct Case {
    CutPlane keep;
    int left;
    float minX, maxX;
  } cases[] = {
      {{1, 0, 0, -0.25f}, 4, 0.25f, 1},  // x >= 0.25: a narrower rectangle
      {{-1, 0, 0, 2}, 4, 0, 1},          // x <= 2: all of it
      {{1, 0, 0, -5}, 0, 0, 0},          // x >= 5: none of it
      {{1, 1, 0, -1.5f}, 3, 0.5f, 1},    // x + y >= 1.5: a corner triangle
      {{1, 1, 0, -0.5f}, 5, 0, 1},       // x + y >= 0.5: the square less a corner
  };
  std::vector<float> scratch;
  for (const Case& c : cases) {
    std::vector<float> poly = square(0, 0, 1, 1);
    ASSERT_EQ(cutPolygon(poly, 4, c.keep, scratch), c.left);
    ASSERT_EQ(poly.size(), size_t(c.left) * 4);
    for (int i = 0; i < c.left; ++i) {
      const float* p = poly.data() + i * 4;
      EXPECT_GE(c.keep.at(p), -1e-6f);
      EXPECT_FLOAT_EQ(p[3], p[0]);  // the value still follows x
      EXPECT_GE(p[0], c.minX - 1e-6f);
      EXPECT_LE(p[0], c.maxX + 1e-6f);
    }
  }
}

TEST(PolygonCut, TwoPolygonsCutAlongTheirSharedEdgeGetTheVeryPointThere) {
  // Two triangles sharing the edge a-b, each walking it the other way round, cut by one plane
  // that crosses it: the point each gains on it is bit for bit the same (no crack between them).
  const float a[4] = {-20491.3f, 556.7f, 0, 1}, b[4] = {933.1f, 1897.9f, 0, 7}, c[4] = {-5000, 3000, 0, 3},
              d[4] = {3000.5f, -700, 0, 5};
  auto tri = [](const float* p, const float* q, const float* r) {
    std::vector<float> t(p, p + 4);
    t.insert(t.end(), q, q + 4);
    t.insert(t.end(), r, r + 4);
    return t;
  };
  std::vector<float> one = tri(a, b, c), two = tri(b, a, d), scratch;
  const CutPlane keep{1, 0, 0, 1280};  // x >= -1280
  cutPolygon(one, 4, keep, scratch);
  cutPolygon(two, 4, keep, scratch);
  // The point each gains on the shared edge: on the cut line, nearest to where the edge crosses it.
  const float t = (-1280.0f - a[0]) / (b[0] - a[0]), crossing = a[1] + (b[1] - a[1]) * t;
  auto gained = [&](const std::vector<float>& poly) {
    std::vector<float> out;
    float best = 1e30f;
    for (size_t i = 0; i < poly.size(); i += 4)
      if (poly[i] == -1280.0f && std::abs(poly[i + 1] - crossing) < best)
        best = std::abs(poly[i + 1] - crossing), out.assign(poly.begin() + long(i), poly.begin() + long(i) + 4);
    return out;
  };
  const std::vector<float> p1 = gained(one), p2 = gained(two);
  ASSERT_EQ(p1.size(), 4u);
  EXPECT_EQ(p1, p2);
}

TEST(PolygonCut, AFanCoversEveryPointOnce) {
  std::vector<int> idx;
  fanIndices(10, 5, idx);
  EXPECT_EQ(idx, (std::vector<int>{10, 11, 12, 10, 12, 13, 10, 13, 14}));
}

}  // namespace
