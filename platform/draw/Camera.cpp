#include "platform/draw/Camera.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"
#include "platform/draw/ScreenSpace.h"

// [SECTION] Pose
// The camera's pose as a glm matrix: the engine's Vec3/Quat are converted here and only here, and
// what leaves this file is a ScreenProjection of plain floats.

namespace {

glm::mat4 poseMatrix(Vec3 position, Quat rotation) {
  glm::quat q(rotation.w, rotation.x, rotation.y, rotation.z);
  return glm::translate(glm::mat4(1.0f), glm::vec3(position.x, position.y, position.z)) * glm::mat4_cast(q);
}

Vec3 column(const glm::mat4& m, int i) { return {m[i][0], m[i][1], m[i][2]}; }

}  // namespace

// [SECTION] Projections

void Camera::viewportRect(Vec2 screen, Vec2& lo, Vec2& extent) const {
  lo = screen * -0.5f + viewportMin * screen;
  extent = viewportSize * screen;
}

// The lens part: where the view axis meets the screen and how far a view unit reaches.
static void lens(const Camera& c, Vec2 screen, ScreenProjection& p) {
  Vec2 lo, extent;
  c.viewportRect(screen, lo, extent);
  p.centre = lo + extent * 0.5f;
  p.perspective = !c.orthographic;
  float halfHeight = extent.y * 0.5f;
  if (p.perspective) {
    p.focal = halfHeight / std::tan(c.fieldOfView * 0.5f * kDegToRad);
  } else {
    p.focal = c.size > 0 ? halfHeight / c.size : 0.0f;
  }
  p.nearPlane = c.nearPlane;
  p.farPlane = c.farPlane;
}

ScreenProjection Camera::projection(Vec2 screen, Vec3 position, Quat rotation) const {
  ScreenProjection p;
  lens(*this, screen, p);
  glm::mat4 view = glm::inverse(poseMatrix(position, rotation));
  p.x = column(view, 0);
  p.y = column(view, 1);
  p.z = column(view, 2);
  p.t = column(view, 3);
  return p;
}

ScreenProjection Camera::projection(Vec2 screen) const {
  return projection(screen, node().position(), node().rotation());
}

ScreenProjection Camera::canvasProjection(Vec2 screen, Vec2 referenceSize, float planeDistance) const {
  ScreenProjection p;
  lens(*this, screen, p);
  // The canvas moves with the camera: its space maps straight into view space.
  float viewHeight = orthographic ? 2 * size : 2 * planeDistance * std::tan(fieldOfView * 0.5f * kDegToRad);
  float s = referenceSize.y > 0 ? viewHeight / referenceSize.y : 0.0f;
  p.x = {s, 0, 0};
  p.y = {0, s, 0};
  p.z = {0, 0, s};
  p.t = {0, 0, planeDistance};
  return p;
}

ScreenProjection Camera::screenCanvasProjection() {
  // A field of view that just fills the canvas height at distance D has a focal length of D.
  ScreenProjection p;
  p.perspective = true;
  p.focal = kCanvasViewDistance;
  p.t = {0, 0, kCanvasViewDistance};
  p.nearPlane = kCanvasViewDistance * 0.05f;
  return p;
}

Vec2 Camera::screenSize() const {
  if (Engine* e = node().engine()) return e->config().screenSize;
  return Canvas{}.referenceSize;
}

// [SECTION] Points

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  ScreenProjection p = projection(screenSize());
  Vec3 v = p.toView(world);
  float k = p.perspective ? (v.z != 0 ? p.focal / v.z : 0.0f) : p.focal;
  return {p.centre.x + v.x * k, p.centre.y + v.y * k, v.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec3 s = worldToScreenPoint(world);
  Vec2 lo, extent;
  viewportRect(screenSize(), lo, extent);
  return {extent.x != 0 ? (s.x - lo.x) / extent.x : 0.0f, extent.y != 0 ? (s.y - lo.y) / extent.y : 0.0f, s.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  ScreenProjection p = projection(screenSize());
  float k = p.focal != 0 ? (p.perspective ? screen.z / p.focal : 1.0f / p.focal) : 0.0f;
  glm::vec4 v((screen.x - p.centre.x) * k, (screen.y - p.centre.y) * k, screen.z, 1.0f);
  glm::vec4 w = poseMatrix(node().position(), node().rotation()) * v;
  return {w.x, w.y, w.z};
}

void Camera::describe(ComponentTypeBuilder<Camera>& t) {
  t.field("main", &Camera::main)
      .field("orthographic", &Camera::orthographic)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearPlane", &Camera::nearPlane)
      .field("farPlane", &Camera::farPlane)
      .field("size", &Camera::size)
      .field("viewportMin", &Camera::viewportMin)
      .field("viewportSize", &Camera::viewportSize)
      .field("depth", &Camera::depth)
      .field("clear", &Camera::clear)
      .field("clearColor", &Camera::clearColor);
}

SceneNode* mainCamera(Engine& engine) {
  Camera* camera = engine.sceneRoot() ? findMainCamera(*engine.sceneRoot()) : nullptr;
  return camera ? &camera->node() : nullptr;
}
