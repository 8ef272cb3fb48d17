// The effect showcase: picking an effect (wrapping both ways, the class-wide selection), firing
// copies under the pointer that go away on their own, holding a node at one scale, and switching
// the backdrop's own material; an empty template folder and a selection beyond the list.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/scene/Engine.h"
#include "tests/support/EngineFixture.h"
#include "platform/effects/MeshRenderer.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/widgets/UiText.h"
#include "showcase/ChangeFx.h"
#include "showcase/PSSizeControl.h"
#include "showcase/ShowcaseComponents.h"
#include "showcase/SwitchBackground.h"

namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class Showcase : public EngineFixture {
 protected:
  void resetState() override { ChangeFx::numSpawned = 0; }

  // 1/8 s frames: due times add up exactly.
  void open(const char* content = "content") {
    startEngine(fs::path(SHOWCASE_FIXTURES) / content, registerShowcaseComponents, 0.125, {"Showcase"});
    engine().loadScene("Showcase");
    engine().applySceneRequests();
    engine().step();  // start calls
  }
  ChangeFx& fx() { return *engine().find("Fx")->get<ChangeFx>(); }
  std::string label() { return engine().find("Canvas/effect_name")->get<UiText>()->text; }
  // A press of the primary pointer ("Fire1") in one frame, its release in the next.
  void pressFire(Vec2 at = {}) {
    engine().input().pointerDown(0, at);
    engine().step();
    engine().input().pointerUp(0, at);
    engine().step();
  }
  void runTo(double time) {
    while (engine().time() < time - 1e-9) engine().step();
  }
  int copies(const std::string& name) {
    int n = 0;
    for (auto& c : engine().sceneRoot()->children()) n += c->name() == name && !c->destroyed();
    return n;
  }
};

TEST_F(Showcase, EffectsAreTheFolderTemplatesAndTheLabelShowsTheFirst) {
  ChangeFx::numSpawned = 2;
  open();
  EXPECT_EQ(fx().effect, (Lines{"Prefabs/Burst", "Prefabs/Cube", "Prefabs/Ring"}));
  EXPECT_EQ(label(), "Burst");  // entry 0, whatever is selected
  EXPECT_EQ(ChangeFx::numSpawned, 2);
}

TEST_F(Showcase, NextAndPreviousWrapAroundTheList) {
  open();
  struct Case {
    int from;
    bool next;
    int to;
    const char* shown;
  };
  for (Case c : {Case{0, true, 1, "Cube"}, Case{1, true, 2, "Ring"}, Case{2, true, 0, "Burst"}, Case{0, false, 2, "Ring"},
                 Case{2, false, 1, "Cube"}, Case{1, false, 0, "Burst"}}) {
    ChangeFx::numSpawned = c.from;
    c.next ? fx().nextEf() : fx().prevEf();
    EXPECT_EQ(ChangeFx::numSpawned, c.to) << c.from << (c.next ? " next" : " prev");
    EXPECT_EQ(label(), c.shown);
  }
}

TEST_F(Showcase, SelectionOutlivesTheSceneAndIsSharedByEveryChangeFx) {
  open();
  fx().nextEf();
  fx().nextEf();
  engine().loadScene("Showcase");
  engine().applySceneRequests();
  engine().step();
  EXPECT_EQ(ChangeFx::numSpawned, 2);
  EXPECT_EQ(label(), "Burst");
  pressFire();
  EXPECT_EQ(copies("Ring"), 1);
}

TEST_F(Showcase, EachFiredCopyGoesTimeDelAfterItsOwnFiring) {
  open();
  pressFire();  // fired at 0.25 s
  runTo(0.75);
  pressFire();  // fired at 0.875 s
  EXPECT_EQ(copies("Burst"), 2);
  // The copies live side by side and each burst where it was made.
  for (auto& c : engine().sceneRoot()->children())
    if (c->name() == "Burst") {
      EXPECT_EQ(c->get<ParticleEffect>()->particleCount(), 10);
    }
  runTo(2.125);
  EXPECT_EQ(copies("Burst"), 2);
  runTo(2.25);  // the first one's 2 s are up
  EXPECT_EQ(copies("Burst"), 1);
  runTo(2.75);
  EXPECT_EQ(copies("Burst"), 1);
  runTo(2.875);
  EXPECT_EQ(copies("Burst"), 0);
}

TEST_F(Showcase, CopyStandsUnderThePointerSixUnitsInFrontOfTheCameraWithNoRotation) {
  open();
  ChangeFx::numSpawned = 1;  // the cube: a template that is not an effect is fired all the same
  SceneNode* camera = engine().find("Main Camera");
  camera->setLocalEulerAngles({10, 20, 0});
  for (Vec2 at : {Vec2{0, 0}, Vec2{400, -300}, Vec2{-1200, 700}}) {
    pressFire(at);
    SceneNode* copy = engine().sceneRoot()->children().back().get();
    ASSERT_EQ(copy->name(), "Cube");
    Vec3 seen = camera->get<Camera>()->worldToScreenPoint(copy->position());
    EXPECT_NEAR(seen.x, at.x, 0.05f);
    EXPECT_NEAR(seen.y, at.y, 0.05f);
    EXPECT_NEAR(seen.z, 6, 1e-4f);
    EXPECT_EQ(copy->localRotation(), Quat{});
  }
  engine().runFor(2);
  EXPECT_EQ(engine().find("Cube"), nullptr);
}

TEST_F(Showcase, SelectionBeyondTheListGoesBackToTheFirst) {
  ChangeFx::numSpawned = 7;  // left by a scene with a longer list
  open();
  EXPECT_EQ(takeLog(), Lines{"ChangeFx: effect 7 is beyond the 3 effects; back to the first"});
  EXPECT_EQ(ChangeFx::numSpawned, 0);
  pressFire();
  EXPECT_EQ(copies("Burst"), 1);
}

TEST_F(Showcase, EmptyFolderNamesAndFiresNothing) {
  ChangeFx::numSpawned = 4;
  open("empty");
  EXPECT_EQ(takeLog(), (Lines{"ChangeFx: no effect templates in \"Prefabs\""}));
  EXPECT_EQ(label(), "");
  fx().nextEf();
  fx().prevEf();
  pressFire();
  EXPECT_EQ(label(), "");
  EXPECT_EQ(ChangeFx::numSpawned, 0);
  EXPECT_EQ(engine().sceneRoot()->childCount(), 6u);  // nothing fired
}

TEST_F(Showcase, SizeControlHoldsNodeAndChildrenButNotGrandchildren) {
  open();
  SceneNode* holder = engine().find("Holder");
  Vec3 two{2, 2, 2};
  EXPECT_EQ(holder->localScale(), two);
  EXPECT_EQ(holder->find("A")->localScale(), two);
  EXPECT_EQ(holder->find("B")->localScale(), two);
  EXPECT_EQ(holder->find("A/A1")->localScale(), (Vec3{3, 3, 3}));
  // Scaled by something else, and the field changed after start: the next frame puts 2 back.
  holder->find("B")->setLocalScale({5, 5, 5});
  holder->setLocalScale({0.5f, 0.5f, 0.5f});
  holder->get<PSSizeControl>()->scaleNumber = 4;
  engine().step();
  EXPECT_EQ(holder->localScale(), two);
  EXPECT_EQ(holder->find("B")->localScale(), two);
}

TEST_F(Showcase, BackdropShowsDarkUntilBrightAndOnlyItsOwnMaterialChanges) {
  open();
  SceneNode* backdrop = engine().find("Backdrop");
  MeshRenderer& renderer = *backdrop->get<MeshRenderer>();
  auto dark = engine().resources().sprite("bg/dark"), bright = engine().resources().sprite("bg/bright");
  EXPECT_EQ(renderer.drawnMaterial().mainTexture(), dark);

  // Another object drawn with the material the backdrop started from keeps its picture.
  auto shared = renderer.sharedMaterial();
  MeshRenderer* other = engine().find("Holder/B")->add<MeshRenderer>();
  other->setSharedMaterial(shared);
  // The switcher on another node changes the renderer it names, not the one on its own node.
  SceneNode* switcher = engine().find("Switcher");
  switcher->get<SwitchBackground>()->bright_bg();
  EXPECT_EQ(renderer.drawnMaterial().mainTexture(), bright);
  EXPECT_EQ(switcher->get<MeshRenderer>()->drawnMaterial().mainTexture(), dark);
  EXPECT_EQ(other->drawnMaterial().mainTexture(), nullptr);
  EXPECT_EQ(shared->mainTexture(), nullptr);
  backdrop->get<SwitchBackground>()->dark_bg();
  EXPECT_EQ(renderer.drawnMaterial().mainTexture(), dark);
}

TEST_F(Showcase, SwitchWithoutARendererWritesOneLine) {
  open();
  SceneNode* n = engine().find("Switcher");
  n->get<SwitchBackground>()->meshRenderer = nullptr;
  n->get<SwitchBackground>()->bright_bg();
  EXPECT_EQ(takeLog(), Lines{"SwitchBackground.bright_bg: no mesh renderer at Switcher"});
}

}  // namespace
