#pragma once
// CubeItem: one word cube of the block stack game, made from "Prefabs/Cube". It carries the word
// written on its front (the WorldText of `txt`), tells its listeners the name of every node it
// begins to touch, freezes itself (kinematic) at each such contact, and bursts into its three
// particle effects when the game counts it as a block. It does nothing at start or per frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class ParticleEffect;

/// A contact listener: told the name of the node the cube began to touch.
using TriggerEvent = std::function<void(const std::string&)>;

class CubeItem : public Component {
 public:
  SceneNode* txt = nullptr;
  std::vector<TriggerEvent> triggerEvent;
  ParticleEffect* pa1 = nullptr;
  ParticleEffect* pa2 = nullptr;
  ParticleEffect* pa3 = nullptr;

  void setText(const std::string& str);
  std::string getText() const;
  /// Starts pa1, pa2 and pa3, in this order.
  void playEffect();

  /// Calls every listener in order, then freezes the cube: a listener that fails, or no listener
  /// at all, never keeps the cube from freezing.
  void onContact(const Contact& contact) override;

  static void describe(ComponentTypeBuilder<CubeItem>& t);
};
