#pragma once
// Decodes the sound track of a video file into one SoundClip, mono or stereo, placed so
// that its sample 0 plays with the video's frame 0. The FFmpeg module does the decoding.

#include <atomic>
#include <memory>
#include <string>

#include "platform/io/FileSource.h"
#include "platform/av/AvLog.h"

class SoundClip;

/// Null when the file has no sound (no line written) or it cannot be decoded (one line).
/// Without the FFmpeg module: null and no line, as VideoDecoder::open() reports it.
/// Checks `cancel` between packets and returns null soon after it turns true.
std::shared_ptr<const SoundClip> decodeVideoSound(const std::string& path,
                                                  const std::atomic<bool>& cancel,
                                                  const AvLog& log = {});
/// The same for the video read from `source` (null: nothing, no line); `name` is shown in lines.
std::shared_ptr<const SoundClip> decodeVideoSound(std::unique_ptr<FileSource> source, const std::string& name,
                                                  const std::atomic<bool>& cancel, const AvLog& log = {});
