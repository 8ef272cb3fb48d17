#pragma once
// A headless engine on the real scene Game1 over the rhythm fixture content. The fixture's content
// file (level4, and the same as level2) has three units: sun moon (too few words); apple banana
// orange ghost (orange has no sound, ghost neither picture nor sound); none. Time runs on a fixed
// 1/60 s clock that a test may change; the sound runs on the engine clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/BookInfo.h"
#include "platform/scene/CanvasRect.h"
#include "platform/scene/Engine.h"
#include "platform/widgets/UiEvents.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"
#include "platform/media/SoundSource.h"
#include "rhythm/ItemCollider.h"
#include "rhythm/RhythmGra.h"
#include "rhythm/RhythmTouch.h"
#include "rhythm/RhythmTouchGameView.h"
#include "rhythm/RhythmTouchTop.h"
#include "rhythm/TabItemView.h"
#include "tests/support/AppFixture.h"

class RhythmTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // What the fixture content lacks on purpose.
    expectLog("ResourceStore: no sprite \"book4/u2/ghost\"");
    expectLog("no sound clip \"book4/u2/ghost\"");
    expectLog("no sound clip \"book4/u2/orange\"");
    BookInfo::unitNumber = 2;
    startApp(RHYTHM_CONTENT);
    auto fixed = std::make_unique<FixedClock>(1.0 / 60.0);
    clock = fixed.get();
    engine().setClock(std::move(fixed));
    engine().random().setSeed(11);
    loadGame();
  }

  /// Loads Game1 afresh and runs its start calls: the scene stands at its gate.
  void loadGame() {
    engine().loadScene("Game1");
    engine().applySceneRequests();
    engine().step();
    switcher = node("Canvas")->get<RhythmTouch>();
    view = node("Canvas/gameView")->get<RhythmTouchGameView>();
    top = node("Canvas/gameView/top")->get<RhythmTouchTop>();
    hitZone = node("Canvas/gameView/playField/itemCollier")->get<ItemCollider>();
    ASSERT_TRUE(switcher && view && top && hitZone);
  }

  SceneNode* node(const std::string& path) {
    SceneNode* n = engine().find(path);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }
  bool shown(const std::string& path) { return node(path)->activeInHierarchy(); }

  /// Presses and releases the pointer over the middle of the node at `path`, as a child's tap.
  void tap(const std::string& path) {
    Vec2 q[4];
    ASSERT_TRUE(worldQuad(*node(path), q)) << path;
    Vec2 at = (q[0] + q[2]) * 0.5f;
    engine().input().pointerDown(0, at);
    engine().step();
    engine().input().pointerUp(0, at);
    engine().step();
  }

  /// The gate's start button, then play is on.
  void play() {
    tap("Canvas/gameGateView/startBtn");
    ASSERT_TRUE(view->isGamePlaying);
  }

  /// Places `item` at `offset` from the hit zone's centre, in their shared frame.
  void place(SceneNode* item, Vec3 offset) { item->setLocalPosition(view->itemCollier->localPosition() + offset); }
  /// One item made as the game spawns it, then given word `id` and placed at `offset` from the
  /// hit zone (its picture stays that of the word the spawn drew).
  SceneNode* itemAt(int id, Vec3 offset) {
    size_t before = view->circleContainer->childCount();
    view->LaunchProjectile();
    EXPECT_EQ(view->circleContainer->childCount(), before + 1);
    SceneNode* item = view->circleContainer->child(view->circleContainer->childCount() - 1);
    item->get<TabItemView>()->id = id;
    place(item, offset);
    return item;
  }
  /// The hit zone reports `item` entering it, as its trigger does after a fixed step (one frame,
  /// in which a playing game moves its items on).
  void enter(SceneNode* item) {
    Engine::SimulationHandle h = 0;
    h = engine().addSimulation([this, item, &h](float) {
      engine().reportContact(view->itemCollier ? *view->itemCollier : *item, *item);
      engine().removeSimulation(h);
    });
    engine().step();
  }
  /// Whether `item` is still one of the travelling items (compared by address: a missed item is
  /// freed at the end of its frame).
  bool inFlight(const SceneNode* item) const {
    for (auto& c : view->circleContainer->children())
      if (c.get() == item) return true;
    return false;
  }
  /// Calls clickWord with answer button `index` of the shown set.
  void answer(int index) {
    SceneNode* set = view->buttonContainer->activeSelf() ? view->buttonContainer : view->imageButtonContainer;
    view->clickWord(set->child(index));
  }

  std::string sprite(SceneNode* n) const {
    auto& s = n->get<UiImage>()->sprite;
    return s ? s->name : std::string("(none)");
  }
  size_t logMark() const { return logSize(); }
  int count(const std::vector<std::string>& lines, const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  FixedClock* clock = nullptr;
  RhythmTouch* switcher = nullptr;
  RhythmTouchGameView* view = nullptr;
  RhythmTouchTop* top = nullptr;
  ItemCollider* hitZone = nullptr;
};
