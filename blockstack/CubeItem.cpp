#include "blockstack/CubeItem.h"

#include "platform/scene/Lookup.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/SceneNode.h"
#include "platform/effects/WorldText.h"
#include "platform/physics3d/Rigidbody.h"

void CubeItem::setText(const std::string& str) {
  if (auto* label = Lookup("CubeItem", "setText").component<WorldText>(txt)) label->text = str;
}

std::string CubeItem::getText() const {
  auto* label = txt ? txt->get<WorldText>() : nullptr;
  return label ? label->text : std::string();
}

void CubeItem::playEffect() {
  for (ParticleEffect* effect : {pa1, pa2, pa3})
    if (effect) effect->play();
}

void CubeItem::onContact(const Contact& contact) {
  const std::string other = contact.other ? contact.other->name() : std::string();
  // A listener may add listeners; a copy keeps the loop valid and calls only those present now.
  const std::vector<TriggerEvent> listeners = triggerEvent;
  for (const TriggerEvent& listener : listeners) {
    try {
      if (listener) listener(other);
    } catch (...) {
      // A failing listener is dropped silently; the freeze below must happen in any case.
    }
  }
  if (auto* body = node().get<Rigidbody>()) body->isKinematic = true;
}

void CubeItem::describe(ComponentTypeBuilder<CubeItem>& t) {
  t.field("txt", &CubeItem::txt)
      .field("pa1", &CubeItem::pa1)
      .field("pa2", &CubeItem::pa2)
      .field("pa3", &CubeItem::pa3)
      .method("playEffect", &CubeItem::playEffect);
}
