#pragma once
// A tappable node: a press and release over its hit area (its image, or its rectangle) calls the
// calls bound in the scene and then the handlers added in code.

#include <functional>
#include <vector>

#include "platform/scene/CallBinding.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Button : public Component {
 public:
  std::vector<CallBinding> onClick;
  bool interactable = true;

  void addListener(std::function<void()> handler) { listeners_.push_back(std::move(handler)); }
  /// Runs the bound calls, then the added handlers.
  void click();

  // Hit on its rectangle without a picture; a press let go over it clicks it.
  PointerArea pointerArea(float) const override { return PointerArea::Rect; }
  PointerRole pointerRole() const override { return PointerRole::Press; }
  PressAnswer pointerDown(const PointerEvent&) override { return PressAnswer::Taken; }
  void pointerClick() override { click(); }

  static void describe(ComponentTypeBuilder<Button>& t) {
    t.field("onClick", &Button::onClick).field("interactable", &Button::interactable).method("click", &Button::click);
  }

 private:
  std::vector<std::function<void()>> listeners_;
};
