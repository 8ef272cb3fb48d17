/*
 * Draws one scene twice per round into the same surface, first with the card composed into a
 * picture and then layer by layer, and compares the two shots. The second round follows a colour
 * change, so the composed picture has to be made anew. The engine supplies both the scene and the
 * log that is counted at the end.
 */
#include "platform/sdl/TargetPicture.h"

#include <gtest/gtest.h>

#include "platform/draw/ComposedPicture.h"
#include "app/SceneFrame.h"
#include "platform/sdl/CompositeCache.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/widgets/UiImage.h"
#include "tests/app/ShotCompare.h"
#include "tests/sdl/UiTestSupport.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(SDL_FIXTURES) / "content";
const std::vector<std::filesystem::path> kFonts = {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr Vec2 kCanvas{2560, 1600};

}  // namespace

// A renderer that cannot draw a picture premultiplied (SDL's software one, here told it is the
// GPU path) has its composed pictures read back from their targets: the card still shows as its
// layers do, and the log says why once.
TEST(TargetPicture, WithoutThePremultipliedBlendComposedPicturesAreReadBack) {
  std::unique_ptr<Engine> engine = makeUiEngine(kContent, "Cards");
  SceneNode* card = engine->find("Canvas/card");
  ASSERT_NE(card, nullptr);
  card->setLocalRotation({});
  engine->step();
  // 1280 x 800 is half of kCanvas on each side, so both shots are compared at the same reduced
  // size.
  SurfacePtr output(SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGB888), &SDL_FreeSurface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output.get());
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(takesPremultiplied(renderer));
  {
    // The block ends this renderer's life before SDL_DestroyRenderer below, which frees the
    // textures that belong to the SDL renderer.
    UiRenderer ui(renderer, kFonts, RenderPath::Gpu);
    DrawList list;
    auto drawn = [&](bool composed) {
      card->get<ComposedPicture>()->compose = composed;
      drawSceneFrame(ui, engine->sceneRoot(), kCanvas, list);
      // SDL may hold draw commands in a batch; without the flush the surface could still lack this
      // frame when it is copied.
      SDL_RenderFlush(renderer);
      // A copy, since the next call draws over the same output.
      return SurfacePtr(SDL_ConvertSurface(output.get(), output->format, 0), &SDL_FreeSurface);
    };
    for (const char* round : {"first", "recomposed"}) {
      SurfacePtr composed = drawn(true);
      EXPECT_EQ(ui.stats().recomposed, 1) << round;
      SDL_Texture* picture = ui.composites().picture(card);
      ASSERT_NE(picture, nullptr) << round;
      EXPECT_FALSE(isKeptTarget(picture)) << round;
      ShotDifference d = compareShots(composed.get(), drawn(false).get(), 3, 0);
      EXPECT_EQ(d.unmatched, 0) << round << " (largest difference of a pixel " << d.largest << ")";
      // Changed only after both shots of the round are taken, so they show the same colour; the
      // change made in the last round is never drawn.
      engine->find("Canvas/card/front/edge")->get<UiImage>()->color = {1, 0.8f, 0.8f, 1};
    }
  }
  SDL_DestroyRenderer(renderer);
  EXPECT_EQ(countLines(engine->log(), "composed pictures: the software renderer does not blend premultiplied pictures; "
                                      "each is read back from its render target"),
            1);
}
