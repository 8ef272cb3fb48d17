// The SDL backend, side by side with plain SDL:
//  - DrawMain/N: one frame of the Main scene (N: 0 the gate, 1 the unit list, 2 a unit's menu,
//    3 the flash-card deck of 5 at rest, 4 its centre card mid-turn, 5 a deck of 20 at rest,
//    through UiRenderer, into a 1280x800 offscreen picture with SDL's software renderer;
//    PlainSdl/N: a plain SDL loop that draws the same number of pictures of the same sizes there.
//    6: the audio player with its first track playing (the disc turns, the slider and time move).
//    PlainSdl/7: the pictures of 15 cards of the deck of 20 (each card's layers, upright at their
//    places, the lowest 15 of the stack), nothing else and no clear: what plain SDL pays for the
//    15 cards a deck of 20 has over a deck of 5, against DrawMain/5 - DrawMain/3.
//    SDL_BENCH_SHOT=DIR writes each DrawMain state's last frame there as DrawMainN.png, to look at.
//    DrawMain counters: pictures drawn, composed cards, kept turned forms, and items left out
//    under opaque pictures (covered) or drawn only where those leave them seen (cut).
//  - PlayMain/N/P: the Main scene in state N played on, one frame (1/60 s, not timed) then its
//    drawing (timed) per iteration, into the same picture: P 1 draws only what changed since the
//    last frame (as the window does with the software renderer), P 0 draws every frame whole.
//    Counters: the share of frames drawn whole and the mean share of the output drawn.
//  - TurnedSprite/N: the audio player's disc picture at 390x390 turned a little further at every
//    iteration, into a 1280x800 software surface: N 0 SDL's rotated copy (SDL_RenderCopyExF), 1
//    drawn straight from its pixels (TurnedBlit, the same pixels), 2 SDL's plain upright copy.
//  - FirstFrame/bookpal: the whole bookpal process from start to its first presented frame of
//    the Main scene in a 1280x800 window, and FirstFrame/bare: a bare SDL program that opens such a
//    window and presents one cleared frame (bare_window.cpp; bare_gl: the same on SDL's default
//    renderer; bookpal_libraries: bookpal --help, its shared libraries loaded and nothing else).
//    Wall time per run, and the process's peak memory (peak_MB). Needs a display: run
//    under xvfb-run, as bench/sdl_compare.sh does.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/AppRun.h"
#include "core/BookInfo.h"
#include "app/SceneFrame.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/Offscreen.h"
#include "app/Script.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TurnedBlit.h"
#include "platform/sdl/UiRenderer.h"
#include "bench/BenchTextures.h"

namespace {

// [SECTION] Drawing a frame

// The flash cards of unit 2, opened from its menu; the first card comes to the centre.
#define kDeck "wait 3\ntap Gate/contentBtn\nwait 1.5\ntap Canvas/UnitContainer/scroll/unitContent/unit1\nwait 1.5\n" \
              "tap Canvas/MenuContainer/menu/menu4\n"

const char* const kStates[] = {
    "wait 3",
    "wait 3\ntap Gate/contentBtn\nwait 1.5",
    "wait 3\ntap Gate/contentBtn\nwait 1.5\ntap Canvas/UnitContainer/scroll/unitContent/unit0\nwait 1.5",
    kDeck "wait 3",
    kDeck "wait 3\ntap Overlay/contentTarget/Flashcards/rotateBtn\nwait 0.15",
    kDeck "wait 3",
    "wait 3\ntap Gate/AudioBtn\nwait 2.5\ntap Overlay/gateContainer/mp3Player/Image/list/contentContainer/audioItem0\nwait 2",
};
constexpr int kBigDeckState = 5;
// Frames drawn before a state at rest is timed: the texture cache loads a picture drawn smaller
// than held again at its drawn size once it has been drawn so for its settling frames, the
// cards are then composed again from the new pictures and their turned forms kept once more.
constexpr int kSettleFrames = TextureCache::kSettleFrames + 5;
constexpr int kBigDeckCards = 20;
constexpr int kExtraCardsState = 7;  // PlainSdl only
constexpr int kExtraCards = kBigDeckCards - 5;

// Unit 2 with its words repeated to `cards` words, so that its deck holds that many cards.
void growUnit2(int cards) {
  XmlNode unit = BookInfo::unitOf(*BookInfo::unitnodes, 2);
  XmlNodeList words = unit.selectNodes("word");
  std::string xml = "<data><unit/>";
  xml += "<unit>";
  for (int i = 0; i < cards; ++i) xml += "<word>" + words.item(i % words.count()).innerText() + "</word>";
  xml += "</unit></data>";
  XmlDocument doc;
  doc.loadXml(xml);
  BookInfo::xmlDoc = doc;
  BookInfo::unitnodes = doc.selectNodes("data/unit");
}

// The content drawn: BOOKPAL_BENCH_CONTENT when set (a changed copy, to compare), else the tree's.
std::string contentDir() {
  const char* dir = std::getenv("BOOKPAL_BENCH_CONTENT");
  return dir && *dir ? dir : BOOKPAL_CONTENT_DIR;
}

std::unique_ptr<Engine> mainSceneAt(int state) {
  RunOptions o;
  o.content = contentDir();
  auto engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), nullptr);
  engine->log().setKeepLimit(0);
  if (state == kBigDeckState && BookInfo::unitnodes) growUnit2(kBigDeckCards);
  ScriptRunner(*engine, nullptr).run(parseScript(kStates[state]));
  return engine;
}

void DrawMain(benchmark::State& st) {
  auto engine = mainSceneAt(int(st.range(0)));
  Offscreen screen(1280, 800, appFontFiles(contentDir()));
  DrawList frame;
  // A state at rest: the first frames load the pictures and texts, compose the cards and keep
  // their turned forms (an angle held for two frames), and load again pictures drawn smaller
  // than first loaded, all of which a frame at rest no longer pays.
  for (int i = 0; i < kSettleFrames; ++i) drawSceneFrame(screen, engine->sceneRoot(), engine->config().screenSize, frame);
  const int loads = screen.ui().textures().loads();
  for (auto _ : st) drawSceneFrame(screen, engine->sceneRoot(), engine->config().screenSize, frame);
  if (screen.ui().textures().loads() != loads) st.SkipWithError("pictures were loaded while timed: not at rest");
  if (const char* shot = std::getenv("SDL_BENCH_SHOT")) screen.savePng(std::string(shot) + "/DrawMain" + std::to_string(st.range(0)) + ".png");
  const DrawStats& s = screen.ui().stats();
  st.counters["pictures"] = s.sprites + s.fills + s.texts + s.videos;
  st.counters["composed"] = s.composed;  // cards drawn as one picture each
  st.counters["kept_turns"] = s.keptTurns;
  st.counters["covered"] = s.covered;
  st.counters["cut"] = s.cut;
  st.counters["direct_turns"] = s.directTurns;  // sprites turned in the plane, drawn from their pixels
}

void PlayMain(benchmark::State& st) {
  auto engine = mainSceneAt(int(st.range(0)));
  Offscreen screen(1280, 800, appFontFiles(contentDir()));
  screen.ui().setPartialRedraw(st.range(1) != 0);
  DrawList frame;
  drawSceneFrame(screen, engine->sceneRoot(), engine->config().screenSize, frame);
  double whole = 0, drawn = 0, frames = 0;
  const double output = 1280.0 * 800.0;
  for (auto _ : st) {
    st.PauseTiming();
    engine->step();
    st.ResumeTiming();
    drawSceneFrame(screen, engine->sceneRoot(), engine->config().screenSize, frame);
    const DrawDamage& d = screen.ui().damage();
    ++frames;
    whole += d.all;
    double area = 0;
    for (const DrawClip& r : d.rects) area += double(r.area());
    drawn += d.all ? 1.0 : area / output;
  }
  st.counters["whole"] = frames > 0 ? whole / frames : 0;
  st.counters["drawn"] = frames > 0 ? drawn / frames : 0;
}

// A picture file as a texture of exactly w x h pixels, so that drawing it is a plain copy.
SDL_Texture* pictureAtSize(SDL_Renderer* r, const std::string& file, int w, int h) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return nullptr;
  SDL_Surface* full = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SoftStretchLinear(full, nullptr, sized, nullptr);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, sized);
  SDL_FreeSurface(sized);
  SDL_FreeSurface(full);
  SDL_FreeSurface(raw);
  return t;
}

// The layers of the first `cards` composed pictures recorded (in drawing order: the lowest cards).
std::vector<DrawRecord> cardLayers(const std::vector<DrawRecord>& records, int cards) {
  std::vector<const void*> owners;
  std::vector<DrawRecord> out;
  for (const DrawRecord& d : records) {
    if (!d.composite) continue;
    if (std::find(owners.begin(), owners.end(), d.composite) == owners.end()) {
      if (int(owners.size()) == cards) continue;
      owners.push_back(d.composite);
    }
    out.push_back(d);
  }
  return out;
}

void PlainSdl(benchmark::State& st) {
  const bool extraCards = st.range(0) == kExtraCardsState;
  // What the Main scene draws in this state: the pictures, their sizes and where they go.
  std::vector<DrawRecord> records;
  {
    auto engine = mainSceneAt(extraCards ? kBigDeckState : int(st.range(0)));
    Offscreen probe(1280, 800, appFontFiles(contentDir()));
    probe.ui().setRecord(&records);
    drawSceneFrame(probe, engine->sceneRoot(), engine->config().screenSize);
  }
  if (extraCards) records = cardLayers(records, kExtraCards);
  // The same number of pictures at the same places, each already at the size it is drawn at:
  // the best a plain SDL program can do with the software renderer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  IMG_Init(IMG_INIT_PNG);
  std::vector<SDL_Texture*> textures;
  std::vector<SDL_Rect> places;
  for (const DrawRecord& d : records) {
    SDL_Rect at{int(std::lround(d.x)), int(std::lround(d.y)), std::max(1, int(std::lround(d.w))), std::max(1, int(std::lround(d.h)))};
    SDL_Texture* t = nullptr;
    if (d.kind == DrawRecord::Kind::Sprite) t = pictureAtSize(r, d.file, at.w, at.h);
    else if (d.kind != DrawRecord::Kind::Fill) t = textLike(r, at.w, at.h);
    textures.push_back(t);
    places.push_back(at);
  }
  for (auto _ : st) {
    if (!extraCards) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
    }
    for (size_t i = 0; i < records.size(); ++i) {
      if (textures[i]) {
        SDL_RenderCopy(r, textures[i], nullptr, &places[i]);
      } else {
        SDL_SetRenderDrawColor(r, 200, 200, 200, 255);
        SDL_RenderFillRect(r, &places[i]);
      }
    }
    SDL_RenderFlush(r);
  }
  st.counters["pictures"] = double(records.size());
  for (SDL_Texture* t : textures)
    if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

// [SECTION] One turned picture

void TurnedSprite(benchmark::State& st) {
  constexpr int kSide = 390;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_Surface* raw = IMG_Load((contentDir() + "/resources/cd/book4.png").c_str());
  SDL_Surface* full = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!full || SDL_SoftStretchLinear(full, nullptr, disc, nullptr) != 0) {
    st.SkipWithError("no disc picture");
  } else {
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) SDL_memcpy(&pixels[size_t(y) * kSide], static_cast<uint8_t*>(disc->pixels) + y * disc->pitch, kSide * 4);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, disc);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const TurnSource source{pixels.data(), kSide, kSide, false};
    const SDL_FRect dst{445.3f, 205.6f, float(kSide), float(kSide)};
    const DrawClip all{0, 0, 1280, 800};
    double degrees = 7.3;
    for (auto _ : st) {
      degrees += 0.17;  // a new angle at every frame, as the disc turns
      if (st.range(0) == 0) SDL_RenderCopyExF(r, t, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
      else if (st.range(0) == 2) SDL_RenderCopyF(r, t, nullptr, &dst);
      else turnedBlit(surface, all, source, {dst.x, dst.y, dst.w, dst.h, degrees}, {255, 255, 255, 255});
      SDL_RenderFlush(r);
    }
    SDL_DestroyTexture(t);
  }
  SDL_FreeSurface(disc);
  SDL_FreeSurface(full);
  SDL_FreeSurface(raw);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

// [SECTION] A whole process up to its first frame

// A child's peak memory (ru_maxrss) starts from the size of the process it was forked from, and
// this one grows as the drawing benchmarks load pictures. So the measured programs are started by
// a small helper forked at the very beginning, before anything is loaded.
struct Spawner {
  int request = -1, reply = -1;
};
Spawner gSpawner;

struct RunResult {
  double seconds = 0;
  long peakKb = 0;
  int ok = 0;
};

[[noreturn]] void serveSpawns(int in, int out) {
  for (;;) {
    uint32_t size = 0;
    if (read(in, &size, sizeof size) != sizeof size) _exit(0);
    std::string text(size, '\0');
    for (uint32_t got = 0; got < size;) {
      ssize_t n = read(in, text.data() + got, size - got);
      if (n <= 0) _exit(0);
      got += uint32_t(n);
    }
    std::vector<char*> argv;
    for (size_t at = 0; at < text.size(); at += std::strlen(text.data() + at) + 1) argv.push_back(text.data() + at);
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    RunResult r{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), usage.ru_maxrss,
                WIFEXITED(status) && WEXITSTATUS(status) == 0};
    if (write(out, &r, sizeof r) != sizeof r) _exit(0);
  }
}

void startSpawner() {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
  if (fork() == 0) {
    close(toChild[1]);
    close(fromChild[0]);
    serveSpawns(toChild[0], fromChild[1]);
  }
  close(toChild[0]);
  close(fromChild[1]);
  gSpawner = {toChild[1], fromChild[0]};
}

// Runs a program to its end: its wall time and its peak resident memory.
bool runProcess(const std::vector<std::string>& args, RunResult& r) {
  if (gSpawner.request < 0) return false;
  std::string text;
  for (const auto& a : args) text += a + '\0';
  uint32_t size = uint32_t(text.size());
  if (write(gSpawner.request, &size, sizeof size) != sizeof size ||
      write(gSpawner.request, text.data(), size) != ssize_t(size) || read(gSpawner.reply, &r, sizeof r) != sizeof r)
    return false;
  return r.ok != 0;
}

void firstFrame(benchmark::State& st, std::vector<std::string> args) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    st.SkipWithError("needs a display: run under xvfb-run");
    return;
  }
  long peak = 0;
  for (auto _ : st) {
    RunResult r;
    if (!runProcess(args, r)) {
      st.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    st.SetIterationTime(r.seconds);
    peak = std::max(peak, r.peakKb);
  }
  st.counters["peak_MB"] = double(peak) / 1024.0;
}

}  // namespace

BENCHMARK(DrawMain)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSdl)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayMain)->ArgsProduct({{1, 6}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(TurnedSprite)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(firstFrame, bookpal,
                  std::vector<std::string>{BOOKPAL_EXE, "--content", BOOKPAL_CONTENT_DIR, "--window", "1280x800", "--frames", "1"})
    ->Name("FirstFrame/bookpal")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
// bookpal loading its libraries and leaving at once: what start-up costs before the app does anything.
BENCHMARK_CAPTURE(firstFrame, bookpal_libraries, std::vector<std::string>{BOOKPAL_EXE, "--help"})
    ->Name("FirstFrame/bookpal_libraries")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, bare, std::vector<std::string>{BARE_WINDOW_EXE})
    ->Name("FirstFrame/bare")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, bare_gl, std::vector<std::string>{BARE_WINDOW_EXE, "--gl"})
    ->Name("FirstFrame/bare_gl")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  startSpawner();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
