#include "rhythm/ItemCollider.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ParticleEffect.h"
#include "rhythm/RhythmTouchGameView.h"

void ItemCollider::onContact(const Contact& contact) {
  if (!contact.other) return;
  if (guide) {
    Tweens& tw = engine().tweens();
    tw.kill(*guide);
    guide->setLocalScale(kGuideFrom);
    guide->setActive(true);
    tw.scale(*guide, kGuideTo, kGuideSeconds);  // stays shown at the end scale
  } else {
    debugLog("ItemCollider.onContact: guide is not set");
  }
  if (!rhythmTouchGameView) return debugLog("ItemCollider.onContact: rhythmTouchGameView is not set");
  rhythmTouchGameView->currentItem = contact.other;
}

void ItemCollider::pop(SceneNode* picture, const char* field, const char* method) {
  if (!picture) return debugLog(std::string("ItemCollider.") + method + ": " + field + " is not set");
  Tweens& tw = engine().tweens();
  tw.kill(*picture);
  picture->setLocalScale({0, 0, 0});
  picture->setActive(true);
  tw.scale(*picture, {1, 1, 1}, kPopSeconds).ease(Ease::OutQuint).onComplete([picture] { picture->setActive(false); });
}

void ItemCollider::actCorrect() {
  pop(feedTxt, "feedTxt", "actCorrect");
  pop(plus, "plus", "actCorrect");
  if (!effect) return debugLog("ItemCollider.actCorrect: effect is not set");
  effect->play();
}

void ItemCollider::actInCorrect() { pop(feedTxt, "feedTxt", "actInCorrect"); }

void ItemCollider::describe(ComponentTypeBuilder<ItemCollider>& t) {
  t.field("guide", &ItemCollider::guide)
      .field("feedTxt", &ItemCollider::feedTxt)
      .field("plus", &ItemCollider::plus)
      .field("effect", &ItemCollider::effect)
      .field("rhythmTouchGameView", &ItemCollider::rhythmTouchGameView)
      .method("actCorrect", &ItemCollider::actCorrect)
      .method("actInCorrect", &ItemCollider::actInCorrect);
}
