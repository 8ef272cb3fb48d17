/*
 * Hands one component registry to each module's own register function in turn, so the app's
 * component kinds are gathered in a single call.
 */
#include "app/AppComponents.h"

#include "blockstack/BlockstackComponents.h"
#include "core/CoreComponents.h"
#include "flashcards/FlashcardComponents.h"
#include "main/MainComponents.h"
#include "media/MediaComponents.h"
#include "platform/media/MediaPlatformComponents.h"
#include "platform/physics2d/Physics2dComponents.h"
#include "platform/physics3d/Physics3dComponents.h"
#include "rhythm/RhythmComponents.h"
#include "showcase/ShowcaseComponents.h"

// Runs on a new engine's registry before any scene or template is built, both in startApp and in
// the content check, so a module added here reaches both.
void registerAppComponents(ComponentRegistry& r) {
  registerMediaPlatformComponents(r);
  registerPhysics2dComponents(r);
  registerPhysics3dComponents(r);
  registerCoreComponents(r);
  registerMainComponents(r);
  registerMediaComponents(r);
  registerFlashcardComponents(r);
  registerRhythmComponents(r);
  registerShowcaseComponents(r);
  registerBlockstackComponents(r);
}
