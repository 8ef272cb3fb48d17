#include "platform/sdl/TextureCache.h"

#include <gtest/gtest.h>

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/TextCache.h"
#include "tests/sdl/UiTestSupport.h"
#include "tests/support/ScratchDir.h"

namespace {

const std::filesystem::path kPics = std::filesystem::path(SDL_FIXTURES) / "content" / "resources" / "pics";

// A texture cache over an offscreen renderer, with an engine to catch the log.
struct Cache : testing::Test {
  Engine engine{EngineConfig{}};
  Offscreen screen{64, 64, {}};
  TextureCache cache{screen.renderer()};
};

}  // namespace

TEST_F(Cache, HoldsAPictureAtTheSizeItIsDrawnAtButNotAboveItsOwn) {
  const CachedTexture* t = cache.get(kPics / "checker.png", 0.5f, 0.25f);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 32);
  EXPECT_EQ(t->height, 16);
  EXPECT_FALSE(t->alpha);
  const CachedTexture* big = cache.get(kPics / "card.png", 3, 3);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->width, 140);
  EXPECT_EQ(big->height, 204);
}

TEST_F(Cache, NoPictureIsHeldLargerThanTheOutputHowEverLargeItIsDrawn) {
  cache.setLargestSide(100);  // an output of at most 100 pixels a side
  const CachedTexture* t = cache.get(kPics / "card.png", 1000, 1000);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 100);  // 140 x 204 within 100 a side, each side on its own
  EXPECT_EQ(t->height, 100);
  // Drawn that large again and held still there: never loaded again for its size.
  const int loads = cache.loads();
  for (int frame = 0; frame < TextureCache::kSettleFrames * 2; ++frame) {
    EXPECT_EQ(cache.get(kPics / "card.png", 1000, 1000)->height, 100);
    cache.endFrame();
  }
  EXPECT_EQ(cache.loads(), loads);
}

TEST_F(Cache, LoadsAgainAtOnceWhenDrawnLargerAndAfterAWhileWhenDrawnSmaller) {
  cache.get(kPics / "checker.png", 0.25f, 0.25f);
  EXPECT_EQ(cache.loads(), 1);
  EXPECT_EQ(cache.get(kPics / "checker.png", 0.5f, 0.5f)->width, 32);
  EXPECT_EQ(cache.loads(), 2);
  cache.endFrame();
  for (int frame = 1; frame < TextureCache::kSettleFrames; ++frame) {
    EXPECT_EQ(cache.get(kPics / "checker.png", 0.25f, 0.25f)->width, 32);
    cache.endFrame();
  }
  EXPECT_EQ(cache.loads(), 2);
  cache.get(kPics / "checker.png", 0.25f, 0.25f);
  cache.endFrame();  // the size has held for kSettleFrames frames
  EXPECT_EQ(cache.loads(), 3);
  EXPECT_EQ(cache.get(kPics / "checker.png", 0.25f, 0.25f)->width, 16);
}

// Pictures that come to rest together smaller than held (a deck's cards) are loaded again one a
// frame rather than all in one long frame, each at the size it came to rest at.
TEST_F(Cache, PicturesComingToRestTogetherAreLoadedAgainOneAFrame) {
  const char* files[] = {"card.png", "checker.png", "apple.png", "roundcard.png"};
  for (const char* f : files) cache.get(kPics / f, 0.5f, 0.5f);
  cache.endFrame();
  const int first = cache.loads();
  std::vector<int> loadsAfter;
  for (int frame = 1; frame < TextureCache::kSettleFrames + 6; ++frame) {
    for (const char* f : files) cache.get(kPics / f, 0.25f, 0.25f);
    cache.endFrame();
    loadsAfter.push_back(cache.loads() - first);
  }
  const std::vector<int> settling(loadsAfter.end() - 7, loadsAfter.end());
  EXPECT_EQ(settling, (std::vector<int>{0, 1, 2, 3, 4, 4, 4}));
  TextureCache fresh(screen.renderer());
  for (const char* f : files)
    EXPECT_EQ(cache.get(kPics / f, 0.25f, 0.25f)->width, fresh.get(kPics / f, 0.25f, 0.25f)->width) << f;
}

// A picture that grew into view and stopped within 2 % of its last load would be stretched by a
// pixel or so every frame: held still, it is loaded at its size, once.
TEST_F(Cache, APictureHeldStillALittleLargerThanItsTextureIsLoadedAtItsSize) {
  EXPECT_EQ(cache.get(kPics / "card.png", 0.5f, 0.5f)->width, 70);
  cache.endFrame();
  for (int frame = 0; frame < 3 * TextureCache::kSettleFrames; ++frame) {
    cache.get(kPics / "card.png", 0.51f, 0.51f);  // 71.4 pixels wide: not 2 % more
    cache.endFrame();
  }
  EXPECT_EQ(cache.loads(), 2);
  EXPECT_EQ(cache.get(kPics / "card.png", 0.51f, 0.51f)->width, 71);
}

TEST_F(Cache, APictureGrowingIntoViewIsNotLoadedAtEveryStep) {
  cache.setMinimumScale(0.5f);
  for (int step = 1; step <= 50; ++step) {
    cache.get(kPics / "checker.png", 0.01f * step, 0.01f * step);
    cache.endFrame();
  }
  EXPECT_EQ(cache.loads(), 1);
}

TEST_F(Cache, PicturesNotDrawnForAWhileAreFreedAndLoadAgainWhenDrawn) {
  for (int frame = 0; frame <= TextureCache::kKeepFrames; ++frame) {
    if (frame % 60 == 0) {
      ASSERT_NE(cache.get(kPics / "card.png", 0.5f, 0.5f), nullptr);  // drawn now and then: kept
    }
    cache.get(kPics / "checker.png", 0.5f, 0.5f);  // drawn every frame
    cache.endFrame();
  }
  cache.get(kPics / "nothing.png");  // fails: stays as a failure, holding nothing
  EXPECT_EQ(cache.size(), 3u);
  for (int frame = 0; frame <= TextureCache::kKeepFrames; ++frame) cache.endFrame();
  EXPECT_EQ(cache.size(), 1u) << "only the failed file is remembered";
  EXPECT_EQ(cache.loads(), 3);
  const CachedTexture* again = cache.get(kPics / "card.png", 0.5f, 0.5f);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width, 70);
  EXPECT_EQ(cache.loads(), 4);
  cache.get(kPics / "nothing.png");
  EXPECT_EQ(cache.loads(), 4) << "a failed file is not tried again";
}

TEST_F(Cache, APictureOfOneColourIsThatColour) {
  const CachedTexture* t = cache.get(kPics / "white.png", 1, 1);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->uniform);
  EXPECT_EQ(t->colour, 0xffffffffu);
  EXPECT_EQ(t->texture, nullptr);
  EXPECT_FALSE(cache.get(kPics / "checker.png", 1, 1)->uniform);
}

// An opaque picture held at its own size is decoded straight into its texture: whatever its PNG
// kind, it holds the pixels SDL_image decodes; one whose data is damaged is one log line.
TEST_F(Cache, AnOpaquePictureAtItsOwnSizeHoldsItsPixelsWhateverItsKind) {
  for (const char* file : {"own_rgb.png", "own_rgb16.png", "own_grey.png", "own_palette.png", "own_interlaced.png"}) {
    SCOPED_TRACE(file);
    const CachedTexture* t = cache.get(kPics / file, 1, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->texture, nullptr);
    EXPECT_FALSE(t->alpha);
    ASSERT_EQ(t->width, 24);
    ASSERT_EQ(t->height, 16);
    SDL_Rect at{0, 0, 24, 16};
    SDL_RenderCopy(screen.renderer(), t->texture, nullptr, &at);
    SDL_Surface* decoded = IMG_Load((kPics / file).c_str());
    ASSERT_NE(decoded, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    int wrong = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 24; ++x) {
        uint32_t want = static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] | 0xff000000u;
        wrong += (screen.pixel(x, y) | 0xff000000u) != want;
      }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(decoded);
  }
  EXPECT_EQ(engine.log().lines().size(), 0u);
  EXPECT_EQ(cache.get(kPics / "own_garbled.png", 1, 1), nullptr);
  EXPECT_EQ(cache.get(kPics / "own_garbled.png", 1, 1), nullptr);
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_NE(engine.log().lines()[0].find("own_garbled.png\" does not load: "), std::string::npos);
}

TEST_F(Cache, ShrinkingWeighsColoursByTheirAlpha) {
  // A red pixel beside a clear one: half as opaque, and still red, not darkened.
  const CachedTexture* t = cache.get(kPics / "halfclear.png", 0.5f, 1);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->uniform);
  EXPECT_TRUE(t->alpha);
  EXPECT_EQ(t->colour, 0x80ff0000u);
}

TEST_F(Cache, AFileThatIsNotAPictureIsOneLogLineAndNotTriedAgain) {
  auto bad = kPics / ".." / ".." / "scenes" / "Hits.json";
  EXPECT_EQ(cache.get(bad), nullptr);
  EXPECT_EQ(cache.get(bad, 0.5f, 0.5f), nullptr);
  EXPECT_EQ(cache.get(kPics / "missing.png"), nullptr);
  EXPECT_EQ(engine.log().lines().size(), 2u);
  EXPECT_EQ(cache.loads(), 2);
}

// A 200-byte file whose header claims 16384x16384 (decoded, a gigabyte) and a tiny one a pixel
// too wide: refused from the header, before any pixel is decoded, with one line each.
TEST_F(Cache, APictureLargerThanAnyScreenIsRefusedFromItsHeader) {
  struct Case {
    const char* file;
    const char* size;
  } cases[] = {{"bomb.png", "16384x16384"}, {"toowide.png", "4097x1"}};
  for (const Case& c : cases) {
    engine.log().clear();
    EXPECT_EQ(cache.get(kPics / c.file), nullptr) << c.file;
    EXPECT_EQ(cache.get(kPics / c.file), nullptr) << c.file;
    EXPECT_EQ(engine.log().lines(), (std::vector<std::string>{"picture \"" + (kPics / c.file).string() + "\" does not load: it is " +
                                                              c.size + ", more than 4096 on a side, larger than any screen shows"}));
  }
}

// A picture cut short, and one whose chunk claims more bytes than the file has (found by the
// fuzzer: the PNG reader read on past the end for ever), are refused before decoding.
TEST_F(Cache, APictureCutShortOrWithAChunkPastItsEndIsRefused) {
  for (const char* file : {"cut.png", "chunkpastend.png"}) {
    engine.log().clear();
    EXPECT_EQ(cache.get(kPics / file), nullptr) << file;
    EXPECT_EQ(engine.log().lines(), (std::vector<std::string>{"picture \"" + (kPics / file).string() +
                                                              "\" does not load: it is cut short or its chunks are damaged"}));
  }
}

TEST_F(Cache, TextsNotDrawnForAWhileAreDropped) {
  TextCache texts(screen.renderer(), {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  ASSERT_NE(texts.get("Unit 1", 20, 0x000000, 0, 1), nullptr);
  EXPECT_EQ(texts.get("Unit 1", 20, 0x000000, 0, 1), texts.get("Unit 1", 20, 0x000000, 0, 1));
  EXPECT_EQ(texts.get("", 20, 0, 0, 1), nullptr);
  for (int frame = 0; frame < TextCache::kKeepFrames; ++frame) texts.endFrame();
  EXPECT_EQ(texts.size(), 1u);
  texts.endFrame();
  EXPECT_EQ(texts.size(), 0u);
}

// A word of a megabyte in a label of 200x60 pixels: only what can show is laid out, and the
// texture never passes the label's rectangle.
TEST_F(Cache, AHugeTextIsLaidOutOnlyAsFarAsItsBoxShows) {
  TextCache texts(screen.renderer(), {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  for (const std::string& text : {std::string(1 << 20, 'w'), [] {
         std::string words;
         while (words.size() < (1 << 20)) words += "ice cream ";
         return words;
       }()}) {
    for (int align : {0, 1, 2}) {
      const TextTexture* t = texts.get(text, 20, 0x000000, 200, align, 60);
      ASSERT_NE(t, nullptr);
      EXPECT_LE(t->width, 200);
      EXPECT_LE(t->height, 60);
      EXPECT_GT(t->height, 20);  // more than one line shows
    }
  }
  const TextTexture* small = texts.get("Unit 1", 20, 0x000000, 200, 1, 60);
  ASSERT_NE(small, nullptr);
  EXPECT_LT(small->height, 30);  // a short text keeps its one line
}

TEST_F(Cache, AMissingAppFontFallsBackWithOneLine) {
  TextCache texts(screen.renderer(), {"/no/such/App.otf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  ASSERT_NE(texts.get("Unit 1", 20, 0x000000, 0, 1), nullptr);
  EXPECT_EQ(engine.log().lines(),
            (std::vector<std::string>{"font \"/no/such/App.otf\" does not open; texts use \"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf\""}));
}

// A picture drawn turned asks for its pixels: they come at the frame's end as the same picture (its
// serial stays, so a partial redraw sees nothing new), and stay with it through loads at other sizes.
TEST_F(Cache, PixelsAskedForComeAtTheFramesEndAndStayThroughLoads) {
  const CachedTexture* t = cache.get(kPics / "card.png", 0.5f, 0.5f);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->pixels.empty()) << "not kept unless asked for";
  const uint64_t serial = t->serial;
  cache.wantPixels(kPics / "card.png");
  EXPECT_TRUE(t->pixels.empty()) << "not decoded in the middle of a frame";
  cache.endFrame();
  t = cache.get(kPics / "card.png", 0.5f, 0.5f);
  EXPECT_EQ(t->serial, serial);
  EXPECT_EQ(cache.loads(), 2);
  ASSERT_EQ(t->pixels.size(), size_t(t->width) * size_t(t->height));
  cache.endFrame();
  EXPECT_EQ(cache.loads(), 2) << "decoded once for them";
  t = cache.get(kPics / "card.png", 1, 1);  // drawn larger: loaded again at once
  EXPECT_NE(t->serial, serial);
  EXPECT_EQ(t->pixels.size(), size_t(t->width) * size_t(t->height));
  // An opaque picture's pixels say so in their alpha.
  const CachedTexture* opaque = cache.get(kPics / "checker.png", 1, 1);
  ASSERT_FALSE(opaque->alpha);
  cache.wantPixels(kPics / "checker.png");
  cache.endFrame();
  opaque = cache.get(kPics / "checker.png", 1, 1);
  ASSERT_FALSE(opaque->pixels.empty());
  for (uint32_t p : opaque->pixels) ASSERT_EQ(p >> 24, 255u);
}

TEST_F(Cache, ALargePictureShrunkByManyThreadsIsEveryPixelsAverage) {
  // Large enough for its rows to be shared among threads: every row, at each share's edge too,
  // is the average of the 2 x 2 source pixels under it.
  const int w = 640, h = 480;
  ASSERT_GE(int64_t(w) * h, TextureCache::kSharedShrinkPixels);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(src, nullptr);
  auto at = [&](int x, int y) { return static_cast<uint8_t*>(src->pixels) + y * src->pitch + x * 3; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = at(x, y);
      p[0] = uint8_t(x * 7 + y), p[1] = uint8_t(y * 3), p[2] = uint8_t(x ^ y);
    }
  const std::filesystem::path file = scratch::fresh("shared_shrink") / "large.png";
  ASSERT_EQ(IMG_SavePNG(src, file.c_str()), 0);
  ASSERT_NE(cache.get(file, 0.5f, 0.5f), nullptr);
  cache.wantPixels(file);
  cache.endFrame();
  const CachedTexture* t = cache.get(file, 0.5f, 0.5f);
  ASSERT_EQ(t->width, w / 2);
  ASSERT_EQ(t->height, h / 2);
  ASSERT_EQ(t->pixels.size(), size_t(w / 2) * size_t(h / 2));
  int wrong = 0;
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x) {
      uint32_t want = 0xff000000u;
      for (int c = 0; c < 3; ++c) {
        const int sum = at(2 * x, 2 * y)[c] + at(2 * x + 1, 2 * y)[c] + at(2 * x, 2 * y + 1)[c] + at(2 * x + 1, 2 * y + 1)[c];
        want |= uint32_t(sum / 4) << (16 - 8 * c);
      }
      wrong += (t->pixels[size_t(y) * size_t(w / 2) + size_t(x)] | 0xff000000u) != want;
    }
  EXPECT_EQ(wrong, 0);
  SDL_FreeSurface(src);
}
