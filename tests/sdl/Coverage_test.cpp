/*
 * Checks the rectangle arithmetic that lets hidden drawing be left out, first on bare rectangles
 * and pixel arrays, then on a rendered scene. The first two tests judge results by brute force,
 * asking pixel by pixel which rectangles hold it, so most cases accept any valid split and only a
 * few small ones fix a count or exact rectangles. The last test steps one scene, draws it through
 * three renderers and compares their pixels. It also reads the culling counts, so it cannot pass
 * merely because nothing was culled.
 */
#include "app/SceneFrame.h"
#include "platform/sdl/Coverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/UiImage.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/UiRenderer.h"
#include "tests/sdl/PixelCompare.h"
#include "tests/sdl/UiTestSupport.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(SDL_FIXTURES) / "content";
const std::vector<std::filesystem::path> kFonts = {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// Twice the 1280 x 800 outputs on each side, so the canvas and the outputs have the same
// proportions.
constexpr Vec2 kCanvas{2560, 1600};

// The upper edges are exclusive: rectangles that meet at x = 35 share no pixel, and one with x0 ==
// x1 holds none.
bool inside(const DrawClip& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

// Every pixel of `area` counted against the covers and pieces: each uncovered pixel must lie in
// exactly one piece, and no piece may leave `area`.
struct Tally {
  // The first three must be 0 in each case; coveredDrawn is only wasted drawing, so it is checked
  // just where a case asks for tight pieces.
  int uncoveredMissed = 0, twice = 0, outside = 0, coveredDrawn = 0;
};
Tally tally(const DrawClip& area, const std::vector<DrawClip>& covers, const std::vector<DrawClip>& pieces) {
  Tally t;
  // The pixel loop below stays within the area, so a piece reaching out of it has to be caught
  // here. Empty pieces are counted too, as they would hold no pixel and go unnoticed.
  for (const DrawClip& p : pieces)
    if (!(p.intersect(area) == p) || p.empty()) ++t.outside;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) {
      bool covered = false;
      for (const DrawClip& c : covers) covered = covered || inside(c, x, y);
      int in = 0;
      for (const DrawClip& p : pieces) in += inside(p, x, y);
      t.twice += in > 1;
      if (covered) t.coveredDrawn += in > 0;
      else t.uncoveredMissed += in == 0;
    }
  return t;
}

TEST(Coverage, WhatCoversLeaveOfARectangleIsEveryUncoveredPixelOnce) {
  const DrawClip area{10, 20, 60, 70};
  struct Case {
    const char* what;
    std::vector<DrawClip> covers;
    size_t most;
    bool left;       // anything left to draw
    bool tight;      // the pieces hold no covered pixel
    // A count is given only where the split is plain: the hole in the middle touches no side of
    // the area and leaves four pieces around it, while the cover up to x = 35 leaves the single
    // piece {35, 20, 60, 70}.
    size_t pieces;   // how many (0: not checked)
  };
  const Case cases[] = {
      {"no covers", {}, 16, true, true, 1},
      {"a cover elsewhere", {{100, 100, 120, 120}}, 16, true, true, 1},
      {"a hole in the middle", {{30, 40, 40, 50}}, 16, true, true, 4},
      {"the left part", {{0, 0, 35, 100}}, 16, true, true, 1},
      {"wholly, by one", {{0, 0, 100, 100}}, 16, false, true, 0},
      {"wholly, by two that meet", {{10, 20, 35, 70}, {35, 20, 60, 70}}, 16, false, true, 0},
      {"by overlapping cards", {{5, 25, 30, 80}, {20, 15, 45, 60}, {40, 30, 70, 65}}, 16, true, true, 0},
      {"a staircase", {{10, 20, 20, 70}, {10, 30, 30, 70}, {10, 40, 40, 70}, {10, 50, 50, 70}}, 16, true, true, 0},
      {"many holes, few pieces allowed",
       {{12, 22, 14, 24}, {20, 30, 22, 32}, {30, 40, 32, 42}, {40, 50, 42, 52}, {50, 60, 52, 62}},
       3, true, false, 0},
      {"an empty cover", {{30, 40, 30, 50}}, 16, true, true, 1},
  };
  for (const Case& c : cases) {
    std::vector<DrawClip> pieces{{0, 0, 1, 1}};  // pieces are appended after what is there
    bool left = uncoveredPieces(area, c.covers, pieces, c.most);
    // Takes out the rectangle put in beforehand. Had the call replaced the contents instead of
    // appending, this would remove a real piece and its pixels would count as missed.
    pieces.erase(pieces.begin());
    EXPECT_EQ(left, c.left) << c.what;
    EXPECT_EQ(left, !pieces.empty()) << c.what;
    EXPECT_LE(pieces.size(), std::max<size_t>(c.most, 1)) << c.what;
    if (c.pieces) {
      EXPECT_EQ(pieces.size(), c.pieces) << c.what;
    }
    Tally t = tally(area, c.covers, pieces);
    EXPECT_EQ(t.uncoveredMissed, 0) << c.what << ": a pixel that can be seen is left out";
    EXPECT_EQ(t.twice, 0) << c.what;
    EXPECT_EQ(t.outside, 0) << c.what;
    // With five holes and only three pieces allowed, some covered pixels have to be drawn; the
    // pieces must still reach each uncovered pixel exactly once.
    if (c.tight) {
      EXPECT_EQ(t.coveredDrawn, 0) << c.what;
    }
  }
  std::vector<DrawClip> none;
  EXPECT_FALSE(uncoveredPieces({5, 5, 5, 9}, {}, none)) << "an empty rectangle leaves nothing";
}

TEST(Coverage, OpaqueRectanglesHoldOnlyOpaquePixelsAndCopiedBandsEveryPixelShown) {
  // A 120 x 150 card turned by 11 degrees in a 160 x 180 picture, its outline smoothed (alpha
  // between 0 and 255); and the same with a translucent spot in its middle.
  const int w = 160, h = 180;
  for (bool spot : {false, true}) {
    std::vector<uint32_t> px(size_t(w) * h, 0);
    const double a = 11 * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
    int opaque = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Pixel centres are measured from the picture's centre and turned back by the card's
        // angle, so u and v are distances along the card's own axes, with half sides of 60 and 75.
        double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
        double u = std::abs(dx * c + dy * s), v = std::abs(-dx * s + dy * c);
        double edge = std::min(60 - u, 75 - v);
        // The distance inside the nearest side sets the alpha: 1 pixel or more is opaque, 0.5
        // gives 127, and outside is 0.
        uint32_t alpha = edge >= 1 ? 255 : edge > 0 ? uint32_t(edge * 255) : 0;
        // One step short of opaque, so a test for "nearly opaque" would wrongly take these four
        // pixels in.
        if (spot && y == 90 && x >= 70 && x < 74) alpha = 254;
        // The colour is the same even where alpha is 0, so only alpha can tell the pixels apart.
        px[size_t(y) * w + x] = (alpha << 24) | 0x336699;
        opaque += alpha == 255;
      }
    std::vector<DrawClip> rects = opaqueRects(px.data(), w, h);
    ASSERT_FALSE(rects.empty());
    EXPECT_LE(rects.size(), 9u);
    int held = 0, wrong = 0, overlaps = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int in = 0;
        for (const DrawClip& r : rects) in += inside(r, x, y);
        overlaps += in > 1;
        wrong += in > 0 && (px[size_t(y) * w + x] >> 24) != 255;
        held += in > 0;
      }
    EXPECT_EQ(wrong, 0) << "spot " << spot << ": only opaque pixels";
    EXPECT_EQ(overlaps, 0) << "spot " << spot;
    // Upright rectangles cannot fill a tilted card to its edges, hence 85 percent. The share is
    // not asked for with the spot, which breaks up the middle.
    if (!spot) {
      EXPECT_GT(held, opaque * 85 / 100) << "the rectangles should hold most of the opaque pixels";
    }
    // The bands to copy hold every pixel that shows, and leave out most of the clear corners.
    std::vector<DrawClip> bands = shapeBands(px.data(), w, h);
    int shown = 0, missed = 0, clearCopied = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool in = false;
        for (const DrawClip& b : bands) in = in || inside(b, x, y);
        bool clear = (px[size_t(y) * w + x] >> 24) == 0;
        shown += !clear;
        missed += !clear && !in;
        clearCopied += clear && in;
      }
    EXPECT_EQ(missed, 0) << "spot " << spot << ": a pixel that shows lies outside the bands";
    // The bound is half of the clear pixels: the card shows about 18000 of 28800, so fewer than
    // about 5400 clear ones may be copied.
    EXPECT_LT(clearCopied, (w * h - shown) / 2) << "spot " << spot;
  }
  std::vector<uint32_t> clear(16, 0x00ffffff);
  EXPECT_TRUE(opaqueRects(clear.data(), 4, 4).empty());
  EXPECT_TRUE(shapeBands(clear.data(), 4, 4).empty()) << "nothing shows, nothing to copy";
  std::vector<uint32_t> full(10 * 9, 0xff000000);
  ASSERT_EQ(opaqueRects(full.data(), 10, 9).size(), 1u);
  EXPECT_EQ(opaqueRects(full.data(), 10, 9)[0], (DrawClip{0, 0, 8, 8})) << "whole 4 x 4 cells";
  // Pixel (6, 3) lies in the cell from (4, 0) to (8, 4). Without it the 8 x 8 square becomes an L,
  // held by the two rectangles expected below in this order.
  full[3 * 10 + 6] = 0x80000000;
  std::vector<DrawClip> two = opaqueRects(full.data(), 10, 9);
  ASSERT_EQ(two.size(), 2u) << "the cell with a translucent pixel is left out";
  EXPECT_EQ(two[0], (DrawClip{0, 0, 4, 8}));
  EXPECT_EQ(two[1], (DrawClip{4, 4, 8, 8}));
}

// Four overlapping tilted cards (composed pictures), a word, an opaque picture and a translucent
// one (Deck.json), drawn three ways every frame: everything (no cover culling), with cover
// culling, and with culling and partial redraw. Every pixel must agree, whatever covers what.
TEST(Coverage, PicturesUnderOpaqueOnesAreLeftOutWithoutChangingAPixel) {
  auto engine = makeUiEngine(kContent, "Deck");
  ASSERT_TRUE(engine->log().lines().empty()) << engine->log().lines().front();
  Offscreen all(1280, 800, kFonts), culled(1280, 800, kFonts), partial(1280, 800, kFonts);
  ASSERT_TRUE(all.ok() && culled.ok() && partial.ok());
  all.ui().setCoverCulling(false);
  partial.ui().setPartialRedraw(true);
  auto node = [&](const std::string& path) { return engine->find("Canvas/" + path); };
  auto image = [&](const std::string& path) { return node(path)->get<UiImage>(); };
  struct Case {
    const char* what;
    int frames;
    std::function<void(int)> change;
    // Lower bounds, compared with the culling renderer's counts after the case's last frame.
    int covered, cut;  // at least, in the last frame
  };
  // The cases run in order on one scene and nothing is reset between them, so moving or removing
  // one changes those after it. The picture made translucent stays so through the next case, until
  // the word's case sets its alpha back to 1, and its stretched scale is kept to the end.
  const Case cases[] = {
      {"cards at rest, each partly under the next", 4, [](int) {}, 0, 3},
      {"a card wholly under the opaque picture", 3,
       [&](int f) {
         // Changes only in the first frame, so the two frames after it draw a scene at rest.
         if (f == 0) node("board")->setLocalPosition({-50, -60, 0}), node("board")->setLocalScale({1.5f, 2.2f, 1});
       },
       1, 3},
      {"the opaque picture stretched and moved by part pixels", 3,
       [&](int f) { node("board")->setLocalPosition({-50.3f + 0.4f * float(f), -60.7f, 0}); }, 1, 3},
      {"the picture over it translucent", 3, [&](int) { image("board")->color.a = 0.95f; }, 0, 3},
      {"a translucent picture over a card", 3, [&](int) { node("veil")->setLocalPosition({450, -80, 0}); }, 0, 3},
      {"the word under an opaque picture", 3,
       [&](int) { image("board")->color.a = 1, node("board")->setLocalPosition({-700, 200, 0}); }, 1, 3},
      {"the top card turning in perspective", 6,
       [&](int f) { node("card3")->setLocalEulerAngles({0, 12.0f * float(f + 1), 3}); }, 0, 2},
      {"a card swinging in the plane", 6, [&](int f) { node("card1")->setLocalEulerAngles({0, 0, 7.0f - 2.5f * float(f)}); }, 0, 1},
      {"cards upright", 4,
       [&](int f) {
         // Undoes the turns that the two cases before left on card3 and card1.
         if (f == 0)
           for (const char* c : {"card0", "card1", "card2", "card3"}) node(c)->setLocalEulerAngles({0, 0, 0});
       },
       0, 3},
      {"a card wholly under the one over it", 3, [&](int) { node("card2")->setLocalPosition({-50, -60, 0}); }, 1, 2},
  };
  for (const Case& c : cases) {
    for (int f = 0; f < c.frames; ++f) {
      c.change(f);
      // One step serves all three drawings, so they show the same state and any differing pixel
      // comes from the way of drawing.
      engine->step();
      drawSceneFrame(all, engine->sceneRoot(), kCanvas);
      drawSceneFrame(culled, engine->sceneRoot(), kCanvas);
      drawSceneFrame(partial, engine->sceneRoot(), kCanvas);
      ASSERT_EQ(differingPixels(all, culled), 0) << c.what << ", frame " << f;
      ASSERT_EQ(differingPixels(all, partial), 0) << c.what << ", frame " << f << " (partial redraw)";
    }
    const DrawStats& st = culled.ui().stats();
    EXPECT_GE(st.covered, c.covered) << c.what;
    EXPECT_GE(st.cut, c.cut) << c.what;
    // With culling switched off both counts must stay 0, or the reference picture would itself
    // depend on what is being tested.
    EXPECT_EQ(all.ui().stats().covered + all.ui().stats().cut, 0) << c.what;
  }
}

}  // namespace
