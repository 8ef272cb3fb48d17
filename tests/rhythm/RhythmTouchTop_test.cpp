// Score and life: the bounds of life, the gauge that follows it, and the score label.

#include "tests/rhythm/RhythmTest.h"

namespace {

using ScoreAndLife = RhythmTest;

float gaugeX(RhythmTouchTop* t) { return t->gauge->localPosition().x; }

TEST_F(ScoreAndLife, LifeStaysWithinItsBoundsAndTheGaugeSettlesThere) {
  struct Case {
    int from, change, to;
  };
  // Life is held between -451 and 451: 440 + 30 would be 470 and stops at 451, -400 - 100 would be
  // -500 and stops at -451. The last case shows that life can rise again from the floor.
  const Case cases[] = {{451, 30, 451}, {440, 30, 451}, {0, 10, 10}, {-400, -100, -451}, {-451, -100, -451}, {-451, 30, -421}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.change));
    top->currentLife = c.from;
    // Setting currentLife directly does not move the gauge, so it is put at the matching x by
    // hand; one unit of life is one unit of x.
    top->gauge->setLocalPosition({static_cast<float>(c.from), 0, 0});
    top->addLife(c.change);
    EXPECT_EQ(top->currentLife, c.to);
    EXPECT_EQ(engine().tweens().countFor(*top->gauge), 1u);  // a tween runs even to where it is
    engine().runFor(0.25);
    EXPECT_FLOAT_EQ(gaugeX(top), static_cast<float>(c.to));
  }
}

TEST_F(ScoreAndLife, TwoLifeChangesWithinTheTweenEndAtTheLatestLife) {
  top->addLife(-100);
  // Only 0.1 s passes, so the second change arrives while the gauge is still on its way to 351.
  engine().runFor(0.1);
  top->addLife(-100);
  engine().runFor(0.3);
  EXPECT_EQ(top->currentLife, 251);
  EXPECT_FLOAT_EQ(gaugeX(top), 251);
}

TEST_F(ScoreAndLife, ScoreLabelShowsTheScoreAlsoWhenNothingIsAdded) {
  auto* label = top->score->get<UiText>();
  label->text = "stale";
  top->addScore(0);
  EXPECT_EQ(label->text, "0");
  top->addScore(100);
  top->addScore(60);
  EXPECT_EQ(label->text, "160");
  EXPECT_EQ(top->currentScore, 160);
}

}  // namespace
