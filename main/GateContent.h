#pragma once
// GateContent: the entrance of the book gate, on the gate canvas's node. The cover drops in from
// above the screen, its shadow and two captions fade in, and the two buttons grow from nothing.
// At creation it puts the gate into its hidden pose; at start it plays the entrance. The main
// screen calls baseSetting() and startMotion() again when the child goes back to the gate.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class UiText;

class GateContent : public Component {
 public:
  // Filled in the scene, in this order.
  SceneNode* book = nullptr;    // the cover, a UiImage
  SceneNode* shadow = nullptr;  // the cover's shadow, a UiImage
  SceneNode* contentBtn = nullptr;
  SceneNode* AudioBtn = nullptr;
  UiText* text = nullptr;
  UiText* text2 = nullptr;

  void awake() override { baseSetting(); }
  void start() override { startMotion(); }

  /// The hidden pose: cover above the screen, buttons at scale 0, captions and shadow transparent.
  void baseSetting();
  /// The entrance: the cover lands after 1 s, the shadow shows at 1.6 s, the captions at 2 s.
  void startMotion();

  static void describe(ComponentTypeBuilder<GateContent>& t);
};
