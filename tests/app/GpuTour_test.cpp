// The tour on the path tablets draw with: SDL's OpenGL ES 2 renderer in a real window (Mesa's
// software GL under Xvfb), its shots read back from the window, against the same tour drawn by
// SDL's software renderer in memory.
//
// The tolerance (ShotCompare.h): a pixel matches when its colour lies within kTolerance of the
// range of colours the other shot has within kReach pixels of it. SDL's software renderer cuts
// rectangles to whole pixels (corner and size each truncated, so a far edge moves up to two
// pixels) and box-filters pictures to the size they are drawn at, where the GPU places them at
// sub-pixel positions and samples a picture held at the view's scale bilinearly: edges move and
// soften, flat areas agree. Whatever else differs (a missing or moved item, a wrong blend or
// colour) leaves whole areas unmatched, and a shot may hold at most kMostUnmatched such pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/app/ShotCompare.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTolerance = 32;
constexpr int kReach = 2;
constexpr int kMostUnmatched = 3000;  // 0.3 % of a 1280x800 shot

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool haveCommand(const char* name) { return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0; }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::set<std::string> pngNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png") names.insert(e.path().filename().string());
  return names;
}

// A w x h picture of one colour, with a rectangle of another.
SurfacePtr flatShot(int w, int h, uint32_t colour, SDL_Rect box = {}, uint32_t boxColour = 0) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888), &SDL_FreeSurface);
  SDL_FillRect(s.get(), nullptr, colour);
  if (box.w > 0) SDL_FillRect(s.get(), &box, boxColour);
  return s;
}

}  // namespace

TEST(ShotCompare, MovedAndSoftenedEdgesMatchWhileMissingOrRecolouredAreasDoNot) {
  const SDL_Rect square{20, 20, 30, 30};
  SurfacePtr base = flatShot(80, 80, 0xf0e8d0, square, 0x3050c0);
  SurfacePtr moved = flatShot(80, 80, 0xf0e8d0, {22, 21, 30, 30}, 0x3050c0);
  SurfacePtr soft = flatShot(80, 80, 0xf0e8d0, square, 0x3050c0);
  SDL_Rect edge{20, 20, 1, 30};
  SDL_FillRect(soft.get(), &edge, 0x90a0c8);  // an edge pixel mixed from its two sides
  SurfacePtr missing = flatShot(80, 80, 0xf0e8d0);
  SurfacePtr recoloured = flatShot(80, 80, 0xf0e8d0, square, 0x3050c0 + 0x300000);
  struct Case {
    const char* what;
    const SDL_Surface* other;
    bool matches;
  };
  const Case cases[] = {{"moved two pixels", moved.get(), true},
                        {"edge softened", soft.get(), true},
                        {"square missing", missing.get(), false},
                        {"square recoloured by 48", recoloured.get(), false}};
  for (const Case& c : cases) {
    ShotDifference d = compareShots(base.get(), c.other, kTolerance, kReach);
    ASSERT_TRUE(d.comparable) << c.what;
    if (c.matches) EXPECT_EQ(d.unmatched, 0) << c.what;
    else EXPECT_GE(d.unmatched, square.w * square.h) << c.what;
  }
  EXPECT_FALSE(compareShots(base.get(), flatShot(80, 40, 0).get(), kTolerance, kReach).comparable) << "sizes differ";
}

TEST(GpuTour, TheTourOnOpenGlEs2InAWindowMatchesTheSoftwareShots) {
  if (!haveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (tools/setup.sh installs it)";
  const fs::path root = scratch::fresh("gpu-tour");
  const fs::path software = scratch::fresh("gpu-tour/software"), gpu = scratch::fresh("gpu-tour/gpu");
  const std::string app = std::string(BOOKPAL_EXE) + " --content " + quoted(DEMO_CONTENT) + " --window 1280x800";
  std::string cmd = app + " --tour " + quoted(software) + " > " + quoted(root / "software.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << readAll(root / "software.txt");
  // Under the sanitizers, Mesa's GL driver (loaded and unloaded again by SDL) leaves a few hundred
  // bytes that no stack can name: leaks are looked for in the software run only.
  cmd = "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 BOOKPAL_RENDERER=gpu SDL_RENDER_DRIVER=opengles2 timeout 120 xvfb-run -a -s '-screen 0 1280x800x24' " + app +
        " --tour " + quoted(gpu) + " --in-window > " + quoted(root / "gpu.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << readAll(root / "gpu.txt");
  // A GL renderer that does not come up falls back to the software one: that is not this test.
  const std::string log = readAll(gpu / "log.txt");
  ASSERT_NE(log.find("tour: in a window, drawn by SDL's opengles2 renderer"), std::string::npos) << log;

  const std::set<std::string> names = pngNames(software);
  EXPECT_GT(names.size(), 50u);
  EXPECT_EQ(pngNames(gpu), names);
  for (const std::string& name : names) {
    SurfacePtr a = loadShot(software / name), b = loadShot(gpu / name);
    ShotDifference d = compareShots(a.get(), b.get(), kTolerance, kReach);
    ASSERT_TRUE(d.comparable) << name;
    EXPECT_LE(d.unmatched, kMostUnmatched) << name << " (largest difference of a pixel " << d.largest << ")";
  }
}
