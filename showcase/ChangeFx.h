#pragma once
// Picks one effect out of every node template of the "Prefabs" folder and fires a copy of it where
// the primary pointer goes down, 6 world units in front of the main camera; each copy is removed
// `_TimeDel` seconds after its own firing. The selection `numSpawned` is class-wide: it outlives the
// scene and is shared by every ChangeFx. At start the label shows entry 0, whatever is selected.
// A folder with no templates fires and names nothing; a selection beyond this scene's list (left
// by a scene with a longer one) goes back to the first entry at start, with a log line.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/widgets/UiText.h"

class SceneNode;

class ChangeFx : public Component {
 public:
  UiText* effect_name = nullptr;
  /// Template paths of the effects ("Prefabs/Burst"), in the store's order; filled at start.
  std::vector<std::string> effect;
  float _TimeDel = 2;
  static inline int numSpawned = 0;

  /// The folder the effects come from.
  static constexpr const char* kFolder = "Prefabs";

  void start() override;
  void update() override;
  void nextEf();
  void prevEf();
  /// Makes a copy of the selected effect at `at` and arms its removal; null when there is none.
  SceneNode* fire(Vec3 at);

  static void describe(ComponentTypeBuilder<ChangeFx>& t) {
    t.field("effect_name", &ChangeFx::effect_name)
        .field("_TimeDel", &ChangeFx::_TimeDel)
        .method("nextEf", &ChangeFx::nextEf)
        .method("prevEf", &ChangeFx::prevEf);
  }

 private:
  void changeTextLabel(int index);
  /// The world point 6 units in front of the main camera under the pointer.
  Vec3 pointerWorldPoint();
};
