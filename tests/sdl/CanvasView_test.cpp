#include "platform/draw/CanvasView.h"

#include <gtest/gtest.h>

TEST(CanvasView, FitsTheCanvasToTheWindowAndLetterboxesTheRest) {
  struct Case {
    Vec2 window;
    float scale;
    Vec2 origin;  // top-left corner of the canvas area, window pixels
  };
  const Case cases[] = {
      {{1280, 800}, 0.5f, {0, 0}},            // same shape: no bars
      {{1000, 1000}, 0.390625f, {0, 187.5f}},  // taller: bars above and below
      {{1920, 800}, 0.5f, {320, 0}},          // wider: bars left and right
      {{2560, 1600}, 1.0f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    CanvasView v{{2560, 1600}, c.window};
    EXPECT_FLOAT_EQ(v.scale(), c.scale);
    EXPECT_FLOAT_EQ(v.canvasOrigin().x, c.origin.x);
    EXPECT_FLOAT_EQ(v.canvasOrigin().y, c.origin.y);
    // The canvas's top-left and bottom-right corners (y up) are the canvas area's corners (y down).
    Vec2 tl = v.toWindow({-1280, 800}), br = v.toWindow({1280, -800});
    EXPECT_FLOAT_EQ(tl.x, c.origin.x);
    EXPECT_FLOAT_EQ(tl.y, c.origin.y);
    EXPECT_FLOAT_EQ(br.x, c.window.x - c.origin.x);
    EXPECT_FLOAT_EQ(br.y, c.window.y - c.origin.y);
    Vec2 back = v.toCanvas(v.toWindow({321, -123}));
    EXPECT_NEAR(back.x, 321, 1e-3);
    EXPECT_NEAR(back.y, -123, 1e-3);
  }
}

TEST(CanvasView, AWindowOfNoSizeMapsToTheCentreWithoutDividingByZero) {
  CanvasView v{{2560, 1600}, {0, 0}};
  EXPECT_EQ(v.scale(), 0);
  Vec2 p = v.toCanvas({10, 10});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}
