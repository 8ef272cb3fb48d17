// Textured triangles drawn straight into the surface must be SDL's own pixels: each case draws the
// same triangles once through SDL_RenderGeometry (a software renderer over a busy picture) and once
// with blitTriangles over the same picture, and every pixel must agree.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/TriangleBlit.h"
#include "tests/sdl/BusyPixels.h"
#include "tests/sdl/PixelCompare.h"

namespace {

constexpr int kW = 160, kH = 120;

// A picture of busy colours whose alpha runs through clear, translucent and opaque texels.
std::vector<uint32_t> picture(int w, int h, bool opaque) {
  std::vector<uint32_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t a = opaque ? 255 : uint32_t((x * 37 + y * 11) % 5 == 0 ? 0 : (x * 7 + y * 13) % 4 == 0 ? 255 : (x * 29 + y * 3) & 0xff);
      px[size_t(y) * w + x] = (a << 24) | busyColour(uint32_t(x) * 3, uint32_t(y) * 7);
    }
  return px;
}

// Random triangles over and past the surface, one colour each, as DrawVertex lists with indices.
void randomTriangles(std::mt19937& rng, int n, DrawColor tint, std::vector<DrawVertex>& v, std::vector<int>& idx) {
  std::uniform_real_distribution<float> x(-40, kW + 40), y(-40, kH + 40), uv(0, 1);
  for (int t = 0; t < n; ++t) {
    for (int k = 0; k < 3; ++k) {
      idx.push_back(int(v.size()));
      v.push_back({{x(rng), y(rng)}, tint, {uv(rng), uv(rng)}});
    }
  }
}

// A picture seen in perspective as an 8x8 grid, as a 3D backdrop is drawn.
void perspectiveGrid(DrawColor tint, std::vector<DrawVertex>& v, std::vector<int>& idx) {
  const int g = 8;
  for (int j = 0; j <= g; ++j)
    for (int i = 0; i <= g; ++i) {
      float u = float(i) / g, t = float(j) / g;
      float depth = 1.0f + 0.6f * t;
      v.push_back({{kW * 0.5f + (u - 0.5f) * 190.0f / depth + 0.37f, 10.3f + 150.0f * t / depth}, tint, {u, 1 - t}});
    }
  for (int j = 0; j < g; ++j)
    for (int i = 0; i < g; ++i) {
      int p = j * (g + 1) + i, q = p + 1, s = p + g + 1, r = s + 1;
      for (int k : {p, q, r, p, r, s}) idx.push_back(k);
    }
}

// Turned squares of 60 to 220 pixels, many reaching past the surface, as the particle emitter
// lays out smoke puffs fired close to the camera: each a quad of two triangles.
void bigParticles(std::mt19937& rng, int n, DrawColor tint, std::vector<DrawVertex>& v, std::vector<int>& idx) {
  std::uniform_real_distribution<float> x(-30, kW + 30), y(-30, kH + 30), side(60, 220), turn(0.1f, 1.47f);
  for (int i = 0; i < n; ++i) {
    const float cx = x(rng), cy = y(rng), half = side(rng) * 0.5f, a = turn(rng) + 1.5708f * float(i % 4);
    const float c = std::cos(a) * half, s = std::sin(a) * half;
    const Vec2 corner[4] = {{cx - c + s, cy - s - c}, {cx + c + s, cy + s - c}, {cx + c - s, cy + s + c}, {cx - c - s, cy - s + c}};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const int base = int(v.size());
    for (int k = 0; k < 4; ++k) v.push_back({corner[k], tint, uv[k]});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
}

// Random triangles whose corners all take one texel (clear, translucent or opaque): the pieces a
// picture drawn huge is cut into.
void oneTexelTriangles(std::mt19937& rng, int n, DrawColor tint, int pw, int ph, std::vector<DrawVertex>& v,
                       std::vector<int>& idx) {
  std::uniform_int_distribution<int> tx(0, pw - 1), ty(0, ph - 1);
  const size_t first = v.size();
  randomTriangles(rng, n, tint, v, idx);
  for (size_t i = first; i < v.size(); i += 3) {
    const Vec2 uv{(float(tx(rng)) + 0.5f) / float(pw), (float(ty(rng)) + 0.5f) / float(ph)};
    for (size_t k = i; k < i + 3; ++k) v[k].uv = uv;
  }
}

TEST(TriangleBlit, TexturedTrianglesDrawSdlsPixels) {
  enum class Shape { Random, Grid, Particles, OneTexel };
  struct Case {
    const char* what;
    DrawColor tint;
    bool additive, opaquePicture;
    Shape shape;
    DrawClip clip;
  };
  const DrawClip all{0, 0, kW, kH}, part{17, 9, 121, 93};
  const Case cases[] = {
      {"untinted, blended", {255, 255, 255, 255}, false, false, Shape::Random, all},
      {"tinted grey (a lit backdrop), an opaque picture", {179, 179, 179, 255}, false, true, Shape::Grid, all},
      {"tinted in colour and faded", {255, 120, 30, 140}, false, false, Shape::Random, all},
      {"added (sparks), faded", {134, 196, 255, 176}, true, false, Shape::Random, all},
      {"clipped, tinted", {90, 200, 255, 230}, false, false, Shape::Random, part},
      {"a grid clipped", {255, 255, 255, 255}, false, true, Shape::Grid, part},
      {"big particles partly off the surface, tinted and faded (smoke)", {235, 235, 245, 89}, false, false, Shape::Particles, all},
      {"big particles, untinted", {255, 255, 255, 255}, false, false, Shape::Particles, all},
      {"big particles added, tinted", {255, 224, 102, 255}, true, false, Shape::Particles, all},
      {"big particles added and faded, clipped", {126, 249, 255, 120}, true, false, Shape::Particles, part},
      {"one texel a triangle, faded", {255, 255, 255, 200}, false, false, Shape::OneTexel, all},
      {"one texel a triangle, tinted, opaque picture", {250, 140, 60, 255}, false, true, Shape::OneTexel, part},
      {"one texel a triangle, added", {120, 200, 255, 200}, true, false, Shape::OneTexel, all},
  };
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    const int pw = 37, ph = 23;
    std::vector<uint32_t> px = picture(pw, ph, c.opaquePicture);
    std::vector<DrawVertex> v;
    std::vector<int> idx;
    switch (c.shape) {
      case Shape::Random: randomTriangles(rng, 40, c.tint, v, idx); break;
      case Shape::Grid: perspectiveGrid(c.tint, v, idx); break;
      case Shape::Particles: bigParticles(rng, 12, c.tint, v, idx); break;
      case Shape::OneTexel: oneTexelTriangles(rng, 40, c.tint, pw, ph, v, idx); break;
    }

    SDL_Surface* bySdl = busySurface(kW, kH);
    SDL_Surface* direct = busySurface(kW, kH);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl);
    ASSERT_TRUE(r);
    SDL_Texture* tex = SDL_CreateTexture(r, c.opaquePicture ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, pw, ph);
    SDL_UpdateTexture(tex, nullptr, px.data(), pw * 4);
    SDL_SetTextureBlendMode(tex, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_Rect clip{c.clip.x0, c.clip.y0, c.clip.x1 - c.clip.x0, c.clip.y1 - c.clip.y0};
    SDL_RenderSetClipRect(r, &clip);
    SDL_RenderGeometryRaw(r, tex, &v[0].position.x, sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(&v[0].color),
                          sizeof(DrawVertex), &v[0].uv.x, sizeof(DrawVertex), int(v.size()), idx.data(), int(idx.size()),
                          sizeof(int));
    SDL_RenderFlush(r);

    EXPECT_TRUE(blitTriangles(direct, c.clip, {px.data(), pw, ph}, c.additive, v.data(), int(v.size()), idx.data(), int(idx.size())))
        << c.what;
    EXPECT_EQ(differingPixels(bySdl, direct), 0) << c.what;
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(direct);
  }
}

// Where SSE2 is there, rows are shaded four pixels at a time, elsewhere (arm64) one at a time: the
// two must agree on every word, over texels and tints at the edges of their ranges, top byte too.
TEST(TriangleBlit, ShadingFourAtATimeAgreesWithOneAtATime) {
  std::vector<uint32_t> texels, under;
  for (uint32_t a : {0u, 1u, 2u, 127u, 128u, 254u, 255u})
    for (uint32_t c : {0x000000u, 0xffffffu, 0x80017fu, busyColour(a, 3)}) texels.push_back(a << 24 | c);
  for (size_t i = 0; i < texels.size(); ++i) under.push_back((i % 3 == 0 ? 0xff000000u : 0u) | busyColour(uint32_t(i), 9));
  under.push_back(0xffffff), under.push_back(0), under.push_back(0x123456);  // a row that is not a multiple of four
  texels.resize(under.size(), 0x7f808080);
  const DrawColor tints[] = {{255, 255, 255, 255}, {179, 179, 179, 255}, {255, 120, 30, 140}, {0, 0, 0, 0}, {255, 255, 255, 1}, {1, 254, 128, 254}};
  for (const DrawColor& tint : tints)
    for (bool additive : {false, true}) {
      std::vector<uint32_t> four = under, one = under;
      shadeRow(four.data(), texels.data(), int(texels.size()), tint, additive);
      shadeRowScalar(one.data(), texels.data(), int(texels.size()), tint, additive);
      EXPECT_EQ(four, one) << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a) << (additive ? " added" : "");
    }
}

TEST(TriangleBlit, LeavesToSdlWhatItWouldNotDrawAlike) {
  std::vector<uint32_t> px = picture(8, 8, false);
  const TrianglePicture pic{px.data(), 8, 8};
  SDL_Surface* s = busySurface(kW, kH);
  SDL_Surface* xrgb = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
  const DrawColor white{}, red{255, 0, 0, 255};
  const DrawVertex tri[3] = {{{10.5f, 10}, white, {0, 0}}, {{90, 30.2f}, white, {1, 0}}, {{40, 70}, white, {0, 1}}};
  const DrawVertex twoColours[3] = {tri[0], tri[1], {{40, 70}, red, {0, 1}}};
  // Two halves of an axis-aligned rectangle: SDL draws them as a stretched copy.
  const DrawVertex rect[4] = {{{10, 10}, white, {0, 0}}, {{50, 10}, white, {1, 0}}, {{50, 40}, white, {1, 1}}, {{10, 40}, white, {0, 1}}};
  const int rectIdx[6] = {0, 1, 2, 0, 2, 3};
  const int outOfRange[3] = {0, 1, 5};
  const DrawClip all{0, 0, kW, kH};
  EXPECT_FALSE(blitTriangles(xrgb, all, pic, false, tri, 3, nullptr, 0)) << "not an XRGB8888 surface";
  EXPECT_FALSE(blitTriangles(s, all, pic, false, twoColours, 3, nullptr, 0)) << "corners of two colours";
  EXPECT_FALSE(blitTriangles(s, all, pic, false, rect, 4, rectIdx, 6)) << "a rectangle";
  EXPECT_FALSE(blitTriangles(s, all, pic, false, tri, 3, outOfRange, 3)) << "an index out of range";
  EXPECT_FALSE(blitTriangles(s, all, {nullptr, 0, 0}, false, tri, 3, nullptr, 0)) << "no pixels";
  SDL_Surface* untouched = busySurface(kW, kH);
  EXPECT_EQ(differingPixels(s, untouched), 0);
  SDL_FreeSurface(untouched);
  SDL_FreeSurface(xrgb);
  SDL_FreeSurface(s);
}

}  // namespace
