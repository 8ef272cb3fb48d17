// The snap scroller: which page a release chooses, in 32-bit floats, and how the view settles.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/widgets/Button.h"
#include "tests/main/MainTestScene.h"
#include "platform/widgets/ScrollView.h"
#include "main/Swipe_menu.h"
#include "platform/widgets/UiScrollbar.h"

namespace {

class SnapScrollerTest : public MainSceneTest {
 protected:
  // A bare scene with a node of `n` pages carrying the scroller, and its scrollbar.
  void build(int n) {
    BookInfo::resetState();
    open();
    engine().loadScene("Game1");  // a scene with nothing of its own
    engine().applySceneRequests();
    SceneNode* root = engine().sceneRoot();
    barNode = root->addChild(std::make_unique<SceneNode>("scrollbar"));
    bar = barNode->add<UiScrollbar>();
    pages = root->addChild(std::make_unique<SceneNode>("pages"));
    for (int i = 0; i < n; ++i) pages->addChild(std::make_unique<SceneNode>("page" + std::to_string(i)));
    swipe = pages->add<Swipe_menu>();
    swipe->scrollbar = barNode;
  }
  // As if the finger had been lifted at `value`.
  void releasedAt(float value) {
    bar->setValue(value);
    swipe->scroll_pos = value;
  }
  float scaleOf(int i) { return pages->child(i)->localScale().x; }

  SceneNode* barNode = nullptr;
  SceneNode* pages = nullptr;
  UiScrollbar* bar = nullptr;
  Swipe_menu* swipe = nullptr;
};

}  // namespace

TEST_F(SnapScrollerTest, ReleaseChoosesThePageWhoseWindowHoldsTheValue) {
  struct Case {
    float release;
    int page;
  };
  for (Case c : {Case{0.48f, 5}, Case{0.52f, 6}, Case{0.96f, 11}, Case{0.0f, 0}, Case{0.04f, 0}, Case{0.3f, 3}}) {
    SCOPED_TRACE(c.release);
    build(12);
    releasedAt(c.release);
    engine().runFrames(300);
    EXPECT_NEAR(bar->value(), c.page / 11.0f, 1e-5f);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(scaleOf(i), i == c.page ? 1.0f : 0.9f, 1e-5f) << "page " << i;
  }
}

TEST_F(SnapScrollerTest, SettlingMovesATenthOfTheRemainingWayEachFrame) {
  build(12);
  releasedAt(0.48f);
  engine().step();
  float d = 1.0f / 11.0f, target = d * 5.0f;
  EXPECT_FLOAT_EQ(bar->value(), 0.48f + (target - 0.48f) * 0.1f);
  EXPECT_FLOAT_EQ(scaleOf(5), 1.0f);
  EXPECT_FLOAT_EQ(scaleOf(4), 1.0f + (0.9f - 1.0f) * 0.1f);
  EXPECT_EQ(pages->child(4)->localScale().z, 1.0f) << "only x and y scale";
}

TEST_F(SnapScrollerTest, ReleaseExactlyBetweenTwoPagesChoosesNone) {
  float d = 1.0f / 11.0f;
  // Both neighbouring bounds are exactly 0.5 in 32-bit arithmetic, and both tests are strict.
  EXPECT_EQ(d * 5.0f + d / 2, 0.5f);
  EXPECT_EQ(d * 6.0f - d / 2, 0.5f);
  EXPECT_FALSE(Swipe_menu::chosen(d * 5.0f, d, 0.5f));
  EXPECT_FALSE(Swipe_menu::chosen(d * 6.0f, d, 0.5f));

  build(12);
  releasedAt(0.5f);
  engine().runFrames(120);
  EXPECT_EQ(bar->value(), 0.5f);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(scaleOf(i), 1.0f);
}

TEST_F(SnapScrollerTest, OnePageIsNeverChosen) {
  build(1);
  releasedAt(0.3f);
  engine().runFrames(60);
  ASSERT_EQ(swipe->pos.size(), 1u);
  EXPECT_TRUE(std::isnan(swipe->pos[0]));
  EXPECT_EQ(bar->value(), 0.3f);
  EXPECT_EQ(scaleOf(0), 1.0f);
  releasedAt(0.0f);
  engine().runFrames(10);
  EXPECT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(scaleOf(0), 1.0f);
}

TEST_F(SnapScrollerTest, NoPagesDoesNothing) {
  build(0);
  releasedAt(0.4f);
  engine().runFrames(10);
  EXPECT_TRUE(swipe->pos.empty());
  EXPECT_EQ(bar->value(), 0.4f);
}

TEST_F(SnapScrollerTest, ThePageIsChosenFromTheValueAtRelease) {
  build(12);
  engine().input().pointerDown(0, {0, 0});
  engine().step();
  bar->setValue(0.48f);  // the drag moved the view
  engine().step();
  EXPECT_EQ(swipe->scroll_pos, 0.48f);
  EXPECT_EQ(bar->value(), 0.48f) << "no snapping while held";
  engine().input().pointerUp(0, {0, 0});
  engine().runFrames(300);
  EXPECT_NEAR(bar->value(), 5 / 11.0f, 1e-5f);

  // A value set from outside while the pointer is up is pulled back to that page.
  bar->setValue(0);
  engine().runFrames(300);
  EXPECT_NEAR(bar->value(), 5 / 11.0f, 1e-5f);
}

TEST_F(SnapScrollerTest, PagesAddedAtRunTimeCountAtOnce) {
  build(12);
  releasedAt(0.48f);
  engine().runFrames(300);
  pages->addChild(std::make_unique<SceneNode>("page12"));  // 13 pages: 0.48 now lies in page 6's window
  engine().runFrames(300);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  EXPECT_EQ(swipe->pos.size(), 13u);
}

TEST_F(SnapScrollerTest, MissingScrollbarLogsOnce) {
  build(12);
  barNode->setName("bar");
  swipe->scrollbar = nullptr;
  size_t from = logSize();
  engine().runFrames(30);
  EXPECT_EQ(linesSince(from), std::vector<std::string>{"Swipe_menu: scrollbar is not set"});
}

// On the authored scene: a drag on the unit list, released, settles with the chosen page centred.
TEST_F(MainSceneTest, DraggedUnitListSettlesOnAPageCentredInTheView) {
  openAndStart();
  at("Gate/contentBtn").get<Button>()->click();
  engine().runFor(1.2);
  Input& in = engine().input();
  in.pointerDown(0, {600, 100});
  engine().step();
  for (int i = 1; i <= 23; ++i) {
    in.pointerMove(0, {600.0f - 100.0f * i, 100});
    engine().step();
  }
  in.pointerUp(0, {-1700, 100});
  engine().step();
  auto* bar = at("Canvas/UnitContainer/scrollbar").get<UiScrollbar>();
  float travel = at("Canvas/UnitContainer/scroll").get<ScrollView>()->travel();
  ASSERT_GT(travel, 0);
  EXPECT_NEAR(at(kUnitContent).get<Swipe_menu>()->scroll_pos, 2300 / travel, 0.01f);
  EXPECT_EQ(BookInfo::unitNumber, 1) << "a drag is not a tap";
  engine().runFor(3);
  EXPECT_NEAR(bar->value(), 2 / 11.0f, 1e-4f);
  SceneNode& content = at(kUnitContent);
  float centre = content.localPosition().x + content.child(2)->localPosition().x;
  EXPECT_NEAR(centre, 0, 2) << "page 2 sits in the middle of the view";
  EXPECT_NEAR(content.child(2)->localScale().x, 1, 1e-3);
  EXPECT_NEAR(content.child(3)->localScale().x, 0.9, 1e-3);
}
