#include "platform/av/SoundClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <filesystem>

// The open file of a streamed clip and where its decoder stands, so reading on from there
// needs no seek.
struct SoundClip::Stream {
  std::unique_ptr<FileSource> source;
  SNDFILE* file = nullptr;
  int fileChannels = 1;
  int64_t position = 0;
  std::vector<float> chunk;
  ~Stream() {
    if (file) sf_close(file);
  }
};

SoundClip::SoundClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

SoundClip::SoundClip(std::unique_ptr<Stream> stream, int64_t frames, int channels, int sampleRate)
    : stream_(std::move(stream)), streamFrames_(frames), channels_(channels), sampleRate_(sampleRate) {}

SoundClip::~SoundClip() = default;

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

int64_t SoundClip::read(int64_t at, int16_t* out, int64_t count) const {
  if (at < 0 || count <= 0 || at >= frames()) return 0;
  count = std::min(count, frames() - at);
  if (!stream_) {
    std::copy_n(samples_.begin() + at * channels_, count * channels_, out);
    return count;
  }
  Stream& s = *stream_;
  if (s.position != at) {
    if (sf_seek(s.file, at, SEEK_SET) < 0) return 0;
    s.position = at;
  }
  int64_t done = 0;
  while (done < count) {
    sf_count_t want = std::min<sf_count_t>(count - done, 4096);
    s.chunk.resize(static_cast<size_t>(want) * s.fileChannels);
    sf_count_t got = sf_readf_float(s.file, s.chunk.data(), want);
    if (got <= 0) break;  // the file ends before its header said
    for (sf_count_t f = 0; f < got; ++f)
      for (int c = 0; c < channels_; ++c) out[(done + f) * channels_ + c] = toSample(s.chunk[f * s.fileChannels + c]);
    done += got;
    s.position += got;
  }
  return done;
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

// libsndfile reads the clip through the source (SF_VIRTUAL_IO), never by a path of its own.
namespace {
sf_count_t sourceLength(void* user) { return static_cast<FileSource*>(user)->size(); }
sf_count_t sourceTell(void* user) { return static_cast<FileSource*>(user)->tell(); }
sf_count_t sourceRead(void* out, sf_count_t count, void* user) {
  int64_t n = static_cast<FileSource*>(user)->read(out, count);
  return n < 0 ? 0 : n;
}
sf_count_t sourceWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t sourceSeek(sf_count_t offset, int whence, void* user) {
  auto* source = static_cast<FileSource*>(user);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source->tell() : source->size();
  if (!source->seek(base + offset)) return -1;
  return source->tell();
}
}  // namespace

std::shared_ptr<const SoundClip> SoundClip::load(const std::string& path, const AvLog& log) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    avLogLine(log, "sound clip not found: " + path);
    return nullptr;
  }
  return load(openPlainFile(path), path, log);
}

std::shared_ptr<const SoundClip> SoundClip::load(std::unique_ptr<FileSource> source, const std::string& path,
                                                 const AvLog& log, double maxSeconds) {
  if (!source) {
    avLogLine(log, "sound clip not found: " + path);
    return nullptr;
  }
  if (source->size() == 0) {
    avLogLine(log, "sound clip is an empty file: " + path);
    return nullptr;
  }
  SF_VIRTUAL_IO io{sourceLength, sourceSeek, sourceRead, sourceWrite, sourceTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, source.get());
  if (!file) {
    avLogLine(log, "sound clip unreadable: " + path + " (" + sf_strerror(nullptr) + ")");
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1) {
    sf_close(file);
    avLogLine(log, "sound clip has no channels or sample rate: " + path);
    return nullptr;
  }
  // libsndfile gives no length (SF_COUNT_MAX frames) for an Ogg Vorbis file whose end is missing,
  // a copy that stopped: that is the reason to give, not the length bound below.
  if (info.frames == SF_COUNT_MAX) {
    sf_close(file);
    avLogLine(log, "sound clip is cut short (its end is missing): " + path);
    return nullptr;
  }
  int keep = info.channels >= 2 ? 2 : 1;
  maxSeconds = std::min(maxSeconds, kMaxSeconds);
  std::string tooLong = maxSeconds == kMaxSeconds ? "an hour" : std::to_string(static_cast<int>(maxSeconds)) + " s";
  // The header's length refuses a long clip before any of it is decoded; the count read bounds
  // a header that lies.
  if (info.frames > 0 && static_cast<double>(info.frames) / info.samplerate > maxSeconds) {
    sf_close(file);
    avLogLine(log, "sound clip longer than " + tooLong + " is refused: " + path);
    return nullptr;
  }
  if (info.frames > 0 && info.seekable && info.frames > kStreamSeconds * info.samplerate) {
    auto stream = std::make_unique<Stream>();
    stream->source = std::move(source);  // the SNDFILE reads through it: keep it with the clip
    stream->file = file;
    stream->fileChannels = info.channels;
    return std::shared_ptr<const SoundClip>(new SoundClip(std::move(stream), info.frames, keep, info.samplerate));
  }
  std::vector<int16_t> samples;
  if (info.frames > 0) samples.reserve(static_cast<size_t>(info.frames) * keep);
  auto maxFrames = static_cast<int64_t>(maxSeconds * info.samplerate);
  bool fits = readFrames(file, info.channels, maxFrames, samples, keep);
  sf_close(file);
  if (!fits) {
    avLogLine(log, "sound clip longer than " + tooLong + " is refused: " + path);
    return nullptr;
  }
  return fromSamples(std::move(samples), keep, info.samplerate);
}
