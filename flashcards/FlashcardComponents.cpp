#include "FlashcardComponents.h"

#include "FlashCard.h"

void registerFlashcardComponents(ComponentRegistry& r) { r.add<FlashCard>("FlashCard"); }
