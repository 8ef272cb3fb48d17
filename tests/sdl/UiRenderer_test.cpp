/*
 * Renders a fixture scene offscreen and checks the UI renderer by reading pixels back and by
 * looking at its draw counters and damage. A helper loads the scene, fixes the slider's value and
 * runs one engine step, after which a test draws and samples points given in canvas units. Tests
 * that move or resize nodes step the engine before drawing again, so that the change is laid out.
 * The first tests expect known colours at known points. Others draw the same scene by two routes,
 * such as buffer against texture or partial against whole redraw, and demand identical pixels.
 */
#include "app/SceneFrame.h"
#include "platform/sdl/UiRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/scene/CanvasRect.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/widgets/UiEvents.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiSlider.h"
#include "tests/sdl/PixelCompare.h"
#include "tests/sdl/UiTestSupport.h"
#include "tests/support/ScratchDir.h"
#include "platform/widgets/VideoSurface.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(SDL_FIXTURES) / "content";
const std::vector<std::filesystem::path> kFonts = {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr uint32_t kBackground = 0x203040;

// Compares the three low bytes one by one and ignores the top byte, so an alpha or unused byte in
// a pixel word cannot make two colours differ. The tolerance is inclusive and applies per channel,
// not to the sum.
bool near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance) return false;
  return true;
}

std::string hex(uint32_t c) {
  // Six digits and the terminator need seven bytes. A value with its top byte set would be cut by
  // snprintf rather than overrun the buffer.
  char s[8];
  std::snprintf(s, sizeof s, "%06x", c);
  return s;
}

// A 2x2 picture of one opaque colour.
void showSolid(VideoSurface& video, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px;
  for (int i = 0; i < 4; ++i) px.insert(px.end(), {r, g, b, 255});
  video.setPicture(px.data(), 2, 2);
}

// The Showcase scene drawn into a picture of the given size.
struct Showcase {
  // The scene is loaded anew for each Showcase, so what one test changes in its nodes does not
  // reach the next.
  std::unique_ptr<Engine> engine = makeUiEngine(kContent, "Showcase");
  Offscreen screen;
  CanvasView view;
  // The canvas is 2560x1600 units, so the default output shows it at exactly half size. The view
  // must get the same width and height as the screen, or at() would sample the wrong pixels.
  Showcase(int w = 1280, int h = 800) : screen(w, h, kFonts), view{{2560, 1600}, {float(w), float(h)}} {
    // The slider's fill and handle are sampled by tests at places that hold for 0.4. The step
    // after it lays the scene out with that value before anything is drawn.
    engine->find("Canvas/slider")->get<UiSlider>()->setValue(0.4f);
    engine->step();
  }
  void draw() { drawSceneFrame(screen, engine->sceneRoot(), {2560, 1600}); }
  // The video surface stretched over the whole output, in front of the canvas's other nodes.
  VideoSurface* videoOverEverything() {
    SceneNode* node = engine->find("Canvas/video");
    auto* rect = node->get<CanvasRect>();
    // Anchors at the parent's two opposite corners with zero offsets make the rectangle equal to
    // the parent's. Being last sibling puts it over the rest of its own canvas only: the Overlay
    // canvas still lies above it.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->setOffsets({0, 0}, {0, 0});
    node->setAsLastSibling();
    return node->get<VideoSurface>();
  }
  // Canvas points have their origin at the middle and y upwards, while window pixels count from
  // the top left. At the default size {-1250, -520} becomes 640 - 625 = 15 across and 400 + 260 =
  // 660 down.
  uint32_t at(Vec2 canvas) const {
    Vec2 p = view.toWindow(canvas);
    return screen.pixel(int(p.x), int(p.y));
  }
};

}  // namespace

TEST(UiRenderer, DrawsWhatTheSceneHolds) {
  Showcase s;
  // The message after the assertion is evaluated only when it fails, which means the log has a
  // line, so front() is not called on an empty log.
  ASSERT_TRUE(s.engine->log().lines().empty()) << s.engine->log().lines().front();
  ASSERT_TRUE(s.screen.ok());
  s.draw();
  struct Case {
    const char* what;
    Vec2 canvas;
    uint32_t colour;
    int tolerance;
  };
  // Blended colours can be worked out by channel. White at alpha 0.5 over the background gives 32
  // + (255 - 32) / 2 = 143, or 0x8f, in red. The tint 0x40ff40 turns the sprite's 0xe04040 into
  // 224 * 64 / 255 = 56, 64 and 64 * 64 / 255 = 16, which is 0x384010. The tolerances absorb
  // rounding and scaling.
  const Case cases[] = {
      {"background", {-1250, -520}, kBackground, 2},
      {"badge: a higher canvas over the corner, though listed first", {1100, 650}, 0xffe000, 2},
      {"corner around the badge", {1240, 520}, 0xff0000, 2},
      {"group at alpha 0", {300, -250}, kBackground, 2},
      {"inactive node", {300, -480}, kBackground, 2},
      {"node scaled to 0", {560, -480}, kBackground, 2},
      {"white panel in a group at alpha 0.5", {-350, -160}, 0x8f979f, 3},
      {"sprite, red square", {-1100, 400}, 0xe04040, 3},
      {"sprite, white square", {-1100, 100}, 0xffffff, 3},
      {"tinted sprite, red times green", {-500, 350}, 0x384010, 3},
      {"tinted sprite, white times green", {-300, 350}, 0x40ff40, 3},
      {"preserved aspect leaves the frame above", {120, 450}, 0x000000, 2},
      {"preserved aspect, picture centre", {120, 250}, 0xffffff, 3},
      {"preserved aspect, picture border", {345, 250}, 0x40a0ff, 3},
      {"slider fill up to its value", {-800, -650}, 0x30c030, 2},
      {"slider beyond its value", {0, -650}, 0x606060, 2},
      {"slider handle at its value", {-520, -685}, 0xffffff, 2},
      {"button", {550, -600}, 0x3060ff, 2},
      {"tinted picture of one colour", {1200, 100}, 0xff8000, 1},
      {"video without a picture", {-1150, 600}, kBackground, 2},
  };
  for (const Case& c : cases) {
    uint32_t got = s.at(c.canvas);
    EXPECT_TRUE(near(got, c.colour, c.tolerance)) << c.what << ": " << hex(got) << " instead of " << hex(c.colour);
  }
  // Exact counts catch what sampled pixels cannot, such as a hidden node that is still submitted
  // or one drawn twice. A video surface without a picture must not count as a video.
  const DrawStats& st = s.screen.ui().stats();
  EXPECT_EQ(st.sprites, 6);
  EXPECT_EQ(st.fills, 9);
  EXPECT_EQ(st.texts, 4);
  EXPECT_EQ(st.turned, 1);
  EXPECT_EQ(st.videos, 0);
}

TEST(UiRenderer, TextIsDrawnInsideItsRectangleInItsColour) {
  Showcase s;
  s.draw();
  SceneNode* title = s.engine->find("Canvas/title");
  Vec2 q[4];
  ASSERT_TRUE(worldQuad(*title, q));
  // The quad's corners run from bottom left through bottom right and top right to top left, so 3
  // and 1 are the window rectangle's top left and bottom right.
  Vec2 tl = s.view.toWindow(q[3]), br = s.view.toWindow(q[1]);
  int white = 0, other = 0;
  for (int y = int(tl.y); y < int(br.y); ++y)
    for (int x = int(tl.x); x < int(br.x); ++x) {
      uint32_t c = s.screen.pixel(x, y);
      white += near(c, 0xffffff, 8);
      other += !near(c, 0xffffff, 8) && !near(c, kBackground, 8);  // edges of the glyphs
    }
  // Well over a handful of pure white pixels shows that the glyphs are filled in the text's
  // colour, and at least one in-between pixel shows that their edges are blended.
  EXPECT_GT(white, 1000);
  EXPECT_GT(other, 0);
}

TEST(UiRenderer, ANodeTurnedAboutYIsSeenInPerspective) {
  Showcase s;
  s.draw();
  SceneNode* card = s.engine->find("Canvas/card");
  Vec2 q[4];
  ASSERT_TRUE(worldQuad(*card, q));
  // Both heights are top minus bottom at one side. Without perspective they would be equal, so the
  // 5 percent margin tells a real projection from a merely squeezed rectangle.
  float leftEdge = q[3].y - q[0].y, rightEdge = q[2].y - q[1].y;
  EXPECT_GT(rightEdge, leftEdge * 1.05f) << "the edge turned towards the eye looks taller";
  // The bound is 336 units, 0.8 of 420.
  EXPECT_LT(q[1].x - q[0].x, 420 * 0.8f) << "a turned card looks narrower";
  // The dark circle at the card's middle is where the projection puts it; the flat rectangle's
  // right part is background.
  Vec2 middle;
  ASSERT_TRUE(screenPoint(*card, middle));
  EXPECT_TRUE(near(s.at(middle), 0x503010, 12)) << hex(s.at(middle));
  EXPECT_TRUE(near(s.at({890, 200}), kBackground, 2)) << hex(s.at({890, 200}));
}

TEST(UiRenderer, TheCanvasIsLetterboxedInWindowsOfOtherShapes) {
  struct Case {
    int w, h;
    Vec2 bars[2];  // pixels that must be letterbox black
  };
  // The smaller of the two scales wins. At 1000x1000 it is 1000 / 2560, so the canvas is 625
  // pixels high and leaves bars of 187.5 above and below, which hold y 100 and 900. At 1920x800 it
  // is 0.5, so the canvas is 1280 wide and leaves 320 at each side, which hold x 100 and 1820.
  const Case cases[] = {{1000, 1000, {{500, 100}, {500, 900}}}, {1920, 800, {{100, 400}, {1820, 400}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Showcase s(c.w, c.h);
    s.draw();
    for (Vec2 b : c.bars) EXPECT_EQ(s.screen.pixel(int(b.x), int(b.y)), 0u);
    EXPECT_TRUE(near(s.at({-1250, -520}), kBackground, 2)) << hex(s.at({-1250, -520}));
    EXPECT_TRUE(near(s.at({1240, 520}), 0xff0000, 2));
    EXPECT_TRUE(near(s.at({1100, 650}), 0xffe000, 2));
  }
}

TEST(UiRenderer, AVideoSurfaceShowsItsLatestPicture) {
  Showcase s;
  auto* video = s.engine->find("Canvas/video")->get<VideoSurface>();
  showSolid(*video, 255, 0, 0);
  s.draw();
  EXPECT_TRUE(near(s.at({-1150, 600}), 0xff0000, 2)) << hex(s.at({-1150, 600}));
  EXPECT_EQ(s.screen.ui().stats().videos, 1);
  // The surface already has a picture that has been drawn, so this fails if the renderer keeps
  // showing the copy it made of the first one.
  showSolid(*video, 0, 0, 255);
  s.draw();
  EXPECT_TRUE(near(s.at({-1150, 600}), 0x0000ff, 2)) << hex(s.at({-1150, 600}));
  // The same colour in the byte order the output takes as it is, and in the other one.
  for (PixelOrder order : {PixelOrder::Bgra, PixelOrder::Rgba}) {
    std::vector<uint8_t> px;
    // Both lists spell red 220, green 160 and blue 40, which is 0xdca028. If the order were
    // ignored, one of the two passes would show red and blue swapped.
    for (int i = 0; i < 4; ++i) px.insert(px.end(), order == PixelOrder::Bgra ? std::initializer_list<uint8_t>{40, 160, 220, 255} : std::initializer_list<uint8_t>{220, 160, 40, 255});
    video->setPicture(px.data(), 2, 2, order);
    s.draw();
    EXPECT_TRUE(near(s.at({-1150, 600}), 0xdca028, 2)) << int(order) << ": " << hex(s.at({-1150, 600}));
  }
  EXPECT_EQ(s.screen.ui().videoPixelOrder(), PixelOrder::Bgra) << "the offscreen output holds XRGB words";
  video->color.a = 0;
  s.draw();
  EXPECT_TRUE(near(s.at({-1150, 600}), kBackground, 2));
}

// A video picture in the output's byte order, stretched plainly, is drawn straight from its
// buffer; the pixels are those of the texture copy the renderer makes otherwise.
TEST(UiRenderer, AVideoStretchedFromItsBufferHasThePixelsOfItsTextureCopy) {
  struct Case {
    const char* what;
    int width, height;
    bool overEverything;
  };
  // At 1000x700 the scale is 1000 / 2560, the canvas is 625 pixels high and its top edge falls at
  // 37.5, in the middle of a pixel row. At 1366x768 the scale is 0.48, so the edges of nodes fall
  // between pixels too.
  const Case cases[] = {
      {"over the whole output, twice the picture's size", 1280, 800, true},
      {"letterboxed: the canvas's edge cuts it, a part-pixel into its first row", 1000, 700, true},
      {"at its place among the scene's pictures, at part-pixel edges", 1366, 768, false},
  };
  // 64x40 pixels that differ from their neighbours, in the byte order the offscreen output takes.
  std::vector<uint8_t> px;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) px.insert(px.end(), {uint8_t(x * 4), uint8_t(y * 6), uint8_t((x * 37 + y * 91) & 0xff), 255});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Showcase s(c.width, c.height);
    VideoSurface* video = c.overEverything ? s.videoOverEverything() : s.engine->find("Canvas/video")->get<VideoSurface>();
    video->setPicture(px.data(), 64, 40, PixelOrder::Bgra);
    s.engine->step();
    s.draw();
    // The first result is copied out because the second pass draws into the same output.
    std::vector<uint32_t> straight;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) straight.push_back(s.screen.pixel(x, y));
    // Without the output's surface at hand the renderer goes through the texture.
    s.screen.ui().setFillSurface({});
    // The scene has not changed since the first pass, so a full redraw is requested; pixels left
    // over from that pass would make the comparison agree without testing anything.
    s.screen.ui().redrawAll();
    s.draw();
    EXPECT_EQ(s.screen.ui().stats().videos, 1);
    int differ = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) differ += s.screen.pixel(x, y) != straight[size_t(y) * c.width + x];
    EXPECT_EQ(differ, 0);
  }
}

TEST(UiRenderer, NothingUnderAnOpaqueVideoOverTheWholeScreenIsDrawn) {
  Showcase s;
  VideoSurface* video = s.videoOverEverything();
  showSolid(*video, 0, 200, 0);
  s.engine->step();
  s.draw();
  EXPECT_EQ(s.screen.ui().stats().videos, 1);
  EXPECT_EQ(s.screen.ui().stats().sprites, 0) << "the pictures under it are left out";
  // This point shows the sprite's red square when no video covers it.
  EXPECT_TRUE(near(s.at({-1100, 400}), 0x00c800, 2)) << hex(s.at({-1100, 400}));
  // Faded, it no longer hides them.
  video->color.a = 0.5f;
  s.draw();
  EXPECT_GT(s.screen.ui().stats().sprites, 0);
}

TEST(UiRenderer, AFrameWhoseSeenPartIsWhatTheOutputShowsIsNotDrawnAgain) {
  Showcase s;
  UiRenderer& ui = s.screen.ui();
  DrawList list;
  // The list is written afresh from the scene on each call, and the renderer compares it with what
  // the output shows. The result says whether it drew, so a call that returns true also becomes
  // the state the next call is measured against.
  auto drawIfChanged = [&] {
    const CanvasView view = writeSceneFrame(ui, s.engine->sceneRoot(), {2560, 1600}, list);
    return ui.drawIfChanged(list, view);
  };
  ASSERT_TRUE(drawIfChanged()) << "the first frame";
  EXPECT_FALSE(drawIfChanged()) << "nothing changed";
  s.engine->find("Canvas/slider")->get<UiSlider>()->setValue(0.6f);
  s.engine->step();
  EXPECT_TRUE(drawIfChanged()) << "the slider moved";
  EXPECT_FALSE(drawIfChanged());

  // An opaque video over the whole output: what lies under it may change unseen.
  VideoSurface* video = s.videoOverEverything();
  showSolid(*video, 0, 200, 0);
  s.engine->step();
  EXPECT_TRUE(drawIfChanged());
  struct Case {
    const char* what;
    std::function<void()> change;
    bool seen;
  };
  // The cases run in order on one scene and build on each other. The fading comes last because
  // from then on changes under the video would be seen. The case that changes nothing reads the
  // pixel instead, to prove that the preceding picture, green 100 or 0x64, really reached the
  // output.
  const Case cases[] = {
      {"a picture under the video moved", [&] { s.engine->find("Canvas/picture")->setLocalPosition({40, 0, 0}); }, false},
      {"the slider under it moved", [&] { s.engine->find("Canvas/slider")->get<UiSlider>()->setValue(0.2f); }, false},
      {"a new video picture", [&] { showSolid(*video, 0, 100, 0); }, true},
      {"nothing, the output shows the new picture", [&] { EXPECT_TRUE(near(s.at({-1100, 400}), 0x006400, 2)) << hex(s.at({-1100, 400})); }, false},
      {"the badge of the canvas over it moved", [&] { s.engine->find("Overlay/badge")->setLocalPosition({1000, 600, 0}); }, true},
      {"the video faded", [&] { video->color.a = 0.5f; }, true},
  };
  for (const Case& c : cases) {
    c.change();
    s.engine->step();
    EXPECT_EQ(drawIfChanged(), c.seen) << c.what;
  }
}

TEST(UiRenderer, APictureThatDoesNotLoadWritesOneLineAndDrawsNothing) {
  Showcase s;
  auto broken = std::make_shared<Sprite>();
  broken->name = "pics/broken";
  // The file exists, so it is the decoding that fails, not the opening.
  broken->file = kContent / "scenes" / "Showcase.json";  // not a picture
  broken->width = broken->height = 10;
  s.engine->find("Canvas/picture")->get<UiImage>()->sprite = broken;
  s.draw();
  // The second frame meets the same broken sprite again; a failure that was not remembered would
  // log a second line.
  s.draw();
  int lines = 0;
  for (const auto& l : s.engine->log().lines()) lines += l.find("does not load") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(near(s.at({-1100, 400}), kBackground, 2));
  // One fewer than the six sprites of the intact scene.
  EXPECT_EQ(s.screen.ui().stats().sprites, 5);
}

TEST(UiRenderer, ScreenshotsAreWrittenAsPng) {
  Showcase s;
  s.draw();
  auto file = scratch::dir() / "showcase.png";
  ASSERT_TRUE(s.screen.savePng(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  EXPECT_FALSE(s.screen.savePng("/nonexistent-dir/x.png"));
}

// A sprite turned in the plane is drawn straight into the software surface from its pixels, with
// the pixels SDL's own rotated copy gives: the same scene drawn through SDL alone (a renderer not
// told of its surface) must agree with it everywhere, turned, tinted, faded and stretched.
TEST(UiRenderer, ASpriteTurnedInThePlaneDrawsSdlsPixelsFromItsOwn) {
  Showcase s;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer);
  {
    // The inner block ends this renderer's life before SDL_DestroyRenderer is called, because it
    // works on that SDL renderer.
    UiRenderer sdlOnly(renderer, kFonts);
    SceneNode* tilted = s.engine->find("Canvas/tilted");
    auto* image = tilted->get<UiImage>();
    struct Case {
      const char* what;
      float degrees;
      Color color;
      float scale;
      bool direct;
    };
    // The picture is opaque, so a colour tint at full alpha is the one case left to SDL. With the
    // alpha at 0.7 the same tint is drawn directly again.
    const Case cases[] = {
        {"turned as the scene has it", 20, {1, 1, 1, 1}, 1, true},
        {"a little", -3.7f, {1, 1, 1, 1}, 1, true},
        {"upside down and then some", 197.3f, {1, 1, 1, 1}, 1, true},
        {"tinted (an opaque picture, which SDL tints before it turns it: left to SDL)", 41, {1, 0.5f, 0.25f, 1}, 1, false},
        {"tinted and faded", 41, {1, 0.5f, 0.25f, 0.7f}, 1, true},
        {"faded", -66, {1, 1, 1, 0.4f}, 1, true},
        {"stretched", 12.5f, {1, 1, 1, 1}, 1.17f, true},
    };
    for (const Case& c : cases) {
      tilted->setLocalEulerAngles({0, 0, c.degrees});
      tilted->setLocalScale({c.scale, c.scale, 1});
      image->color = c.color;
      s.engine->step();
      int direct = 0;
      DrawList list;
      for (int frame = 0; frame < 2; ++frame) {  // the first asks the texture cache for the pixels
        s.draw();
        drawSceneFrame(sdlOnly, s.engine->sceneRoot(), {2560, 1600}, list);
        // SDL queues render commands, so the surface may lack the last ones until the flush. Its
        // pixels are read directly below.
        SDL_RenderFlush(renderer);
        // Overwritten on each pass, so the value checked is that of the second frame, when the
        // pixels are available.
        direct = s.screen.ui().stats().directTurns;
      }
      EXPECT_EQ(direct, c.direct ? 1 : 0) << c.what;
      EXPECT_EQ(sdlOnly.stats().directTurns, 0);
      EXPECT_EQ(differingPixels(s.screen.surface(), surface), 0) << c.what;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// Frames played through two pictures of the same scene, one drawing only what changed since its
// last frame and one drawing everything: every pixel must agree after every frame.
TEST(UiRenderer, PartialRedrawGivesThePixelsOfAWholeRedraw) {
  Showcase s;
  Offscreen partial(1280, 800, kFonts);
  partial.ui().setPartialRedraw(true);
  // Each call draws a frame in both outputs from the same scene state and returns how many pixels
  // differ. It therefore also moves the partial renderer on by one frame, and the damage read
  // afterwards belongs to that call.
  auto differing = [&] {
    s.draw();
    drawSceneFrame(partial, s.engine->sceneRoot(), {2560, 1600});
    return differingPixels(s.screen, partial);
  };
  auto node = [&](const char* path) { return s.engine->find(path); };
  std::vector<uint8_t> px(8 * 8 * 4);
  auto picture = [&](int frame) {
    // Every fourth byte is alpha and stays 255, so the video remains opaque. The others shift by
    // 37 per frame, the first byte going 0, 37, 74, so each frame brings a new picture.
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i % 4 == 3 ? 255 : (frame * 37 + int(i) * 11) & 0xff);
    node("Canvas/video")->get<VideoSurface>()->setPicture(px.data(), 8, 8);
  };
  struct Case {
    const char* what;
    int frames;
    std::function<void(int)> change;
    bool small;  // drawn in part, not whole
  };
  // Standing still comes first with three frames, so the first frame, which has no predecessor to
  // compare with, is past when the damage is checked. A false flag only skips that check; the
  // pixels must agree in either case.
  const Case cases[] = {
      {"standing still", 3, [](int) {}, true},
      {"a pulsing button",
       24,
       [&](int f) {
         // The scale swings between 0.94 and 1.06, about two periods in 24 frames, so the button
         // both grows and shrinks. When it shrinks, the strip it leaves must be repainted with
         // what lies behind it.
         float k = 1 + 0.06f * std::sin(float(f) * 0.5f);
         node("Canvas/button")->setLocalScale({k, k, 1});
       },
       true},
      {"a moving slider", 12, [&](int f) { node("Canvas/slider")->get<UiSlider>()->setValue(0.05f * float(f)); }, true},
      {"a node shown and hidden", 6, [&](int f) { node("Canvas/inactive")->setActive(f % 2 == 0); }, true},
      {"a video picture", 6, picture, true},
      {"a card turning in the plane", 8, [&](int f) { node("Canvas/tilted")->setLocalEulerAngles({0, 0, 7.0f * float(f)}); }, true},
      {"a card turning in perspective", 8, [&](int f) { node("Canvas/card")->setLocalEulerAngles({0, 9.0f * float(f), 0}); }, false},
      {"a stretched picture growing", 8,
       [&](int f) { node("Canvas/picture")->setLocalScale({1.0f + 0.03f * float(f), 1.0f + 0.02f * float(f), 1}); }, false},
      {"a picture moving across the screen (a tween)", 40,
       [&](int f) {
         // The tween is started once, and the engine steps then carry the node along.
         if (f == 0) s.engine->tweens().moveLocal(*node("Canvas/swatch"), {-1200, -400, 0}, 0.5f);
       },
       false},
  };
  for (const Case& c : cases) {
    for (int f = 0; f < c.frames; ++f) {
      c.change(f);
      s.engine->step();
      ASSERT_EQ(differing(), 0) << c.what << ", frame " << f;
    }
    // Read after the case's last frame, so it speaks for that frame alone.
    if (c.small) {
      EXPECT_FALSE(partial.ui().damage().all) << c.what;
    }
  }
  // Standing still draws nothing at all.
  EXPECT_EQ(differing(), 0);
  // No engine step has run since the previous frame, so both draws describe the same scene and the
  // damage must hold neither the whole output nor a single rectangle.
  EXPECT_FALSE(partial.ui().damage().all);
  EXPECT_TRUE(partial.ui().damage().rects.empty());
}
