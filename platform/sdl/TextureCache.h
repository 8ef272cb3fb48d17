#pragma once
// Sprite pictures as textures of one renderer, loaded with SDL_image on first use and kept by
// file path. A picture is held at the size it is drawn at (never above its own size), so that
// drawing it is a plain copy, the cheapest thing the software renderer does:
//  - first loaded at the drawn size, but at least at the minimum scale (the view's scale, so a
//    button that grows into view is not loaded again at every step);
//  - drawn larger than held: loaded again at once, larger;
//  - drawn clearly smaller than held, or larger by a pixel or more (short of the 2 % that loads
//    at once), at one steady size for kSettleFrames frames running: loaded
//    again at that size, one picture a frame (a deck's cards all come to rest at once: each
//    picture is decoded again, and together they would make one long frame).
// On a GPU renderer (setLoadAtDrawnSize(false)) a picture is loaded once at the minimum scale
// (the view's) whatever size it is drawn at, and never again for its size: the GPU stretches it.
// A picture drawn turned may ask for its pixels too (wantPixels): they are then held beside its
// texture, for drawing it straight from memory (platform/sdl/TurnedBlit.h).
// No picture is held with a side longer than the output's longer side (setLargestSide).
// A picture of one colour only is kept as that colour (drawn as a plain rectangle). A file that
// does not load writes one log line and is not tried again. A picture not drawn for kKeepFrames
// frames is let go (a screen left behind holds no textures), and loaded again when drawn again.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/FramesUnused.h"

struct SDL_Renderer;
struct SDL_Texture;

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  /// The picture has transparent pixels (it must be blended).
  bool alpha = false;
  /// Every pixel is `colour` (0xAARRGGBB).
  bool uniform = false;
  uint32_t colour = 0;
  /// Differs for every load, so that a picture loaded again (at another size) is not the same picture.
  uint64_t serial = 0;
  /// The texture's pixels as ARGB8888 words with straight alpha (`width` a row, 255 as the alpha
  /// of an opaque picture): empty unless asked for with wantPixels.
  std::vector<uint32_t> pixels;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The picture of `file` to be drawn at `scaleX` x `scaleY` of its own size, or null when it
  /// does not load.
  const CachedTexture* get(const std::filesystem::path& file, float scaleX = 1, float scaleY = 1);
  /// What get() would give now, without loading anything or counting a draw: null when the picture
  /// is not held; `loads` is set when get() would load it (first use, or drawn larger than held).
  const CachedTexture* peek(const std::filesystem::path& file, float scaleX, float scaleY, bool& loads) const;
  /// Holds the pixels of `file` (got this frame) beside its texture from now on, while it is held.
  /// They come at the frame's end, when the picture is decoded once more at the size held: the
  /// same picture, so its serial stays. Later loads at other sizes keep their pixels too.
  void wantPixels(const std::filesystem::path& file);
  /// Scale below which pictures are not first loaded.
  void setMinimumScale(float scale) { minimum_ = scale; }
  /// No picture is held with a side longer than this (the output's longer side; at most kMaxSide):
  /// one drawn larger than the output is stretched from one no larger than it.
  void setLargestSide(int side) { largest_ = side < 1 ? 1 : side > kMaxSide ? kMaxSide : side; }
  /// Whether pictures follow the size they are drawn at (on at first: the software renderer's
  /// policy above); off, each is held at the minimum scale (its own size when none is set).
  void setLoadAtDrawnSize(bool on) { drawnSize_ = on; }
  /// Ends a frame: pictures drawn smaller than held for long enough are loaded again, smaller,
  /// and those not drawn in the last kKeepFrames frames are freed.
  void endFrame();
  size_t size() const { return entries_.size(); }
  /// The longest side of any picture held (tests, benchmarks).
  int largestSide() const;
  /// Times a picture was decoded (tests, benchmarks).
  int loads() const { return loads_; }
  void clear();

  static constexpr int kSettleFrames = 30;
  static constexpr int kSettleLoadsPerFrame = 1;
  static constexpr int kKeepFrames = 120;
  /// The largest picture side decoded: more than the canvas (2560x1600) at full size. A PNG
  /// whose header says more is refused before decoding (64 MB of pixels at most).
  static constexpr int kMaxSide = 4096;
  /// A picture of this many pixels or more is shrunk by a few threads at once, each a share of
  /// its rows (the same pixels as one thread makes).
  static constexpr int64_t kSharedShrinkPixels = 512 * 512;

 private:
  struct Entry {
    CachedTexture t;
    float heldX = 0, heldY = 0;  // scale of the texture against the picture's own size
    int fullW = 0, fullH = 0;    // the picture's own size
    float wantX = 0, wantY = 0;  // largest scale drawn at this frame
    float settleX = 0, settleY = 0;  // the smaller size being drawn steadily
    int smallFrames = 0;
    float dueX = 0, dueY = 0;  // settled: the size to load it at, when its turn comes
    FramesUnused unused;  // frames ended since it was last drawn
    bool failed = false;
    bool keepPixels = false;  // asked for its pixels (wantPixels)
  };
  bool load(const std::string& file, Entry& e, float sx, float sy);
  // A held picture drawn at sx x sy (clamped as get() does) is loaded again, larger.
  static bool grows(const Entry& e, float sx, float sy);
  // The scale a picture drawn at `drawn` is asked for at: `drawn`, or the fixed one.
  float askedScale(float drawn) const;
  // The largest scale a picture side of `full` pixels is held at (largest_).
  float cap(int full) const { return full > largest_ ? float(largest_) / float(full) : 1.0f; }

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  float minimum_ = 0;
  int largest_ = kMaxSide;
  bool drawnSize_ = true;
  int loads_ = 0;
};

struct DrawItem;

/// The picture of a sprite item (its texture is a sprite) at the size it is seen at (get).
const CachedTexture* spriteTexture(TextureCache& textures, const DrawItem& item);
