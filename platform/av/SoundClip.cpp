#include "platform/av/SoundClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>

std::shared_ptr<const SoundClip> SoundClip::fromSamples(std::vector<int16_t> samples, int channels,
                                                        int sampleRate) {
  assert(channels == 1 || channels == 2);
  assert(sampleRate > 0);
  samples.resize(samples.size() / channels * channels);  // whole frames only
  return std::shared_ptr<const SoundClip>(new SoundClip(std::move(samples), channels, sampleRate));
}

static int16_t toSample(float v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Reads every frame in chunks, trusting the header's frame count for nothing but a hint.
// Samples come as normalised floats whatever the file holds (integer or float PCM, Vorbis).
// Files with more than two channels keep their first two (front left and right).
static bool readFrames(SNDFILE* file, int fileChannels, int64_t maxFrames,
                       std::vector<int16_t>& out, int keepChannels) {
  constexpr int kChunk = 4096;
  std::vector<float> chunk(static_cast<size_t>(kChunk) * fileChannels);
  int64_t total = 0;
  for (;;) {
    sf_count_t got = sf_readf_float(file, chunk.data(), kChunk);
    if (got <= 0) break;
    total += got;
    if (total > maxFrames) return false;
    for (sf_count_t f = 0; f < got; ++f) {
      for (int c = 0; c < keepChannels; ++c) out.push_back(toSample(chunk[f * fileChannels + c]));
    }
  }
  return true;
}

std::shared_ptr<const SoundClip> SoundClip::load(const std::string& path, const AvLog& log) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    avLogLine(log, "sound clip not found: " + path);
    return nullptr;
  }
  if (std::filesystem::file_size(path, ec) == 0) {
    avLogLine(log, "sound clip is an empty file: " + path);
    return nullptr;
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    avLogLine(log, "sound clip unreadable: " + path + " (" + sf_strerror(nullptr) + ")");
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1) {
    sf_close(file);
    avLogLine(log, "sound clip has no channels or sample rate: " + path);
    return nullptr;
  }
  int keep = info.channels >= 2 ? 2 : 1;
  std::vector<int16_t> samples;
  if (info.frames > 0 && info.frames / info.samplerate <= kMaxSeconds) {
    samples.reserve(static_cast<size_t>(info.frames) * keep);
  }
  auto maxFrames = static_cast<int64_t>(kMaxSeconds * info.samplerate);
  bool fits = readFrames(file, info.channels, maxFrames, samples, keep);
  sf_close(file);
  if (!fits) {
    avLogLine(log, "sound clip longer than an hour is refused: " + path);
    return nullptr;
  }
  return fromSamples(std::move(samples), keep, info.samplerate);
}
