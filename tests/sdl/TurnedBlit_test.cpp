#include "platform/sdl/TurnedBlit.h"
#include "platform/sdl/TurnStretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/sdl/SdlHeaders.h"
#include "tests/sdl/BusyPixels.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

// A picture with transparent edges: a disc with a soft rim and a busy pattern inside, its
// transparent pixels still coloured (SDL samples their colour too).
std::vector<uint32_t> disc(int side) {
  std::vector<uint32_t> px(size_t(side) * size_t(side));
  const float r = float(side) / 2 - 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      float d = std::hypot(float(x) + 0.5f - float(side) / 2, float(y) + 0.5f - float(side) / 2);
      auto a = uint32_t(std::clamp((r - d) * 128.0f, 0.0f, 255.0f));
      px[size_t(y) * side + x] = a << 24 | busyColour(uint32_t(x), uint32_t(y));
    }
  return px;
}

// An opaque picture of noise: any sample taken a pixel off shows.
std::vector<uint32_t> noise(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = 0xff000000u | busyColour(uint32_t(x) + 7, uint32_t(y) * 3);
  return px;
}

// A picture whose outer rows and columns are transparent, with alpha rising across it.
std::vector<uint32_t> framed(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
      uint32_t a = edge ? 0 : uint32_t(40 + 215 * x / w);
      px[size_t(y) * w + x] = a << 24 | busyColour(uint32_t(y), uint32_t(x));
    }
  return px;
}

SDL_Surface* background() { return busySurface(kWidth, kHeight); }

struct Picture {
  const char* name;
  std::vector<uint32_t> pixels;
  int w, h;
  bool opaque;
};

// What SDL's software renderer draws for the picture turned, set up as UiRenderer sets it up: a
// linear-scaled texture (XRGB when opaque), unblended when opaque and untinted in alpha.
SDL_Surface* drawnBySdl(const Picture& pic, const TurnedRect& at, DrawColor tint, DrawClip clip) {
  SDL_Surface* out = background();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  SDL_Texture* t = SDL_CreateTexture(r, pic.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     pic.w, pic.h);
  SDL_UpdateTexture(t, nullptr, pic.pixels.data(), pic.w * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(t, pic.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  SDL_Rect c{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
  SDL_RenderSetClipRect(r, &c);
  SDL_FRect dst{at.x, at.y, at.w, at.h};
  SDL_RenderCopyExF(r, t, nullptr, &dst, at.degrees, nullptr, SDL_FLIP_NONE);
  SDL_RenderFlush(r);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  return out;
}

struct Difference {
  int pixels = 0;  // differing at all
  int most = 0;    // the largest difference of a channel
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
  Difference d;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(a->pixels) + y * a->pitch);
    const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) {
      int most = 0;
      for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff)));
      d.pixels += most > 0;
      d.most = std::max(d.most, most);
    }
  }
  return d;
}

int changed(SDL_Surface* s) {
  SDL_Surface* bg = background();
  int n = compare(s, bg).pixels;
  SDL_FreeSurface(bg);
  return n;
}

}  // namespace

TEST(TurnedBlit, DrawsThePixelsOfSdlsRotatedCopy) {
  const Picture pictures[] = {
      {"disc", disc(60), 60, 60, false},
      {"noise", noise(47, 33), 47, 33, true},
      {"framed", framed(52, 38), 52, 38, false},
  };
  const double angles[] = {0, 90, 360, 180, 270, -90, 7.3, -7.3, 0.4, 33.3, 123.45, -200.1, 359.9, 450};
  const DrawColor tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {200, 120, 60, 255}, {90, 200, 255, 77}};
  const DrawClip clips[] = {{0, 0, kWidth, kHeight}, {70, 20, 101, 77}};
  // Fractions in the size as a scene gives them (SDL truncates the rectangle): the picture's own
  // size; smaller, a hair short of a whole pixel in height (stretched first); larger.
  const Vec2 sizes[] = {{0.7f, 0.2f}, {-9.3f, -0.00003f}, {13.5f, 6.9f}};
  for (const Picture& pic : pictures)
    for (double angle : angles)
      for (const DrawColor& tint : tints)
        for (const DrawClip& clip : clips)
          for (Vec2 size : sizes) {
          SCOPED_TRACE(testing::Message() << pic.name << " at " << angle << " degrees, tint " << int(tint.r) << "," << int(tint.g) << ","
                                          << int(tint.b) << "," << int(tint.a) << ", clip x " << clip.x0 << ".." << clip.x1
                                          << ", size +" << size.x << " +" << size.y);
          TurnedRect at{48.6f, 31.3f, float(pic.w) + size.x, float(pic.h) + size.y, angle};
          SDL_Surface* sdl = drawnBySdl(pic, at, tint, clip);
          SDL_Surface* direct = background();
          TurnSource src{pic.pixels.data(), pic.w, pic.h, pic.opaque};
          std::vector<uint32_t> stretched;
          if (int(at.w) != pic.w || int(at.h) != pic.h) {
            ASSERT_TRUE(stretchForTurn(src, int(at.w), int(at.h), stretched));
            src.pixels = stretched.data(), src.width = int(at.w), src.height = int(at.h);
          }
          bool drawn = turnedBlit(direct, clip, src, at, tint);
          bool colourOnly = tint.a == 255 && (tint.r != 255 || tint.g != 255 || tint.b != 255);
          if (std::fmod(angle, 360) == 0) {
            EXPECT_FALSE(drawn) << "not turned: left to SDL";
          } else if (pic.opaque && colourOnly && std::fmod(angle, 90) != 0) {
            EXPECT_FALSE(drawn) << "SDL tints an opaque picture before turning it";
          } else {
            ASSERT_TRUE(drawn);
            Difference d = compare(sdl, direct);
            EXPECT_EQ(d.pixels, 0) << "largest " << d.most;
            EXPECT_GT(changed(sdl), 200) << "the case draws something";
          }
          SDL_FreeSurface(sdl);
          SDL_FreeSurface(direct);
        }
}
