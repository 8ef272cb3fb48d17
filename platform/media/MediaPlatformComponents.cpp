/*
 * Fills the caller's registry with the media components, pairing each C++ type with its string
 * name.
 */
#include "platform/media/MediaPlatformComponents.h"

#include "platform/media/MoviePlayer.h"
#include "platform/media/SoundSource.h"
#include "platform/media/SpokenName.h"

void registerMediaPlatformComponents(ComponentRegistry& r) {
  r.add<MoviePlayer>("MoviePlayer");
  r.add<SoundSource>("SoundSource");
  r.add<SpokenName>("SpokenName");
}
