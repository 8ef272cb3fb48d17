#include "FlashcardComponents.h"

void registerFlashcardComponents(ComponentRegistry&) {}
