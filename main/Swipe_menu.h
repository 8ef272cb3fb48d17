#pragma once
// Swipe_menu: turns a scroll view into a paging carousel. It sits on the node whose children are
// the pages. While the pointer is held the view follows the finger and the value is remembered;
// once released the view glides, a tenth of the remaining way each frame, to the page whose
// window of width d = 1 / (pages - 1) held the value at release. The chosen page grows to full
// size while the others shrink to 90 %. All of it in 32-bit floats: at a value exactly between
// two pages both strict window tests fail and nothing is chosen; with one page d is infinite,
// its position 0 x d is not a number and nothing is ever chosen.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class UiScrollbar;

class Swipe_menu : public Component {
 public:
  SceneNode* scrollbar = nullptr;  // carries the UiScrollbar read and set here
  /// The scroll value of the last frame in which the pointer was held.
  float scroll_pos = 0;
  /// The scroll value of each page, rebuilt every frame from the current number of children.
  std::vector<float> pos;

  static constexpr float kFollow = 0.1f;  // share of the remaining way moved per frame
  static constexpr float kSmallScale = 0.9f;

  void update() override;

  /// True when `value` lies strictly inside the window of width `d` around `page`.
  static bool chosen(float page, float d, float value) { return page - d / 2 < value && value < page + d / 2; }

  static void describe(ComponentTypeBuilder<Swipe_menu>& t);

 private:
  UiScrollbar* bar();
  bool complained_ = false;
};
