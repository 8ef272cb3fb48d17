#pragma once
// Draws the user interface of a scene with an SDL renderer (a window's, or an offscreen one).
//  - Canvases (top-level nodes with a Canvas) in sortOrder, higher over lower; inside each, every
//    active node in tree order: a node, then its children in child order, later over earlier.
//  - A node's picture covers its CanvasRect, placed by its full world transform. Nodes turned about
//    x or y are seen in perspective from kViewDistance in front of the canvas (the same view the
//    hit test uses) and drawn as a grid of textured triangles, so a turning card does not kink.
//  - UiImage: sprite tinted by its colour, alpha times every FadeGroup above; no sprite draws the
//    colour only with fillWithoutSprite. UiText: the app font, fontSize in canvas units, wrapped to
//    the rectangle and centred in it vertically. VideoSurface: its picture, uploaded when it changes.
//  - Hidden: inactive nodes, alpha 0, scale 0, and whatever lies outside the canvas (letterbox).
// Owns the texture and text caches of its renderer; the SDL_Renderer is the caller's.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/CanvasView.h"
#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
class SceneNode;
class TextureCache;
class TextCache;
class VideoSurface;

/// What one frame drew (tests, benchmarks).
struct DrawStats {
  int sprites = 0;
  int fills = 0;
  int texts = 0;
  int videos = 0;
  /// Of those, drawn as perspective grids (turned about x or y).
  int turned = 0;
};

/// One drawn picture, in output pixels (for a benchmark's plain SDL loop of the same pictures).
struct DrawRecord {
  enum class Kind { Sprite, Fill, Text, Video } kind = Kind::Sprite;
  std::string file;  // sprites only
  int textureWidth = 0, textureHeight = 0;
  float x = 0, y = 0, w = 0, h = 0;
  bool axisAligned = true;
};

class UiRenderer {
 public:
  /// `fontFiles`: the app font, then fallbacks (the first that opens is used).
  UiRenderer(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontFiles);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Clears the renderer's output to black and draws the scene under `root` (may be null), the
  /// canvas of `canvasSize` units scaled to fit the output and centred. Does not present.
  void draw(SceneNode* root, Vec2 canvasSize);
  /// The view of the last draw (output pixels).
  const CanvasView& view() const { return view_; }
  const DrawStats& stats() const { return stats_; }
  /// When set, every picture drawn is appended there.
  void setRecord(std::vector<DrawRecord>* out) { record_ = out; }
  TextureCache& textures() { return *textures_; }
  TextCache& texts() { return *texts_; }

  /// Squares per side of the grid a turned node is drawn with.
  static constexpr int kTurnGrid = 12;

 private:
  struct Affine;
  struct Tint {
    unsigned char r, g, b, a;
  };
  struct Quad;
  struct Picture {
    SDL_Texture* texture;
    int width, height;
    bool alpha;
  };
  struct VideoTexture {
    SDL_Texture* texture = nullptr;
    uint64_t serial = 0;
    const void* data = nullptr;
    int width = 0, height = 0;
    bool seen = false;
  };
  void drawNode(const SceneNode& node, const Affine& parent, float alpha);
  void drawComponents(const SceneNode& node, const Affine& m, float alpha);
  /// False when the rectangle is hidden (edge-on, scaled flat, behind the eye) or off the canvas.
  bool place(Vec2 lo, Vec2 size, const Affine& m, Quad& q) const;
  void drawQuad(const Quad& q, const Picture* picture, Vec2 lo, Vec2 size, const Affine& m, Tint tint,
                DrawRecord::Kind kind, const std::string* file);
  SDL_Texture* videoTexture(const VideoSurface& video);
  void dropUnseenVideos();

  SDL_Renderer* renderer_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unordered_map<const VideoSurface*, VideoTexture> videos_;
  CanvasView view_;
  float clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  DrawStats stats_;
  std::vector<DrawRecord>* record_ = nullptr;
};
