#pragma once
// The root of a user-interface tree. Its children are laid out in canvas units at the reference
// resolution, with the origin at the centre and y up; the drawing backend scales the canvas to the
// window and letterboxes it.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

class Canvas : public Component {
 public:
  Vec2 referenceSize{2560, 1600};
  /// Canvases draw in this order, higher over lower.
  int sortOrder = 0;
  static void describe(ComponentTypeBuilder<Canvas>& t) {
    t.field("referenceSize", &Canvas::referenceSize).field("sortOrder", &Canvas::sortOrder);
  }
};
