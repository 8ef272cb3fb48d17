#include "FlashCard.h"

#include "SceneNode.h"

void FlashCard::startMotion() { node().setLocalScale({1, 1, 1}); }

void FlashCard::outContent() { node().setLocalScale({0, 0, 0}); }

void FlashCard::describe(ComponentTypeBuilder<FlashCard>& t) {
  t.method("startMotion", &FlashCard::startMotion).method("outContent", &FlashCard::outContent);
}
