// Items far larger than the output, or reaching behind the camera, are drawn cut to what shows:
// a quad a million pixels a side samples the very texels under the output, and a plane that runs
// from behind the eye to the distance is drawn as the part of it in front.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw/Camera.h"
#include "app/SceneFrame.h"
#include "platform/scene/CanvasRect.h"
#include "platform/draw/DrawList.h"
#include "platform/io/ResourceStore.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/VideoSurface.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/OutputCut.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/UiRenderer.h"
#include "tests/sdl/PixelCompare.h"

namespace {

constexpr int kSide = 64;  // texels of the test picture a side

// A picture of kSide x kSide texels of unrelated colours (RGBA).
std::vector<uint8_t> busyPicture() {
  std::vector<uint8_t> px;
  uint32_t h = 12345;
  for (int i = 0; i < kSide * kSide; ++i) {
    h = h * 1103515245u + 12345u;
    px.insert(px.end(), {uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), 255});
  }
  return px;
}

// The texel at texel coordinates (x, y).
uint32_t nearest(const std::vector<uint8_t>& px, float x, float y) {
  const size_t i = size_t(std::clamp(int(y), 0, kSide - 1) * kSide + std::clamp(int(x), 0, kSide - 1)) * 4;
  return uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2];
}

// The picture's bilinear sample at texel coordinates (x, y) (texel centres at +0.5), edges clamped.
uint32_t sample(const std::vector<uint8_t>& px, float x, float y) {
  x -= 0.5f, y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  auto at = [&](int tx, int ty, int c) {
    tx = std::clamp(tx, 0, kSide - 1), ty = std::clamp(ty, 0, kSide - 1);
    return float(px[size_t(ty * kSide + tx) * 4 + size_t(c)]);
  };
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    float top = at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx;
    float bottom = at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx;
    out = out << 8 | uint32_t(std::lround(top * (1 - fy) + bottom * fy));
  }
  return out;
}

int channelError(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  return most;
}

struct HugeQuad {
  const char* what;
  bool mirrored;     // the picture runs right to left
  float degrees;     // turned in the output's plane about the output's centre
  DrawShape shape;
  bool smooth;       // SDL stretches copies smoothly; its software triangles take the nearest texel
                     // (as every picture cut this large is drawn)
};

class DrawBoundsHuge : public ::testing::TestWithParam<HugeQuad> {};

TEST_P(DrawBoundsHuge, AQuadAMillionPixelsASideShowsTheTexelsUnderTheOutput) {
  const HugeQuad& c = GetParam();
  constexpr int W = 160, H = 100;
  constexpr float S = 1e6f, k = S / kSide;  // output pixels a texel
  Offscreen screen(W, H, {});
  ASSERT_TRUE(screen.ok());
  const std::vector<uint8_t> px = busyPicture();
  // Near the texel corner (21, 34), at the output's centre: four texels show.
  const Vec2 centre{W * 0.5f, H * 0.5f}, at{21.0f + 12 / k, 34.0f - 9 / k};
  const float a = c.degrees * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
  auto place = [&](float tx, float ty) {  // output pixel of texel point (tx, ty)
    Vec2 d{(tx - at.x) * k, (ty - at.y) * k};
    if (c.mirrored) d.x = -d.x;
    return Vec2{centre.x + d.x * ca - d.y * sa, centre.y + d.x * sa + d.y * ca};
  };
  DrawList list;
  DrawItem item;
  item.texture.kind = DrawTextureKind::Video;
  item.texture.video = list.addVideo({&px, px.data(), kSide, kSide, 1, PixelOrder::Rgba});
  item.shape = c.shape;
  item.clip = {0, 0, W, H};
  item.seenSize = {S, S};
  // Corners lower-left, lower-right, upper-right, upper-left.
  const DrawVertex v[4] = {{place(0, kSide), {}, {0, 1}}, {place(kSide, kSide), {}, {1, 1}},
                           {place(kSide, 0), {}, {1, 0}}, {place(0, 0), {}, {0, 0}}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  if (c.shape == DrawShape::Triangles) list.add(item, v, 4, quad, 6);
  else list.add(item, v, 4);
  SDL_SetRenderDrawColor(screen.renderer(), 0, 0, 0, 255);
  SDL_RenderClear(screen.renderer());
  screen.ui().render(list);
  SDL_RenderFlush(screen.renderer());

  // Every pixel is the picture's sample under its centre (SDL's fixed-point stepping aside; the
  // nearest texel is not told within a pixel of a texel's edge).
  int worst = 0, checked = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
      float ux = dx * ca + dy * sa, uy = -dx * sa + dy * ca;
      if (c.mirrored) ux = -ux;
      const float tx = at.x + ux / k, ty = at.y + uy / k;
      auto edge = [&](float t) { return std::abs(t - std::round(t)) * k < 1.5f; };
      if (!c.smooth && (edge(tx) || edge(ty))) continue;
      ++checked;
      worst = std::max(worst, channelError(screen.pixel(x, y), c.smooth ? sample(px, tx, ty) : nearest(px, tx, ty)));
    }
  EXPECT_GT(checked, W * H * 9 / 10) << c.what;
  EXPECT_LE(worst, 3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Shapes, DrawBoundsHuge,
                         ::testing::Values(HugeQuad{"plain copy", false, 0, DrawShape::Quad, false},
                                           HugeQuad{"mirrored copy", true, 0, DrawShape::Quad, false},
                                           HugeQuad{"turned copy", false, 20, DrawShape::Quad, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(DrawBounds, ATriangleAMillionPixelsASideFillsWhatItCoversOfTheOutput) {
  // One solid triangle, corners far off every side; its long edge crosses the output from
  // (0, 20) to (160, 80): below that line the output is its colour, above it the clear.
  constexpr int W = 160, H = 100;
  Offscreen screen(W, H, {});
  ASSERT_TRUE(screen.ok());
  const Vec2 a{0, 20}, b{160, 80}, d = (b - a) * (1e6f / 160);
  DrawList list;
  DrawItem item;
  item.shape = DrawShape::Triangles;
  item.clip = {0, 0, W, H};
  const DrawColor red{200, 30, 40, 255};
  const DrawVertex v[3] = {{a - d, red, {}}, {a + d, red, {}}, {Vec2{80, 1e6f}, red, {}}};
  const int idx[3] = {0, 1, 2};
  list.add(item, v, 3, idx, 3);
  SDL_SetRenderDrawColor(screen.renderer(), 0, 0, 0, 255);
  SDL_RenderClear(screen.renderer());
  screen.ui().render(list);
  SDL_RenderFlush(screen.renderer());
  int wrong = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float edge = 20 + (x + 0.5f) * 60 / 160;  // the line's y under the pixel's centre
      if (std::abs(y + 0.5f - edge) < 1.5f) continue;   // SDL places corners on whole pixels
      wrong += screen.pixel(x, y) != (y + 0.5f > edge ? 0xc81e28u : 0u);
    }
  EXPECT_EQ(wrong, 0);
}

// A sprite's picture drawn so large that its texels are cut to the output piece by piece is drawn
// straight into the surface where SDL would draw the pieces as triangles, with SDL's own pixels:
// the same list drawn by a renderer that draws all through SDL must agree everywhere.
TEST(DrawBounds, ASpriteCutToTheOutputDrawsSdlsPixelsFromItsOwn) {
  constexpr int W = 320, H = 200;
  const std::filesystem::path pics = std::filesystem::path(SDL_FIXTURES) / "content" / "resources" / "pics";
  const Sprite apple{"pics/apple", pics / "apple.png", 200, 200}, card{"pics/card", pics / "card.png", 140, 204};
  struct Case {
    const char* what;
    float texel;  // output pixels a texel
    float degrees;
    DrawColor tint;
    bool additive;
  };
  const Case cases[] = {
      {"huge texels (one piece each)", 40, 0, {255, 255, 255, 255}, false},
      {"huge texels, tinted and faded", 40, 0, {250, 140, 60, 170}, false},
      {"huge texels, added", 40, 0, {120, 200, 255, 200}, true},
      {"huge texels, turned and faded", 40, 20, {255, 255, 255, 120}, false},
      {"small texels (the whole texels under the output as one quad)", 12, 0, {255, 255, 255, 200}, false},
      {"small texels, turned", 12, -15, {200, 255, 200, 255}, false},
  };
  for (const Case& c : cases) {
    // Texel (6, 100) of the apple at the output's centre: clear, translucent and opaque texels around it.
    const float a = c.degrees * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
    auto place = [&](float tx, float ty) {
      const Vec2 d{(tx - 6.3f) * c.texel, (ty - 100.4f) * c.texel};
      return Vec2{W * 0.5f + d.x * ca - d.y * sa, H * 0.5f + d.x * sa + d.y * ca};
    };
    DrawList scene;
    {
      DrawList& list = scene;
      DrawItem back;
      back.texture = DrawTexture::picture(card);
      back.clip = {0, 0, W, H};
      back.seenSize = {W, H};
      const DrawColor white{};
      const DrawVertex under[4] = {{{0, H}, white, {0, 1}}, {{W, H}, white, {1, 1}}, {{W, 0}, white, {1, 0}}, {{0, 0}, white, {0, 0}}};
      list.add(back, under, 4);
      DrawItem item = back;
      item.texture = DrawTexture::picture(apple);
      item.blend = c.additive ? DrawBlend::Additive : DrawBlend::Alpha;
      item.seenSize = {200 * c.texel, 200 * c.texel};
      const DrawVertex v[4] = {{place(0, 200), c.tint, {0, 1}}, {place(200, 200), c.tint, {1, 1}},
                               {place(200, 0), c.tint, {1, 0}}, {place(0, 0), c.tint, {0, 0}}};
      list.add(item, v, 4);
    }
    const CanvasView view{{W, H}, {W, H}};
    Offscreen direct(W, H, {});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(direct.ok() && renderer);
    {
      UiRenderer sdlOnly(renderer, {});
      for (int frame = 0; frame < 2; ++frame) {  // the first asks the texture cache for the pixels
        direct.draw(scene, view);
        sdlOnly.draw(scene, view);
        SDL_RenderFlush(renderer);
      }
      EXPECT_EQ(direct.ui().stats().directTriangles, 1) << c.what;
      EXPECT_EQ(sdlOnly.stats().directTriangles, 0) << c.what;
      EXPECT_EQ(differingPixels(direct.surface(), surface), 0) << c.what;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
}

// A picture whose columns come in bands of 8 texels of one colour each, the same in every row.
std::vector<uint8_t> columnPicture() {
  std::vector<uint8_t> px;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) px.insert(px.end(), {uint8_t(40 + 25 * (x / 8)), uint8_t(230 - 25 * (x / 8)), uint8_t(90 * (x / 8 % 3)), 255});
  return px;
}

// A camera at the origin looking along +z, and a picture on a plane below the eye (a floor) whose
// columns run across the view and rows along it.
struct Floor {
  SceneNode root{"root"};
  SceneNode* camera = add("Main Camera");
  SceneNode* floor = add("Floor");
  std::vector<uint8_t> px = columnPicture();
  Floor() {
    camera->add<Camera>();
    floor->setLocalPosition({0, -0.5f, 0});
    floor->setLocalEulerAngles({90, 0, 0});  // its plane lies flat, its y axis along +z
    floor->add<CanvasRect>()->sizeDelta = {2, 1};
    floor->add<VideoSurface>()->setPicture(px.data(), kSide, kSide);
  }
  SceneNode* add(const char* name) { return root.addChild(std::make_unique<SceneNode>(name)); }
  // The floor from `from` to `to` along the view axis.
  void span(float from, float to) {
    auto* rect = floor->get<CanvasRect>();
    rect->sizeDelta = {2, to - from};
    floor->setLocalPosition({0, -0.5f, (from + to) * 0.5f});
  }
};

TEST(DrawBounds, APlaneFromBehindTheEyeIsDrawnAsItsPartInFront) {
  Floor f;
  f.span(-1000, 40);
  Offscreen cut(320, 200, {});
  DrawList list;
  drawSceneFrame(cut, &f.root, {2560, 1600}, list);
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& item = list.items()[0];
  EXPECT_EQ(item.shape, DrawShape::Triangles);
  for (uint32_t i = 0; i < item.vertexCount; ++i) {  // within the clip, but for the cut's margin
    const Vec2 p = list.vertexData(item)[i].position;
    EXPECT_TRUE(p.x >= -3 && p.x <= 323 && p.y >= -3 && p.y <= 203) << p.x << "," << p.y;
  }
  // Drawn as a floor that starts in front of the eye, below the view, is: the picture's rows
  // follow the view axis and are all alike, so only the columns show, and they fall where the
  // perspective puts them (but for the grids' affine steps at the bands' edges).
  Floor reference;
  reference.span(0.87f, 40);  // its near edge on the output's bottom row
  Offscreen drawn(320, 200, {});
  DrawList drawnList;
  drawSceneFrame(drawn, &reference.root, {2560, 1600}, drawnList);
  ASSERT_EQ(drawnList.items().size(), 1u);
  EXPECT_EQ(drawnList.items()[0].shape, DrawShape::Quad);  // not cut
  EXPECT_LT(differingPixels(cut, drawn), 320 * 200 / 50);  // the one-pixel edges of the bands
  EXPECT_NE(cut.pixel(160, 195), 0u);  // the floor is there, up to its far edge
  EXPECT_EQ(cut.pixel(160, 5), 0u);

  // Fully behind the eye, nothing is drawn.
  f.span(-1000, -10);
  drawSceneFrame(cut, &f.root, {2560, 1600}, list);
  EXPECT_TRUE(list.items().empty());
}

}  // namespace
