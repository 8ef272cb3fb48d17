#include "MediaComponents.h"

#include "AudioContainer.h"
#include "VideoContainer.h"

void registerMediaComponents(ComponentRegistry& r) {
  r.add<AudioContainer>("AudioContainer");
  r.add<VideoContainer>("VideoContainer");
}
