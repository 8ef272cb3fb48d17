#pragma once
// Clips what is drawn under its node to the node's CanvasRect, and keeps pointer presses outside
// that rectangle from reaching the nodes under it (a scrolling list shows and takes taps only
// inside its panel). Masks nest: a node under two masks is clipped to both.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class RectMask : public Component {
 public:
  static void describe(ComponentTypeBuilder<RectMask>&) {}
};
