/*
 * Compares path builders with literal strings, so a changed folder, prefix or separator fails
 * here. Track numbers are padded to three digits but not cut: 7 gives 007 and 1000 stays 1000.
 * Words go in unchanged, with their spaces and capitals.
 */
#include "core/AssetPaths.h"

#include <gtest/gtest.h>

using namespace AssetPaths;

// The video paths start with the root passed in and end in .mp4; the other names carry neither.
TEST(AssetPaths, BuildEveryPathOfTheNamingRule) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {contentFile(4), "level4"},
      {bookCover(4), "bookfront/book4"},
      {topLogo(0), "toplogo/logo0"},
      {unitThumbnail(4, 1), "bookThumb/book4/img1"},
      {unitThumbnail(4, 12), "bookThumb/book4/img12"},
      {disc(4), "cd/book4"},
      {audioIntro(4), "audio/book4/Intro"},
      {audioTrack(4, 1), "audio/book4/Track 001"},
      {audioTrack(4, 7), "audio/book4/Track 007"},
      {audioTrack(4, 42), "audio/book4/Track 042"},
      {audioTrack(4, 1000), "audio/book4/Track 1000"},
      {wordAsset(4, 2, "cat"), "book4/u2/cat"},
      {wordAsset(4, 2, "ice cream"), "book4/u2/ice cream"},
      {wordAsset(4, 6, "Teddy bear"), "book4/u6/Teddy bear"},
      {unitVideo("/m", 4, Video::Story, 3), "/m/video/book4/story/story3.mp4"},
      {unitVideo("/m", 4, Video::Chant, 12), "/m/video/book4/chant/chant12.mp4"},
      {unitVideo("/m", 5, Video::Song, 1), "/m/video/book5/song/song1.mp4"},
      {themeSong("/m"), "/m/video/themeSong.mp4"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}
