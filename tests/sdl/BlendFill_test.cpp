#include "platform/sdl/BlendFill.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/UiRenderer.h"

namespace {

// Every channel value under every alpha somewhere: a pattern with no two neighbours alike.
void paintPattern(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) & 0xffffff;
  }
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                    size_t(a->w) * 4) != 0)
      return false;
  return true;
}

// One quad of a solid colour over output pixels [x0, x1) x [y0, y1), clipped to `clip`.
void addFill(DrawList& list, float x0, float y0, float x1, float y1, DrawColor c, DrawClip clip,
             DrawBlend blend = DrawBlend::Alpha) {
  DrawVertex v[4] = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
  DrawItem item;
  item.blend = blend;
  item.clip = clip;
  list.add(item, v, 4);
}

}  // namespace

// The renderer blends translucent fills into its surface itself; the pixels must be SDL's own,
// whatever the rectangle's rounding, clip, edges and alpha.
TEST(BlendFill, TranslucentFillsGiveSdlsPixels) {
  Offscreen fast(203, 61, {}), sdl(203, 61, {});
  ASSERT_TRUE(fast.ok() && sdl.ok());
  sdl.ui().setFillSurface(nullptr);
  const DrawClip all{0, 0, 203, 61};
  DrawList list;
  addFill(list, 0, 40, 203, 61, {20, 30, 60, 140}, all);            // the controls bar's kind of strip
  addFill(list, 3.7f, 2.2f, 50.9f, 9.99f, {255, 255, 255, 1}, all);  // fractions truncate
  addFill(list, -5.5f, -3, 7.3f, 4, {200, 10, 90, 254}, all);        // off the top-left corner
  addFill(list, 180, 50, 260, 90, {0, 0, 0, 128}, all);              // off the bottom-right corner
  addFill(list, 10, 10, 10.4f, 10.2f, {90, 200, 30, 77}, all);       // under a pixel: one pixel
  addFill(list, 20, 5, 150, 45, {255, 128, 0, 200}, {33, 7, 34, 60});  // a one-pixel-wide clip
  addFill(list, 60, 12, 131, 30, {10, 250, 240, 99}, {0, 0, 97, 25});  // clipped on two sides
  addFill(list, 100, 0, 120, 61, {40, 40, 40, 90}, all, DrawBlend::Additive);
  addFill(list, 130, 0, 141, 61, {40, 200, 40, 255}, all);  // opaque
  addFill(list, 150, 0, 160, 61, {40, 200, 40, 0}, all);    // invisible
  paintPattern(fast.surface());
  paintPattern(sdl.surface());
  fast.ui().render(list);
  sdl.ui().render(list);
  SDL_RenderFlush(fast.renderer());
  SDL_RenderFlush(sdl.renderer());
  EXPECT_TRUE(samePixels(fast.surface(), sdl.surface()));
  uint32_t before = (uint32_t(0) * 2654435761u ^ uint32_t(50) * 40503u) & 0xffffff;
  EXPECT_NE(fast.pixel(0, 50), before) << "the strip was drawn";
}

TEST(BlendFill, OnlyXrgbSurfacesAndTranslucentColoursAreBlended) {
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* xrgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(argb && xrgb);
  EXPECT_FALSE(blendFill(argb, {0, 0, 8, 8}, {1, 2, 3, 100}));
  EXPECT_FALSE(blendFill(xrgb, {0, 0, 8, 8}, {1, 2, 3, 255})) << "SDL fills an opaque colour";
  EXPECT_FALSE(blendFill(nullptr, {0, 0, 8, 8}, {1, 2, 3, 100}));
  EXPECT_TRUE(blendFill(xrgb, {-4, -4, 100, 100}, {255, 255, 255, 128})) << "clipped to the surface";
  EXPECT_EQ(static_cast<uint32_t*>(xrgb->pixels)[63], 0x808080u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(xrgb);
}
