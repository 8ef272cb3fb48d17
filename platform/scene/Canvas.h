#pragma once
// The root of a user-interface tree. Its children are laid out in canvas units at the reference
// resolution, with the origin at the centre and y up. A canvas renders either over the screen
// (scaled to the window and letterboxed, seen by the screen canvas camera of Camera.h) or in front
// of the scene's main camera, `planeDistance` away and scaled to fill its view, after that
// camera's 3D world. Without a main camera, a canvas in front of a camera renders over the screen.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/scene/SceneNode.h"

enum class CanvasMode { Screen, Camera };

class Canvas : public Component {
 public:
  Vec2 referenceSize{2560, 1600};
  /// Canvases draw in this order, higher over lower.
  int sortOrder = 0;
  /// World units per canvas unit: how long a distance given in world units (a speed, say) is on
  /// this canvas. Drawing is unaffected: the canvas always fills the screen.
  float worldScale = 1;
  int renderMode = static_cast<int>(CanvasMode::Screen);
  /// In front of the camera: distance of the canvas plane along the camera's view axis.
  float planeDistance = 100;

  bool inFrontOfCamera() const { return renderMode == static_cast<int>(CanvasMode::Camera); }

  /// World units per local unit of `node`'s own space: the x scales of the node and of its parents
  /// up to their canvas, times that canvas's worldScale (1 without a canvas).
  static float worldUnitsPerUnit(const SceneNode& node) {
    float k = 1;
    for (const SceneNode* n = &node; n; n = n->parent()) {
      if (auto* canvas = n->get<Canvas>()) return k * canvas->worldScale;
      k *= n->localScale().x;
    }
    return k;
  }

  static void describe(ComponentTypeBuilder<Canvas>& t) {
    t.field("referenceSize", &Canvas::referenceSize)
        .field("sortOrder", &Canvas::sortOrder)
        .field("worldScale", &Canvas::worldScale)
        .field("renderMode", &Canvas::renderMode)
        .field("planeDistance", &Canvas::planeDistance);
  }
};
