#include "MediaPlatformComponents.h"

#include "MoviePlayer.h"
#include "SoundSource.h"

void registerMediaPlatformComponents(ComponentRegistry& r) {
  r.add<MoviePlayer>("MoviePlayer");
  r.add<SoundSource>("SoundSource");
}
