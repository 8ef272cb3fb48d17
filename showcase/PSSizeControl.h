#pragma once
// Holds its node and the node's direct children at one uniform scale, every frame, whatever else
// scales them in between. The scale is taken from `scaleNumber` at start; a later change of
// `scaleNumber` does nothing. Grandchildren keep their own scale.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

class PSSizeControl : public Component {
 public:
  float scaleNumber = 1;
  Vec3 scale{1, 1, 1};

  void start() override { scale = {scaleNumber, scaleNumber, scaleNumber}; }
  void update() override;

  static void describe(ComponentTypeBuilder<PSSizeControl>& t) { t.field("scaleNumber", &PSSizeControl::scaleNumber); }
};
