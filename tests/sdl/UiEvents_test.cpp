#include "platform/widgets/UiEvents.h"

#include <gtest/gtest.h>

#include "platform/scene/CanvasRect.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UiScrollbar.h"
#include "platform/widgets/UiSlider.h"
#include "tests/sdl/UiTestSupport.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(SDL_FIXTURES) / "content";

struct HitScene : testing::Test {
  std::unique_ptr<Engine> engine = makeUiEngine(kContent, "Hits");
  void SetUp() override {
    ASSERT_TRUE(engine->log().lines().empty()) << engine->log().lines().front();
    engine->step();  // lays the scroll view out
  }

  // One frame with the pointer pressed, moved or released at `p`.
  void press(Vec2 p) { engine->input().pointerDown(0, p), engine->step(); }
  void move(Vec2 p) { engine->input().pointerMove(0, p), engine->step(); }
  void release(Vec2 p) { engine->input().pointerUp(0, p), engine->step(); }
};

}  // namespace

TEST_F(HitScene, TheTopmostVisibleTargetIsHit) {
  struct Case {
    Vec2 point;
    const char* expected;  // "" for nothing
  };
  const Case cases[] = {
      {{0, 0}, "upper"},         // the later sibling is drawn over the earlier
      {{150, 0}, "lower"},
      {{500, 0}, "top"},         // a canvas of a higher sortOrder is over one listed after it
      {{650, 0}, "under"},
      {{-500, 0}, "base"},       // over it: inactive, alpha 0, a group at alpha 0, scale 0, no raycast
      {{0, -500}, "turned"},     // turned 80 degrees about y: only its narrow projection is hit
      {{100, -500}, ""},
      {{-900, -500}, "bare"},    // a button without an image is hit on its rectangle
      {{0, 500}, "icon"},
      {{120, 500}, "button"},
      {{2000, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
    SceneNode* hit = UiEvents::of(*engine).hitTest(*engine->sceneRoot(), c.point);
    EXPECT_EQ(hit ? hit->name() : std::string(), c.expected);
  }
}

TEST_F(HitScene, APressAndReleaseOverAButtonClicksItOnce) {
  press({0, 500});  // on the icon over the button
  EXPECT_EQ(countLines(engine->log(), "probe clicked button"), 0);
  release({10, 510});
  EXPECT_EQ(countLines(engine->log(), "probe clicked button"), 1);
  engine->runFrames(3);
  EXPECT_EQ(countLines(engine->log(), "probe clicked button"), 1);
}

TEST_F(HitScene, AReleaseAwayFromTheButtonDoesNotClick) {
  press({0, 500});
  move({0, 0});
  release({0, 0});
  EXPECT_EQ(countLines(engine->log(), "probe clicked button"), 0);
}

TEST_F(HitScene, AButtonScaledToNothingIsNotClicked) {
  engine->find("Canvas/button")->setLocalScale({0, 0, 1});
  press({0, 500});
  release({0, 500});
  EXPECT_EQ(countLines(engine->log(), "probe clicked button"), 0);
}

TEST_F(HitScene, ASliderReportsPressAndReleaseAndFollowsThePointer) {
  auto* slider = engine->find("Canvas/slider")->get<UiSlider>();
  press({700, 500});  // a quarter along its 400 units from x 600
  EXPECT_EQ(countLines(engine->log(), "probe down"), 1);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  move({900, 520});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  move({5000, 520});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(countLines(engine->log(), "probe up"), 0);
  release({900, 520});
  EXPECT_EQ(countLines(engine->log(), "probe up"), 1);
  EXPECT_EQ(countLines(engine->log(), "probe down"), 1);
}

TEST_F(HitScene, ADragInAScrollViewFollowsTheFingerAndCancelsTheButtonPress) {
  SceneNode* content = engine->find("Canvas/scroll/content");
  auto* bar = engine->find("Canvas/scroll/bar")->get<UiScrollbar>();
  float x0 = content->localPosition().x;
  press({-700, 500});  // on the item button inside the scrolled content
  move({-710, 500});   // below the drag threshold: nothing moves yet
  EXPECT_FLOAT_EQ(content->localPosition().x, x0);
  move({-800, 500});
  EXPECT_FLOAT_EQ(content->localPosition().x, x0 - 100);
  move({-900, 500});
  EXPECT_FLOAT_EQ(content->localPosition().x, x0 - 200);
  release({-900, 500});  // over the item again, but a drag is not a tap
  EXPECT_EQ(countLines(engine->log(), "probe clicked item"), 0);
  EXPECT_NEAR(bar->value(), 200.0f / 1200.0f, 1e-5);
  EXPECT_FALSE(engine->find("Canvas/scroll")->get<ScrollView>()->dragging());
}

TEST_F(HitScene, ASmallWobbleInAScrollViewIsStillATap) {
  press({-700, 500});
  move({-690, 505});
  release({-690, 505});
  EXPECT_EQ(countLines(engine->log(), "probe clicked item"), 1);
}

namespace {

// A widget kind the platform has never heard of: it takes presses on its rectangle and answers
// them as it is told, recording what it gets.
class Knob : public Component {
 public:
  PressAnswer answer = PressAnswer::Taken;
  int downs = 0, moves = 0, ups = 0, cancels = 0, clicks = 0;

  PointerArea pointerArea(float) const override { return PointerArea::Rect; }
  PointerRole pointerRole() const override { return PointerRole::Press; }
  PressAnswer pointerDown(const PointerEvent&) override {
    ++downs;
    return answer;
  }
  void pointerMove(const PointerEvent&) override { ++moves; }
  void pointerUp(const PointerEvent& e) override { ++(e.cancelled ? cancels : ups); }
  void pointerClick() override { ++clicks; }
};

}  // namespace

// The knob sits in the scroll view's content, beside the item button (its centre at x -500).
TEST_F(HitScene, AWidgetKindOfATestAnswersTapsAndDragsThroughItsOwnCalls) {
  struct Case {
    const char* what;
    PressAnswer answer;
    float moveTo;  // where the pointer goes before its release (-500: a tap)
    int moves, clicks, ups, cancels;
    bool contentMoves;
  };
  const Case cases[] = {
      {"taken, tapped", PressAnswer::Taken, -500, 2, 1, 1, 0, false},
      {"taken, dragged: the scroll view takes it over", PressAnswer::Taken, -700, 1, 0, 0, 1, true},
      {"held, dragged: nothing above drags", PressAnswer::Held, -700, 2, 0, 1, 0, false},
      {"declined, tapped", PressAnswer::Declined, -500, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine = makeUiEngine(kContent, "Hits");
    SetUp();
    SceneNode* content = engine->find("Canvas/scroll/content");
    auto made = std::make_unique<SceneNode>("knob");
    made->setLocalPosition({500, 0, 0});
    made->add<CanvasRect>()->sizeDelta = {200, 150};
    auto* knob = made->add<Knob>();
    knob->answer = c.answer;
    content->addChild(std::move(made));
    engine->step();
    float x0 = content->localPosition().x;

    ASSERT_EQ(UiEvents::of(*engine).hitTest(*engine->sceneRoot(), {-500, 500}), &knob->node());
    press({-500, 500});
    move({c.moveTo, 500});
    release({c.moveTo, 500});
    EXPECT_EQ(knob->downs, 1);
    EXPECT_EQ(knob->clicks, c.clicks);
    EXPECT_EQ(knob->ups, c.ups);
    EXPECT_EQ(knob->cancels, c.cancels);
    EXPECT_EQ(knob->moves, c.moves);
    EXPECT_EQ(content->localPosition().x != x0, c.contentMoves);
    EXPECT_EQ(countLines(engine->log(), "probe clicked item"), 0) << "the item button beside it is never pressed";
  }
}
