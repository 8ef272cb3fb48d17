#include "platform/draw/ComposedPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/FadeGroup.h"
#include "app/SceneFrame.h"
#include "platform/widgets/UiEvents.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"
#include "platform/sdl/CompositeCache.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/UiRenderer.h"
#include "tests/sdl/UiTestSupport.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(SDL_FIXTURES) / "content";
const std::vector<std::filesystem::path> kFonts = {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr Vec2 kCanvas{2560, 1600};

// SDL blends in 8 bits: the composed picture is blended over transparent black, divided back by
// its alpha and blended again, each step rounding by up to a level, so colours drawn the same
// way still differ by a few levels.
constexpr int kRounding = 3;
// Turned, both ways place pictures on whole pixels more than once (SDL cuts a rotated copy's
// rectangle to whole pixels and centres the turned surface on a whole pixel; the composed
// picture adds the cut of each layer inside it and the whole pixel its kept form goes to), so
// the same outline may stand up to 3 pixels apart.
constexpr int kReach = 3;
// SDL smooths a turned picture in plain colours, mixing in the colour its clear pixels hold at
// an outline: black in the layers' files, the neighbours' colour in a composed picture. Outline
// pixels may so be darker or lighter than any the layers show nearby, by up to this much.
constexpr int kFringe = 24;

int channelGap(uint32_t a, uint32_t b) {
  int gap = 0;
  for (int shift : {0, 8, 16}) gap = std::max(gap, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  return gap;
}

std::vector<uint32_t> pixelsOf(const Offscreen& s) {
  std::vector<uint32_t> p(size_t(s.width()) * size_t(s.height()));
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) p[size_t(y) * size_t(s.width()) + size_t(x)] = s.pixel(x, y);
  return p;
}

struct Match {
  int differing = 0;  // pixels more than kRounding apart
  int strange = 0;    // of those, pixels whose colour the layers show nowhere near them
  int worst = 0;
  int excess = 0;     // the farthest a colour lies outside the layers' range next to it
};

// The composed picture against the layers drawn one by one. Turning a picture once instead of
// each layer samples the layers at other points, which moves colours where the picture changes
// (outlines, strokes, glyph edges) and nowhere else: so a pixel may differ only when its colour
// lies, within kFringe, between the darkest and lightest the layers show within kReach pixels.
// Flat parts must match within kRounding: a wrong face, picture, word, tint, alpha or place fails.
Match match(const std::vector<uint32_t>& composed, const std::vector<uint32_t>& layers, int w, int h) {
  Match m;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = composed[size_t(y) * w + x], l = layers[size_t(y) * w + x];
      int gap = channelGap(c, l);
      m.worst = std::max(m.worst, gap);
      if (gap <= kRounding) continue;
      ++m.differing;
      bool between = true;
      int excess = 0;
      for (int shift : {0, 8, 16}) {
        int lo = 255, hi = 0, v = int((c >> shift) & 0xff);
        for (int dy = -kReach; dy <= kReach; ++dy)
          for (int dx = -kReach; dx <= kReach; ++dx) {
            int xx = std::clamp(x + dx, 0, w - 1), yy = std::clamp(y + dy, 0, h - 1);
            int n = int((layers[size_t(yy) * w + xx] >> shift) & 0xff);
            lo = std::min(lo, n), hi = std::max(hi, n);
          }
        between = between && v >= lo - kFringe && v <= hi + kFringe;
        excess = std::max({excess, lo - v, v - hi});
      }
      m.excess = std::max(m.excess, excess);
      m.strange += !between;
    }
  return m;
}

// Pixels more than kRounding apart.
int changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += channelGap(a[i], b[i]) > kRounding;
  return n;
}

// The fixture's card (Cards.json: a shadow, a front with its picture, a back with its word, as
// the deck's cards are made) drawn twice a frame: composed, into one offscreen picture whose
// renderer keeps its composed pictures from frame to frame, and layer by layer into another.
class ComposedCard : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = makeUiEngine(kContent, "Cards");
  Offscreen composed{1280, 800, kFonts}, layered{1280, 800, kFonts};
  SceneNode* card = engine->find("Canvas/card");

  void SetUp() override {
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(engine->log().lines().empty()) << engine->log().lines().front();
    ASSERT_TRUE(composed.ok() && layered.ok());
    engine->step();
  }
  void drawBoth() {
    drawSceneFrame(composed, engine->sceneRoot(), kCanvas);
    card->get<ComposedPicture>()->compose = false;
    drawSceneFrame(layered, engine->sceneRoot(), kCanvas);
    card->get<ComposedPicture>()->compose = true;
  }
};

}  // namespace

TEST_F(ComposedCard, EveryChangeOfACardShowsTheSameFrameAndLooksLikeItsLayers) {
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool remade;  // its layers changed: the picture is made again
  };
  auto image = [&](const char* path) { return engine->find(std::string("Canvas/card/") + path)->get<UiImage>(); };
  const Change changes[] = {
      {"nothing", [] {}, false},
      {"picture", [&] { image("front/edge/imgTarget")->setSprite("pics/lemon"); }, true},
      {"tint", [&] { image("front/edge")->color = {1, 0.8f, 0.8f, 1}; }, true},
      {"alpha", [&] { card->get<FadeGroup>()->groupAlpha = 0.6f; }, true},
      {"angle", [&] { card->setLocalRotation(quatFromEuler({0, 0, -7})); }, false},
      {"place", [&] { card->setLocalPosition({-210.3f, 71.6f, 0}); }, false},
      {"size", [&] { card->setLocalScale({0.8f, 0.8f, 1}); }, true},
      {"flip state: turned over", [&] { card->setLocalRotation(quatFromEuler({0, 180, 0})); }, true},
      {"word", [&] { engine->find("Canvas/card/back/Text")->get<UiText>()->text = "fish"; }, true},
      {"mid-turn, its back in front", [&] { card->setLocalRotation(quatFromEuler({0, 110, 0})); }, false},
      {"mid-turn, its front in front", [&] { card->setLocalRotation(quatFromEuler({0, 50, 0})); }, true},
      {"upright", [&] { card->setLocalRotation({}); }, true},
      {"nothing, upright", [] {}, false},
  };
  drawBoth();
  std::vector<uint32_t> before = pixelsOf(composed);
  EXPECT_EQ(composed.ui().stats().recomposed, 1);
  for (const Change& c : changes) {
    c.apply();
    drawBoth();
    const DrawStats& st = composed.ui().stats();
    EXPECT_EQ(st.composed, 1) << c.what;
    EXPECT_EQ(st.recomposed, c.remade ? 1 : 0) << c.what;
    EXPECT_EQ(layered.ui().stats().composed, 0) << c.what;
    std::vector<uint32_t> now = pixelsOf(composed), layers = pixelsOf(layered);
    int changed = changedPixels(before, now);
    if (std::string(c.what).rfind("nothing", 0) == 0) EXPECT_EQ(changed, 0) << c.what;
    else EXPECT_GT(changed, 500) << c.what << ": the change shows this frame";
    Match m = match(now, layers, composed.width(), composed.height());
    EXPECT_EQ(m.strange, 0) << c.what << ": " << m.differing << " pixels differ, worst by " << m.worst << ", excess " << m.excess;
    if (c.what == std::string("upright") || c.what == std::string("nothing, upright")) {
      EXPECT_EQ(m.differing, 0) << c.what << ": unturned, the picture's pixels are the output's";
    }
    before = std::move(now);
  }
}

// A card just before the eye, tipped so far that one edge comes past the eye's near plane (a card
// flung at the viewer), is drawn as its part in front: one cut of its picture, looking as its
// layers cut one by one do. The layers are plain colours here, so that they are cut exactly and
// only the picture's own texels (some 2.5 output pixels each at the near edge) can move an
// outline. Dropped, the card leaves whole areas unlike its layers. Its unturned picture stays
// within the largest side a composed picture may have.
TEST_F(ComposedCard, ACardWithAnEdgeBehindTheEyeShowsItsPartInFrontAsItsLayersDo) {
  plainCard(*engine);
  card->setLocalPosition({150, -40, -2800});  // 400 units before the eye, whose near plane is at 160
  card->setLocalScale({0.85f, 0.85f, 1});
  for (float tip : {80.0f, -80.0f}) {
    card->setLocalRotation(quatFromEuler({tip, 0, 0}));
    DrawList list;
    drawSceneFrame(composed, engine->sceneRoot(), kCanvas, list);
    card->get<ComposedPicture>()->compose = false;
    drawSceneFrame(layered, engine->sceneRoot(), kCanvas);
    card->get<ComposedPicture>()->compose = true;
    ASSERT_EQ(list.composites().size(), 1u) << tip;
    const auto shown = std::find_if(list.items().begin(), list.items().end(),
                                    [](const DrawItem& i) { return i.texture.kind == DrawTextureKind::Composed; });
    ASSERT_NE(shown, list.items().end()) << tip;
    EXPECT_EQ(shown->shape, DrawShape::Triangles) << tip << ": cut at the near plane";
    EXPECT_EQ(composed.ui().stats().composed, 1) << tip;
    const std::vector<uint32_t> now = pixelsOf(composed);
    Match m = match(now, pixelsOf(layered), composed.width(), composed.height());
    EXPECT_EQ(m.strange, 0) << tip << ": " << m.differing << " pixels differ, worst by " << m.worst << ", excess " << m.excess;
    // The card covers much of the output: without it, most pixels would change.
    card->setActive(false);
    drawSceneFrame(layered, engine->sceneRoot(), kCanvas);
    card->setActive(true);
    EXPECT_GT(changedPixels(now, pixelsOf(layered)), 100000) << tip;
  }
}

TEST_F(ComposedCard, ACardAtRestIsCopiedFromItsKeptTurnedFormAndIsHitAsBefore) {
  // Frame 1 makes the picture and turns it with SDL; frame 2 asks the same turn again and keeps
  // it; from frame 3 on the kept form is copied.
  UiEvents events;
  const Vec2 centre{150, -40};
  SceneNode* hitLayered = events.hitTest(*engine->sceneRoot(), centre);
  drawBoth();
  std::vector<uint32_t> first = pixelsOf(composed);
  EXPECT_EQ(composed.ui().stats().keptTurns, 0);
  drawBoth();
  drawBoth();
  EXPECT_EQ(composed.ui().stats().recomposed, 0);
  EXPECT_EQ(composed.ui().stats().keptTurns, 1);
  EXPECT_EQ(changedPixels(first, pixelsOf(composed)), 0) << "the kept form is the picture SDL turns";
  // Kept as pixels for the output's surface; without that surface at hand, copied as a texture.
  composed.ui().setFillSurface({});
  composed.ui().redrawAll();
  drawBoth();
  EXPECT_EQ(composed.ui().stats().keptTurns, 1);
  EXPECT_EQ(changedPixels(first, pixelsOf(composed)), 0) << "the kept form's texture is the same picture";
  EXPECT_EQ(events.hitTest(*engine->sceneRoot(), centre), hitLayered) << "hit testing does not look at drawing";
  EXPECT_NE(hitLayered, nullptr);

  // Moved by whole and by part pixels at the same angle, it is still copied, and where SDL puts it;
  // so too with rounding noise in the angle's last bits, as a card at rest may carry.
  struct Rest {
    Vec3 at;
    float angle;
  };
  const float noisy = 12 + 2e-5f;
  for (Rest r : {Rest{{150, -40, 0}, 12}, Rest{{-620.5f, 301.25f, 0}, 12}, Rest{{-1190.7f, -20, 0}, 12},
                 Rest{{-620.55f, 301.3f, 0}, noisy}, Rest{{151.125f, -40.375f, 0}, std::nextafter(12.0f, 13.0f)},
                 Rest{{150.03f, -39.98f, 0}, noisy}}) {
    const Vec3 at = r.at;
    card->setLocalPosition(at);
    card->setLocalRotation(quatFromEuler({0, 0, r.angle}));
    drawBoth();
    EXPECT_EQ(composed.ui().stats().keptTurns, 1) << at.x << ", " << at.y << " at " << r.angle << " degrees";
    EXPECT_EQ(composed.ui().stats().recomposed, 0);
    Match m = match(pixelsOf(composed), pixelsOf(layered), composed.width(), composed.height());
    EXPECT_EQ(m.strange, 0) << at.x << ", " << at.y << ": " << m.differing << " pixels differ, worst by " << m.worst << ", excess " << m.excess;
  }
}

// A card turned at a size it does not hold still at (a deck growing in) is made again at every
// frame and turned straight from its picture's pixels: the pixels SDL's rotated copy of that
// picture gives, which a renderer that has no surface to draw into shows.
TEST_F(ComposedCard, ACardTurnedAsItGrowsIsDrawnFromItsPixelsAsSdlTurnsIt) {
  Offscreen sdlAlone{1280, 800, kFonts};
  ASSERT_TRUE(sdlAlone.ok());
  sdlAlone.ui().setFillSurface({});
  struct Grow {
    float scale, angle, alpha;
  };
  const Grow frames[] = {{0.5f, 12, 1}, {0.61f, 12, 1}, {0.74f, -7.5f, 1}, {0.86f, 197.3f, 0.6f}, {0.97f, 33, 1}};
  for (const Grow& g : frames) {
    card->setLocalScale({g.scale, g.scale, 1});
    card->setLocalRotation(quatFromEuler({0, 0, g.angle}));
    card->get<FadeGroup>()->groupAlpha = g.alpha;
    drawSceneFrame(composed, engine->sceneRoot(), kCanvas);
    drawSceneFrame(sdlAlone, engine->sceneRoot(), kCanvas);
    const DrawStats& st = composed.ui().stats();
    EXPECT_EQ(st.recomposed, 1) << g.scale;
    EXPECT_EQ(st.directTurns, 1) << g.scale;
    EXPECT_EQ(sdlAlone.ui().stats().directTurns, 0);
    const std::vector<uint32_t> direct = pixelsOf(composed), sdl = pixelsOf(sdlAlone);
    int differing = 0;
    for (size_t i = 0; i < direct.size(); ++i) differing += direct[i] != sdl[i];
    EXPECT_EQ(differing, 0) << "scale " << g.scale << " at " << g.angle << " degrees";
  }
}

// The card's plain face (its blue edge picture, #3080ff at its outline) turned over the plain
// background (#86c8f0): every pixel of its outline is a mix of the two, whose blue lies between
// theirs. SDL smooths a turned picture in plain colours, so a nearly clear pixel of the picture
// whose colour came back wrong (divided out of a level or two of light) would show as a dark
// speck on the outline; first turned straight from the picture, then copied from its kept form.
TEST_F(ComposedCard, ATurnedCardsOutlineHasNoDarkSpecks) {
  engine->find("Canvas/card/shadow")->setActive(false);
  engine->find("Canvas/card/front/edge/imgTarget")->setActive(false);
  card->setLocalPosition({-600, 420, 0});  // over the background alone
  for (float angle : {12.0f, 7.96f, 3.1f, -4.05f, 16.8f}) {
    card->setLocalRotation(quatFromEuler({0, 0, angle}));
    for (int frame = 0; frame < 3; ++frame) {
      drawBoth();
      int darkest = 255;
      const std::vector<uint32_t> out = pixelsOf(composed);
      for (size_t i = 0; i < size_t(1280 * 380); ++i) darkest = std::min(darkest, int(out[i] & 0xff));
      EXPECT_GE(darkest, 0xf0 - kRounding) << angle << " degrees, frame " << frame;
    }
  }
}

TEST(CompositeCache, TurnsCloserThanAPixelCanShowAreOneTurn) {
  const TurnKey card{12, 480, 600, 0};
  struct Case {
    TurnKey other;
    bool same;
  };
  const Case cases[] = {
      {{12 + 1e-9, 480, 600, 0}, true},          // last-bit noise
      {{12 + 5e-4, 480.004f, 599.996f, 0}, true},  // well under a pixel anywhere on the picture
      {{12.01, 480, 600, 0}, false},             // a hundredth of a degree shows at its corners
      {{12, 480.5f, 600, 0}, false},
      {{12, 480, 600, 2}, false},                // flipped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameTurn(card, c.other), c.same) << c.other.angle << " " << c.other.width << " " << c.other.flip;
    EXPECT_EQ(sameTurn(c.other, card), c.same);
  }
  EXPECT_TRUE(sameTurn({180, 480, 600, 0}, {-180 + 1e-9, 480, 600, 0})) << "one turn round the circle";
  EXPECT_FALSE(sameTurn({179, 480, 600, 0}, {-179, 480, 600, 0}));
}

TEST_F(ComposedCard, APictureNotDrawnForAWhileIsFreed) {
  drawBoth();
  EXPECT_EQ(composed.ui().composites().size(), 1u);
  card->setActive(false);
  for (int i = 0; i <= CompositeCache::kKeepFrames; ++i) drawBoth();
  EXPECT_EQ(composed.ui().composites().size(), 0u);
  card->setActive(true);
  drawBoth();
  EXPECT_EQ(composed.ui().stats().recomposed, 1);
}

TEST_F(ComposedCard, AChangeInsideACardIsDrawnThoughItsQuadStaysTheSame) {
  UiRenderer& ui = composed.ui();
  DrawList list;
  auto drawIfChanged = [&] {
    const CanvasView view = writeSceneFrame(ui, engine->sceneRoot(), kCanvas, list);
    return ui.drawIfChanged(list, view);
  };
  EXPECT_TRUE(drawIfChanged());
  EXPECT_FALSE(drawIfChanged()) << "nothing changed";
  engine->find("Canvas/card/front/edge")->get<UiImage>()->color = {1, 0.8f, 0.8f, 1};
  EXPECT_TRUE(drawIfChanged()) << "a layer's tint";
  EXPECT_EQ(ui.stats().recomposed, 1);
  engine->find("Canvas/card/front/edge/imgTarget")->get<UiImage>()->setSprite("pics/lemon");
  EXPECT_TRUE(drawIfChanged()) << "a layer's picture";
  EXPECT_FALSE(drawIfChanged());
}
