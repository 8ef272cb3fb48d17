// Composed pictures on SDL's OpenGL ES 2 renderer (the tablets'), in a real window: Mesa's
// software GL under Xvfb (tests.cmake runs this under xvfb-run). The fixture's card (Cards.json:
// a translucent shadow, a front with its picture, a back with its word) is drawn composed and
// layer by layer with the same renderer, and each output is read back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/draw/ComposedPicture.h"
#include "platform/draw/FadeGroup.h"
#include "app/SceneFrame.h"
#include "platform/sdl/CompositeCache.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TargetPicture.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WindowShots.h"
#include "tests/app/ShotCompare.h"
#include "tests/sdl/UiTestSupport.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(SDL_FIXTURES) / "content";
const std::vector<std::filesystem::path> kFonts = {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr Vec2 kCanvas{2560, 1600};

class GpuCard : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = makeUiEngine(kContent, "Cards");
  std::string error;
  WindowShots window{WindowConfig{1280, 800, false, "composed pictures", RenderPath::Gpu}, kFonts, error};
  SceneNode* card = engine->find("Canvas/card");

  void SetUp() override {
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(window.ok()) << error;
    // A GL renderer that does not come up falls back to the software one: that is not this test.
    ASSERT_EQ(window.window()->rendererName(), "opengles2");
    engine->step();
  }
  SDL_Renderer* renderer() { return window.window()->renderer(); }
  UiRenderer& ui() { return window.ui(); }
  // Draws the scene (the card composed or layer by layer) and reads the output back.
  SurfacePtr drawn(bool composed = true) {
    card->get<ComposedPicture>()->compose = composed;
    drawSceneFrame(window, engine->sceneRoot(), kCanvas);
    card->get<ComposedPicture>()->compose = true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888), &SDL_FreeSurface);
    SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch);
    SDL_RenderPresent(renderer());
    return s;
  }
  SDL_Texture* picture() { return ui().composites().picture(card); }
};

}  // namespace

// The picture is the render target its layers were drawn into, drawn with the blend for its
// premultiplied colour: over the card's area it looks like its layers. Drawn with SDL's usual
// blend instead, its translucent parts (the shadow, the faded card) would come out darker by tens
// of levels, and so would its outline wherever the GPU smooths it (turned, squeezed).
TEST_F(GpuCard, ACardIsKeptAsItsRenderTargetAndLooksLikeItsLayers) {
  struct Pose {
    const char* what;
    std::function<void()> apply;
    int reach = 1;  // pixels an outline may move: the picture's texels seen larger move it farther
  };
  const Pose poses[] = {
      {"turned as it stands", [] {}},
      {"upright", [&] { card->setLocalRotation({}); }},
      {"faded", [&] { card->get<FadeGroup>()->groupAlpha = 0.6f; }},
      {"faded and turned", [&] { card->setLocalRotation(quatFromEuler({0, 0, -7})); }},
      {"squeezed mid-turn", [&] {
         card->get<FadeGroup>()->groupAlpha = 1;
         card->setLocalRotation(quatFromEuler({0, 50, 0}));
       }},
      {"smaller, turned over", [&] {
         card->setLocalScale({0.8f, 0.8f, 1});
         card->setLocalRotation(quatFromEuler({0, 180, 8}));
       }},
      {"faded, in plain colours, just before the eye with an edge past its near plane: the part in front", [&] {
         plainCard(*engine);
         card->get<FadeGroup>()->groupAlpha = 0.6f;
         card->setLocalScale({0.85f, 0.85f, 1});
         card->setLocalPosition({150, -40, -2800});
         card->setLocalRotation(quatFromEuler({80, 0, 0}));
       }, 3},
  };
  for (const Pose& p : poses) {
    p.apply();
    SurfacePtr composed = drawn(true);
    EXPECT_EQ(ui().stats().composed, 1) << p.what;
    EXPECT_TRUE(isKeptTarget(picture())) << p.what << ": nothing is read back";
    SurfacePtr layers = drawn(false);
    EXPECT_EQ(ui().stats().composed, 0) << p.what;
    // One blend in 8 bits more than the layers', and the GPU's smoothing of a turned picture
    // against its layers' own: a few levels, and at outlines what lies within a pixel.
    ShotDifference d = compareShots(composed.get(), layers.get(), 6, p.reach);
    ASSERT_TRUE(d.comparable);
    EXPECT_LE(d.unmatched, 40) << p.what << " (largest difference of a pixel " << d.largest << ")";
  }
}

// A GPU may lose what its render targets hold (and, reset whole, every texture): the window
// hears of it as an event, and the kept pictures are made again rather than shown as whatever
// the target holds then; after a reset of the device the pictures the layers are drawn from
// are loaded again too.
TEST_F(GpuCard, AfterARendererResetTheCardIsMadeAgainNotShownFromItsLostTarget) {
  struct Reset {
    const char* what;
    uint32_t event;
    bool reloads;
  };
  const Reset resets[] = {{"render targets reset", SDL_RENDER_TARGETS_RESET, false},
                          {"device reset", SDL_RENDER_DEVICE_RESET, true}};
  SurfacePtr first = drawn();
  ASSERT_EQ(ui().stats().recomposed, 1);
  for (const Reset& r : resets) {
    // What a lost target may hold: anything. Drawn from, it shows.
    ASSERT_EQ(SDL_SetRenderTarget(renderer(), picture()), 0) << SDL_GetError();
    SDL_SetRenderDrawColor(renderer(), 255, 0, 0, 255);
    SDL_RenderClear(renderer());
    SDL_SetRenderTarget(renderer(), nullptr);
    EXPECT_GT(compareShots(first.get(), drawn().get(), 6, 1).unmatched, 10000) << r.what << ": the lost picture shows";
    EXPECT_EQ(ui().stats().recomposed, 0);

    const int loads = ui().textures().loads();
    SDL_Event e{};
    e.type = r.event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    SurfacePtr again = drawn();
    EXPECT_EQ(ui().stats().recomposed, 1) << r.what;
    EXPECT_EQ(ui().textures().loads() > loads, r.reloads) << r.what;
    ShotDifference d = compareShots(first.get(), again.get(), 0, 0);
    EXPECT_EQ(d.largest, 0) << r.what << ": " << d.unmatched << " pixels differ";
  }
}
