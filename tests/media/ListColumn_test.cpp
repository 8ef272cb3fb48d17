// The vertical list that places the audio player's rows.

#include <gtest/gtest.h>

#include "platform/scene/CanvasRect.h"
#include "media/ListColumn.h"
#include "platform/scene/SceneNode.h"

namespace {

// The parent owns the new row, so the returned pointer is good only while the parent lives. With
// the default pivot, a row's local position is its centre.
SceneNode* addRow(SceneNode& parent, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  SceneNode* n = parent.addChild(std::make_unique<SceneNode>("row"));
  auto* r = n->add<CanvasRect>();
  r->sizeDelta = size;
  r->pivot = pivot;
  return n;
}

TEST(ListColumn, StacksActiveChildrenDownFromTheTopAfterThePadding) {
  SceneNode list("list");
  list.add<CanvasRect>()->sizeDelta = {1000, 1200};  // top edge at y 600
  auto* column = list.add<ListColumn>();
  column->paddingTop = 30;
  column->spacing = 10;
  SceneNode* a = addRow(list, {1000, 100});
  SceneNode* hidden = addRow(list, {1000, 100});
  // A hidden row takes neither height nor spacing, and its position is left untouched.
  hidden->setActive(false);
  SceneNode* b = addRow(list, {800, 50}, {0, 1});  // pivot at its top-left corner
  SceneNode* c = addRow(list, {1000, 100});
  c->setLocalScale({1, 2, 1});

  column->layout();
  // 600 - 30 puts the row's top at 570, and half its height below that is 520.
  EXPECT_EQ(a->localPosition(), (Vec3{0, 520, 0}));
  // The top is 470 - 10 = 460, where this pivot sits; centring a width of 800 puts the left edge
  // at -400.
  EXPECT_EQ(b->localPosition(), (Vec3{-400, 460, 0}));
  // Scale counts: the row is 200 high from 400 down, so its centre is at 300.
  EXPECT_EQ(c->localPosition(), (Vec3{0, 300, 0}));
  EXPECT_EQ(hidden->localPosition(), (Vec3{0, 0, 0}));
}

TEST(ListColumn, FitContentTakesTheColumnsHeightAndKeepsItsTopEdge) {
  struct Case {
    int rows;
    // Spacing goes only between rows: three give 30 + 300 + 2 * 10 + 20 = 370, none just the
    // paddings.
    float height;  // paddings 30 and 20, rows 100 high, spacing 10
  } cases[] = {{0, 50}, {1, 150}, {3, 370}, {40, 4440}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    SceneNode viewport("viewport");
    viewport.add<CanvasRect>()->sizeDelta = {1000, 1200};
    SceneNode* list = viewport.addChild(std::make_unique<SceneNode>("list"));
    auto* rect = list->add<CanvasRect>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    // With the pivot on the top edge, local y 0 stays there whatever the height.
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {1000, 1200};
    auto* column = list->add<ListColumn>();
    column->paddingTop = 30;
    column->paddingBottom = 20;
    column->spacing = 10;
    column->fitContent = true;
    for (int i = 0; i < c.rows; ++i) addRow(*list, {1000, 100});
    column->layout();
    EXPECT_FLOAT_EQ(rect->height(), c.height);
    if (c.rows > 0) {
      EXPECT_FLOAT_EQ(list->child(0)->localPosition().y, -80);  // below the top padding
      // For three rows, 50 - 370 + 20 = -300.
      EXPECT_FLOAT_EQ(list->child(c.rows - 1)->localPosition().y, 50 - c.height + 20);  // above the bottom one
    }
  }
}

}  // namespace
