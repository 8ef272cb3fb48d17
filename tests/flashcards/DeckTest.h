#pragma once
// A headless engine on the flash-card fixture content: the main scene holds a main camera with
// MainScript (it loads the content file) and contentTarget with the real "Prefabs/Flashcards".
// The fixture's level4 has four units: sun; cat dog fish bird; none; ghost "ice cream" (ghost has
// neither picture nor sound). Time runs on a fixed 1/60 s clock, the sound on the engine clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/BookInfo.h"
#include "tests/support/AppFixture.h"
#include "flashcards/Card.h"
#include "platform/scene/Engine.h"
#include "flashcards/FlashCard.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/SoundSource.h"
#include "platform/widgets/UiEvents.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"

class DeckTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    engine = &startApp(FLASHCARDS_CONTENT);
    expectLogContaining("ResourceStore: no sprite \"ui/");  // the deck's frame pictures are left out
    expectLog("ResourceStore: no sprite \"book4/u4/ghost\"");
    expectLog("no sound clip \"book4/u4/ghost\"");
    engine->random().setSeed(7);
    engine->loadScene("Main");
    engine->applySceneRequests();
    engine->step();  // start calls: the deck measures its card area and hides
    SceneNode* node = engine->find("Overlay/contentTarget/Flashcards");
    ASSERT_NE(node, nullptr);
    deck = node->get<FlashCard>();
    ASSERT_NE(deck, nullptr);
  }

  /// Opens the deck of `unit` as the main screen's flash-card button does.
  void open(int unit) {
    BookInfo::unitNumber = unit;
    deck->startMotion();
  }
  /// Long enough for every move of an opening or a page change to end.
  void settle() { engine->runFor(1.5); }

  SceneNode* card(int i) const { return deck->cardAt(i); }
  SceneNode* dot(int i) const { return deck->dotAt(i); }
  Card* cardOf(int i) const { return card(i) ? card(i)->get<Card>() : nullptr; }
  Color dotColor(int i) const { return dot(i)->get<UiImage>()->color; }
  std::string flipIcon() const {
    auto& sprite = deck->rotateBtn->get<UiImage>()->sprite;
    return sprite ? sprite->name : std::string("(none)");
  }
  /// The name of the card's child at `slot` (the face drawn over the other at slot 3).
  static std::string childName(const SceneNode& n, int slot) { return n.child(slot) ? n.child(slot)->name() : "(none)"; }

  /// Presses and releases the pointer over the middle of `n` as a child's tap would.
  void tap(const SceneNode& n) {
    Vec2 q[4];
    ASSERT_TRUE(worldQuad(n, q)) << n.path();
    Vec2 at = (q[0] + q[2]) * 0.5f;
    engine->input().pointerDown(0, at);
    engine->step();
    engine->input().pointerUp(0, at);
    engine->step();
  }

  Engine* engine = nullptr;
  FlashCard* deck = nullptr;
};

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
