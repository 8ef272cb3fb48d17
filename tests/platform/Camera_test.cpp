#include "platform/draw/Camera.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/SceneNode.h"

namespace {

// World points come back within 1e-4. Screen points are thousands of units across, where a float
// step is already 2.4e-4: they are compared to 2e-3 units, a thousandth of a pixel or so.
constexpr float kTolerance = 1e-4f;
constexpr float kScreenTolerance = 2e-3f;

void expectNear(Vec3 got, Vec3 want, const char* what, float tolerance = kTolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

struct Lens {
  bool orthographic = false;
  float fieldOfView = 60, size = 5;
  Vec2 viewportMin{0, 0}, viewportSize{1, 1};
};

// A camera on a node of its own, outside any scene (the screen is the default 2560 x 1600).
struct CameraRig {
  SceneNode node{"Camera"};
  Camera* camera = node.add<Camera>();
  CameraRig(const Lens& lens, Vec3 position, Vec3 euler) {
    camera->orthographic = lens.orthographic;
    camera->fieldOfView = lens.fieldOfView;
    camera->size = lens.size;
    camera->viewportMin = lens.viewportMin;
    camera->viewportSize = lens.viewportSize;
    node.setLocalPosition(position);
    node.setLocalEulerAngles(euler);
  }
};

}  // namespace

TEST(Camera, MapsWorldPointsToTheScreenAndBack) {
  struct Case {
    const char* what;
    Lens lens;
    Vec3 position, euler, world;
  };
  const Case cases[] = {
      {"perspective at the origin", {}, {0, 0, 0}, {0, 0, 0}, {1.5f, -2, 9}},
      {"perspective, wide, moved and turned", {false, 90}, {3, -1, -12}, {10, 35, 5}, {-4, 2.5f, 6}},
      {"perspective, narrow, looking back", {false, 20}, {0, 2, 20}, {0, 180, 0}, {0.5f, 1, -3}},
      {"perspective in the right half of the screen", {false, 60, 5, {0.5f, 0}, {0.5f, 1}}, {1, 1, -5}, {0, -20, 0}, {2, 3, 8}},
      {"orthographic", {true, 60, 5}, {0, 0, -10}, {0, 0, 0}, {2.5f, -4, 3}},
      {"orthographic, small, turned", {true, 60, 1.5f}, {-2, 4, 1}, {45, 30, 15}, {1, 2, 10}},
      {"orthographic in the lower quarter", {true, 60, 8, {0, 0}, {1, 0.25f}}, {0, 0, 0}, {0, 0, 90}, {-3, 7, 2}},
  };
  for (const Case& c : cases) {
    CameraRig rig(c.lens, c.position, c.euler);
    Vec3 screen = rig.camera->worldToScreenPoint(c.world);
    expectNear(rig.camera->screenToWorldPoint(screen), c.world, c.what);
    Vec3 viewport = rig.camera->worldToViewportPoint(c.world);
    Vec2 lo, extent;
    rig.camera->viewportRect({2560, 1600}, lo, extent);
    expectNear({lo.x + viewport.x * extent.x, lo.y + viewport.y * extent.y, viewport.z}, screen, c.what, kScreenTolerance);
  }
}

TEST(Camera, PlacesKnownPointsWhereTheLensSays) {
  struct Case {
    const char* what;
    Lens lens;
    Vec3 position, euler, world;
    Vec3 screen;    // x, y in screen units, z depth
    Vec3 viewport;  // fractions of the viewport, depth
  };
  const Case cases[] = {
      // 90 degrees: at depth 5 the view reaches 5 up, the top of the 1600-unit screen.
      {"on the axis", {false, 90}, {}, {}, {0, 0, 7}, {0, 0, 7}, {0.5f, 0.5f, 7}},
      {"top edge of the field of view", {false, 90}, {}, {}, {0, 5, 5}, {0, 800, 5}, {0.5f, 1, 5}},
      {"half way right", {false, 90}, {}, {}, {2.5f, 0, 5}, {400, 0, 5}, {0.5f + 400.0f / 2560, 0.5f, 5}},
      // Turned 90 degrees about y, the camera looks along +x.
      {"turned to look along +x", {false, 60}, {0, 0, -10}, {0, 90, 0}, {5, 0, -10}, {0, 0, 5}, {0.5f, 0.5f, 5}},
      {"orthographic: size is half the height", {true, 60, 5}, {0, 0, -10}, {}, {2.5f, 5, 3}, {400, 800, 13}, {0.5f + 400.0f / 2560, 1, 13}},
      {"viewport in the right half", {false, 90, 5, {0.5f, 0}, {0.5f, 1}}, {}, {}, {0, 0, 4}, {640, 0, 4}, {0.5f, 0.5f, 4}},
  };
  for (const Case& c : cases) {
    CameraRig rig(c.lens, c.position, c.euler);
    expectNear(rig.camera->worldToScreenPoint(c.world), c.screen, c.what, kScreenTolerance);
    expectNear(rig.camera->worldToViewportPoint(c.world), c.viewport, c.what);
  }
}

TEST(Camera, AScreenPointAtADepthLiesOnTheRayThroughIt) {
  CameraRig rig({false, 60}, {1, 2, -10}, {0, 90, 0});  // looks along +x
  expectNear(rig.camera->screenToWorldPoint({0, 0, 7}), {8, 2, -10}, "screen centre at depth 7");
  // Every depth of one screen point lands on the same screen point again, at that depth.
  for (float depth : {0.5f, 3.0f, 40.0f}) {
    Vec3 w = rig.camera->screenToWorldPoint({300, -200, depth});
    expectNear(rig.camera->worldToScreenPoint(w), {300, -200, depth}, "screen point at a depth", kScreenTolerance);
  }
  CameraRig ortho({true, 60, 4}, {0, 0, 0}, {});
  // Orthographic: 800 screen units are 4 world units, at any depth.
  expectNear(ortho.camera->screenToWorldPoint({400, -800, 9}), {2, -4, 9}, "orthographic");
}

TEST(Camera, TheScreenCanvasCameraShowsFlatNodesWhereTheyAreLaidOut) {
  ScreenProjection p = Camera::screenCanvasProjection();
  Vec2 s;
  ASSERT_TRUE(p.toScreen({640, -300, 0}, s));
  EXPECT_EQ(s, (Vec2{640, -300}));
  // A point pushed away from the eye moves towards the centre; one at the eye is not seen.
  ASSERT_TRUE(p.toScreen({640, -300, Camera::kCanvasViewDistance}, s));
  EXPECT_NEAR(s.x, 320, kTolerance);
  EXPECT_NEAR(s.y, -150, kTolerance);
  EXPECT_FALSE(p.toScreen({0, 0, -Camera::kCanvasViewDistance}, s));
}
