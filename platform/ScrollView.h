#pragma once
// A horizontal scroll view: its own rectangle is the viewport, `content` slides inside it. While
// the pointer drags it the content follows the finger and the scrollbar's value follows the
// content; otherwise the content follows the scrollbar's value (so code can scroll it by value).

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/UiScrollbar.h"

class ScrollView : public Component {
 public:
  SceneNode* content = nullptr;
  UiScrollbar* scrollbar = nullptr;

  bool dragging() const { return dragging_; }
  /// Drag by `dx` canvas units (the pointer's move this frame).
  void beginDrag();
  void dragBy(float dx);
  void endDrag();

  /// Places the content from the scrollbar value (not while dragging).
  void lateLayout() override;
  /// How far the content can travel: content width minus viewport width (0 when it fits).
  float travel() const;

  static void describe(ComponentTypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content).field("scrollbar", &ScrollView::scrollbar);
  }

 private:
  float leftEdge() const;
  bool dragging_ = false;
};
