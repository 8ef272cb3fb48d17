// Shrinking the demo pictures as the texture cache does, a picture at a time:
//  - TextureCacheLoad/N: the whole cache load of picture N at its scale (decode, shrink, texture)
//    into a software renderer; run it on two builds to compare their shrinks; Decode/N: the
//    decoding alone, so that the load minus it is the shrink and the upload;
//  - Shrink/stbir/N: stb_image_resize's box filter (alpha-weighted, linear) alone, on the decoded
//    picture; Shrink/sdl_linear/N: SDL's own scaled copy (bilinear) alone, for comparison.
// The pictures: the audio player's panel (1600x1100, alpha) at 0.5, the gate backdrop (1280x800,
// opaque) at 0.5 and at its own size, a help page (1400x880) at 0.4, a word picture at 0.6.
// What it showed: stb_image_resize's box filter (the same resampling as the cache's) takes 3 to 4
// times as long as the cache's whole shrink; SDL's scaled copy is faster but bilinear, which
// skips source pixels below half size. So the cache keeps its own box filter.

#include <benchmark/benchmark.h>

#include <stb/stb_image_resize.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/TextureCache.h"

namespace {

struct Shrink {
  const char* file;  // under the content folder's resources
  float scale;
};
const Shrink kShrinks[] = {
    {"ui/panel.png", 0.5f},   {"ui/gate_bg.png", 0.5f}, {"ui/gate_bg.png", 1.0f},
    {"game/help0.png", 0.4f},    {"book4/u1/bird.png", 0.6f},
};

std::string pathOf(const Shrink& s) { return std::string(BOOKPAL_CONTENT_DIR) + "/resources/" + s.file; }

void TextureCacheLoad(benchmark::State& state) {
  const Shrink& s = kShrinks[state.range(0)];
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  for (auto _ : state) {
    TextureCache cache(renderer);
    if (!cache.get(pathOf(s), s.scale, s.scale)) state.SkipWithError("does not load");
  }
  state.SetLabel(s.file);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// The picture decoded as 32-bit ABGR (bytes R, G, B, A), as both shrinks take it.
SDL_Surface* decoded(const Shrink& s) {
  SDL_Surface* raw = IMG_Load(pathOf(s).c_str());
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  return rgba;
}

// Decoding alone (SDL_image), which every load above pays before its shrink.
void Decode(benchmark::State& state) {
  const Shrink& s = kShrinks[state.range(0)];
  for (auto _ : state) {
    SDL_Surface* raw = IMG_Load(pathOf(s).c_str());
    if (!raw) return state.SkipWithError("does not load");
    benchmark::DoNotOptimize(raw->pixels);
    SDL_FreeSurface(raw);
  }
  state.SetLabel(s.file);
}

void ShrinkStbir(benchmark::State& state) {
  const Shrink& s = kShrinks[state.range(0)];
  SDL_Surface* in = decoded(s);
  if (!in) return state.SkipWithError("does not load");
  int w = int(std::lround(in->w * s.scale)), h = int(std::lround(in->h * s.scale));
  std::vector<uint8_t> out(size_t(w) * h * 4);
  for (auto _ : state) {
    stbir_resize(in->pixels, in->w, in->h, in->pitch, out.data(), w, h, w * 4, STBIR_TYPE_UINT8, 4, 3, 0,
                 STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR,
                 nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(s.file);
  SDL_FreeSurface(in);
}

void ShrinkSdlLinear(benchmark::State& state) {
  const Shrink& s = kShrinks[state.range(0)];
  SDL_Surface* in = decoded(s);
  if (!in) return state.SkipWithError("does not load");
  int w = int(std::lround(in->w * s.scale)), h = int(std::lround(in->h * s.scale));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  for (auto _ : state) {
    SDL_SoftStretchLinear(in, nullptr, out, nullptr);
    benchmark::DoNotOptimize(out->pixels);
  }
  state.SetLabel(s.file);
  SDL_FreeSurface(out);
  SDL_FreeSurface(in);
}

constexpr int kCount = int(sizeof(kShrinks) / sizeof(kShrinks[0]));
BENCHMARK(TextureCacheLoad)->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(Decode)->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(ShrinkStbir)->Name("Shrink/stbir")->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(ShrinkSdlLinear)->Name("Shrink/sdl_linear")->DenseRange(0, kCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
