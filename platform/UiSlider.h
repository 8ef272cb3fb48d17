#pragma once
// A horizontal slider: value 0 at the left, 1 at the right. The pointer drags it; its press and
// release call the calls bound in the scene. `fill` and `handle` (optional children) are placed
// from the value at layout time.

#include <vector>

#include "platform/CallBinding.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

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
  static void describe(ComponentTypeBuilder<UiSlider>& t);

 private:
  float value_ = 0;
};
