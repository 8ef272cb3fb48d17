#pragma once
// A horizontal slider: value 0 at the left, 1 at the right. The pointer drags it; its press and
// release call the calls bound in the scene. `fill` and `handle` (optional children) are placed
// from the value at layout time.

#include <vector>

#include "platform/scene/CallBinding.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class UiSlider : public Component {
 public:
  std::vector<CallBinding> onPointerDown;
  std::vector<CallBinding> onPointerUp;
  SceneNode* fill = nullptr;
  SceneNode* handle = nullptr;
  bool interactable = true;

  float value() const { return value_; }
  /// Sets the value, kept within 0 to 1 (a value that is not a number counts as 0).
  void setValue(float v);

  void lateLayout() override;
  // Takes a press on its picture and holds it (nothing above drags): the value follows the
  // pointer from the press to the release.
  PointerRole pointerRole() const override { return PointerRole::Press; }
  PressAnswer pointerDown(const PointerEvent& e) override;
  void pointerMove(const PointerEvent& e) override { followPointer(e.position.x); }
  void pointerUp(const PointerEvent&) override { invokeAll(onPointerUp); }
  static void describe(ComponentTypeBuilder<UiSlider>& t);

 private:
  /// The value at the pointer's x, measured along its drawn rectangle.
  void followPointer(float x);
  float value_ = 0;
};
