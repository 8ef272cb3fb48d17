/*
 * Splits the scene root's direct children into canvases and world nodes, then lists them as layers
 * from back to front, each with its projection and viewport. sceneLayers serves whole-scene walks,
 * while layerProjection answers for a single node. Both choose the main camera through
 * findMainCamera and must apply the same canvas rules, or a node's projection would disagree with
 * the layer it is drawn in.
 */
#include "platform/draw/ScreenSpace.h"

#include <algorithm>

#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"

namespace {

// Parents are added before their children, which gives the tree order that the stable sort by
// depth keeps among equals. An inactive node hides every camera below it.
void collectCameras(SceneNode& n, std::vector<Camera*>& out) {
  if (!n.activeSelf()) return;
  if (auto* cam = n.get<Camera>()) out.push_back(cam);
  for (auto& c : n.children()) collectCameras(*c, out);
}

// A canvas layer: the projection of a canvas in front of `camera`, or of the screen.
SceneLayer canvasLayer(SceneNode& node, const Canvas& canvas, const Camera* camera, Vec2 screen) {
  SceneLayer l;
  l.node = &node;
  if (camera) {
    l.camera = camera;
    l.projection = camera->canvasProjection(screen, canvas.referenceSize, canvas.planeDistance);
    camera->viewportRect(screen, l.viewMin, l.viewSize);
    float s = l.projection.x.x;
    // Perspective shrinks with distance, so scale 2, focal 500 and plane distance 1000 give 1
    // screen unit per canvas unit; without perspective the distance drops out.
    l.unitScale = l.projection.perspective ? s * l.projection.focal / canvas.planeDistance : s * l.projection.focal;
  } else {
    l.projection = Camera::screenCanvasProjection();
    // Screen space has its origin at the centre: a 1920 by 1080 screen starts at (-960, -540).
    l.viewMin = screen * -0.5f;
    l.viewSize = screen;
  }
  return l;
}

}  // namespace

Camera* findMainCamera(const SceneNode& root) {
  if (!root.activeSelf()) return nullptr;
  if (auto* cam = root.get<Camera>(); cam && cam->main) return cam;
  for (auto& c : root.children())
    if (Camera* found = findMainCamera(*c)) return found;
  return nullptr;
}

Vec2 screenSizeOf(const SceneNode& node) {
  if (Engine* e = node.engine()) return e->config().screenSize;
  return Canvas{}.referenceSize;
}

std::vector<SceneLayer> sceneLayers(const SceneNode& root, Vec2 screen) {
  std::vector<SceneNode*> worlds, canvases;
  // Only direct children are tested, so a Canvas deeper down stays in its top-level ancestor's
  // layer.
  for (auto& c : root.children()) (c->get<Canvas>() ? canvases : worlds).push_back(c.get());
  std::stable_sort(canvases.begin(), canvases.end(), [](const SceneNode* a, const SceneNode* b) {
    return a->get<Canvas>()->sortOrder < b->get<Canvas>()->sortOrder;
  });
  std::vector<Camera*> cameras;
  if (root.activeSelf())
    for (SceneNode* w : worlds) collectCameras(*w, cameras);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  Camera* main = findMainCamera(root);

  std::vector<SceneLayer> layers;
  for (const Camera* cam : cameras) {
    ScreenProjection world = cam->projection(screen);
    Vec2 lo, extent;
    cam->viewportRect(screen, lo, extent);
    // World nodes repeat for each camera: two cameras and three world nodes make six layers.
    for (SceneNode* w : worlds) {
      SceneLayer l;
      l.node = w;
      l.camera = cam;
      l.projection = world;
      l.viewMin = lo;
      l.viewSize = extent;
      l.world = true;
      layers.push_back(l);
    }
    // Added straight after the main camera's world, so cameras of greater depth draw over these
    // canvases.
    if (cam == main)
      for (SceneNode* c : canvases)
        if (c->get<Canvas>()->inFrontOfCamera()) layers.push_back(canvasLayer(*c, *c->get<Canvas>(), cam, screen));
  }
  for (SceneNode* c : canvases) {
    const Canvas& canvas = *c->get<Canvas>();
    // Without a main camera, canvases meant for one fall back to the screen instead of vanishing.
    if (!canvas.inFrontOfCamera() || !main) layers.push_back(canvasLayer(*c, canvas, nullptr, screen));
  }
  return layers;
}

bool layerProjection(const SceneNode& node, ScreenProjection& out) {
  // Climbs until the parent is the root; for a node without a parent it stays put.
  const SceneNode* top = &node;
  while (top->parent() && top->parent()->parent()) top = top->parent();
  const SceneNode* root = top->parent();
  if (!root) {  // a tree on its own (no scene root above it) is seen as a screen canvas
    out = Camera::screenCanvasProjection();
    return true;
  }
  Vec2 screen = screenSizeOf(node);
  auto* canvas = top->get<Canvas>();
  if (canvas && !canvas->inFrontOfCamera()) {
    out = Camera::screenCanvasProjection();
    return true;
  }
  Camera* main = findMainCamera(*root);
  if (canvas) {
    out = main ? main->canvasProjection(screen, canvas->referenceSize, canvas->planeDistance)
               : Camera::screenCanvasProjection();
    return true;
  }
  if (!main) return false;
  out = main->projection(screen);
  return true;
}
