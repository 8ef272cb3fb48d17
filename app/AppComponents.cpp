#include "app/AppComponents.h"

#include "core/CoreComponents.h"
#include "flashcards/FlashcardComponents.h"
#include "main/MainComponents.h"
#include "media/MediaComponents.h"
#include "platform/media/MediaPlatformComponents.h"
#include "showcase/ShowcaseComponents.h"

void registerAppComponents(ComponentRegistry& r) {
  registerMediaPlatformComponents(r);
  registerCoreComponents(r);
  registerMainComponents(r);
  registerMediaComponents(r);
  registerFlashcardComponents(r);
  registerShowcaseComponents(r);
}
