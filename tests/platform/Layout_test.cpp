/*
 * Builds small node trees by hand, without an engine or frame loop, and checks where rectangles
 * and rows put their nodes. A root on the stack owns each tree. The rectangle tests set anchors,
 * then offsets or an anchored position, and read back size and local position; the row tests add
 * children and then call layout() themselves. Positions count from the parent's pivot, so a
 * centred row 1000 wide has its left edge at -500.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/CanvasRect.h"
#include "platform/widgets/LayoutRow.h"
#include "platform/scene/SceneNode.h"

namespace {

/// A node with a rectangle of `size` (anchors together) under `parent`.
CanvasRect* addRect(SceneNode& parent, const char* name, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  // The parent takes ownership, so the returned rect is borrowed and must not be used after the
  // root is gone.
  SceneNode* n = parent.addChild(std::make_unique<SceneNode>(name));
  auto* r = n->add<CanvasRect>();
  r->sizeDelta = size;
  r->pivot = pivot;
  return r;
}

float x(const CanvasRect* r) { return r->node().localPosition().x; }
float y(const CanvasRect* r) { return r->node().localPosition().y; }

}  // namespace

TEST(CanvasRect, ZeroOffsetsWithStretchedAnchorsFillTheParent) {
  struct Row {
    // An 800x600 parent with a centred pivot spans -400..400 by -300..300. Offsets {10, 20} and
    // {-30, -40} put the child's edges at -390..370 and -280..260, hence size 760x540 and centre
    // {-10, -10}. The last row measures the full rectangle at its top left pivot, {-400, 300}.
    Vec2 parentPivot, childPivot, offsetMin, offsetMax;
    Vec2 size, position;
  } rows[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {800, 600}, {0, 0}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {-30, -40}, {760, 540}, {-10, -10}},
      {{0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {800, 600}, {400, 300}},
      {{0.5f, 0.5f}, {0, 1}, {0, 0}, {0, 0}, {800, 600}, {-400, 300}},
  };
  for (const Row& r : rows) {
    SceneNode root;
    CanvasRect* parent = addRect(root, "parent", {800, 600}, r.parentPivot);
    // The starting size is arbitrary: the expected sizes hold only if setOffsets replaces it.
    CanvasRect* child = addRect(parent->node(), "child", {123, 45}, r.childPivot);
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->setOffsets(r.offsetMin, r.offsetMax);
    EXPECT_EQ(child->size(), r.size);
    EXPECT_FLOAT_EQ(x(child), r.position.x);
    EXPECT_FLOAT_EQ(y(child), r.position.y);
  }
}

TEST(CanvasRect, AStretchedRectFollowsItsParentsSize) {
  SceneNode root;
  CanvasRect* parent = addRect(root, "parent", {800, 600});
  CanvasRect* child = addRect(parent->node(), "child", {0, 0});
  child->anchorMin = {0, 0};
  child->anchorMax = {1, 1};
  child->setOffsets({0, 0}, {0, 0});
  // The offsets are not set again, so the child's size must follow from the parent's new one.
  parent->sizeDelta = {1000, 200};
  EXPECT_EQ(child->size(), (Vec2{1000, 200}));
}

TEST(CanvasRect, AnchoredPositionPlacesThePivotFromTheAnchor) {
  SceneNode root;
  CanvasRect* parent = addRect(root, "parent", {800, 600});
  CanvasRect* child = addRect(parent->node(), "child", {100, 100});
  child->anchorMin = child->anchorMax = {0, 1};  // top left corner
  // The anchor stands at {-400, 300} from the parent's centre; adding {50, -50} gives {-350, 250}.
  child->setAnchoredPosition({50, -50});
  EXPECT_FLOAT_EQ(x(child), -350);
  EXPECT_FLOAT_EQ(y(child), 250);
}

TEST(LayoutRow, PlacesActiveChildrenLeftToRightAfterThePadding) {
  struct Row {
    float paddingLeft, spacing;
    // With padding 20 and spacing 10 the first child spans -480..-380, so its centred pivot is at
    // -430, and the third starts 10 further on, at -370. The hidden child adds neither its width
    // of 200 nor a second spacing.
    float x0, x2;  // the first and third children; the second is inactive
  } rows[] = {
      {0, 0, -450, -400},
      {20, 0, -430, -380},
      {20, 10, -430, -370},
      {-20, 0, -470, -420},  // a negative padding shifts the row left
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "padding " << r.paddingLeft << " spacing " << r.spacing);
    SceneNode root;
    CanvasRect* rowRect = addRect(root, "row", {1000, 100});
    auto* row = rowRect->node().add<LayoutRow>();
    row->paddingLeft = r.paddingLeft;
    row->spacing = r.spacing;
    CanvasRect* a = addRect(rowRect->node(), "a", {100, 50});
    CanvasRect* hidden = addRect(rowRect->node(), "hidden", {200, 50});
    CanvasRect* c = addRect(rowRect->node(), "c", {50, 50}, {0, 0.5f});
    // A recognisable position, to show that layout() leaves an inactive child where it was.
    hidden->node().setLocalPosition({777, 0, 0});
    hidden->node().setActive(false);
    row->layout();
    EXPECT_FLOAT_EQ(x(a), r.x0);
    EXPECT_FLOAT_EQ(x(c), r.x2);  // pivot at its left edge
    EXPECT_FLOAT_EQ(x(hidden), 777);
  }
}

TEST(LayoutRow, FitContentGivesTheRowItsContentsWidth) {
  // Fault: LayoutRow::layout (LayoutRow.cpp:16) subtracts the anchor span times the row's own
  // width instead of its parent's, so with stretched anchors the width flips between frames.
  SceneNode root;
  CanvasRect* parent = addRect(root, "parent", {2000, 100});
  CanvasRect* rowRect = addRect(parent->node(), "row", {0, 100});
  rowRect->anchorMin = {0, 0.5f};
  rowRect->anchorMax = {1, 0.5f};
  auto* row = rowRect->node().add<LayoutRow>();
  row->paddingLeft = 10;
  row->paddingRight = 30;
  row->spacing = 5;
  row->fitContent = true;
  addRect(rowRect->node(), "a", {100, 50});
  addRect(rowRect->node(), "b", {200, 50});
  for (int frame = 0; frame < 3; ++frame) {
    row->layout();
    // 345 is 10 padding + 100 + 5 spacing + 200 + 30 padding.
    EXPECT_FLOAT_EQ(rowRect->width(), 345) << "layout " << frame;
  }
}

TEST(LayoutRow, FitContentWithAnchorsTogether) {
  SceneNode root;
  CanvasRect* rowRect = addRect(root, "row", {0, 100});
  auto* row = rowRect->node().add<LayoutRow>();
  row->fitContent = true;
  row->spacing = 10;
  addRect(rowRect->node(), "a", {100, 50});
  addRect(rowRect->node(), "b", {100, 50});
  row->layout();
  // The second pass starts from the fitted width and must still give 100 + 10 + 100 = 210.
  row->layout();
  EXPECT_FLOAT_EQ(rowRect->width(), 210);
}

TEST(LayoutRow, CentresChildrenVertically) {
  // Fault: LayoutRow.h promises children centred vertically, but LayoutRow::layout
  // (LayoutRow.cpp:23-25) keeps each child's y; either place y or drop the promise.
  SceneNode root;
  CanvasRect* rowRect = addRect(root, "row", {1000, 100});
  auto* row = rowRect->node().add<LayoutRow>();
  CanvasRect* a = addRect(rowRect->node(), "a", {100, 50});
  // Starts off centre, as a child already at y 0 would pass without being moved.
  a->node().setLocalPosition({0, 37, 0});
  row->layout();
  EXPECT_FLOAT_EQ(y(a), 0);
}
