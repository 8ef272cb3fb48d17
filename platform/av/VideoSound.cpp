/*
 * Turns a path or an already opened source into one SoundClip. The path form opens the file and
 * passes it to the source form, which has the FFmpeg module fill a VideoSoundTrack and moves its
 * samples into the clip.
 */
#include "platform/av/VideoSound.h"

#include "platform/av/FfmpegModule.h"
#include "platform/av/SoundClip.h"

std::shared_ptr<const SoundClip> decodeVideoSound(const std::string& path,
                                                  const std::atomic<bool>& cancel,
                                                  const AvLog& log) {
  // An empty path becomes a null source, which the overload below answers with null.
  return decodeVideoSound(path.empty() ? nullptr : openPlainFile(path), path, cancel, log);
}

std::shared_ptr<const SoundClip> decodeVideoSound(std::unique_ptr<FileSource> source, const std::string& path,
                                                  const std::atomic<bool>& cancel, const AvLog& log) {
  std::shared_ptr<const FfmpegModule> module = ffmpegModule();  // held through the decoding
  if (!module->loaded() || !source) return nullptr;  // VideoDecoder::open() says so for the same file
  AvLog sink = [&log](const std::string& line) { avLogLine(log, line); };
  VideoSoundTrack track;
  if (!module->decodeVideoSound(std::move(source), path, cancel, sink, track)) return nullptr;
  return SoundClip::fromSamples(std::move(track.samples), track.channels, track.sampleRate);
}
