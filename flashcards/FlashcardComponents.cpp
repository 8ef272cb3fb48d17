/*
 * Maps the component names used in scenes to their C++ types.
 */
#include "flashcards/FlashcardComponents.h"

#include "flashcards/Card.h"
#include "flashcards/FlashCard.h"

void registerFlashcardComponents(ComponentRegistry& r) {
  r.add<FlashCard>("FlashCard");
  r.add<Card>("Card");
}
