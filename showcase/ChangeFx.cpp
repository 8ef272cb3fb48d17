/*
 * Lists the effect templates once at start, keeps an index into that list, and on a press of
 * "Fire1" copies the selected template to the pointer's place in the world. nextEf() and prevEf()
 * move the index round the list and rewrite the label. start() has to run first: until then the
 * list is empty, so there is nothing to select and fire() gives null.
 */
#include "showcase/ChangeFx.h"

#include <algorithm>

#include "platform/draw/Camera.h"
#include "platform/scene/DestroyTimer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/UiText.h"

// How far in front of the camera an effect is fired.
constexpr float kFireDepth = 6;

void ChangeFx::start() {
  effect = engine().resources().listTemplates(kFolder);
  if (effect.empty()) engine().log().write("ChangeFx: no effect templates in \"" + std::string(kFolder) + "\"");
  if (numSpawned < 0 || numSpawned >= static_cast<int>(effect.size())) {
    if (!effect.empty())
      engine().log().write("ChangeFx: effect " + std::to_string(numSpawned) + " is beyond the " +
                           std::to_string(effect.size()) + " effects; back to the first");
    numSpawned = 0;
  }
  changeTextLabel(0);
}

void ChangeFx::update() {
  if (!engine().input().getButtonDown("Fire1")) return;
  fire(pointerWorldPoint());
}

SceneNode* ChangeFx::fire(Vec3 at) {
  if (numSpawned < 0 || numSpawned >= static_cast<int>(effect.size())) return nullptr;
  SceneNode* copy = engine().instantiate(effect[static_cast<size_t>(numSpawned)], nullptr, at, Quat{});
  if (copy) copy->add<DestroyTimer>()->arm(_TimeDel);
  return copy;
}

void ChangeFx::nextEf() {
  if (effect.empty()) return;  // nothing to select; the selection stays as it is
  // With five effects, 3 goes to 4 and 4 goes round to 0.
  if (numSpawned < static_cast<int>(effect.size()) - 1) numSpawned += 1;
  else numSpawned = 0;
  changeTextLabel(numSpawned);
}

void ChangeFx::prevEf() {
  if (effect.empty()) return;
  int last = static_cast<int>(effect.size()) - 1;
  // min() pulls an index left over from a longer list back into this one: with three effects, 7
  // becomes min(6, 2) = 2.
  if (numSpawned > 0) numSpawned = std::min(numSpawned - 1, last);
  else numSpawned = last;
  changeTextLabel(numSpawned);
}

void ChangeFx::changeTextLabel(int index) {
  if (!effect_name) return;
  if (index < 0 || index >= static_cast<int>(effect.size())) {
    effect_name->text.clear();
    return;
  }
  const std::string& path = effect[static_cast<size_t>(index)];
  // "Prefabs/Burst" has its slash at 7, so the label reads "Burst". Without a slash, npos + 1
  // wraps to 0 and the whole path is shown.
  effect_name->text = path.substr(path.rfind('/') + 1);
}

Vec3 ChangeFx::pointerWorldPoint() {
  SceneNode* node = mainCamera(engine());
  Camera* camera = node ? node->get<Camera>() : nullptr;
  if (!camera) {
    engine().log().write("ChangeFx: no main camera; the effect is fired at the origin");
    return {};
  }
  // The press of this frame, where it went down; the last known place otherwise.
  const Touch* press = engine().input().touch(0);
  Vec2 p = press ? press->position : engine().input().pointerPosition();
  return camera->screenToWorldPoint({p.x, p.y, kFireDepth});
}
