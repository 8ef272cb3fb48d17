// The hit zone: items entering it, the guide, and the grade and points pops.

#include "platform/effects/ParticleEffect.h"
#include "tests/rhythm/RhythmTest.h"

namespace {

using HitZone = RhythmTest;

TEST_F(HitZone, AnEnteringItemRestartsTheGuideAndBecomesCurrent) {
  play();
  SceneNode* guide = hitZone->guide;
  SceneNode* first = itemAt(0, {200, 0, 0});
  enter(first);
  EXPECT_EQ(view->currentItem.get(), first);
  EXPECT_TRUE(guide->activeSelf());
  engine().runFor(0.5);
  EXPECT_LT(guide->localScale().x, 1.5f);

  // Far out, so that it does not glide into the zone again within the test.
  SceneNode* second = itemAt(1, {2100, 0, 0});
  enter(second);
  EXPECT_EQ(view->currentItem.get(), second);  // replaces the first, judged or not
  // Restarted at (1.5, 1.5, 0.5) and shrinking again from there.
  EXPECT_GT(guide->localScale().x, 1.4f);
  engine().runFor(1.4);
  EXPECT_NEAR(guide->localScale().x, 0.65f, 1e-4);
  EXPECT_NEAR(guide->localScale().z, 1, 1e-4);
  EXPECT_TRUE(guide->activeSelf());  // it stays shown at the end
}

float scaleOf(SceneNode* n) { return n->localScale().x; }

TEST_F(HitZone, NewerFeedbackRestartsAPopSoItsHideNeverComes) {
  hitZone->actCorrect();
  engine().runFor(0.3);
  EXPECT_TRUE(hitZone->feedTxt->activeSelf());
  hitZone->actInCorrect();  // restarts the grade picture; the points pop runs on
  EXPECT_EQ(hitZone->feedTxt->localScale(), (Vec3{0, 0, 0}));
  engine().runFor(0.25);
  EXPECT_FALSE(hitZone->plus->activeSelf());  // its own pop ended at 0.5 s and hid it
  EXPECT_TRUE(hitZone->feedTxt->activeSelf());  // the first pop's hide did not come
  EXPECT_LT(scaleOf(hitZone->feedTxt), 1);
  engine().runFor(0.3);
  EXPECT_FALSE(hitZone->feedTxt->activeSelf());
  EXPECT_FLOAT_EQ(scaleOf(hitZone->feedTxt), 1);
}

TEST_F(HitZone, ACorrectAnswerPlaysTheBurstAndAWrongOneDoesNot) {
  switcher->startGameView();
  hitZone->actInCorrect();
  engine().step();
  EXPECT_FALSE(hitZone->effect->playing());
  EXPECT_FALSE(hitZone->plus->activeSelf());
  hitZone->actCorrect();
  engine().step();
  EXPECT_TRUE(hitZone->effect->playing());
  EXPECT_GT(hitZone->effect->particleCount(), 0);
  EXPECT_TRUE(hitZone->feedTxt->activeSelf());
  EXPECT_TRUE(hitZone->plus->activeSelf());
}

TEST_F(HitZone, AHitZoneWithNothingSetWritesOneLinePerMissingFieldAndGoesOn) {
  hitZone->guide = hitZone->feedTxt = hitZone->plus = nullptr;
  hitZone->effect = nullptr;
  hitZone->rhythmTouchGameView = nullptr;
  SceneNode* item = itemAt(0, {2100, 0, 0});
  takeLog();  // what placing the item wrote
  hitZone->onContact({item});
  hitZone->actCorrect();
  hitZone->actInCorrect();
  EXPECT_EQ(takeLog(), (Lines{"ItemCollider.onContact: guide is not set", "ItemCollider.onContact: rhythmTouchGameView is not set",
                              "ItemCollider.actCorrect: feedTxt is not set", "ItemCollider.actCorrect: plus is not set",
                              "ItemCollider.actCorrect: effect is not set", "ItemCollider.actInCorrect: feedTxt is not set"}));
  EXPECT_EQ(view->currentItem.get(), nullptr);
}

}  // namespace
