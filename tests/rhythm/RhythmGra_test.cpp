// The highlights of the answer buttons.

#include "tests/rhythm/RhythmTest.h"

namespace {

using Highlights = RhythmTest;

// Highlights are found by position: child i of the container belongs to answer button i.
float alphaOf(SceneNode* gra, int i) { return gra->child(i)->get<UiImage>()->color.a; }

TEST_F(Highlights, EachButtonFlashesOnItsOwnAndASecondTapRestartsIt) {
  switcher->startGameView();
  SceneNode* gra = view->graContainer;
  view->clickWord(view->buttonContainer->child(0));
  engine().step();
  EXPECT_FLOAT_EQ(alphaOf(gra, 0), 1);  // the zero-duration fade has landed
  engine().runFor(0.15);
  // Kept so that the later check can tell fading on from restarting: a restart would put button 0
  // back near 1, above this value.
  float halfway = alphaOf(gra, 0);
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 1);

  view->clickWord(view->buttonContainer->child(1));
  engine().step();
  EXPECT_FLOAT_EQ(alphaOf(gra, 1), 1);
  EXPECT_LT(alphaOf(gra, 0), halfway);  // button 0 fades on, untouched
  EXPECT_FLOAT_EQ(alphaOf(gra, 2), 0);

  view->clickWord(view->buttonContainer->child(0));
  engine().step();
  EXPECT_FLOAT_EQ(alphaOf(gra, 0), 1);
  engine().runFor(0.35);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(alphaOf(gra, i), 0) << i;
}

TEST_F(Highlights, AnIndexWithoutAHighlightIsLoggedAndChangesNothing) {
  auto* gra = view->graContainer->get<RhythmGra>();
  // Only lines logged from here on count, not those from loading the scene.
  size_t mark = logMark();
  // The scene has highlights 0 to 2, so these are the nearest indices outside the range on either
  // side.
  gra->actGra(3);
  gra->actGra(-1);
  EXPECT_EQ(linesSince(mark).size(), 2u);
  EXPECT_EQ(engine().tweens().count(), 0u);
}

}  // namespace
