#include "FlashcardComponents.h"

#include "Card.h"
#include "FlashCard.h"

void registerFlashcardComponents(ComponentRegistry& r) {
  r.add<FlashCard>("FlashCard");
  r.add<Card>("Card");
}
