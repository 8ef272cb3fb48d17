#pragma once
// RhythmCircle: a marker that scene nodes of the rhythm game may carry; it has no fields and does
// nothing.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class RhythmCircle : public Component {
 public:
  static void describe(ComponentTypeBuilder<RhythmCircle>&) {}
};
