/*
 * Builds small scenes in memory and checks what drawing them gives: the items drawScene puts in a
 * DrawList, the pixels drawSceneFrame leaves in an Offscreen, and the node UiEvents finds at a
 * point. Canvas points have their origin in the middle of the 2560 x 1600 screen with y upwards,
 * while pictures are 1280 x 800 with y downwards, so one pixel is two units. Where both are
 * checked, drawing and hit testing are asked about the same points, since what is clipped away
 * must not be hit either. The scenes are set up completely before they are drawn.
 */
#include "app/SceneFrame.h"
#include "platform/draw/SceneDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/draw/BackFaceHidden.h"
#include "platform/draw/Camera.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/CanvasRect.h"
#include "platform/draw/ComposedPicture.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/RectMask.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/UiEvents.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/UiRenderer.h"

namespace {

// A flat triangle of one colour in its node's x-y plane, big enough to cover the screen's middle.
class Triangle : public Component {
 public:
  Color color{1, 0, 0, 1};
  // Mutable because draw is const: the test reads here, after drawScene, the scale the camera gave
  // this node.
  mutable float pixelsPerUnit = 0;  // at its origin, as last drawn
  void draw(DrawContext& ctx) const override {
    pixelsPerUnit = ctx.pixelsPerLocalUnit({0, 0, 0});
    // The origin lies inside the triangle, so a node on the camera's axis covers the middle of the
    // viewport whether it is near or far.
    const Vec3 p[3] = {{-4, -3, 0}, {4, -3, 0}, {0, 4, 0}};
    const DrawColor c[3] = {toDrawColor(color), toDrawColor(color), toDrawColor(color)};
    const int idx[3] = {0, 1, 2};
    ctx.triangles(p, nullptr, c, 3, idx, 3, DrawTexture::solid());
  }
};

// The parent owns the new node; the pointer returned is only borrowed and must not outlive the
// tree.
SceneNode* child(SceneNode& parent, const char* name, Vec3 position = {}) {
  SceneNode* n = parent.addChild(std::make_unique<SceneNode>(name));
  n->setLocalPosition(position);
  return n;
}

// The image is given no sprite, so fillWithoutSprite is what makes it show as a plain rectangle of
// its colour.
UiImage* panel(SceneNode& n, Vec2 size, Color color) {
  n.add<CanvasRect>()->sizeDelta = size;
  auto* img = n.add<UiImage>();
  img->color = color;
  img->fillWithoutSprite = true;
  return img;
}

// The canvas point's colour in a 1280 x 800 picture of the 2560 x 1600 screen.
uint32_t colourAt(const Offscreen& screen, Vec2 canvas) {
  // For example (0, 180) becomes pixel (640, 400 - 90) = (640, 310). The cast drops any fraction,
  // so test points should keep clear of edges.
  Vec2 p = CanvasView{{2560, 1600}, {1280, 800}}.toWindow(canvas);
  return screen.pixel(int(p.x), int(p.y));
}

}  // namespace

TEST(SceneDraw, AMaskedChildIsClippedAndNotHitOutsideTheMask) {
  SceneNode root("root");
  SceneNode* canvas = child(root, "Canvas");
  canvas->add<Canvas>();
  panel(*child(*canvas, "bg"), {2560, 1600}, {0.25f, 0.25f, 0.25f, 1});
  // A 400 x 400 list panel with a mask; a row that runs out of it at the top.
  SceneNode* list = child(*canvas, "list");
  panel(*list, {400, 400}, {0, 0, 1, 1});
  list->add<RectMask>();
  // The row is centred on the list's top edge and reaches from y = 150 to 250; the mask cuts it at
  // 200, between the test points at 180 and 230.
  SceneNode* row = child(*list, "row", {0, 200, 0});
  panel(*row, {400, 100}, {1, 0, 0, 1});
  // A mask inside the mask: its left half only; its child is wider than both.
  SceneNode* inner = child(*list, "inner", {-100, -100, 0});
  // This node has a rectangle but no image, so it clips without being drawn or hit. It spans x
  // from -200 to 0, and its child, centred on x = 0 and 1000 wide, shows in that part alone.
  inner->add<CanvasRect>()->sizeDelta = {200, 200};
  inner->add<RectMask>();
  SceneNode* wide = child(*inner, "wide", {100, 0, 0});
  panel(*wide, {1000, 100}, {1, 1, 0, 1});

  Offscreen screen(1280, 800, {});
  ASSERT_TRUE(screen.ok());
  drawSceneFrame(screen, &root, {2560, 1600});
  struct Case {
    const char* what;
    Vec2 at;
    uint32_t colour;
    const char* hit;
  };
  // The background's 0.25 of 255 is 63.75, rounded to 64, which is 0x40 in each channel. A point
  // outside a mask must show and hit what lies behind it, not nothing.
  const Case cases[] = {
      {"row inside the mask", {0, 180}, 0xff0000, "row"},
      {"row above the mask", {0, 230}, 0x404040, "bg"},
      {"nested: inside both masks", {-150, -100}, 0xffff00, "wide"},
      {"nested: inside the outer mask only", {100, -100}, 0x0000ff, "list"},
      {"nested: outside both", {300, -100}, 0x404040, "bg"},
  };
  UiEvents events;
  for (const Case& c : cases) {
    EXPECT_EQ(colourAt(screen, c.at), c.colour) << c.what;
    SceneNode* hit = events.hitTest(root, c.at);
    EXPECT_EQ(hit ? hit->name() : "none", c.hit) << c.what;
  }
}

// The rows of a list scrolled inside its mask: only those that can show are laid out, as text
// layout is what a long list costs.
TEST(SceneDraw, TextsOutsideTheirMaskAreNotLaidOut) {
  // Takes the place of the font library and notes the text of each layout asked for, in order. The
  // size it answers with is made up, as the test looks only at which texts were asked for.
  struct Counting : TextMeasure {
    std::vector<std::string> laid;
    TextLayout layout(const TextRun& run) override {
      laid.push_back(*run.text);
      return {10, 10, this};
    }
  } measure;
  SceneNode root("root");
  SceneNode* canvas = child(root, "Canvas");
  canvas->add<Canvas>();
  SceneNode* list = child(*canvas, "list");
  list->add<CanvasRect>()->sizeDelta = {400, 400};
  list->add<RectMask>();
  // Rows of 100 from y = 375 down: rows 0 and 1 lie above the mask's top edge (y = 200), row 2
  // and row 6 straddle its edges, row 7 lies below its bottom (y = -200).
  for (int i = 0; i < 8; ++i) {
    // A row reaches 50 units either side of its centre. Row 1 is centred on 275 and ends at 225,
    // above the mask; row 2 is centred on 175 and reaches from 225 to 125, across the edge at 200.
    // At the bottom, row 6 reaches from -175 to -275 and row 7 starts at -275.
    SceneNode* row = child(*list, "row", {0, 375 - 100 * float(i), 0});
    row->add<CanvasRect>()->sizeDelta = {400, 100};
    row->add<UiText>()->text = "row " + std::to_string(i);
  }
  DrawList out;
  drawScene(&root, CanvasView{{2560, 1600}, {1280, 800}}, &measure, out);
  EXPECT_EQ(measure.laid, (std::vector<std::string>{"row 2", "row 3", "row 4", "row 5", "row 6"}));
}

TEST(SceneDraw, ACanvasInFrontOfTheCameraDrawsOverTheWorldAndIsHitThere) {
  SceneNode root("root");
  // The camera looks along +z from z = -10, so the triangle at z = 0 is at depth 10 and the one at
  // z = 20 is at depth 30.
  SceneNode* cam = child(root, "Main Camera", {0, 0, -10});
  auto* camera = cam->add<Camera>();
  camera->clearColor = {0, 0, 0.5f, 1};
  camera->viewportMin = {0.5f, 0};
  camera->viewportSize = {0.5f, 1};  // the right half of the screen
  // Two triangles, the near one listed first: the far one must still be drawn under it.
  auto* near = child(root, "near", {0, 0, 0})->add<Triangle>();
  near->color = {1, 0, 0, 1};
  child(root, "far", {0, 0, 20})->add<Triangle>()->color = {0, 1, 0, 1};
  SceneNode* hud = child(root, "Hud");
  auto* canvas = hud->add<Canvas>();
  canvas->renderMode = static_cast<int>(CanvasMode::Camera);
  // Five units away, the canvas plane is nearer than both triangles.
  canvas->planeDistance = 5;
  canvas->sortOrder = -10;  // still over the camera's world
  SceneNode* badge = child(*hud, "badge", {0, 300, 0});
  panel(*badge, {200, 200}, {1, 1, 1, 1});

  DrawList list;
  drawScene(&root, CanvasView{{2560, 1600}, {1280, 800}}, nullptr, list);
  // The four items are the camera's clear, the far triangle, the near triangle and the badge, in
  // drawing order. The count is asserted first because the checks below index into the list.
  ASSERT_EQ(list.items().size(), 4u);
  EXPECT_TRUE(list.items()[0].background);
  EXPECT_EQ(list.items()[0].clip, (DrawClip{640, 0, 1280, 800})) << "the clear covers the viewport";
  EXPECT_GT(list.items()[1].depth, list.items()[2].depth) << "farther first";
  EXPECT_EQ(list.items()[3].shape, DrawShape::Quad) << "the canvas comes last";
  // 60 degrees over 800 pixels: at depth 10 one world unit is 400 / (10 tan 30) pixels.
  EXPECT_NEAR(near->pixelsPerUnit, 400 / (10 * std::tan(30 * kDegToRad)), 1e-3);

  Offscreen screen(1280, 800, {});
  drawSceneFrame(screen, &root, {2560, 1600});
  // The viewport's centre is screen point (640, 0); the canvas keeps its units there.
  EXPECT_EQ(colourAt(screen, {640, 300}), 0xffffffu) << "the badge over the world";
  // Both triangles cover this point. Drawn in the order they were added, the green far one would
  // have ended up on top.
  EXPECT_EQ(colourAt(screen, {640, 0}), 0xff0000u) << "the near triangle over the far one";
  // A point inside the viewport that neither the triangles nor the badge reach; the clear's blue
  // of 0.5 comes out as 0x80.
  EXPECT_EQ(colourAt(screen, {1200, 700}), 0x000080u) << "the camera's clear";
  EXPECT_EQ(colourAt(screen, {-640, 300}), 0u) << "outside the viewport";
  UiEvents events;
  SceneNode* hit = events.hitTest(root, {640, 300});
  EXPECT_EQ(hit, badge);
  EXPECT_EQ(events.hitTest(root, {-640, 300}), nullptr) << "nothing outside the camera's viewport";
  // The badge is centred on (640, 300) and is 200 units wide and high, so its left edge is at 640
  // - 100 = 540 and its top at 300 + 100 = 400.
  Vec2 q[4];
  ASSERT_TRUE(worldQuad(*badge, q));
  EXPECT_NEAR(q[0].x, 540, 1e-3);
  EXPECT_NEAR(q[2].y, 400, 1e-3);
}

TEST(SceneDraw, ABackFaceHiddenSubtreeLeavesOutQuadsTurnedAwayFromTheViewer) {
  struct Case {
    const char* what;
    float yawDegrees;
    bool marker, hide, innerShows;
    size_t quads;  // the face and its child
  };
  // What counts is which side is towards the viewer, not how narrow the quad looks: the cosine of
  // the turn is 0.5 at 60 degrees and -0.5 at 120, where the front has passed out of sight.
  const Case cases[] = {
      {"facing the viewer", 0, true, true, false, 2},
      {"tilted 60 degrees, still facing", 60, true, true, false, 2},
      {"turned 120 degrees: back to the viewer", 120, true, true, false, 0},
      {"turned over", 180, true, true, false, 0},
      {"turned over without the marker", 180, false, true, false, 2},
      {"turned over, marker switched off", 180, true, false, false, 2},
      {"turned over, a nearer marker switched off lets its child show", 180, true, true, true, 1},
  };
  for (const Case& c : cases) {
    SceneNode root("root");
    SceneNode* canvas = child(root, "Canvas");
    canvas->add<Canvas>();
    SceneNode* face = child(*canvas, "face");
    face->setLocalRotation(quatFromEuler({0, c.yawDegrees, 0}));
    panel(*face, {400, 400}, {1, 0, 0, 1});
    // The word has no rotation of its own. It turns with the face, so the face's marker decides
    // for both unless the word has one itself.
    SceneNode* word = child(*face, "word");
    panel(*word, {200, 100}, {0, 0, 1, 1});
    if (c.marker) face->add<BackFaceHidden>()->hide = c.hide;
    // The nearest marker above a quad, or on its own node, decides. Here the face is still left
    // out by its own marker while the word is drawn, which leaves one quad.
    if (c.innerShows) word->add<BackFaceHidden>()->hide = false;
    DrawList list;
    drawScene(&root, CanvasView{{2560, 1600}, {1280, 800}}, nullptr, list);
    EXPECT_EQ(list.items().size(), c.quads) << c.what;
  }
}

TEST(SceneDraw, AComposedPictureHoldsItsSubtreeUnrotatedOrIsDrawnAsUsual) {
  struct Case {
    const char* what;
    // Changes the finished tree just before it is drawn, so each case differs from the first by
    // one thing.
    std::function<void(SceneNode& card, SceneNode& word)> setUp;
    bool composed;
  };
  const Case cases[] = {
      {"tilted in the output's plane", [](SceneNode&, SceneNode&) {}, true},
      {"switched off", [](SceneNode& card, SceneNode&) { card.get<ComposedPicture>()->compose = false; }, false},
      {"a marker inside is ignored", [](SceneNode&, SceneNode& word) { word.add<ComposedPicture>(); }, true},
      {"a RectMask inside", [](SceneNode&, SceneNode& word) { word.add<RectMask>(); }, false},
      {"a layer out of its plane", [](SceneNode&, SceneNode& word) { word.setLocalRotation(quatFromEuler({40, 0, 0})); },
       false},
      {"a layer turned over in its plane (a card's back)",
       [](SceneNode&, SceneNode& word) { word.setLocalRotation(quatFromEuler({0, 180, 0})); }, true},
      {"its parent seen in perspective",
       [](SceneNode& card, SceneNode&) { card.parent()->setLocalRotation(quatFromEuler({0, 30, 0})); }, false},
  };
  for (const Case& c : cases) {
    SceneNode root("root");
    SceneNode* canvas = child(root, "Canvas");
    canvas->add<Canvas>();
    // A node between canvas and card, so that a case can turn the card's parent out of the
    // output's plane and leave the card's own tilt alone.
    SceneNode* holder = child(*canvas, "holder");
    SceneNode* card = child(*holder, "card", {100, 50, 0});
    card->setLocalRotation(quatFromEuler({0, 0, 15}));
    card->add<ComposedPicture>();
    panel(*card, {400, 400}, {1, 0, 0, 1});
    SceneNode* word = child(*card, "word", {0, -100, 0});
    panel(*word, {200, 100}, {0, 0, 1, 1});
    c.setUp(*card, *word);
    DrawList list;
    drawScene(&root, CanvasView{{2560, 1600}, {1280, 800}}, nullptr, list);
    // When the subtree cannot be composed, nothing of an attempt may be left behind: no composite,
    // no layers, and the card's and word's quads both in the main list.
    if (!c.composed) {
      EXPECT_TRUE(list.composites().empty()) << c.what;
      EXPECT_TRUE(list.layers().items().empty()) << c.what;
      EXPECT_EQ(list.items().size(), 2u) << c.what << ": drawn as usual";
      continue;
    }
    // Composed, the main list holds one quad that shows the picture, and the two quads that make
    // it up move to the separate layers list.
    ASSERT_EQ(list.items().size(), 1u) << c.what;
    EXPECT_EQ(list.items()[0].texture.kind, DrawTextureKind::Composed) << c.what;
    ASSERT_EQ(list.composites().size(), 1u) << c.what;
    const DrawComposite& pic = list.composites()[0];
    EXPECT_EQ(pic.owner, card) << c.what;
    ASSERT_EQ(pic.itemCount, 2u) << c.what;
    // The card's 400 units are 200 pixels: the picture holds it unrotated, whole, from its corner.
    EXPECT_EQ(pic.width, 200) << c.what;
    // The tilt is not part of the picture. A box around the card turned by 15 degrees would need
    // 200 x (cos 15 + sin 15), about 245 pixels each way.
    EXPECT_EQ(pic.height, 200) << c.what;
    const DrawList& layers = list.layers();
    for (uint32_t i = 0; i < pic.itemCount; ++i) {
      // firstItem counts in the layers list, not in the main one, so both the item and its
      // vertices must be taken from layers.
      const DrawVertex* v = layers.vertexData(layers.items()[pic.firstItem + i]);
      EXPECT_NEAR(v[0].position.y, v[1].position.y, 1e-3) << c.what << ": unrotated";
      for (int k = 0; k < 4; ++k) {
        EXPECT_GE(v[k].position.x, 0) << c.what;
        EXPECT_LE(v[k].position.x, float(pic.width)) << c.what;
      }
    }
    // The quad that shows it is the card's rectangle turned by its tilt.
    const DrawVertex* q = list.vertexData(list.items()[0]);
    // The card is turned by +15 degrees with y upwards; in the output y runs downwards, so the
    // same turn is measured as -15.
    EXPECT_NEAR(std::atan2(q[1].position.y - q[0].position.y, q[1].position.x - q[0].position.x) * kRadToDeg, -15, 0.01)
        << c.what;
  }
}
