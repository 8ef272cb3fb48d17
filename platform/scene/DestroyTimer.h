#pragma once
// Removes its node a set time after arm(), through a scheduled call: what a fired copy of a node
// template carries so that it goes away by itself. Arming again replaces the earlier time.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneNode.h"

class DestroyTimer : public Component {
 public:
  void arm(float seconds) {
    cancelInvoke("expire");
    invoke("expire", seconds);
  }
  void expire() { node().destroy(); }

  static void describe(ComponentTypeBuilder<DestroyTimer>& t) { t.method("expire", &DestroyTimer::expire); }
};
