#pragma once
// The shapes a MeshRenderer draws, as flat four-cornered faces in the node's local space: a box of
// side 1 centred on the origin, and a quad of side 1 in the x-y plane facing -z (towards a camera
// that looks along +z). Each face lists its corners lower-left, lower-right, upper-right, upper-left
// as seen from outside, which is also how its picture is laid on it (texture u along the bottom
// edge, v up the left edge). Faces are lit flat by one fixed light (faceLight).

#include <array>
#include <span>

#include "platform/base/Math.h"

struct MeshFace {
  std::array<Vec3, 4> corners;
  Vec3 normal;
};

enum class MeshShape { Box, Quad };

/// The faces of `shape` in local space.
std::span<const MeshFace> meshFaces(MeshShape shape);
/// Brightness (0.45 in shadow up to 1 facing the light) of a face whose world normal is `normal`.
/// The light comes from above, a little right, and from the camera's side: tops are brightest,
/// fronts next, sides darker, so a box reads as a solid.
float faceLight(Vec3 normal);
