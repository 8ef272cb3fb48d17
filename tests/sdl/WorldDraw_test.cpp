// The 3D world through the draw list: boxes lit flat with their back faces left out and ordered by
// depth whatever their tree order, text on a box's face drawn after the box and centred on its node,
// and particles as squares facing the viewer, in the world and on a canvas.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/scene/Canvas.h"
#include "platform/draw/CanvasView.h"
#include "platform/draw/DrawList.h"
#include "platform/effects/Mesh.h"
#include "platform/effects/MeshRenderer.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/base/Random.h"
#include "platform/draw/SceneDraw.h"
#include "platform/scene/SceneNode.h"
#include "platform/effects/WorldText.h"

namespace {

// Lays every run out as half a pixel size wide per byte and one pixel size high.
class FixedMeasure : public TextMeasure {
 public:
  TextLayout layout(const TextRun& run) override { return {int(run.text->size()) * run.pixelSize / 2, run.pixelSize, this}; }
};

// A scene root with a camera at the origin looking along +z, drawn into a list at 1280 x 800.
struct World {
  SceneNode root{"root"};
  SceneNode* camera = child(root, "Main Camera");
  FixedMeasure measure;
  DrawList list;

  World() { camera->add<Camera>(); }
  static SceneNode* child(SceneNode& parent, const char* name, Vec3 position = {}) {
    SceneNode* n = parent.addChild(std::make_unique<SceneNode>(name));
    n->setLocalPosition(position);
    return n;
  }
  SceneNode* box(const char* name, Vec3 at, Color color) {
    SceneNode* n = child(root, name, at);
    n->add<MeshRenderer>()->color = color;
    return n;
  }
  // The items of a drawn frame that are not a camera's clear.
  std::vector<const DrawItem*> draw() {
    drawScene(&root, CanvasView{{2560, 1600}, {1280, 800}}, &measure, list);
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : list.items())
      if (!item.background) out.push_back(&item);
    return out;
  }
  // The colours of the vertices the item's triangles use.
  std::set<int> reds(const DrawItem& item) const {
    std::set<int> out;
    for (uint32_t i = 0; i < item.indexCount; ++i) out.insert(list.vertexData(item)[list.indexData(item)[i]].color.r);
    return out;
  }
};

TEST(WorldDraw, ABoxShowsOnlyTheFacesTurnedToTheCameraEachLitFlat) {
  World w;
  w.box("Box", {0, 0, 5}, {1, 1, 1, 1});
  auto items = w.draw();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->indexCount, 6u);  // straight on: the front face alone
  EXPECT_EQ(w.reds(*items[0]), (std::set<int>{toColorByte(faceLight({0, 0, -1}))}));

  // From above and to the right: front, top and right faces in three shades, the top brightest.
  w.camera->setLocalPosition({3, 3, 0});
  w.camera->setLocalEulerAngles({25, -25, 0});
  items = w.draw();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->indexCount, 18u);
  EXPECT_EQ(w.reds(*items[0]), (std::set<int>{toColorByte(faceLight({0, 1, 0})), toColorByte(faceLight({0, 0, -1})),
                                              toColorByte(faceLight({1, 0, 0}))}));
  EXPECT_GT(faceLight({0, 1, 0}), faceLight({0, 0, -1}));
  EXPECT_GT(faceLight({0, 0, -1}), faceLight({1, 0, 0}));
}

TEST(WorldDraw, BoxesDrawFarthestFirstWhateverTheirTreeOrder) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near box first in the tree" : "far box first in the tree");
    World w;
    const Vec3 nearAt{0, 0, 4}, farAt{0.5f, 0.5f, 9};
    if (nearFirst) w.box("Near", nearAt, {1, 0, 0, 1});
    w.box("Far", farAt, {0, 1, 0, 1});
    if (!nearFirst) w.box("Near", nearAt, {1, 0, 0, 1});
    auto items = w.draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_GT(items[0]->depth, items[1]->depth);
    EXPECT_EQ(w.list.vertexData(*items[1])[0].color.g, 0);  // the red, near box last
  }
}

TEST(WorldDraw, TextOnAFaceDrawsAfterItsBoxCentredOnItsNode) {
  World w;
  // A wide box seen from the right, as a tower's cube is: its right end is nearer than its front.
  w.camera->setLocalPosition({7, 3, -12});
  w.camera->setLocalEulerAngles({10, -25, 0});
  SceneNode* cube = w.box("Cube", {0, 0, 0}, {0, 1, 0.6f, 1});
  cube->setLocalScale({5.43f, 1, 1});
  SceneNode* txt = World::child(*cube, "txt", {0, 0, -0.502f});
  txt->setLocalScale({1 / 5.43f, 1, 1});
  auto* text = txt->add<WorldText>();
  text->text = "word";
  text->fontSize = 0.6f;
  auto items = w.draw();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->texture.kind, DrawTextureKind::Solid);
  EXPECT_EQ(items[1]->texture.kind, DrawTextureKind::Text);
  // Centred: its corners' mean is where the node's origin is seen.
  const DrawVertex* v = w.list.vertexData(*items[1]);
  Vec2 mean = (v[0].position + v[1].position + v[2].position + v[3].position) * 0.25f;
  Camera& cam = *w.camera->get<Camera>();
  Vec3 seen = cam.worldToScreenPoint(txt->position());
  Vec2 expect = CanvasView{{2560, 1600}, {1280, 800}}.toWindow({seen.x, seen.y});
  EXPECT_NEAR(mean.x, expect.x, 1.0f);
  EXPECT_NEAR(mean.y, expect.y, 1.0f);
}

TEST(WorldDraw, ParticlesAreSquaresFacingTheViewerInTheWorldAndOnACanvas) {
  World w;
  Random random(5);
  SceneNode* fx = World::child(w.root, "Fx", {0, 0, 6});
  auto* e = fx->add<ParticleEmitter>();
  e->burstCount = 10;
  e->startSize = 0.5f;
  e->additive = true;
  e->begin(random);
  SceneNode* canvas = World::child(w.root, "Canvas");
  canvas->add<Canvas>();
  auto* flat = World::child(*canvas, "Burst")->add<ParticleEmitter>();
  flat->burstCount = 4;
  flat->startSize = 60;
  flat->begin(random);
  auto items = w.draw();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->vertexCount, 40u);
  EXPECT_EQ(items[0]->indexCount, 60u);
  EXPECT_EQ(items[0]->blend, DrawBlend::Additive);
  EXPECT_EQ(items[1]->vertexCount, 16u);
  // Straight in front of the camera, each square is seen square: equal edges, upright or turned.
  const DrawVertex* v = w.list.vertexData(*items[0]);
  for (int i = 0; i < 40; i += 4) {
    Vec2 a = v[i + 1].position - v[i].position, b = v[i + 3].position - v[i].position;
    EXPECT_NEAR(std::hypot(a.x, a.y), std::hypot(b.x, b.y), 0.5f);
    EXPECT_NEAR(a.x * b.x + a.y * b.y, 0, 1.0f);
  }
  // Behind the camera there is nothing to draw.
  fx->setLocalPosition({0, 0, -6});
  e->clear();
  e->begin(random);
  EXPECT_EQ(w.draw().size(), 1u);
}

}  // namespace
