#include "flashcards/Card.h"

#include "platform/effects/PlatformComponents.h"
#include "tests/flashcards/DeckTest.h"

// A card turned by Euler angles `euler` brings `face` to child position 3, over the other face,
// at its next frame. 2 x asin(0.6) = 73.74 degrees is where a turn about y alone switches.
TEST_F(DeckTest, TheFaceInFrontFollowsTheQuaternionsY) {
  struct Case {
    Vec3 euler;
    const char* face;
  };
  const Case cases[] = {
      {{0, 0, 0}, "front"},    {{0, 60, 0}, "front"},  {{0, 73.5f, 0}, "front"}, {{0, 74, 0}, "back"},
      {{0, 90, 0}, "back"},    {{0, 180, 0}, "back"},  {{0, 286, 0}, "back"},    {{0, 287, 0}, "front"},
      {{0, 0, 20}, "front"},   {{0, 0, -20}, "front"}, {{0, 0, 180}, "front"},
      // With a tilt, y is sin(y/2) cos(z/2): sin 37 cos 10 = 0.593, sin 40 cos 10 = 0.633.
      {{0, 74, 20}, "front"},  {{0, 80, 20}, "back"},
  };
  open(2);
  SceneNode* c = card(1);  // in the row: nothing else turns it
  ASSERT_NE(c, nullptr);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.euler.x << " " << k.euler.y << " " << k.euler.z);
    engine->tweens().kill(*c);
    c->setLocalEulerAngles(k.euler);
    engine->step();
    EXPECT_EQ(Card::faceFor(c->localRotation()), k.face);
    EXPECT_EQ(childName(*c, 3), k.face);
    EXPECT_EQ(childName(*c, 2), std::string(k.face) == "back" ? "front" : "back");
    EXPECT_EQ(c->childCount(), 4u);
  }
}

TEST_F(DeckTest, TiltedCardsInTheRowShowTheirFront) {
  open(2);
  engine->runFor(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(childName(*card(i), 3), "front") << i;
}

TEST_F(DeckTest, TheBackTurnsInPastAbout74Degrees) {
  open(2);
  engine->runFor(1.5);
  deck->clickRotate();
  // Every frame of the turn: the face at position 3 matches the turn the frame started with.
  bool sawFront = false, sawBack = false;
  for (int frame = 0; frame < 60; ++frame) {
    Quat before = card(0)->localRotation();
    engine->step();
    std::string face = childName(*card(0), 3);
    EXPECT_EQ(face, Card::faceFor(before)) << frame;
    sawFront = sawFront || face == "front";
    sawBack = sawBack || face == "back";
  }
  EXPECT_TRUE(sawFront);
  EXPECT_TRUE(sawBack);
}

TEST(CardAlone, ACardWithoutFacesSaysSoOnce) {
  BookInfo::resetState();
  EngineConfig config;
  config.contentDir = FLASHCARDS_CONTENT;
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 60.0));
  installPlatform(engine);
  registerAppComponents(engine.registry());
  engine.loadScene("Loading");
  engine.applySceneRequests();
  auto faceless = std::make_unique<SceneNode>("card0");
  faceless->add<Card>();
  engine.sceneRoot()->addChild(std::move(faceless));
  engine.wake(*engine.sceneRoot());
  engine.runFrames(5);
  int said = 0;
  for (const std::string& line : engine.log().lines()) said += line.find("has no \"front\" or \"back\" child") != std::string::npos;
  EXPECT_EQ(said, 1);
}
