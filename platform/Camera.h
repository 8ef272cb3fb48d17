#pragma once
// Marks the node the scene is seen from. The first active camera marked main is the scene's main camera.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class Camera : public Component {
 public:
  bool main = true;
  static void describe(ComponentTypeBuilder<Camera>& t) { t.field("main", &Camera::main); }
};
