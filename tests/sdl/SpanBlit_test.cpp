#include "platform/sdl/SpanBlit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/SdlHeaders.h"
#include "tests/sdl/BusyPixels.h"
#include "tests/sdl/PixelCompare.h"

namespace {

constexpr int kWidth = 200, kHeight = 150;

// A tilted card as the kept turned form of one is: clear corners (still coloured), a soft edge, a
// shadow fading below it, a line inside a shade short of opaque, a hole and short opaque runs
// between translucent pixels; its colours busy, so that any pixel taken from the wrong place shows.
std::vector<uint32_t> card(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  const float slope = 0.12f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = float(x) - slope * float(y), v = float(y) + slope * float(x);  // card coordinates
      const float inside = std::min({u - 6, float(w) - 14 - u, v - 4, float(h) - 20 - v});
      float a = std::clamp(inside * 100.0f, 0.0f, 255.0f);
      if (inside < 0 && inside > -12 && v > float(h) - 24) a = std::max(a, 90.0f + 7.0f * inside);  // the shadow
      if (inside > 8 && std::abs(u - float(w) / 2) < 0.8f) a = 254;                                  // a line
      if (inside > 8 && std::abs(v - float(h) / 3) < 1.5f && int(u) % 9 < 4) a = 128;                // short runs
      if (std::hypot(u - 30, v - 30) < 4) a = 0;                                                    // a hole
      px[size_t(y) * w + x] = uint32_t(a) << 24 | busyColour(uint32_t(x), uint32_t(y));
    }
  return px;
}

SDL_Surface* background() { return busySurface(kWidth, kHeight); }

// The picture copied by SDL's software renderer as a blended texture, within the clip.
SDL_Surface* copiedBySdl(const std::vector<uint32_t>& pixels, int w, int h, int x, int y, DrawClip clip) {
  SDL_Surface* out = background();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_Rect c{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
  SDL_RenderSetClipRect(r, &c);
  SDL_Rect dst{x, y, w, h};
  SDL_RenderCopy(r, t, nullptr, &dst);
  SDL_RenderFlush(r);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  return out;
}

}  // namespace

TEST(SpanBlit, CopiesThePixelsOfSdlsBlendedCopy) {
  const int w = 120, h = 100;
  const std::vector<uint32_t> pixels = card(w, h);
  const PictureRuns runs = pictureRuns(pixels.data(), w, h);
  int opaqueRuns = 0;
  for (const PixelRun& r : runs.runs) opaqueRuns += r.opaque;
  ASSERT_GT(opaqueRuns, h) << "the card's rows hold opaque runs to copy";
  const RunPicture picture{pixels.data(), w, h, &runs};
  // Inside the output; over each of its edges; wholly outside it.
  const int places[][2] = {{40, 25}, {-37, 10}, {150, -41}, {20, 90}, {-60, -60}, {kWidth, 0}, {-w, 0}};
  const DrawClip clips[] = {{0, 0, kWidth, kHeight}, {61, 33, 97, 79}, {0, 50, kWidth, 51}, {70, 0, 71, kHeight}};
  for (const auto& at : places)
    for (const DrawClip& clip : clips) {
      SCOPED_TRACE(testing::Message() << "at " << at[0] << "," << at[1] << ", clip " << clip.x0 << "," << clip.y0 << ".." << clip.x1
                                      << "," << clip.y1);
      SDL_Surface* sdl = copiedBySdl(pixels, w, h, at[0], at[1], clip);
      SDL_Surface* direct = background();
      ASSERT_TRUE(spanBlit(direct, clip, picture, at[0], at[1]));
      EXPECT_EQ(differingPixels(sdl, direct), 0);
      SDL_FreeSurface(sdl);
      SDL_FreeSurface(direct);
    }
}

TEST(SpanBlit, LeavesASurfaceOfAnotherFormatAlone) {
  const std::vector<uint32_t> pixels(16, 0xff123456u);
  const PictureRuns runs = pictureRuns(pixels.data(), 4, 4);
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(spanBlit(argb, {0, 0, 8, 8}, {pixels.data(), 4, 4, &runs}, 0, 0));
  EXPECT_EQ(static_cast<uint32_t*>(argb->pixels)[0], 0u);
  SDL_FreeSurface(argb);
}
