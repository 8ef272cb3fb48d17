/*
 * Keeps the life and the score as plain numbers and mirrors each change on the scene's nodes. Both
 * methods store the new number before they look up the node, so the count stays right even when
 * the node is not set.
 */
#include "rhythm/RhythmTouchTop.h"

#include <algorithm>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Lookup.h"
#include "platform/widgets/UiText.h"

void RhythmTouchTop::addLife(int n) {
  // Widened, so that a scene's extreme values cannot overflow the sum.
  long long life = static_cast<long long>(currentLife) + n;
  // The floor is applied last. At the default values, 400 + 100 is cut from 500 to 451, and -400 -
  // 100 is raised from -500 to -451.
  life = std::min<long long>(life, defaultLife);
  life = std::max<long long>(life, endLife);
  currentLife = static_cast<int>(life);
  if (!Lookup("RhythmTouchTop", "addLife").field(gauge, "gauge")) return;
  engine().tweens().moveLocalAxis(*gauge, Axis::X, static_cast<float>(currentLife), kGaugeSeconds).ease(Ease::OutQuint);
}

void RhythmTouchTop::addScore(int n) {
  currentScore += n;
  Lookup need("RhythmTouchTop", "addScore");
  auto* label = need.component<UiText>(need.field(score, "score"));
  if (!label) return;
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
