// A plain SDL loop: the yardstick for bookpal's scenes in a window. A script is played headless
// on the fixed clock up to its first `shot` step, and that frame's draw list is copied out as SDL
// vertices, index lists and textures (the sprites' own pictures, text-like ones for texts and
// composed pictures); then a 1280x800 window on SDL's software renderer clears and draws all of it
// with SDL_RenderGeometry, each item within its clip, and presents it 60 times a second: what a
// program that draws its whole frame every frame pays for the same triangles.
//   plain_scene SCRIPT SECONDS [SCENE]
// With BOOKPAL_PRESENT_TIMES=FILE set, each present appends its steady-clock time in seconds there
// (the record bookpal's window keeps), so bench/scene_compare.py counts presents over a span.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/AppRun.h"
#include "app/RunOptions.h"
#include "app/Script.h"
#include "bench/BenchTextures.h"
#include "app/SceneFrame.h"
#include "platform/scene/Engine.h"
#include "platform/io/FileText.h"
#include "platform/io/ResourceStore.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/UiRenderer.h"

namespace {

// One item of the captured frame, as SDL is to draw it.
struct Call {
  enum class Texture { None, Picture, TextLike } texture = Texture::None;
  std::string file;
  int width = 0, height = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Rect clip{};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

struct Frame {
  SDL_Color clear{0, 0, 0, 255};
  std::vector<Call> calls;
};

Frame capture(const DrawList& list) {
  Frame f;
  for (const DrawItem& item : list.items()) {
    const DrawVertex* v = list.vertexData(item);
    if (item.background) {
      f.clear = {v[0].color.r, v[0].color.g, v[0].color.b, 255};
      continue;
    }
    Call c;
    c.blend = item.blend == DrawBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    c.clip = {item.clip.x0, item.clip.y0, item.clip.x1 - item.clip.x0, item.clip.y1 - item.clip.y0};
    const DrawTexture& t = item.texture;
    if (t.kind == DrawTextureKind::Sprite && t.sprite) {
      c.texture = Call::Texture::Picture;
      c.file = t.sprite->file.string();
    } else if (t.kind != DrawTextureKind::Solid) {
      c.texture = Call::Texture::TextLike;
      c.width = int(item.seenSize.x), c.height = int(item.seenSize.y);
    }
    uint32_t from = item.shape == DrawShape::Quad && item.perspective ? 4 : 0;
    for (uint32_t i = from; i < item.vertexCount; ++i)
      c.vertices.push_back({{v[i].position.x, v[i].position.y}, {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a}, {v[i].uv.x, v[i].uv.y}});
    if (item.shape == DrawShape::Quad && !item.perspective) c.indices = {0, 1, 2, 0, 2, 3};
    else c.indices.assign(list.indexData(item), list.indexData(item) + item.indexCount);
    f.calls.push_back(std::move(c));
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: plain_scene SCRIPT SECONDS [SCENE]\n");
    return 2;
  }
  RunOptions o;
  o.content = BOOKPAL_CONTENT_DIR;
  if (argc > 3) o.scene = argv[3];
  Frame frame;
  {
    auto engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), nullptr);
    auto text = readWholeFile(argv[1]);
    if (!text) return 1;
    Offscreen probe(1280, 800, appFontFiles(o.content));
    bool taken = false;
    ScriptRunner runner(*engine, [&](const std::string&) {
      if (taken) return;
      DrawList list;
      drawSceneFrame(probe, engine->sceneRoot(), engine->config().screenSize, list);
      frame = capture(list);
      taken = true;
    });
    runner.run(parseScript(*text));
  }
  const double seconds = std::atof(argv[2]);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800, 0);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) return 1;
  std::map<std::string, SDL_Texture*> pictures;
  std::vector<SDL_Texture*> textures;
  for (const Call& c : frame.calls) {
    SDL_Texture* t = nullptr;
    if (c.texture == Call::Texture::Picture) {
      auto& p = pictures[c.file];
      if (!p) p = IMG_LoadTexture(r, c.file.c_str());
      t = p;
    } else if (c.texture == Call::Texture::TextLike) {
      t = textLike(r, c.width, c.height);
    }
    if (t) SDL_SetTextureBlendMode(t, c.blend);
    textures.push_back(t);
  }
  std::FILE* times = nullptr;
  if (const char* f = std::getenv("BOOKPAL_PRESENT_TIMES"); f && *f) times = std::fopen(f, "w");
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (auto start = std::chrono::steady_clock::now(); start < end; start = std::chrono::steady_clock::now()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, frame.clear.r, frame.clear.g, frame.clear.b, 255);
    SDL_RenderClear(r);
    for (size_t i = 0; i < frame.calls.size(); ++i) {
      const Call& c = frame.calls[i];
      SDL_RenderSetClipRect(r, &c.clip);
      SDL_SetRenderDrawBlendMode(r, c.blend);
      SDL_RenderGeometry(r, textures[i], c.vertices.data(), int(c.vertices.size()), c.indices.data(), int(c.indices.size()));
    }
    SDL_RenderPresent(r);
    if (times) {
      auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::fprintf(times, "%.6f\n", std::chrono::duration<double>(now).count());
      std::fflush(times);
    }
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));  // no vsync on this renderer
  }
  if (times) std::fclose(times);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
