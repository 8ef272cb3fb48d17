#include "AppComponents.h"

#include "CoreComponents.h"
#include "FlashcardComponents.h"
#include "MainComponents.h"
#include "MediaComponents.h"
#include "MediaPlatformComponents.h"

void registerAppComponents(ComponentRegistry& r) {
  registerMediaPlatformComponents(r);
  registerCoreComponents(r);
  registerMainComponents(r);
  registerMediaComponents(r);
  registerFlashcardComponents(r);
}
