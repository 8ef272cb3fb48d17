/*
 * Opens fixture videos with a real decoder and checks, by the number drawn into the picture, that
 * the frame returned is the frame shown. The order of calls is open(), then info() to size an RGBA
 * buffer, then next(), which fills the buffer and returns the frame number, or -1 when there is no
 * picture. A successful seek(n) makes the following next() return n. Tests of bad or shortened
 * files pass a log sink and count its lines. Two tests read the process's own memory maps, so
 * there it matters which decoders are alive at that moment.
 */
#include "platform/av/VideoDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/av/FfmpegModule.h"
#include "platform/av/LibraryPages.h"
#include "tests/av/AvTestSupport.h"

// Opens the 160x120 clip for each test and holds one buffer of picture size. A failed ASSERT in
// SetUp keeps the test body from running, so the bodies can rely on an open decoder.
class ClipDecoder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(decoder.open(fixture("clip.mp4")));
    rgba.resize(static_cast<size_t>(decoder.info().width) * decoder.info().height * 4);
  }
  // Reads the number back from the middle row of the buffer. Frame 37 is 32 + 4 + 1, so stripes 0,
  // 2 and 5 are white, sampled at x = 10, 50 and 110.
  int shown() const { return stripeNumber(rgba.data(), decoder.info().width, decoder.info().height); }

  VideoDecoder decoder;
  std::vector<uint8_t> rgba;
};

TEST_F(ClipDecoder, ReadsSizeRateCountAndSound) {
  const VideoInfo& info = decoder.info();
  EXPECT_EQ(info.width, 160);
  EXPECT_EQ(info.height, 120);
  EXPECT_DOUBLE_EQ(info.frameRate, 25.0);
  EXPECT_EQ(info.frameCount, 50);
  EXPECT_TRUE(info.hasSound);
}

TEST_F(ClipDecoder, GivesEveryPictureInOrderThenTheEnd) {
  for (int n = 0; n < 50; ++n) {
    ASSERT_EQ(decoder.next(rgba.data()), n);
    ASSERT_EQ(shown(), n);
  }
  EXPECT_EQ(decoder.next(rgba.data()), -1);
  // Asking again after the end must give the end again, not start over or fail differently.
  EXPECT_EQ(decoder.next(rgba.data()), -1);
}

TEST(VideoDecoder, SeekLandsOnTheAskedFrameFromAnywhere) {
  // Keyframes are at 0 and 30: 29 needs the first group decoded, 31 and 37 the second,
  // 5 after 3 decodes on without seeking, 0 after the end goes all the way back.
  struct Step {
    int seekTo;
    int readBefore;  // pictures read before the seek
  };
  // The steps run on one decoder, so each starts where the last one stopped. {12, 2} reads 32 and
  // 33 before going back to 12; {0, 60} reads more pictures than the 50 there are, so it starts
  // from the end; {1, 0} asks for the picture that is next anyway.
  const Step steps[] = {{37, 0}, {29, 0}, {0, 0}, {49, 0}, {30, 0}, {31, 0},
                        {12, 2}, {5, 0},  {8, 0}, {0, 60}, {1, 0},  {48, 0}};
  for (const char* file : {"clip.mp4", "clip.ts"}) {
    SCOPED_TRACE(file);
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(fixture(file)));
    std::vector<uint8_t> rgba(160 * 120 * 4);
    for (const auto& s : steps) {
      // With a null buffer the picture is passed over without its pixels being written.
      for (int i = 0; i < s.readBefore; ++i) decoder.next(nullptr);
      ASSERT_TRUE(decoder.seek(s.seekTo)) << s.seekTo;
      EXPECT_EQ(decoder.next(rgba.data()), s.seekTo);
      EXPECT_EQ(stripeNumber(rgba.data(), 160, 120), s.seekTo);
    }
  }
}

TEST_F(ClipDecoder, PicturesGoOnInOrderAfterASeek) {
  // 27 to 34 crosses the keyframe at 30, so numbering must hold from one group into the next.
  ASSERT_TRUE(decoder.seek(27));
  for (int n = 27; n < 35; ++n) {
    ASSERT_EQ(decoder.next(rgba.data()), n);
    EXPECT_EQ(shown(), n);
  }
}

TEST_F(ClipDecoder, SeekPastTheLastPictureFindsNothing) {
  // Frames run from 0 to 49, so 50 is the first number out of range. The failed seek leaves
  // nothing to read, but a later valid seek brings the decoder back.
  EXPECT_FALSE(decoder.seek(50));
  EXPECT_EQ(decoder.next(rgba.data()), -1);
  ASSERT_TRUE(decoder.seek(3));
  EXPECT_EQ(decoder.next(rgba.data()), 3);
}

TEST(VideoDecoder, VideoWithoutSound) {
  VideoDecoder decoder;
  ASSERT_TRUE(decoder.open(fixture("mute.mp4")));
  EXPECT_EQ(decoder.info().frameCount, 25);
  EXPECT_FALSE(decoder.info().hasSound);
}

TEST(VideoDecoder, FrameCountComesFromTheDurationWhenTheStreamHasNone) {
  VideoDecoder decoder;
  ASSERT_TRUE(decoder.open(fixture("mute.mkv")));
  EXPECT_DOUBLE_EQ(decoder.info().frameRate, 25.0);
  EXPECT_EQ(decoder.info().frameCount, 25);
  std::vector<uint8_t> rgba(160 * 120 * 4);
  ASSERT_TRUE(decoder.seek(17));
  EXPECT_EQ(decoder.next(rgba.data()), 17);
  EXPECT_EQ(stripeNumber(rgba.data(), 160, 120), 17);
}

TEST(VideoDecoder, BadFilesAreRefusedWithOneLogLine) {
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {fixture("no-such-video.mp4"), "video not found"},
      {fixture("truncated.mp4"), "video unreadable"},
      {fixture("notvideo.mp4"), "video unreadable"},
      {fixture("tone.wav"), "video has no picture"},
      {fixture("huge.mp4"), "video too large (4112x16)"},
      {"", "video not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LogLines log;
    VideoDecoder decoder(log.sink());
    EXPECT_FALSE(decoder.open(c.path));
    ASSERT_EQ(log.lines.size(), 1u);
    // Only the start and the end of the line are fixed; what stands between them, such as a
    // reason, may vary.
    EXPECT_TRUE(log.lines[0].starts_with(c.says)) << log.lines[0];
    EXPECT_TRUE(log.lines[0].ends_with(": " + c.path)) << log.lines[0];
    // A refused open must leave an object that can still be called and answers as if it held no
    // video.
    EXPECT_EQ(decoder.next(nullptr), -1);
    EXPECT_FALSE(decoder.seek(0));
    EXPECT_EQ(decoder.info().frameCount, 0);
  }
}

// A file cut short after its index opens, plays the pictures it has, then ends with one line.
TEST(VideoDecoder, AFileCutShortPlaysItsFirstPartAndSaysSo) {
  LogLines log;
  VideoDecoder decoder(log.sink());
  ASSERT_TRUE(decoder.open(fixture("cut.mp4")));
  EXPECT_EQ(decoder.info().frameCount, 50);
  std::vector<uint8_t> rgba(static_cast<size_t>(decoder.info().width) * decoder.info().height * 4);
  // The loop gives up at 100, twice the announced count, so a decoder that never reports the end
  // fails the check below instead of hanging the test.
  int pictures = 0;
  while (decoder.next(rgba.data()) >= 0 && pictures < 100) ++pictures;
  EXPECT_GT(pictures, 10);
  EXPECT_LT(pictures, 40);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.lines[0].starts_with("video ends at frame ")) << log.lines[0];
  EXPECT_TRUE(log.lines[0].ends_with(": " + fixture("cut.mp4"))) << log.lines[0];
  ASSERT_TRUE(decoder.seek(0));  // played again: no second line
  while (decoder.next(rgba.data()) >= 0) {}
  EXPECT_EQ(log.lines.size(), 1u);
}

// The fixture's own decoder has no log sink, so a second one is opened on the same file; the
// fixture lends only its buffer, which has the right size.
TEST_F(ClipDecoder, AWholeFilePlaysToItsEndWithoutALine) {
  LogLines log;
  VideoDecoder whole(log.sink());
  ASSERT_TRUE(whole.open(fixture("clip.mp4")));
  while (whole.next(rgba.data()) >= 0) {}
  EXPECT_TRUE(log.lines.empty());
}

// FFmpeg and the libraries under it take about 20 MB of pages: they are mapped only while a
// video is open, and a video opened after that loads them again and decodes as before.
TEST(VideoDecoder, FfmpegIsMappedOnlyWhileAVideoIsOpen) {
  [[maybe_unused]] auto avcodecMapped = [] {  // (unused under AddressSanitizer, below)
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
      if (line.find("libavcodec.so") != std::string::npos) return true;
    return false;
  };
  // The second round shows that FFmpeg can be loaded again after it was let go.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    {
      // The inner block destroys the decoder before the checks that FFmpeg is gone.
      VideoDecoder decoder;
      ASSERT_TRUE(decoder.open(fixture("clip.mp4")));
      EXPECT_TRUE(decoder.open(fixture("mute.mp4")));  // opening again keeps it loaded
      EXPECT_TRUE(ffmpegModuleLoaded());
      std::vector<uint8_t> rgba(size_t(decoder.info().width) * decoder.info().height * 4);
      EXPECT_EQ(decoder.next(rgba.data()), 0);
      EXPECT_EQ(stripeNumber(rgba.data(), decoder.info().width, decoder.info().height), 0);
    }
    EXPECT_FALSE(ffmpegModuleLoaded());
    // Where the module stays mapped by design, only its loaded state can be checked, not the
    // process's maps.
    if (!ffmpegModuleStaysMapped()) {
      EXPECT_FALSE(avcodecMapped());
    }
  }
}

// Opening FFmpeg maps some 130 libraries that the loader reads through: those pages are let go,
// so the libraries that came with it for what a local mp4 never needs (network streams, TLS,
// discs, vector pictures) hold none of their files' pages, only their relocated data.
TEST(VideoDecoder, LibrariesThatCameWithFfmpegKeepNoPagesDecodingDoesNotUse) {
  // Taken before the first open here, so that libraries the process had mapped already are not
  // blamed on FFmpeg.
  std::set<std::string> before = mappedFiles();
  VideoDecoder decoder;
  ASSERT_TRUE(decoder.open(fixture("clip.mp4")));
  std::vector<uint8_t> rgba(size_t(decoder.info().width) * decoder.info().height * 4);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(decoder.next(rgba.data()), i);

  struct Mapping {
    std::string file;
    bool readOnly = false;
    long rss = 0, modified = 0;
  };
  std::vector<Mapping> maps;
  std::ifstream smaps("/proc/self/smaps");
  for (std::string line; std::getline(smaps, line);) {
    unsigned long start = 0, end = 0;
    char perms[8] = "";
    int at = 0;
    long kb = 0;
    // A mapping's header line gives three stored fields: start, end and permissions. The starred
    // fields and %n are not counted in the result, so `at` > 0 is what shows that the line was
    // read up to its file name. Detail lines fail this match and belong to the header last seen.
    if (std::sscanf(line.c_str(), "%lx-%lx %7s %*s %*s %*s %n", &start, &end, perms, &at) == 3 && at > 0) {
      maps.push_back({line.substr(std::min(line.size(), size_t(at))), perms[1] != 'w'});
    } else if (!maps.empty() && std::sscanf(line.c_str(), "Rss: %ld kB", &kb) == 1) {
      maps.back().rss = kb;
    } else if (!maps.empty() && (std::sscanf(line.c_str(), "Anonymous: %ld kB", &kb) == 1 ||
                                 std::sscanf(line.c_str(), "Private_Dirty: %ld kB", &kb) == 1)) {
      // The two values can cover the same pages, so the sum may count them twice. That does no
      // harm, as it is only compared with zero.
      maps.back().modified += kb;
    }
  }
  std::set<std::string> unused;
  std::string kept;
  for (const Mapping& m : maps) {
    std::string name = std::filesystem::path(m.file).filename().string();
    bool neverRuns = false;
    for (const char* lib : {"libgnutls.", "libssh", "libsrt", "librsvg", "libbluray.", "libzmq.", "librabbitmq."})
      neverRuns |= name.starts_with(lib);
    if (!neverRuns || before.count(m.file)) continue;
    unused.insert(name);
    // Relocated data shows up as modified and is let through; a read-only mapping that is
    // unmodified yet resident holds pages of the library's file.
    if (m.readOnly && m.modified == 0 && m.rss > 0) kept += name + " " + std::to_string(m.rss) + " kB; ";
  }
  // With none of these libraries mapped, an empty `kept` would prove nothing, so the test is
  // skipped rather than passed.
  if (unused.empty()) GTEST_SKIP() << "this FFmpeg maps none of the libraries looked at";
  EXPECT_EQ(kept, "");
}

TEST(VideoDecoderOrder, BgraPicturesAreTheRgbaOnesWithRedAndBlueSwapped) {
  // A picture in colour: the demo story video's first frame.
  auto story = std::filesystem::path(AV_FIXTURES) / "../../../content/media/video/book4/story/story3.mp4";
  VideoDecoder rgbaDecoder, bgraDecoder;
  ASSERT_TRUE(rgbaDecoder.open(story.string()));
  ASSERT_TRUE(bgraDecoder.open(story.string()));
  size_t bytes = static_cast<size_t>(rgbaDecoder.info().width) * rgbaDecoder.info().height * 4;
  std::vector<uint8_t> rgba(bytes), bgra(bytes);
  ASSERT_EQ(rgbaDecoder.next(rgba.data(), PixelOrder::Rgba), 0);
  ASSERT_EQ(bgraDecoder.next(bgra.data(), PixelOrder::Bgra), 0);
  // `coloured` counts pixels whose red and blue differ. There are bytes / 4 pixels, so bytes / 40
  // asks for more than a tenth of them; in a grey picture a missing swap would go unnoticed.
  size_t coloured = 0, differ = 0;
  for (size_t i = 0; i < bytes; i += 4) {
    coloured += rgba[i] != rgba[i + 2];
    differ += bgra[i] != rgba[i + 2] || bgra[i + 1] != rgba[i + 1] || bgra[i + 2] != rgba[i] || bgra[i + 3] != rgba[i + 3];
  }
  EXPECT_GT(coloured, bytes / 40) << "red and blue differ in much of the picture";
  EXPECT_EQ(differ, 0u);
}
