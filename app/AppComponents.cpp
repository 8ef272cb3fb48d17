#include "AppComponents.h"

#include "CoreComponents.h"
#include "FlashcardComponents.h"
#include "MainComponents.h"
#include "MediaComponents.h"

void registerAppComponents(ComponentRegistry& r) {
  registerCoreComponents(r);
  registerMainComponents(r);
  registerMediaComponents(r);
  registerFlashcardComponents(r);
}
