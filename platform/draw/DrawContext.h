#pragma once
// What a drawable component sees while the scene pass (SceneDraw.h) visits its node: the node's
// transform and projection, the alpha of every FadeGroup above, the clip of every RectMask above,
// and calls that write draw-list items for the node. Made by the pass; valid during the draw call.

#include <cstdint>

#include "platform/draw/Camera.h"
#include "platform/draw/CanvasView.h"
#include "platform/draw/DrawList.h"
#include "platform/base/Math.h"

class SceneNode;

/// A node's local-to-layer map as three axis columns and a translation, built down the tree once
/// per node instead of walking up to the root for every point.
struct NodeTransform {
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, t{};

  Vec3 dir(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
  Vec3 point(Vec3 p) const { return dir(p) + t; }
  /// This transform followed by `n`'s local position, rotation and scale.
  NodeTransform times(const SceneNode& n) const;
  /// The same without `n`'s rotation: where `n` would stand unrotated.
  NodeTransform timesUnrotated(const SceneNode& n) const;
};

class DrawContext {
 public:
  const SceneNode& node() const { return *node_; }
  /// Product of every FadeGroup alpha from the node up.
  float alpha() const { return alpha_; }
  /// Output pixels per canvas unit on the node's canvas plane (text sizes).
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Drawn by a camera as part of the 3D world (not on a canvas).
  bool world() const { return world_; }
  /// The node's CanvasRect, when it has one of positive size: lower-left corner and size in node space.
  bool hasRect() const { return hasRect_; }
  Vec2 rectMin() const { return rectMin_; }
  Vec2 rectSize() const { return rectSize_; }

  /// The backend's layout of a text run; empty (null handle) when there is no backend or font.
  TextLayout layoutText(const TextRun& run) const;
  /// The texture key of a video picture for this frame.
  DrawTexture video(const VideoPicture& picture);

  /// A picture over the rectangle `lo` to `lo + size` of the node's plane (z = 0), tinted. Skipped
  /// when it is edge-on, scaled flat, wholly at or behind the eye, outside the clip, or under a
  /// BackFaceHidden with its back to the viewer. With a corner behind the eye, or seen in
  /// perspective far past the clip, only the part seen is drawn, as triangles over a grid of it.
  void quad(Vec2 lo, Vec2 size, const DrawTexture& texture, DrawColor tint, DrawBlend blend = DrawBlend::Alpha);
  /// Triangles in the node's space, one item; in the 3D world its depth is the mean depth of its
  /// points and it is dropped when all lie beyond the far plane. Triangles with a point at or
  /// before the near plane are cut there, and only their part in front is drawn.
  void triangles(const Vec3* positions, const Vec2* uvs, const DrawColor* colors, uint32_t count, const int* indices,
                 uint32_t indexCount, const DrawTexture& texture, DrawBlend blend = DrawBlend::Alpha);
  /// Output pixel of a point of the node's space; false at or behind the near plane.
  bool toPixels(Vec3 local, Vec2& out) const;
  /// The pixel box of the rectangle `lo` to `lo + size` of the node's plane (z = 0): x0, y0, x1,
  /// y1; false when a corner is at or behind the eye.
  bool pixelBox(Vec2 lo, Vec2 size, float box[4]) const;
  /// Some of that rectangle may be seen: it is not wholly outside the clip. A text whose box is
  /// not seen is not laid out at all (the rows of a scrolled list outside its mask).
  bool rectSeen(Vec2 lo, Vec2 size) const;
  /// Output pixels that one unit along the node's y axis covers at a point of its space (the pixel
  /// size of text on a 3D object); 0 where it is not seen.
  float pixelsPerLocalUnit(Vec3 local) const;

  /// Squares per side of the grid a picture seen in perspective is drawn with.
  static constexpr int kTurnGrid = 12;

 private:
  friend class SceneDrawPass;
  // Seen in perspective: the node's plane is tilted towards or away from the eye.
  bool turned() const;
  bool outsideClip(float x0, float y0, float x1, float y1) const;
  // The box lies within the clip grown by its own size on every side.
  bool withinGuard(float x0, float y0, float x1, float y1) const;
  // The planes that keep the part of the node's plane that is seen; their count.
  int seenPlanes(struct CutPlane out[5]) const;
  // A picture over the rectangle lo..lo + size cut to the part seen (in front of the near plane,
  // within the clip), as triangles: a corner behind the eye, or seen far past the clip.
  void cutQuad(Vec2 lo, Vec2 size, const DrawTexture& texture, DrawColor tint, DrawBlend blend);

  DrawList* list_ = nullptr;
  TextMeasure* text_ = nullptr;
  const SceneNode* node_ = nullptr;
  NodeTransform m_;
  ScreenProjection projection_;
  CanvasView view_;
  DrawClip clip_;
  float alpha_ = 1;
  float pixelsPerUnit_ = 1;
  bool world_ = false;
  bool hasRect_ = false;
  bool hideBackFaces_ = false;
  // Drawing a subtree unrotated for a composed picture whose node shows the viewer its back: a
  // quad faces the viewer when it winds the other way.
  bool backFlip_ = false;
  Vec2 rectMin_, rectSize_;
};
