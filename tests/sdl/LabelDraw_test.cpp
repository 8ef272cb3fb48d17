// Word labels drawn through the renderer in the real font: a nine-letter word that the font
// library would split ("mushroom / s") is drawn whole on one line, smaller, on a card's back (a
// UiText) and on a cube's face (a WorldText), and a label that is not a word label is drawn as before.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/draw/Camera.h"
#include "app/SceneFrame.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/CanvasRect.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"
#include "platform/effects/WorldText.h"
#include "platform/sdl/Offscreen.h"

namespace {

const std::vector<std::filesystem::path> kFonts = {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

SceneNode* child(SceneNode& parent, const char* name, Vec3 position = {}) {
  SceneNode* n = parent.addChild(std::make_unique<SceneNode>(name));
  n->setLocalPosition(position);
  return n;
}

// The box of the pixels that are not `background`: x0, y0, x1, y1 (x1 < x0 when there are none).
struct Ink {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};
Ink inkOf(const Offscreen& screen, uint32_t background) {
  Ink ink;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (screen.pixel(x, y) != background) ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
  return ink;
}

// A card's back at 1280 x 800: 420 x 400 canvas units (210 x 200 pixels), the word at 104 units
// (52 pixels, a line 60 high), on a white panel.
Ink cardLabel(const std::string& word, bool shrinkToFit) {
  SceneNode root("root");
  SceneNode* canvas = child(root, "Canvas");
  canvas->add<Canvas>();
  SceneNode* back = child(*canvas, "back");
  back->add<CanvasRect>()->sizeDelta = {420, 400};
  auto* panel = back->add<UiImage>();
  panel->fillWithoutSprite = true;
  panel->color = {1, 1, 1, 1};
  SceneNode* label = child(*back, "Text");
  label->add<CanvasRect>()->sizeDelta = {420, 400};
  auto* text = label->add<UiText>();
  text->text = word;
  text->fontSize = 104;
  text->color = {0, 0, 0, 1};
  text->shrinkToFit = shrinkToFit;
  Offscreen screen(1280, 800, kFonts);
  drawSceneFrame(screen, &root, {2560, 1600});
  // Only the panel's pixels: the rest of the picture is the clear colour.
  Ink ink;
  for (int y = 300; y < 500; ++y)
    for (int x = 535; x < 745; ++x)
      if (screen.pixel(x, y) != 0xffffff) ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
  return ink;
}

// A line of text 1 unit high, 5 units in front of the camera, written on a box 3 units wide.
Ink cubeLabel(const std::string& word, float fitWidth) {
  SceneNode root("root");
  child(root, "Main Camera")->add<Camera>();
  SceneNode* face = child(root, "txt", {0, 0, 5});
  auto* text = face->add<WorldText>();
  text->text = word;
  text->fontSize = 1;
  text->fitWidth = fitWidth;
  text->fitHeight = fitWidth > 0 ? 1.4f : 0;
  Offscreen screen(1280, 800, kFonts);
  drawSceneFrame(screen, &root, {2560, 1600});
  return inkOf(screen, screen.pixel(0, 0));  // the corner shows the camera's clear
}

}  // namespace

TEST(LabelDraw, ANineLetterWordOnACardIsOneLineInsideItsBox) {
  Ink split = cardLabel("mushrooms", false);
  Ink whole = cardLabel("mushrooms", true);
  EXPECT_GT(split.height(), 60) << "the font library breaks the word inside itself";
  EXPECT_LT(whole.height(), 60) << "one line";
  EXPECT_LE(whole.width(), 210);
  EXPECT_GT(whole.width(), 150) << "shrunk no further than it must";
  // A word that fits is drawn as it always was.
  Ink cat = cardLabel("cat", true), plain = cardLabel("cat", false);
  EXPECT_EQ(cat.x0, plain.x0);
  EXPECT_EQ(cat.width(), plain.width());
  EXPECT_EQ(cat.height(), plain.height());
}

TEST(LabelDraw, AWordOnACubeShrinksToItsFaceAndOnlyWithOne) {
  Ink free = cubeLabel("mushrooms", 0);
  Ink fitted = cubeLabel("mushrooms", 3);
  ASSERT_GT(free.x1, free.x0);
  ASSERT_GT(fitted.x1, fitted.x0);
  // A unit 5 units away under the camera's 60 degrees of view over 800 rows is 400 / (5 tan 30)
  // pixels: the face is 416 pixels wide.
  const double facePixels = 3 * 400 / (5 * std::tan(30 * 3.14159265358979 / 180));
  EXPECT_GT(free.width(), facePixels);
  EXPECT_LE(fitted.width(), facePixels);
  EXPECT_GT(fitted.width(), facePixels * 0.9) << "shrunk no further than it must";
}
