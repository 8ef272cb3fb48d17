#include "platform/sdl/TriangleShapes.h"

namespace {

// A corner of a triangle with one edge along x and one along y: SDL's test for a rectangle's half.
bool axisCorner(const Vec2& a, const Vec2& b, const Vec2& c) {
  const bool sameX = a.x == b.x || b.x == c.x || a.x == c.x;
  const bool sameY = a.y == b.y || b.y == c.y || a.y == c.y;
  return sameX && sameY;
}

}  // namespace

bool drawnAsTriangles(const DrawVertex* vertices, uint32_t vertexCount, const int* indices, uint32_t indexCount) {
  const uint32_t count = indices ? indexCount : vertexCount;
  for (uint32_t i = 0; i + 2 < count; i += 3) {
    uint32_t k[3] = {i, i + 1, i + 2};
    if (indices) {
      for (uint32_t& n : k) {
        if (indices[n] < 0 || uint32_t(indices[n]) >= vertexCount) return false;
        n = uint32_t(indices[n]);
      }
    }
    if (axisCorner(vertices[k[0]].position, vertices[k[1]].position, vertices[k[2]].position)) return false;
  }
  return true;
}

bool opaqueVertices(const DrawVertex* vertices, uint32_t vertexCount) {
  for (uint32_t i = 0; i < vertexCount; ++i)
    if (vertices[i].color.a != 255) return false;
  return true;
}
