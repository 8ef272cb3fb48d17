#include "rhythm/RhythmTouchTop.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UiText.h"

void RhythmTouchTop::addLife(int n) {
  // Widened, so that a scene's extreme values cannot overflow the sum.
  long long life = static_cast<long long>(currentLife) + n;
  life = std::min<long long>(life, defaultLife);
  life = std::max<long long>(life, endLife);
  currentLife = static_cast<int>(life);
  if (!gauge) return debugLog("RhythmTouchTop.addLife: gauge is not set");
  engine().tweens().moveLocalAxis(*gauge, Axis::X, static_cast<float>(currentLife), kGaugeSeconds).ease(Ease::OutQuint);
}

void RhythmTouchTop::addScore(int n) {
  currentScore += n;
  if (!score) return debugLog("RhythmTouchTop.addScore: score is not set");
  auto* label = score->get<UiText>();
  if (!label) return debugLog("RhythmTouchTop.addScore: \"" + score->path() + "\" has no UiText");
  label->text = std::to_string(currentScore);
}

void RhythmTouchTop::describe(ComponentTypeBuilder<RhythmTouchTop>& t) {
  t.field("score", &RhythmTouchTop::score)
      .field("gauge", &RhythmTouchTop::gauge)
      .field("endLife", &RhythmTouchTop::endLife)
      .field("currentLife", &RhythmTouchTop::currentLife)
      .field("currentScore", &RhythmTouchTop::currentScore)
      .method("addLife", &RhythmTouchTop::addLife);
}
