#pragma once
// Inside the av library only: the FFmpeg module (bookpal_ffmpeg, built from ffmpeg/), a shared
// object loaded when a video opens and unloaded when the last one closes, so a run that shows
// no video never maps FFmpeg and a screen left after a video does not keep its libraries
// (about 20 MB of pages of FFmpeg and the dozens of libraries under it).
//
// The module and this library come from one build (same compiler, same libstdc++), so C++
// objects cross between them. The module uses only inline code and plain structs of this
// library; what it makes is destroyed through virtual destructors, before the module is let go.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/FileSource.h"
#include "platform/av/AvLog.h"
#include "platform/av/VideoDecoder.h"

/// One opened video's pictures, decoded in the module; next() and seek() as in VideoDecoder.
class VideoStream {
 public:
  virtual ~VideoStream() = default;
  virtual int64_t next(uint8_t* pixels, PixelOrder order) = 0;
  virtual bool seek(int64_t n) = 0;
};

/// A video's sound track as decoded: interleaved 16-bit samples, 1 or 2 channels.
struct VideoSoundTrack {
  std::vector<int16_t> samples;
  int channels = 0;
  int sampleRate = 0;
};

// What the module exports, looked up by these names. `log` is never empty.
#define BOOKPAL_FFMPEG_EXPORT extern "C" __attribute__((visibility("default")))

/// Opens the video read from `source` and fills `info`; writes one line and returns null when it
/// cannot. `path` names the file in log lines. The stream owns the source.
BOOKPAL_FFMPEG_EXPORT VideoStream* bookpalOpenVideoStream(std::unique_ptr<FileSource> source,
                                                          const std::string& path, int threads,
                                                          const AvLog& log, VideoInfo& info);
/// Fills `track` with the sound of the file read from `source`. False when it has none (no
/// line), `cancel` turned true, or the sound cannot be decoded (one line).
BOOKPAL_FFMPEG_EXPORT bool bookpalDecodeVideoSound(std::unique_ptr<FileSource> source,
                                                   const std::string& path,
                                                   const std::atomic<bool>& cancel,
                                                   const AvLog& log, VideoSoundTrack& track);

/// The module's entry points once loaded; else nulls and the reason.
struct FfmpegModule {
  decltype(&bookpalOpenVideoStream) openVideoStream = nullptr;
  decltype(&bookpalDecodeVideoSound) decodeVideoSound = nullptr;
  std::string error;  ///< why it could not be loaded; empty once loaded

  bool loaded() const { return openVideoStream && decodeVideoSound; }
};

/// The module, loaded by the first call while no one holds it, from any thread. Whoever uses
/// its entry points holds the pointer until what they made is destroyed; the last holder to let
/// go unloads it. Never null; a module that fails to load is not tried again (the same error).
/// Tried in order: $BOOKPAL_FFMPEG_MODULE alone when set, else the module's file name in
/// lib/bookpal/ beside the running program's bin/ (an install), in the program's own folder,
/// and at the path it was built at.
std::shared_ptr<const FfmpegModule> ffmpegModule();
/// The module is loaded now (tests).
bool ffmpegModuleLoaded();

/// Whether the module and its libraries stay mapped once loaded. Under AddressSanitizer its leak
/// check at exit can weigh (and the suppressions name) what those libraries allocated for good
/// only while they are there; under libFuzzer the coverage counters of the instrumented module
/// are read after every input (the build defines BOOKPAL_KEEP_MODULE_MAPPED). GCC says
/// AddressSanitizer with __SANITIZE_ADDRESS__, clang through __has_feature.
#if !defined(BOOKPAL_KEEP_MODULE_MAPPED)
#if defined(__SANITIZE_ADDRESS__)
#define BOOKPAL_KEEP_MODULE_MAPPED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOOKPAL_KEEP_MODULE_MAPPED 1
#endif
#endif
#endif
#if defined(BOOKPAL_KEEP_MODULE_MAPPED)
constexpr bool ffmpegModuleStaysMapped() { return true; }
#else
constexpr bool ffmpegModuleStaysMapped() { return false; }
#endif
