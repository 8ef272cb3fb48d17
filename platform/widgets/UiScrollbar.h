#pragma once
// The scrollbar of a scroll view: value 0 at the first end, 1 at the other. Set from outside (the
// app, its scroll view); `handle`, when given, is placed from the value at layout time.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class UiScrollbar : public Component {
 public:
  SceneNode* handle = nullptr;

  float value() const { return value_; }
  /// Sets the value, kept within 0 to 1 (not a number counts as 0).
  void setValue(float v);

  void lateLayout() override;
  static void describe(ComponentTypeBuilder<UiScrollbar>& t) { t.field("handle", &UiScrollbar::handle); }

 private:
  float value_ = 0;
};
