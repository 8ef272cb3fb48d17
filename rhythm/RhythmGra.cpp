#include "rhythm/RhythmGra.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Lookup.h"
#include "platform/widgets/UiImage.h"

void RhythmGra::actGra(int index) {
  SceneNode* light = node().child(index);
  auto* image = light ? light->get<UiImage>() : nullptr;
  if (!Lookup("RhythmGra", "actGra").check(image, "\"" + node().path() + "\" has no highlight " + std::to_string(index))) return;
  Tweens& tw = engine().tweens();
  tw.kill(*light);
  // The zero-duration fade lands first, so the longer one made after it runs from 1.
  tw.fade(*image, 1, 0);
  tw.fade(*image, 0, kFadeSeconds);
}
