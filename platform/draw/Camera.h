#pragma once
// A camera: where the scene's 3D world is seen from, and what canvases "in front of a camera" are
// placed by. It looks along its node's +z axis with y up (z grows away from the eye, as in canvas
// space), from its node's world position and rotation; the node's scale does not matter.
//  - Perspective: vertical field of view in degrees, near and far planes. Orthographic: `size` is
//    half the viewport's height in world units.
//  - Viewport: lower-left corner and size as fractions of the screen (y up).
//  - Cameras draw in increasing `depth`, later over earlier; each first fills its viewport with
//    `clearColor` when `clear` is set.
// Screen points are in canvas units of the whole screen: origin at the centre, y up (as pointer
// input). The first active camera marked main is the scene's main camera (mainCamera below).

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

/// How points of one space are seen on the screen: an affine map into a camera's view space
/// (x right, y up, z forward) and the camera's projection. Plain floats, made once per camera or
/// canvas and frame, so drawing and hit testing map points without matrices.
struct ScreenProjection {
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, t{};  // columns of the affine map into view space
  Vec2 centre;                // screen point on the view axis
  float focal = 1;            // perspective: screen units per view unit at distance 1; else per view unit
  float nearPlane = 0, farPlane = 1e30f;
  bool perspective = false;

  Vec3 toView(Vec3 p) const { return x * p.x + y * p.y + z * p.z + t; }
  Vec3 dirToView(Vec3 d) const { return x * d.x + y * d.y + z * d.z; }
  /// The screen point of a view-space point; false when it lies at or before the near plane.
  bool viewToScreen(Vec3 v, Vec2& out) const {
    if (perspective) {
      if (v.z <= nearPlane) return false;
      float k = focal / v.z;
      out = {centre.x + v.x * k, centre.y + v.y * k};
      return true;
    }
    out = {centre.x + v.x * focal, centre.y + v.y * focal};
    return true;
  }
  bool toScreen(Vec3 p, Vec2& out) const { return viewToScreen(toView(p), out); }
};

class Camera : public Component {
 public:
  bool main = true;
  bool orthographic = false;
  float fieldOfView = 60;
  float nearPlane = 0.3f;
  float farPlane = 1000;
  float size = 5;
  Vec2 viewportMin{0, 0};
  Vec2 viewportSize{1, 1};
  float depth = 0;
  bool clear = true;
  Color clearColor{0, 0, 0, 1};

  /// World space as this camera shows it on a screen of `screenSize` canvas units.
  ScreenProjection projection(Vec2 screenSize) const;
  /// The same from an explicit pose (a camera without a node, tests).
  ScreenProjection projection(Vec2 screenSize, Vec3 position, Quat rotation) const;
  /// A canvas of `referenceSize` units `planeDistance` in front of this camera, scaled so that
  /// its height fills the camera's view there; canvas space to the screen.
  ScreenProjection canvasProjection(Vec2 screenSize, Vec2 referenceSize, float planeDistance) const;

  /// x, y: the point's place in the viewport (0 to 1 from its lower-left corner); z: its depth
  /// along the view axis in world units.
  Vec3 worldToViewportPoint(Vec3 world) const;
  /// x, y: screen point; z: depth along the view axis in world units.
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// The world point at screen point (x, y) and depth z along the view axis.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  /// The viewport's lower-left corner and size in screen units.
  void viewportRect(Vec2 screenSize, Vec2& lo, Vec2& extent) const;
  /// The live engine's screen, or the default canvas size for a camera outside a live scene.
  Vec2 screenSize() const;

  /// Screen canvases are seen by a camera this far in front of their centre whose field of view
  /// just fills the canvas height: flat nodes land where they are laid out, and nodes turned about
  /// x or y are seen in perspective (the flash card's turn).
  static constexpr float kCanvasViewDistance = 3200;
  /// Canvas space of a screen canvas (canvas units, z away from the eye) to the screen.
  static ScreenProjection screenCanvasProjection();

  static void describe(ComponentTypeBuilder<Camera>& t);
};

class Engine;
/// The node of the live scene's main camera (the first active camera marked main); null when none.
SceneNode* mainCamera(Engine& engine);
