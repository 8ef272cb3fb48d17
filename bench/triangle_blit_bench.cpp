// Sprite triangles drawn straight into a 1280x800 software surface (blitTriangles) against SDL's
// own SDL_RenderGeometry of the same triangles with the same picture, which gives the same pixels:
//  - BigParticles/N: 48 smoke puffs of 150 to 600 px turned at random, tinted and faded, blended
//    (N 0 blitTriangles, 1 SDL), and 48 sparks of the same sizes added (2 blitTriangles, 3 SDL):
//    the showcase's smoke and bursts fired close to the camera.
//  - HugeTexels/N: a 1000x190 picture over a quad 115,000 px wide, cut to the pieces of its
//    texels that show (OutputCut::quad, one colour each): N 0 blitTriangles, 1 SDL. A template
//    that is no effect, fired right in front of the showcase's camera, is drawn so.
// Each iteration draws the whole set once; counters: pixels a second of the triangles' area.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/OutputCut.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/TriangleBlit.h"

namespace {

constexpr int kW = 1280, kH = 800;

// A picture of the content as ARGB8888 words, one row after another (empty when it cannot be read).
std::vector<uint32_t> loadPicture(const std::string& name, int& w, int& h) {
  std::vector<uint32_t> px;
  SDL_Surface* raw = IMG_Load((std::string(BOOKPAL_CONTENT_DIR) + "/resources/" + name).c_str());
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (s) {
    w = s->w, h = s->h;
    px.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) SDL_memcpy(&px[size_t(y) * size_t(w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(w) * 4);
  }
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
  return px;
}

// `n` squares of 150..600 px, turned, each of one tint, as the particle emitter lays them out.
void squares(int n, bool faded, std::vector<DrawVertex>& v, std::vector<int>& idx) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(0, kW), y(0, kH), side(150, 600), turn(0, 6.2832f), level(0.6f, 1.0f);
  for (int i = 0; i < n; ++i) {
    const float cx = x(rng), cy = y(rng), half = side(rng) * 0.5f, a = turn(rng);
    const float c = std::cos(a) * half, s = std::sin(a) * half;
    const uint8_t grey = uint8_t(255 * level(rng)), alpha = faded ? uint8_t(90 * level(rng)) : 255;
    const DrawColor tint{grey, grey, uint8_t(std::min(255.0f, grey * 1.05f)), alpha};
    const Vec2 corner[4] = {{cx - c + s, cy - s - c}, {cx + c + s, cy + s - c}, {cx + c - s, cy + s + c}, {cx - c - s, cy - s + c}};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const int base = int(v.size());
    for (int k = 0; k < 4; ++k) v.push_back({corner[k], tint, uv[k]});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
}

double area(const std::vector<DrawVertex>& v, const std::vector<int>& idx) {
  double sum = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = v[size_t(idx[i])].position, b = v[size_t(idx[i + 1])].position, c = v[size_t(idx[i + 2])].position;
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
  }
  return sum;
}

// Draws the triangles with the picture over and over, by blitTriangles or by SDL.
void run(benchmark::State& st, const std::string& picture, bool additive, bool bySdl, const std::vector<DrawVertex>& v,
         const std::vector<int>& idx) {
  int pw = 0, ph = 0;
  std::vector<uint32_t> px = loadPicture(picture, pw, ph);
  if (px.empty()) {
    st.SkipWithError("no picture");
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(surface, nullptr, 0x304060);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
  SDL_UpdateTexture(tex, nullptr, px.data(), pw * 4);
  SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  const DrawClip all{0, 0, kW, kH};
  for (auto _ : st) {
    if (bySdl) {
      SDL_RenderGeometryRaw(r, tex, &v[0].position.x, sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(&v[0].color),
                            sizeof(DrawVertex), &v[0].uv.x, sizeof(DrawVertex), int(v.size()), idx.data(), int(idx.size()),
                            sizeof(int));
      SDL_RenderFlush(r);
    } else if (!blitTriangles(surface, all, {px.data(), pw, ph}, additive, v.data(), int(v.size()), idx.data(), int(idx.size()))) {
      st.SkipWithError("blitTriangles left these to SDL");
      break;
    }
    benchmark::DoNotOptimize(surface->pixels);
  }
  st.counters["px_per_s"] = benchmark::Counter(area(v, idx), benchmark::Counter::kIsIterationInvariantRate);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

void BigParticles(benchmark::State& st) {
  const bool additive = st.range(0) >= 2, bySdl = st.range(0) % 2 == 1;
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  squares(48, !additive, v, idx);
  run(st, additive ? "fx/spark.png" : "fx/smoke.png", additive, bySdl, v, idx);
}

void HugeTexels(benchmark::State& st) {
  // The row picture as the showcase's camera sees it fired in front of it.
  const DrawColor white{255, 255, 255, 255};
  const DrawVertex quad[4] = {{{-56815, 11700}, white, {0, 1}}, {{58655, 11700}, white, {1, 1}},
                              {{58655, -10240}, white, {1, 0}}, {{-56815, -10240}, white, {0, 0}}};
  OutputCut cut;
  cut.quad(quad, 1000, 190, white, kW, kH);
  run(st, "ui/row_bg.png", false, st.range(0) == 1, cut.vertices(), cut.indices());
}

BENCHMARK(BigParticles)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(HugeTexels)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
