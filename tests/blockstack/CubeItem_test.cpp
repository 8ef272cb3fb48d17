/*
 * Checks how a cube takes a contact, a landing, a word and its effects inside the running Game2
 * scene. Each test starts play through the fixture, takes the view's current cube, and either
 * hands it a contact directly or lets physics bring one. The outcome is read from the body's
 * isKinematic flag, the names the listeners heard, and the log.
 */
#include <stdexcept>

#include "platform/effects/ParticleEffect.h"
#include "tests/blockstack/BlockStackTestScene.h"

TEST_F(BlockStackTest, ACubeFreezesAtContactWithOrWithoutListenersAndPastAFailingOne) {
  for (int listeners = 0; listeners < 2; ++listeners) {
    SCOPED_TRACE(listeners);
    play();
    CubeItem& item = *cube()->get<CubeItem>();
    item.triggerEvent.clear();
    std::vector<std::string> heard;
    if (listeners) {
      // The throwing listener goes in first, so the name reaches heard only if the cube carries on
      // past the exception.
      item.triggerEvent.push_back([](const std::string&) { throw std::runtime_error("listener fails"); });
      item.triggerEvent.push_back([&](const std::string& name) { heard.push_back(name); });
    }
    SceneNode other("Ground");
    item.onContact(Contact{&other});
    EXPECT_TRUE(body()->isKinematic);
    EXPECT_EQ(heard, listeners ? std::vector<std::string>{"Ground"} : std::vector<std::string>{});
  }
}

TEST_F(BlockStackTest, ACubeFallingOntoTheGroundTellsItsListenersAndFreezesWhereItTouched) {
  play();
  SceneNode* c = cube();
  at("World/Footing").destroy();
  engine().step();
  view().swipeAct("down");
  // At 60 frames a second, 240 frames give the fall at most four seconds.
  for (int i = 0; i < 240 && !c->get<Rigidbody>()->isKinematic; ++i) engine().step();
  ASSERT_TRUE(c->get<Rigidbody>()->isKinematic);
  EXPECT_TRUE(logged("groundCollideHandler : Ground"));
  EXPECT_TRUE(view().groundFlag);
  Vec3 frozen = c->position();
  engine().runFor(0.5);
  EXPECT_EQ(c->position().y, frozen.y);
}

TEST_F(BlockStackTest, ACubeShowsItsWordAndBurstsIntoItsThreeEffects) {
  play();
  CubeItem& item = *cube()->get<CubeItem>();
  item.setText("apple");
  EXPECT_EQ(item.getText(), "apple");
  ASSERT_TRUE(item.pa1 && item.pa2 && item.pa3);
  item.playEffect();
  engine().step();
  EXPECT_TRUE(item.pa1->playing());
  EXPECT_TRUE(item.pa2->playing());
  EXPECT_TRUE(item.pa3->playing());
}
