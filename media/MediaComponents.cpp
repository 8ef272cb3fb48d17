/*
 * Adds four component types to the registry it is given, each under its own class name.
 */
#include "media/MediaComponents.h"

#include "media/AudioContainer.h"
#include "media/AudioItem.h"
#include "media/ListColumn.h"
#include "media/VideoContainer.h"

void registerMediaComponents(ComponentRegistry& r) {
  r.add<AudioContainer>("AudioContainer");
  r.add<AudioItem>("AudioItem");
  r.add<ListColumn>("ListColumn");
  r.add<VideoContainer>("VideoContainer");
}
