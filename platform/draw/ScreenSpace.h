#pragma once
// How the scene's top-level nodes are seen on the screen; drawing and hit testing both use this,
// so what is hit is what is drawn. The drawing order, later over earlier:
//  1. every active camera by depth (stable in tree order), and under each one the top-level
//     nodes without a Canvas (the 3D world), then the canvases in front of that camera;
//  2. the screen canvases.
// Canvases of one group go by sortOrder, higher over lower, keeping child order among equals.

#include <vector>

#include "platform/draw/Camera.h"
#include "platform/base/Math.h"

class SceneNode;

/// One top-level node as one camera or the screen shows it.
struct SceneLayer {
  SceneNode* node = nullptr;
  /// Null for a screen canvas.
  const Camera* camera = nullptr;
  /// From the node's parent space (the scene root's) to the screen.
  ScreenProjection projection;
  /// The part of the screen the layer draws in (screen units, lower-left corner and size).
  Vec2 viewMin, viewSize;
  /// Screen units per canvas unit at the canvas plane (1 for screen canvases).
  float unitScale = 1;
  bool world = false;
};

/// The layers of the scene under `root` on a screen of `screenSize` canvas units.
std::vector<SceneLayer> sceneLayers(const SceneNode& root, Vec2 screenSize);
/// The first active camera marked main, in tree order; null when there is none.
Camera* findMainCamera(const SceneNode& root);
/// The projection `node` is seen with: its top-level ancestor's layer (for a world node, the main
/// camera's). False when it is not seen (a world node in a scene without a main camera).
bool layerProjection(const SceneNode& node, ScreenProjection& out);
/// The screen size of the live scene that holds `node`, or the default canvas size.
Vec2 screenSizeOf(const SceneNode& node);
