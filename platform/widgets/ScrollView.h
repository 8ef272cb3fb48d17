#pragma once
// A scroll view: its own rectangle is the viewport, `content` slides inside it along one axis,
// x (the unit list's pages) or, with `vertical`, y (a list of rows). While the pointer drags it
// the content follows the finger and the value follows the content; otherwise the content follows
// the value (so code can scroll it by value). Value 0 shows the content's left or top end, 1 its
// right or bottom end. The value is the scrollbar's when one is given, else the view's own.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/widgets/UiScrollbar.h"

class ScrollView : public Component {
 public:
  SceneNode* content = nullptr;
  UiScrollbar* scrollbar = nullptr;
  bool vertical = false;

  bool dragging() const { return dragging_; }
  void beginDrag();
  /// Drag by the pointer's move `delta` in canvas units; only its part along the axis counts.
  /// Content that fits the viewport stays where it is.
  void dragBy(Vec2 delta);
  void endDrag();
  /// The part of a pointer move along the scrolling axis.
  float along(Vec2 move) const { return vertical ? move.y : move.x; }
  /// Canvas units the pointer must move along the axis before a press inside becomes a drag.
  static constexpr float kDragThreshold = 24;

  // Hit on its rectangle (a list drags in the gaps between its rows too); a press inside that
  // moves far enough along the axis becomes its drag.
  PointerArea pointerArea(float) const override { return PointerArea::Rect; }
  PointerRole pointerRole() const override { return PointerRole::Drag; }
  bool dragStarts(Vec2 moved) const override;
  void pointerDragBegin(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override { dragBy(e.delta); }
  void pointerDragEnd(const PointerEvent&) override { endDrag(); }

  /// The scroll position, 0 to 1.
  float value() const { return scrollbar ? scrollbar->value() : value_; }
  /// Sets it, kept within 0 to 1 (not a number counts as 0); the content follows at layout time.
  void setValue(float v);

  /// Places the content from the value (not while dragging).
  void lateLayout() override;
  /// How far the content can travel: its length along the axis minus the viewport's (0 when it fits).
  float travel() const;

  static void describe(ComponentTypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content).field("scrollbar", &ScrollView::scrollbar).field("vertical", &ScrollView::vertical);
  }

 private:
  /// The content's position along the axis at value 0.
  float startEdge() const;
  /// +1 when a growing value moves the content up the axis (vertical: up, showing rows further
  /// down), -1 when it moves the content back (horizontal: to the left).
  float direction() const { return vertical ? 1.0f : -1.0f; }
  float& axisOf(Vec3& p) const { return vertical ? p.y : p.x; }
  float value_ = 0;
  bool dragging_ = false;
};
