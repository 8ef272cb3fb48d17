#pragma once
// One frame's drawing as data: tinted, textured triangles and quads that drawable components
// write (through DrawContext) and a backend draws in list order, later over earlier.
//  - Positions are output pixels (origin at the top-left corner, y down); uv 0..1 over the texture.
//  - A quad is 4 vertices: lower-left, lower-right, upper-right, upper-left corner of the picture.
//    A quad seen in perspective carries, after its corners, a grid of triangles that follows the
//    perspective (a picture bends nowhere); a backend may draw a flat quad as a plain copy.
//  - Textures are keys, not textures: a solid colour, a sprite of the ResourceStore, a text run
//    laid out by the backend's TextMeasure, a video picture, or a composed picture (the items of
//    a subtree drawn as one, see DrawComposite). The backend owns the textures.
//  - Each item has its blend mode, its clip rectangle (pixels) and, for 3D items, its depth along
//    the camera's view axis (the scene pass sorts a camera's 3D items farther first).
// The list points at sprites, strings and pictures of the scene: draw it before the scene changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/PixelOrder.h"

struct Sprite;

struct DrawColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(DrawColor, DrawColor) = default;
};
/// A colour as bytes, its alpha times `alpha` (rounded, clamped to 0..1 first).
DrawColor toDrawColor(Color c, float alpha = 1);
uint8_t toColorByte(float v);

struct DrawVertex {
  Vec2 position;
  DrawColor color;
  Vec2 uv;
};

/// A text as the backend lays it out: `text` in `rgb` (0xRRGGBB) at `pixelSize`, wrapped at
/// `wrapWidth` pixels (0: one line), lines aligned 0 left, 1 centre, 2 right; only the lines that
/// fit in `maxHeight` pixels (0: all). A run with a `minPixelSize` shrinks to fit (LabelFit.h):
/// it is laid out at the largest size down to that one at which no word breaks inside itself and
/// its lines fit `fitWidth` x `fitHeight` pixels.
struct TextRun {
  const std::string* text = nullptr;
  int pixelSize = 0;
  uint32_t rgb = 0;
  int wrapWidth = 0;
  int align = 1;
  int maxHeight = 0;
  int minPixelSize = 0;  ///< 0: laid out at pixelSize as it is
  int fitWidth = 0, fitHeight = 0;
};

/// A laid-out text run: its size in pixels and the backend's handle for drawing it (null when it
/// cannot be drawn: no font, empty text). Valid for the frame it was laid out in.
struct TextLayout {
  int width = 0, height = 0;
  const void* handle = nullptr;
};

/// Implemented by the drawing backend, so that text components can place their runs themselves.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextLayout layout(const TextRun& run) = 0;
};

/// An RGBA8 picture (rows top to bottom) that changes while playing; `serial` counts the changes
/// and `owner` keeps its texture apart from other pictures'.
struct VideoPicture {
  const void* owner = nullptr;
  const uint8_t* rgba = nullptr;  ///< in `order`
  int width = 0, height = 0;
  uint64_t serial = 0;
  PixelOrder order = PixelOrder::Rgba;
};

enum class DrawTextureKind : uint8_t { Solid, Sprite, Text, Video, Composed };

struct DrawTexture {
  DrawTextureKind kind = DrawTextureKind::Solid;
  const Sprite* sprite = nullptr;  // Sprite
  TextLayout text;                 // Text
  uint32_t video = 0;              // Video: index into DrawList::videos()
  uint32_t composite = 0;          // Composed: index into DrawList::composites()

  static DrawTexture solid() { return {}; }
  static DrawTexture picture(const Sprite& s) { return {DrawTextureKind::Sprite, &s, {}, 0}; }
  static DrawTexture textRun(const TextLayout& t) { return {DrawTextureKind::Text, nullptr, t, 0}; }
  static DrawTexture composed(uint32_t index) { return {DrawTextureKind::Composed, nullptr, {}, 0, index}; }
};

enum class DrawBlend : uint8_t { Alpha, Additive };
enum class DrawShape : uint8_t { Quad, Triangles };

/// Pixels x0 <= x < x1, y0 <= y < y1.
struct DrawClip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
  DrawClip intersect(const DrawClip& o) const;
  friend bool operator==(const DrawClip&, const DrawClip&) = default;
};

struct DrawItem {
  DrawTexture texture;
  DrawBlend blend = DrawBlend::Alpha;
  DrawShape shape = DrawShape::Quad;
  /// Quad seen in perspective: the vertices after its corners, with the indices, are its grid.
  bool perspective = false;
  /// A camera's clear of its viewport (not a picture of the scene).
  bool background = false;
  DrawClip clip;
  float depth = 0;
  uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  /// Lengths in pixels of a quad's bottom and left edges: the size the picture is seen at.
  Vec2 seenSize;
};

/// A subtree drawn as one picture (platform/draw/ComposedPicture.h): its items, in the pixels of the
/// picture (width x height, items clipped to it), are items firstItem.. of DrawList::layers(); the
/// item that shows it is a quad of texture kind Composed (with a corner behind the eye, the
/// triangles of the part seen). `owner` names the subtree from frame to frame, so that a backend
/// can keep the picture while its items stay the same; (x, y) is the output pixel of the
/// picture's top-left corner where the subtree stands unrotated.
struct DrawComposite {
  const void* owner = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  uint32_t firstItem = 0, itemCount = 0;
  /// The longest side, in pixels, of a picture made from it: its turned form is kept only within it.
  int maxSide = 0;
};

class DrawList {
 public:
  DrawList() = default;
  DrawList(const DrawList& o);
  DrawList& operator=(const DrawList& o);
  DrawList(DrawList&&) = default;
  DrawList& operator=(DrawList&&) = default;
  void clear();
  /// Adds an item over `vertices` (and `indices` into them, counted from its first vertex).
  DrawItem& add(const DrawItem& item, const DrawVertex* vertices, uint32_t vertexCount, const int* indices = nullptr,
                uint32_t indexCount = 0);
  uint32_t addVideo(const VideoPicture& picture);
  /// Orders items from `first` on by depth, farther first, keeping list order among equals.
  void sortByDepth(size_t first);
  /// Removes the items from `first` on, with their vertices and indices.
  void dropFrom(size_t first);

  uint32_t addComposite(const DrawComposite& composite);
  const std::vector<DrawComposite>& composites() const { return composites_; }
  /// The items of the composed pictures (made on first use; cleared with this list).
  DrawList& layers();
  const DrawList& layers() const;

  const std::vector<DrawItem>& items() const { return items_; }
  std::vector<DrawItem>& items() { return items_; }
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  std::vector<DrawVertex>& vertices() { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  std::vector<int>& indices() { return indices_; }
  const std::vector<VideoPicture>& videos() const { return videos_; }
  const DrawVertex* vertexData(const DrawItem& item) const { return vertices_.data() + item.firstVertex; }
  const int* indexData(const DrawItem& item) const { return indices_.data() + item.firstIndex; }

 private:
  std::vector<DrawItem> items_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<VideoPicture> videos_;
  std::vector<DrawComposite> composites_;
  std::unique_ptr<DrawList> layers_;
};
