#pragma once
// One alpha for a node and everything under it; nested groups multiply. A group at alpha 0
// is not hit by the pointer.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Tweens.h"

class FadeGroup : public Component, public AlphaTarget {
 public:
  float groupAlpha = 1;
  bool interactable = true;

  float alpha() const override { return groupAlpha; }
  void setAlpha(float a) override { groupAlpha = a; }
  SceneNode& alphaNode() override { return node(); }

  /// The product of every FadeGroup alpha from `node` up to the root.
  static float alphaAt(const SceneNode& node);

  static void describe(ComponentTypeBuilder<FadeGroup>& t) {
    t.field("alpha", &FadeGroup::groupAlpha).field("interactable", &FadeGroup::interactable);
  }
};
