#include "platform/av/VideoSound.h"

#include "platform/av/FfmpegModule.h"
#include "platform/av/SoundClip.h"

std::shared_ptr<const SoundClip> decodeVideoSound(const std::string& path,
                                                  const std::atomic<bool>& cancel,
                                                  const AvLog& log) {
  const FfmpegModule& module = ffmpegModule();
  if (!module.loaded()) return nullptr;  // VideoDecoder::open() says so for the same file
  AvLog sink = [&log](const std::string& line) { avLogLine(log, line); };
  VideoSoundTrack track;
  if (!module.decodeVideoSound(path, cancel, sink, track)) return nullptr;
  return SoundClip::fromSamples(std::move(track.samples), track.channels, track.sampleRate);
}
