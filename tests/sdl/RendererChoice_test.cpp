#include "app/SceneFrame.h"
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiRenderer.h"
#include "tests/sdl/UiTestSupport.h"

TEST(RendererChoice, SoftwareUnlessAGpuShowsOrTheUserSaysSo) {
  struct Case {
    const char* override;
    bool gpuNode;
    RenderPath expected;
  };
  const Case cases[] = {
      {nullptr, false, RenderPath::Software}, {nullptr, true, RenderPath::Gpu},
      {"software", true, RenderPath::Software}, {"gpu", false, RenderPath::Gpu},
      {"", true, RenderPath::Gpu},             {"vulkan", false, RenderPath::Software},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.override ? c.override : "(none)") << " gpu node " << c.gpuNode);
    EXPECT_EQ(chooseRenderPath(c.override, c.gpuNode), c.expected);
  }
}

// A deck of composed cards turned in the plane, partly under one another and an opaque picture
// (the fixture's Deck scene), drawn by two renderers over software surfaces, given all they
// need for every shortcut (partial redraw, their surface): one on its own path, the software
// one, and one told it draws on the GPU path, which must draw the list plainly.
TEST(RendererChoice, OnlyTheSoftwarePathTakesTheSoftwareShortcuts) {
  auto engine = makeUiEngine(std::filesystem::path(SDL_FIXTURES) / "content", "Deck");
  const std::vector<std::filesystem::path> fonts = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  struct Output {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Output() {
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
  } sw, gl;
  ASSERT_TRUE(sw.renderer && gl.renderer);
  EXPECT_EQ(renderPathOf(sw.renderer), RenderPath::Software);
  {
    UiRenderer software(sw.renderer, fonts), gpu(gl.renderer, fonts, RenderPath::Gpu);
    EXPECT_EQ(software.path(), RenderPath::Software);
    EXPECT_EQ(gpu.path(), RenderPath::Gpu);
    for (auto [ui, out] : {std::pair{&software, &sw}, std::pair{&gpu, &gl}}) {
      ui->setCoverCulling(true);
      ui->setOutputFormat(SDL_PIXELFORMAT_RGB888);
      ui->setFillSurface([s = out->surface] { return s; });
    }
    DrawList list;
    auto frame = [&] {
      engine->step();
      drawSceneFrame(software, engine->sceneRoot(), {2560, 1600}, list);
      drawSceneFrame(gpu, engine->sceneRoot(), {2560, 1600}, list);
    };
    // The opaque board over most of a card, and long enough at rest for the kept turned forms.
    SceneNode* board = engine->find("Canvas/board");
    board->setLocalPosition({-50, -60, 0});
    board->setLocalScale({1.5f, 2.2f, 1});
    for (int f = 0; f < 6; ++f) frame();
    const DrawStats s = software.stats(), g = gpu.stats();
    EXPECT_GT(s.covered + s.cut, 0);
    EXPECT_GT(s.keptTurns, 0);
    EXPECT_EQ(g.covered + g.cut + g.keptTurns + g.directTurns, 0);
    EXPECT_EQ(g.composed, 4) << "every card, covered or not, drawn from its composed picture";
    // A small change: the software path draws only around it, the GPU path everything.
    software.setPartialRedraw(true);
    gpu.setPartialRedraw(true);
    frame();
    engine->find("Canvas/label")->setLocalPosition({-690, 200, 0});
    frame();
    EXPECT_FALSE(software.damage().all);
    EXPECT_TRUE(gpu.damage().all);
    const int gpuLoads = gpu.textures().loads(), softwareLoads = software.textures().loads();
    // The floor's picture drawn smaller than held, and held there: the software path loads it
    // again at its new size, the GPU path stretches the picture it holds.
    engine->find("Canvas/floor")->setLocalScale({0.05f, 0.05f, 1});
    for (int f = 0; f <= TextureCache::kSettleFrames; ++f) frame();
    EXPECT_GT(software.textures().loads(), softwareLoads);
    EXPECT_EQ(gpu.textures().loads(), gpuLoads);
  }
}
