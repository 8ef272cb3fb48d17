/*
 * Supplies constant face tables for the box and quad, and a flat brightness computed from a face's
 * world normal.
 */
#include "platform/effects/Mesh.h"

#include <algorithm>

namespace {
constexpr float h = 0.5f;
// Corners lower-left, lower-right, upper-right, upper-left as seen from outside each face.
constexpr MeshFace kBox[6] = {
    {{{{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}}}, {0, 0, -1}},  // front (towards the camera)
    {{{{h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}}}, {0, 0, 1}},      // back
    {{{{h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}}}, {1, 0, 0}},      // right
    {{{{-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}}}, {-1, 0, 0}},  // left
    {{{{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}}}, {0, 1, 0}},      // top
    {{{{h, -h, -h}, {-h, -h, -h}, {-h, -h, h}, {h, -h, h}}}, {0, -1, 0}},  // bottom
};
constexpr MeshFace kQuad[1] = {{{{{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}}}, {0, 0, -1}}};
}  // namespace

// The span views constant tables, so it stays valid and callers need not copy it.
std::span<const MeshFace> meshFaces(MeshShape shape) {
  if (shape == MeshShape::Quad) return kQuad;
  return kBox;
}

float faceLight(Vec3 normal) {
  constexpr float kAmbient = 0.45f;
  // The divisor is the vector's length, sqrt(1.425), which makes the light direction a unit
  // vector.
  const Vec3 toLight = Vec3{0.35f, 1.0f, -0.55f} * (1.0f / 1.1937336f);
  float n = length(normal);
  // A normal of almost no length has no direction, and dividing by it would blow up.
  if (n < 1e-6f) return kAmbient;
  // An upward normal gives 0.45 + 0.55 * 0.838, about 0.91; faces turned away stay at 0.45.
  return kAmbient + (1 - kAmbient) * std::max(0.0f, dot(normal, toLight) / n);
}
