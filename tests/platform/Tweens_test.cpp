/*
 * Drives the tween facility by hand and compares what it writes to nodes and components with
 * expected values. Most tests build their own Tweens and SceneNode, ask for a tween, call
 * update(0) so that it starts and reads its start value, then feed in chosen time steps. Expected
 * eased values come from separate double-precision formulas, so applyEase is never checked against
 * itself. The last two tests use the engine's own Tweens instead, to pin down when in a frame
 * tweens run and what a node's destruction does to them.
 */
#include "platform/scene/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/draw/FadeGroup.h"
#include "tests/platform/PlatformTestSupport.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/UiImage.h"

namespace {

// Penner's easing equations in their published (t, b, c, d) form: time, start, change, duration.
double pennerLinear(double t, double b, double c, double d) { return c * t / d + b; }
// At a quarter of the way from 0 to 20, t is 0.25 and the result is -20 * 0.25 * (0.25 - 2) =
// 8.75, well past the linear 5.
double pennerOutQuad(double t, double b, double c, double d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
double pennerOutQuint(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
// Dividing by half the duration makes t run from 0 to 2, so each half of the curve gets its own
// branch. For a change of 1, a quarter of the way gives t = 0.5 and 0.5 * 0.5^5 = 0.015625; three
// quarters gives the mirrored 0.984375.
double pennerInOutQuint(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}
double pennerInOutExpo(double t, double b, double c, double d) {
  // The ends are returned outright because the exponential never reaches them: at t = 0 the
  // formula would give c / 2 * 2^-10, about 0.0005 for a change of 1, which is more than the tests
  // tolerate.
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
  t -= 1;
  return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
}
double pennerOutQuart(double t, double b, double c, double d) {
  t = t / d - 1;
  return -c * (t * t * t * t - 1) + b;
}
// This curve passes its target before settling: for a change of 1, halfway through it is already
// at about 1.088. A tween using it must therefore not clamp its value to the range between start
// and end.
double pennerOutBack(double t, double b, double c, double d) {
  const double s = 1.70158;
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
// A decaying sine around the end value. The shift s of a quarter period makes the sine start at
// -1, so the motion begins at b.
double pennerOutElastic(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d;
  // Without this exit the sine would still be about 0.0005 of the change off target at the end.
  // The test compares with 1 because t has already been divided by the duration.
  if (t == 1) return b + c;
  double p = d * 0.3, a = c, s = p / 4;
  return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * std::numbers::pi) / p) + c + b;
}

// Ties an ease to its reference formula, with a name that shows up in failure traces.
struct EaseCase {
  Ease ease;
  const char* name;
  double (*penner)(double, double, double, double);
};

// Both table-driven Ease tests loop over these rows, so a new ease gets its curve and its use in a
// tween checked by adding one row.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", pennerLinear},          {Ease::OutQuad, "OutQuad", pennerOutQuad},
    {Ease::OutQuint, "OutQuint", pennerOutQuint},    {Ease::InOutQuint, "InOutQuint", pennerInOutQuint},
    {Ease::InOutExpo, "InOutExpo", pennerInOutExpo}, {Ease::OutQuart, "OutQuart", pennerOutQuart},
    {Ease::OutBack, "OutBack", pennerOutBack},       {Ease::OutElastic, "OutElastic", pennerOutElastic},
};

float x(const SceneNode& n) { return n.localPosition().x; }

/// Distance between two angles in degrees, around the circle.
float angleGap(float a, float b) {
  // Euler angles may come back as 0 or 360 for the same direction, so a plain difference will not
  // do. For 350 and 10 the difference is 340, and the shorter way round gives 20.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

}  // namespace

// With start 0, change 1 and duration 1 the reference formulas reduce to the normalised curve that
// applyEase computes.
TEST(Ease, EachEaseFollowsPennerAtQuarterPoints) {
  for (const EaseCase& e : kEases)
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      SCOPED_TRACE(std::string(e.name) + " at t=" + std::to_string(t));
      EXPECT_NEAR(applyEase(e.ease, static_cast<float>(t)), e.penner(t, 0, 1, 1), 1e-5);
    }
}

TEST(Ease, ATweenEasesFromItsStartOverItsDuration) {
  // From 10 to 30 over 2 s: Penner's b = 10, c = 20, d = 2, read at a quarter, half and three quarters.
  for (const EaseCase& e : kEases)
    for (double at : {0.5, 1.0, 1.5, 2.0}) {
      SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(at) + " s");
      Tweens tweens;
      SceneNode n;
      n.setLocalPosition({10, 0, 0});
      tweens.moveLocalAxis(n, Axis::X, 30, 2).ease(e.ease);
      // A zero step starts the tween without using up any time, so the next update lands exactly
      // at the sampled moment. For OutQuad at 0.5 s that is 10 + 8.75 = 18.75.
      tweens.update(0);
      tweens.update(static_cast<float>(at));
      EXPECT_NEAR(x(n), e.penner(at, 10, 20, 2), 1e-4);
    }
}

TEST(Ease, ATweenGivenNoEaseUsesTheDefaultEase) {
  Tweens tweens;
  EXPECT_EQ(tweens.defaultEase, Ease::OutQuad);
  SceneNode a, b;
  tweens.moveLocalAxis(a, Axis::X, 20, 2);
  // Changing the default between the two calls shows that a tween takes it when it is made: the
  // first keeps OutQuad and reaches 8.75, while the second moves linearly to 5.
  tweens.defaultEase = Ease::Linear;
  tweens.moveLocalAxis(b, Axis::X, 20, 2);
  tweens.update(0);
  tweens.update(0.5f);
  EXPECT_NEAR(x(a), pennerOutQuad(0.5, 0, 20, 2), 1e-4);
  EXPECT_NEAR(x(b), 5.0, 1e-4);
}

TEST(Tweens, AZeroDurationTweenLandsAtTheNextUpdateNotInTheCall) {
  Tweens tweens;
  SceneNode n;
  int done = 0;
  // The value, the completion and the removal from the count all wait for the update, even though
  // there is no time left to run.
  tweens.moveLocal(n, {5, 6, 7}, 0).onComplete([&] { ++done; });
  EXPECT_EQ(n.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(done, 0);
  tweens.update(0);
  EXPECT_EQ(n.localPosition(), (Vec3{5, 6, 7}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST(Tweens, ALongerTweenAfterAZeroDurationTweenRunsFromItsEndValue) {
  Tweens tweens;
  SceneNode n;
  tweens.moveLocalAxis(n, Axis::X, 100, 0);
  tweens.moveLocalAxis(n, Axis::X, 200, 1).ease(Ease::Linear);
  // Both tweens are handled in this one update, in the order they were made: the first writes 100,
  // then the second reads that as its start. Half a second later it is midway from 100 to 200.
  tweens.update(0);
  EXPECT_FLOAT_EQ(x(n), 100);
  tweens.update(0.5f);
  EXPECT_FLOAT_EQ(x(n), 150);
  tweens.update(0.5f);
  EXPECT_FLOAT_EQ(x(n), 200);
}

TEST(Tweens, ATweenTakesItsStartValueWhenItStartsNotWhenMade) {
  Tweens tweens;
  SceneNode n;
  tweens.moveLocalAxis(n, Axis::X, 100, 1).ease(Ease::Linear);
  n.setLocalPosition({60, 0, 0});  // after the call, before the facility's update
  tweens.update(0);
  EXPECT_FLOAT_EQ(x(n), 60);
  tweens.update(0.5f);
  // Halfway from 60 to 100. A start value taken at the call would have given 50 here.
  EXPECT_FLOAT_EQ(x(n), 80);
}

TEST(Tweens, ADelayedTweenStartsInCreationOrderFromTheValueThenReached) {
  // A moves x 0 -> 100 over 1 s; B, made after it with a delay of 0.5 s, moves x to 0 over 1 s.
  // B starts at 0.5 s from A's value then (50) and, updated after A, has the last word.
  Tweens tweens;
  SceneNode n;
  tweens.moveLocalAxis(n, Axis::X, 100, 1).ease(Ease::Linear);
  tweens.moveLocalAxis(n, Axis::X, 0, 1).ease(Ease::Linear).delay(0.5f);
  // At 0.75 s A writes 75, then B, a quarter of its way from 50 to 0, overwrites it with 37.5. A
  // ends at 1 s and B at 1.5 s; the last row shows that nothing moves afterwards. Steps of 0.25
  // are exact in binary, so the sums do not drift.
  struct Row {
    float dt, x;
  } rows[] = {{0, 0}, {0.25f, 25}, {0.25f, 50}, {0.25f, 37.5f}, {0.25f, 25}, {0.25f, 12.5f}, {0.25f, 0}, {0.25f, 0}};
  float t = 0;
  for (const Row& r : rows) {
    tweens.update(r.dt);
    t += r.dt;
    EXPECT_FLOAT_EQ(x(n), r.x) << "at " << t << " s";
  }
  EXPECT_EQ(tweens.count(), 0u);
}

TEST(Tweens, DelayHoldsTheTweenThenCompletionRunsOnceAtTheEnd) {
  Tweens tweens;
  SceneNode n;
  int done = 0;
  tweens.moveLocalAxis(n, Axis::Y, 8, 1).ease(Ease::Linear).delay(0.5f).onComplete([&] { ++done; });
  // Set after the tween was made, so x and z would be lost if the tween wrote back a whole
  // position instead of its own axis.
  n.setLocalPosition({1, 0, 2});
  struct Row {
    float y;
    // The 0.5 s delay covers the first three rows, then y gains 2 per update and reaches 8 at 1.5
    // s. The extra row after the end catches a completion that runs twice.
    int done;
  } rows[] = {{0, 0}, {0, 0}, {0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 1}, {8, 1}};  // every 0.25 s from 0
  for (size_t i = 0; i < std::size(rows); ++i) {
    tweens.update(i == 0 ? 0 : 0.25f);
    EXPECT_FLOAT_EQ(n.localPosition().y, rows[i].y) << "update " << i;
    EXPECT_EQ(done, rows[i].done) << "update " << i;
  }
  EXPECT_EQ(n.localPosition().x, 1);  // one axis moves alone
  EXPECT_EQ(n.localPosition().z, 2);
}

TEST(Tweens, KillRunsNoCompletionAndStopsOnlyThatNode) {
  Tweens tweens;
  SceneNode a, b;
  auto* group = a.add<FadeGroup>();
  int doneA = 0, doneB = 0;
  tweens.moveLocalAxis(a, Axis::X, 10, 1).ease(Ease::Linear).onComplete([&] { ++doneA; });
  tweens.scale(a, 3, 1).onComplete([&] { ++doneA; });
  tweens.fade(*group, 0, 1).onComplete([&] { ++doneA; });
  tweens.moveLocalAxis(b, Axis::X, 10, 1).ease(Ease::Linear).onComplete([&] { ++doneB; });
  tweens.update(0);
  tweens.update(0.5f);
  // The fade targets a component, yet it counts for the node that owns it, so killing by node
  // stops it along with the move and the scale.
  EXPECT_EQ(tweens.countFor(a), 3u);
  tweens.kill(a);
  EXPECT_EQ(tweens.countFor(a), 0u);
  // Taken after the kill: the properties stay where the tweens left them, neither restored nor
  // moved on to their end values.
  Vec3 where = a.localPosition(), size = a.localScale();
  float alpha = group->groupAlpha;
  tweens.update(0.25f);
  // By now 1.75 s have passed, longer than every tween here, so a survivor on the killed node
  // would have both moved it and completed.
  tweens.update(1);
  EXPECT_EQ(a.localPosition(), where);
  EXPECT_EQ(a.localScale(), size);
  EXPECT_EQ(group->groupAlpha, alpha);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_FLOAT_EQ(x(b), 10);
}

TEST(Tweens, EachPropertyMovesAloneToItsEndValue) {
  // Each case supplies how to make the tween and how to read back one number from the node, so a
  // single loop covers properties of different types.
  struct Case {
    const char* name;
    std::function<void(Tweens&, SceneNode&)> make;
    std::function<float(SceneNode&)> read;
    float half, end;
  } cases[] = {
      {"moveLocal", [](Tweens& t, SceneNode& n) { t.moveLocal(n, {4, 8, 12}, 1).ease(Ease::Linear); },
       [](SceneNode& n) { return n.localPosition().z; }, 6, 12},
      {"moveLocalY", [](Tweens& t, SceneNode& n) { t.moveLocalY(n, -10, 1).ease(Ease::Linear); },
       [](SceneNode& n) { return n.localPosition().y; }, -5, -10},
      {"scale", [](Tweens& t, SceneNode& n) { t.scale(n, 0, 1).ease(Ease::Linear); },
       [](SceneNode& n) { return n.localScale().x; }, 0.5f, 0},
      {"rotateLocal", [](Tweens& t, SceneNode& n) { t.rotateLocal(n, {0, 0, 90}, 1).ease(Ease::Linear); },
       [](SceneNode& n) { return n.localEulerAngles().z; }, 45, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tweens tweens;
    SceneNode n;
    c.make(tweens, n);
    tweens.update(0);
    tweens.update(0.5f);
    EXPECT_NEAR(c.read(n), c.half, 1e-3);
    tweens.update(0.5f);
    EXPECT_NEAR(c.read(n), c.end, 1e-3);
  }
}

TEST(Tweens, RotateLocalTakesTheShorterTurn) {
  struct Row {
    // The columns hold z in degrees after a quarter and half of the turn. From 0 to 270 the turn
    // is -90, so a quarter of it is -22.5, which reads as 337.5.
    float from, to, quarter, half;
  } rows[] = {
      {350, 10, 355, 0},   // through 0, not through 180
      {10, 350, 5, 0},     // back the same way
      {0, 270, 337.5f, 315},  // -90 is shorter than +270
      {30, 90, 45, 60},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("z " + std::to_string(r.from) + " -> " + std::to_string(r.to));
    Tweens tweens;
    SceneNode n;
    n.setLocalEulerAngles({0, 0, r.from});
    tweens.rotateLocal(n, {0, 0, r.to}, 1).ease(Ease::Linear);
    tweens.update(0);
    tweens.update(0.25f);
    EXPECT_LT(angleGap(n.localEulerAngles().z, r.quarter), 0.01f) << n.localEulerAngles().z;
    tweens.update(0.25f);
    EXPECT_LT(angleGap(n.localEulerAngles().z, r.half), 0.01f) << n.localEulerAngles().z;
    tweens.update(0.5f);
    EXPECT_LT(angleGap(n.localEulerAngles().z, r.to), 0.01f) << n.localEulerAngles().z;
    // The turn is about z alone, so the other two angles must stay at zero.
    EXPECT_LT(angleGap(n.localEulerAngles().x, 0), 0.01f);
    EXPECT_LT(angleGap(n.localEulerAngles().y, 0), 0.01f);
  }
}

TEST(Tweens, FadesAnAlphaTarget) {
  SceneNode n;
  auto* group = n.add<FadeGroup>();
  auto* image = n.add<UiImage>();
  image->color = {0.2f, 0.4f, 0.6f, 0};
  Tweens tweens;
  int done = 0;
  tweens.fade(*group, 0, 1).ease(Ease::Linear);
  tweens.fade(*image, 1, 2).ease(Ease::Linear).onComplete([&] { ++done; });
  tweens.update(0);
  // The two fades run side by side at their own speeds: half of 1 s takes the group from 1 to 0.5,
  // while the same time is a quarter of the image's 2 s.
  tweens.update(0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  tweens.update(0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  tweens.update(1);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);  // only the alpha fades
  EXPECT_EQ(done, 1);
}

TEST(Tweens, ACompletionThatMakesATweenHandsOverAtTheEndValue) {
  // Out and back: the second leg is made in the first leg's completion and starts from its end.
  Tweens tweens;
  SceneNode n;
  int back = 0;
  // The completion adds a tween while update is still running, so the facility has to cope with
  // its collection growing at that point.
  tweens.moveLocalAxis(n, Axis::X, 10, 0.5f).ease(Ease::Linear).onComplete([&] {
    tweens.moveLocalAxis(n, Axis::X, 0, 0.5f).ease(Ease::Linear).onComplete([&] { ++back; });
  });
  tweens.update(0);
  tweens.update(0.25f);
  EXPECT_FLOAT_EQ(x(n), 5);
  tweens.update(0.25f);
  EXPECT_FLOAT_EQ(x(n), 10);
  EXPECT_EQ(tweens.count(), 1u);  // the second leg waits for the next update
  // The loop does not fix the update in which the second leg ends, only that x stays within 0 to
  // 10 on the way. The limit of six updates stops the test if the completion never comes.
  for (int i = 0; i < 6 && back == 0; ++i) {
    tweens.update(0.25f);
    EXPECT_LE(x(n), 10);
    EXPECT_GE(x(n), 0);
  }
  EXPECT_FLOAT_EQ(x(n), 0);
  EXPECT_EQ(back, 1);
}

TEST(Tweens, AZeroDurationTweenMadeInACompletionLandsAtTheFollowingUpdate) {
  Tweens tweens;
  SceneNode n;
  // A tween made during an update is left for the next one even when it has no duration, so x
  // shows 1 for a whole update before it becomes 2.
  tweens.moveLocalAxis(n, Axis::X, 1, 0).onComplete([&] { tweens.moveLocalAxis(n, Axis::X, 2, 0); });
  tweens.update(0);
  EXPECT_FLOAT_EQ(x(n), 1);
  tweens.update(0);
  EXPECT_FLOAT_EQ(x(n), 2);
}

TEST_F(EngineTest, ATweenMadeInAFrameLandsInThatFramesTweenStep) {
  loadNow(*engine, "Main");
  SceneNode* n = engine->find("Controller");
  // Starts at a value the node never has, so the check below also fails if the update handler did
  // not run.
  Vec3 seenRightAfter{-1, -1, -1};
  n->get<Probe>()->onUpdate = [&](Probe& p) {
    engine->tweens().moveLocal(p.node(), {3, 0, 0}, 0);
    seenRightAfter = p.node().localPosition();
    p.onUpdate = nullptr;
  };
  // Within this one frame the handler runs first and the tween step later, so the node is already
  // at its target when the frame ends.
  engine->step();
  EXPECT_EQ(seenRightAfter, (Vec3{0, 0, 0}));
  EXPECT_EQ(n->localPosition(), (Vec3{3, 0, 0}));
}

TEST_F(EngineTest, ADestroyedNodesTweensStopWithoutCompletion) {
  loadNow(*engine, "Main");
  SceneNode* n = engine->find("Controller");
  int done = 0;
  engine->tweens().moveLocal(*n, {8, 0, 0}, 1).onComplete([&] { ++done; });
  engine->step();
  n->destroy();
  // Runs past the tween's 1 s, so it would have completed had it survived. The node is freed
  // during this run, so n must not be used from here on.
  engine->runFor(2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(engine->tweens().count(), 0u);
}
