/*
 * Answers two kinds of call on the hit zone: a contact restarts the guide and hands the item to
 * the game view, and a judged tap or a miss pops pictures through pop(). Both animations kill the
 * node's running tweens, set the start scale, show the node and then scale it, so a quick repeat
 * starts afresh.
 */
#include "rhythm/ItemCollider.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Lookup.h"
#include "platform/effects/ParticleEffect.h"
#include "rhythm/RhythmTouchGameView.h"

void ItemCollider::onContact(const Contact& contact) {
  if (!contact.other) return;
  Lookup need("ItemCollider", "onContact");
  if (need.field(guide, "guide")) {
    Tweens& tw = engine().tweens();
    tw.kill(*guide);
    guide->setLocalScale(kGuideFrom);
    guide->setActive(true);
    tw.scale(*guide, kGuideTo, kGuideSeconds);  // stays shown at the end scale
  }
  // Checked apart from the guide, so a missing guide still lets the item become current.
  if (!need.field(rhythmTouchGameView, "rhythmTouchGameView")) return;
  rhythmTouchGameView->currentItem = contact.other;
}

void ItemCollider::pop(SceneNode* picture, const char* field, const char* method) {
  if (!Lookup("ItemCollider", method).field(picture, field)) return;
  Tweens& tw = engine().tweens();
  tw.kill(*picture);
  picture->setLocalScale({0, 0, 0});
  picture->setActive(true);
  tw.scale(*picture, {1, 1, 1}, kPopSeconds).ease(Ease::OutQuint).onComplete([picture] { picture->setActive(false); });
}

void ItemCollider::actCorrect() {
  pop(feedTxt, "feedTxt", "actCorrect");
  pop(plus, "plus", "actCorrect");
  // The pops have already been started, so a missing effect costs the burst alone.
  if (!Lookup("ItemCollider", "actCorrect").field(effect, "effect")) return;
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
