#include "platform/sdl/TriangleShapes.h"

namespace {

// A corner of a triangle with one edge along x and one along y: SDL's test for a rectangle's half.
bool axisCorner(const Vec2& a, const Vec2& b, const Vec2& c) {
  const bool sameX = a.x == b.x || b.x == c.x || a.x == c.x;
  const bool sameY = a.y == b.y || b.y == c.y || a.y == c.y;
  return sameX && sameY;
}

// Whether triangle k, following triangle prev, makes with it an axis-aligned rectangle as SDL's
// software renderer looks for one: two corners shared, and the two others at the rectangle's
// corners (its top-left and bottom-right found as SDL finds them).
bool pairsIntoRectangle(const DrawVertex* v, const int prev[3], const int k[3]) {
  int shared = 0;
  for (int j = 0; j < 3; ++j) shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
  if (shared != 2) return false;
  auto x = [v](int i) { return v[i].position.x; };
  auto y = [v](int i) { return v[i].position.y; };
  const int k0 = k[0], k1 = k[1], k2 = k[2];
  int a, b;
  if (x(k0) <= x(k1) && y(k0) <= y(k1)) a = x(k0) <= x(k2) && y(k0) <= y(k2) ? k0 : k2;
  else a = x(k1) <= x(k2) && y(k1) <= y(k2) ? k1 : k2;
  if (x(k0) >= x(k1) && y(k0) >= y(k1)) b = x(k0) >= x(k2) && y(k0) >= y(k2) ? k0 : k2;
  else b = x(k1) >= x(k2) && y(k1) >= y(k2) ? k1 : k2;
  const int c = k0 != a && k0 != b ? k0 : k1 != a && k1 != b ? k1 : k2;
  const int c2 = prev[0] != a && prev[0] != b ? prev[0] : prev[1] != a && prev[1] != b ? prev[1] : prev[2];
  auto corner = [&](int q) { return (x(a) == x(q) && y(b) == y(q)) || (y(a) == y(q) && x(b) == x(q)); };
  return corner(c) && corner(c2);
}

}  // namespace

bool drawnAsTriangles(const DrawVertex* vertices, uint32_t vertexCount, const int* indices, uint32_t indexCount) {
  if (!indices) {
    // Without indices SDL matches corners by their values: any right angle on the axes may pair.
    for (uint32_t i = 0; i + 2 < vertexCount; i += 3)
      if (axisCorner(vertices[i].position, vertices[i + 1].position, vertices[i + 2].position)) return false;
    return true;
  }
  // SDL pairs each triangle with the one before it that it did not pair: until a pair is a
  // rectangle, none is, and each triangle is the next one's partner.
  int prev[3] = {-1, -1, -1};
  for (uint32_t i = 0; i + 2 < indexCount; i += 3) {
    const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
    for (int n : k)
      if (n < 0 || uint32_t(n) >= vertexCount) return false;
    if (prev[0] >= 0 && pairsIntoRectangle(vertices, prev, k)) return false;
    prev[0] = k[0], prev[1] = k[1], prev[2] = k[2];
  }
  return true;
}

bool opaqueVertices(const DrawVertex* vertices, uint32_t vertexCount) {
  for (uint32_t i = 0; i < vertexCount; ++i)
    if (vertices[i].color.a != 255) return false;
  return true;
}
