// Particle effects and the 3D world, in a 1280x800 offscreen picture with SDL's software renderer:
//  - BM_ParticlesUpdate/N, BM_ParticlesDraw/N: one emitter of N live particles stepped by 1/60 s,
//    and written into the draw list (the scene pass only, no pixels); times per N particles.
//  - BM_TowerFrame: one whole frame of the Tower scene (50 word cubes, three looping bursts): the
//    engine's frame step and the drawing of its list. BM_TowerLogic: the frame step alone.
//  - BM_TowerPlainSdl: a plain SDL loop that draws the triangles of the Tower's draw list, as
//    captured from one frame, with SDL_RenderGeometry: the same vertices, textures and blends.
// bench/effects_compare.sh runs them in alternating rounds and prints the medians and ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/draw/CanvasView.h"
#include "platform/draw/DrawList.h"
#include "platform/scene/Engine.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/base/Random.h"
#include "platform/io/ResourceStore.h"
#include "app/SceneFrame.h"
#include "platform/draw/SceneDraw.h"
#include "platform/scene/SceneNode.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/UiRenderer.h"
#include "bench/BenchTextures.h"

namespace {

const std::vector<std::filesystem::path> kFonts = {std::filesystem::path(BOOKPAL_CONTENT_DIR) / "fonts" / "ComicNeue-Bold.otf"};

// [SECTION] Particles

// A camera and an emitter of `count` particles that live for the whole run, spread in front of it.
struct ParticleScene {
  SceneNode root{"root"};
  ParticleEmitter* emitter = nullptr;
  Random random{1};
  explicit ParticleScene(int count) {
    root.addChild(std::make_unique<SceneNode>("Camera"))->add<Camera>();
    SceneNode* fx = root.addChild(std::make_unique<SceneNode>("Fx"));
    fx->setLocalPosition({0, 0, 6});
    emitter = fx->add<ParticleEmitter>();
    emitter->maxParticles = count;
    emitter->burstCount = count;
    emitter->coneAngle = 180;
    emitter->startSpeed = {0.01f, 0.2f};
    emitter->lifetime = {1e6f, 1e6f};
    emitter->gravity = {0, -0.01f, 0};
    emitter->spin = {10, 90};
    emitter->begin(random);
  }
};

void BM_ParticlesUpdate(benchmark::State& st) {
  ParticleScene s(int(st.range(0)));
  for (auto _ : st) s.emitter->advance(1.0f / 60.0f, s.random);
}
BENCHMARK(BM_ParticlesUpdate)->Arg(1000);

void BM_ParticlesDraw(benchmark::State& st) {
  ParticleScene s(int(st.range(0)));
  DrawList list;
  CanvasView view{{2560, 1600}, {1280, 800}};
  for (auto _ : st) {
    drawScene(&s.root, view, nullptr, list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
}
BENCHMARK(BM_ParticlesDraw)->Arg(1000);

// [SECTION] The tower

std::unique_ptr<Engine> towerEngine() {
  EngineConfig config;
  config.contentDir = BOOKPAL_CONTENT_DIR;
  auto engine = std::make_unique<Engine>(config, std::make_unique<FixedClock>(1.0 / 60.0));
  installPlatform(*engine);
  engine->log().setKeepLimit(0);
  engine->loadScene("Tower");
  engine->applySceneRequests();
  engine->runFrames(30);  // the bursts under way
  return engine;
}

void BM_TowerFrame(benchmark::State& st) {
  auto engine = towerEngine();
  Offscreen screen(1280, 800, kFonts);
  DrawList frame;
  drawSceneFrame(screen, engine->sceneRoot(), engine->config().screenSize, frame);  // loads pictures and texts once
  for (auto _ : st) {
    engine->step();
    drawSceneFrame(screen, engine->sceneRoot(), engine->config().screenSize, frame);
  }
  st.counters["triangles"] = double(frame.indices().size() / 3);
}
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMicrosecond);

void BM_TowerLogic(benchmark::State& st) {
  auto engine = towerEngine();
  for (auto _ : st) engine->step();
}
BENCHMARK(BM_TowerLogic)->Unit(benchmark::kMicrosecond);

void BM_TowerPlainSdl(benchmark::State& st) {
  // One frame's list of the tower, copied out as SDL vertices and index lists.
  DrawList list;
  {
    auto engine = towerEngine();
    Offscreen probe(1280, 800, kFonts);
    drawSceneFrame(probe, engine->sceneRoot(), engine->config().screenSize, list);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  IMG_Init(IMG_INIT_PNG);
  struct Call {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  std::vector<Call> calls;
  SDL_Texture* spark = IMG_LoadTexture(r, (std::string(BOOKPAL_CONTENT_DIR) + "/resources/fx/spark.png").c_str());
  for (const DrawItem& item : list.items()) {
    if (item.background) continue;  // the loop's own clear does this
    Call c;
    c.blend = item.blend == DrawBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    c.texture = item.texture.kind == DrawTextureKind::Sprite ? spark
                : item.texture.kind == DrawTextureKind::Text ? textLike(r, int(item.seenSize.x), int(item.seenSize.y))
                                                              : nullptr;
    const DrawVertex* v = list.vertexData(item);
    for (uint32_t i = 0; i < item.vertexCount; ++i)
      c.vertices.push_back({{v[i].position.x, v[i].position.y}, {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a}, {v[i].uv.x, v[i].uv.y}});
    if (item.shape == DrawShape::Quad && item.perspective) c.vertices.erase(c.vertices.begin(), c.vertices.begin() + 4);
    if (item.shape == DrawShape::Quad && !item.perspective) c.indices = {0, 1, 2, 0, 2, 3};
    else c.indices.assign(list.indexData(item), list.indexData(item) + item.indexCount);
    calls.push_back(std::move(c));
  }
  for (auto _ : st) {
    SDL_SetRenderDrawColor(r, 0xbf, 0xe9, 0xff, 255);
    SDL_RenderClear(r);
    for (const Call& c : calls) {
      if (c.texture) SDL_SetTextureBlendMode(c.texture, c.blend);
      SDL_SetRenderDrawBlendMode(r, c.blend);
      SDL_RenderGeometry(r, c.texture, c.vertices.data(), int(c.vertices.size()), c.indices.data(), int(c.indices.size()));
    }
    SDL_RenderFlush(r);
  }
  size_t triangles = 0;
  for (const Call& c : calls) triangles += c.indices.size() / 3;
  st.counters["triangles"] = double(triangles);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_TowerPlainSdl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
