// The book gate's entrance on the authored Main scene.

#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/draw/FadeGroup.h"
#include "main/GateContent.h"
#include "tests/main/MainTestScene.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"

using GateContentTest = MainSceneTest;

namespace {
// Reads the text's alpha when the node has a UiText and otherwise the image's, so captions and
// pictures are checked the same way. The node must carry one of the two.
float alphaOf(SceneNode& n) {
  if (auto* t = n.get<UiText>()) return t->alpha();
  return n.get<UiImage>()->alpha();
}
}  // namespace

// The checks follow one clock that starts at the first step: 0.5, 1.05, 1.65 and 2.05 s. At 1.05 s
// the cover has landed, the shadow is part way in and the captions have barely begun; the shadow
// is full by 1.65 s, the captions by 2.05 s.
TEST_F(GateContentTest, EntranceLandsTheCoverAtOneSecondAndTheCaptionsAtTwo) {
  open();
  SceneNode& book = at("Gate/book");
  // Kept to show that the entrance moves the cover vertically and leaves its authored x alone.
  float x = book.localPosition().x;
  // Created: the hidden pose.
  EXPECT_EQ(book.localPosition().y, 1920);
  EXPECT_EQ(at("Gate/contentBtn").localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(at("Gate/AudioBtn").localScale(), (Vec3{0, 0, 0}));
  auto* cover = book.get<UiImage>();
  ASSERT_TRUE(cover->sprite);
  EXPECT_EQ(cover->sprite->name, "bookfront/book4");

  engine().step();  // start: the entrance begins
  EXPECT_EQ(alphaOf(at("Gate/text")), 0);
  EXPECT_EQ(alphaOf(at("Gate/shadow")), 0);
  engine().runFor(0.5);
  EXPECT_GT(book.localPosition().y, 0);
  EXPECT_LT(book.localPosition().y, 1920);
  EXPECT_EQ(alphaOf(at("Gate/shadow")), 0) << "the shadow waits 0.6 s";
  EXPECT_EQ(alphaOf(at("Gate/text")), 0) << "the captions wait 1 s";
  engine().runFor(0.55);
  EXPECT_EQ(book.localPosition().y, 0);
  EXPECT_EQ(book.localPosition().x, x);
  EXPECT_EQ(at("Gate/contentBtn").localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(at("Gate/AudioBtn").localScale(), (Vec3{1, 1, 1}));
  EXPECT_GT(alphaOf(at("Gate/shadow")), 0);
  EXPECT_LT(alphaOf(at("Gate/shadow")), 1);
  EXPECT_LT(alphaOf(at("Gate/text")), 0.2f);
  engine().runFor(0.6);
  EXPECT_EQ(alphaOf(at("Gate/shadow")), 1);
  EXPECT_LT(alphaOf(at("Gate/text")), 1);
  engine().runFor(0.4);
  EXPECT_EQ(alphaOf(at("Gate/text")), 1);
  EXPECT_EQ(alphaOf(at("Gate/text2")), 1);
}

TEST_F(GateContentTest, LogoReplaysTheWholeEntranceFromTheHiddenPose) {
  openAndStart();
  at("Gate/contentBtn").get<Button>()->click();
  // Long enough for the cover to land and the gate to switch off, so the hidden pose seen after
  // the logo click must have been set anew.
  engine().runFor(1.5);
  ASSERT_FALSE(at(kGate).activeSelf());
  SceneNode& book = at("Gate/book");
  float x = book.localPosition().x;
  at("Canvas/Top/logo").get<Button>()->click();
  // No frame has run since the click, so the click itself puts the hidden pose back.
  EXPECT_EQ(book.localPosition().y, 1920);
  EXPECT_EQ(book.localPosition().x, x);
  EXPECT_EQ(at("Gate/contentBtn").localScale(), (Vec3{0, 0, 0}));
  engine().step();
  EXPECT_EQ(alphaOf(at("Gate/text2")), 0);
  engine().runFor(2.1);
  EXPECT_EQ(book.localPosition().y, 0);
  EXPECT_EQ(at("Gate/AudioBtn").localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(alphaOf(at("Gate/text2")), 1);
  EXPECT_EQ(alphaOf(at("Gate/shadow")), 1);
  EXPECT_EQ(at(kGate).get<FadeGroup>()->alpha(), 1);
}

// A failed cover lookup costs only the picture: the node still slides to 0 and the captions still
// fade in.
TEST_F(GateContentTest, MissingCoverSpriteStillRunsTheEntrance) {
  BookInfo::bookNumber = 3;  // the fixture has no bookfront/book3
  openAndStart();
  EXPECT_TRUE(logged("ResourceStore: no sprite \"bookfront/book3\""));
  EXPECT_FALSE(at("Gate/book").get<UiImage>()->sprite);
  engine().runFor(2.1);
  EXPECT_EQ(at("Gate/book").localPosition().y, 0);
  EXPECT_EQ(alphaOf(at("Gate/text")), 1);
}

TEST_F(GateContentTest, UnsetFieldsEndWithALogLine) {
  openAndStart();
  auto* gate = at(kGate).get<GateContent>();
  gate->text = nullptr;
  gate->book = nullptr;
  // Both methods are called directly with the fields cleared, and each must log its own name.
  gate->baseSetting();
  gate->startMotion();
  EXPECT_TRUE(logged("GateContent.baseSetting: book is not set"));
  EXPECT_TRUE(logged("GateContent.startMotion: book is not set"));
  // Runs frames on with the fields still null, while the entrance begun at opening has had no time
  // to finish.
  engine().runFor(0.1);
}
