/*
 * Plays a game's ending in one call: sound, score, result animation and dimming, then a delayed
 * replay on the view.
 */
#include "core/GameEnding.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Lookup.h"
#include "platform/widgets/UiText.h"
#include "platform/media/SoundSource.h"

void GameEnding::show(Component& view, const Lookup& need, int score) const {
  playIfSet(completeAudioSource, need, "completeAudioSource");
  // A missing circle or label only leaves the score unwritten; the steps below still run, so the
  // replay is scheduled in any case.
  if (need.field(resultCircle, "resultCircle"))
    if (auto* text = need.componentAt<UiText>(resultCircle, "Text")) text->text = std::to_string(score);
  Tweens& tweens = view.engine().tweens();
  if (resultTxt) tweens.scale(*resultTxt, {1, 1, 1}, kPopSeconds).ease(Ease::OutQuint);
  if (resultCircle) tweens.scale(*resultCircle, {1.5f, 1.5f, 1}, kPopSeconds).ease(Ease::OutQuint);
  if (dim) dim->setActive(true);
  view.invoke("replay", kReplayDelay);
}

void playIfSet(SoundSource* source, const Lookup& need, std::string_view field) {
  if (need.field(source, field)) source->play();
}
