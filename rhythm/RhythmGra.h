#pragma once
// RhythmGra: the highlights of the three answer buttons. Children 0, 1 and 2 of its node each
// carry a UiImage, the highlight of button 0, 1 and 2; a tap flashes its button's highlight, which
// ends fully transparent. Each highlight fades on its own: flashes of different buttons never
// touch each other, and a second tap on one button restarts its flash at full alpha.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class RhythmGra : public Component {
 public:
  static constexpr float kFadeSeconds = 0.3f;

  /// Flashes highlight `index`: alpha 1 at once, then down to 0 over 0.3 s (the default ease).
  void actGra(int index);

  static void describe(ComponentTypeBuilder<RhythmGra>& t) { t.method("actGra", &RhythmGra::actGra); }
};
