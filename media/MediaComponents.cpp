#include "MediaComponents.h"

#include "AudioContainer.h"
#include "AudioItem.h"
#include "ListColumn.h"
#include "VideoContainer.h"

void registerMediaComponents(ComponentRegistry& r) {
  r.add<AudioContainer>("AudioContainer");
  r.add<AudioItem>("AudioItem");
  r.add<ListColumn>("ListColumn");
  r.add<VideoContainer>("VideoContainer");
}
