#pragma once
// The root of a user-interface tree. Its children are laid out in canvas units at the reference
// resolution, with the origin at the centre and y up; the drawing backend scales the canvas to the
// window and letterboxes it.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/SceneNode.h"

class Canvas : public Component {
 public:
  Vec2 referenceSize{2560, 1600};
  /// Canvases draw in this order, higher over lower.
  int sortOrder = 0;
  /// World units per canvas unit: how long a distance given in world units (a speed, say) is on
  /// this canvas. Drawing is unaffected: the canvas always fills the screen.
  float worldScale = 1;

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
    t.field("referenceSize", &Canvas::referenceSize).field("sortOrder", &Canvas::sortOrder).field("worldScale", &Canvas::worldScale);
  }
};
