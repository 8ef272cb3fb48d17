#pragma once
// Composed pictures (DrawComposite, platform/draw/ComposedPicture.h) of one renderer as textures, kept
// by their owner while the items they were made from stay the same (compared as a key that sums
// them up exactly), each with the one turned form it was last drawn at steadily: a tilted card at
// rest is then a plain copy, not SDL's rotate-and-smooth of a fresh surface every frame.
//  - find/store: the picture of an owner made from the items of `key`; a new key makes it again.
//  - turned/storeTurned: the picture turned by an angle at a size, kept once the same turn is
//    asked for two frames running (a card swinging home changes its angle every frame, and
//    keeping each of those would cost more than turning it once).
// A picture not drawn for kKeepFrames frames is freed, as the texture cache does. Owns its textures.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/sdl/FramesUnused.h"
#include "platform/sdl/SpanBlit.h"

struct SDL_Renderer;
struct SDL_Texture;

/// How a picture is turned: angle in degrees, the size it is drawn at and SDL's flip flags.
struct TurnKey {
  double angle = 0;
  float width = 0, height = 0;
  int flip = 0;
};

/// Whether two turns give the same turned picture. The angle and size are worked out afresh from
/// the quad's corners each frame, so a card moved at rest carries rounding noise in their last
/// bits that depends on where it stands; turns closer than kTurnSameAngle degrees and kTurnSameSize
/// pixels are one turn (on a picture 4096 pixels across such an angle moves a corner by under a
/// tenth of a pixel). Angles are compared round the circle: 180 and -180 are one turn.
constexpr double kTurnSameAngle = 1e-3;
constexpr float kTurnSameSize = 1e-2f;
bool sameTurn(const TurnKey& a, const TurnKey& b);

/// A turned picture (width x height) that goes `dx`, `dy` pixels from the whole-pixel corner SDL
/// gives the unturned rectangle it stands for: held as a `texture`, or as its `pixels` (ARGB, straight
/// alpha) with their `runs` where it is drawn straight into the software renderer's surface
/// (platform/sdl/SpanBlit.h; a texture of them is made only if it is ever drawn otherwise).
/// `opaque`: rectangles of its pixels that are all opaque (what its copy paints over whatever lies
/// under it); `shape`: what need be copied (platform/sdl/Coverage.h, shapeBands).
struct TurnedPicture {
  TurnKey key;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0, dx = 0, dy = 0;
  std::vector<DrawClip> opaque;
  std::vector<DrawClip> shape;  // bands holding all its pixels that are not clear
  std::vector<uint32_t> pixels;
  PictureRuns runs;
  bool held() const { return texture || !pixels.empty(); }
};

class CompositeCache {
 public:
  CompositeCache() = default;
  ~CompositeCache();
  CompositeCache(const CompositeCache&) = delete;
  CompositeCache& operator=(const CompositeCache&) = delete;

  /// The picture of `owner` made from `key`, or null when it has to be made (again).
  SDL_Texture* find(const void* owner, const std::string& key);
  /// Keeps `texture` as `owner`'s picture of `key` (replacing and freeing any earlier one), with
  /// the rectangles of it that are all opaque and, on the software path, the pixels it is turned
  /// from (ARGB, straight alpha: turnSource).
  void store(const void* owner, std::string key, SDL_Texture* texture, std::vector<DrawClip> opaque = {},
             std::vector<uint32_t> pixels = {});
  /// The owner's picture held, whatever its key (null when none).
  SDL_Texture* picture(const void* owner) const;
  /// The opaque rectangles of the owner's picture held (none when it holds none).
  const std::vector<DrawClip>& opaque(const void* owner) const;
  /// The pixels the owner's picture is turned from (none when it holds none or was stored without them).
  const std::vector<uint32_t>& pixels(const void* owner) const;
  /// A texture of those pixels, for SDL to turn, made the first time it is asked for; null when
  /// none are held.
  SDL_Texture* turnTexture(const void* owner, SDL_Renderer* renderer);
  /// The owner's picture turned by `key`, when kept; else null, and `make` tells whether it is
  /// worth keeping now (the same turn as asked the frame before: asked again within a frame, as
  /// a picture drawn in parts is, it counts once).
  const TurnedPicture* turned(const void* owner, const TurnKey& key, bool& make);
  /// The same without asking: what turned() gives now, changing nothing.
  const TurnedPicture* keptTurn(const void* owner, const TurnKey& key) const;
  void storeTurned(const void* owner, TurnedPicture picture);
  /// The texture of the owner's kept turn, made from its pixels on `renderer` the first time it is
  /// asked for when it is held as pixels; null when none is kept.
  SDL_Texture* turnedTexture(const void* owner, SDL_Renderer* renderer);
  /// What decides how the owner's picture is drawn next besides its items, as a hash (asking
  /// for nothing): the picture held, the turn kept, the turn asked for last. Drawing a turned
  /// picture changes it (a turn asked twice running is kept), so a frame that leaves the picture
  /// alone can tell that drawing it again would now give other pixels.
  uint64_t drawState(const void* owner) const;
  /// Ends a frame: pictures not drawn in the last kKeepFrames frames are freed.
  void endFrame();
  void clear();
  size_t size() const { return entries_.size(); }

  static constexpr int kKeepFrames = 120;

 private:
  struct Entry {
    std::string key;
    SDL_Texture* texture = nullptr;
    TurnedPicture turned;
    TurnKey lastTurn;
    bool asked = false;  // lastTurn holds a turn asked for
    bool askedNow = false;  // ... during this frame
    std::vector<DrawClip> opaque;
    std::vector<uint32_t> pixels;
    SDL_Texture* turnTexture = nullptr;  // of `pixels`
    FramesUnused unused;
    bool seen = false;
  };
  static void freeTurned(Entry& e);
  static void freePicture(Entry& e);

  std::unordered_map<const void*, Entry> entries_;
};

/// What `draw` draws on `renderer` into a w x h picture over transparent black, with SDL's usual
/// blending, as ARGB words with straight alpha (its colours divided back by its alpha, which the
/// blending multiplied in): a picture to be blended in turn. False when the renderer has no render
/// targets. The renderer's target is restored; its clip rectangle is not.
bool renderedPixels(SDL_Renderer* renderer, int w, int h, const std::function<void()>& draw, std::vector<uint32_t>& pixels);
/// Such pixels (w x h) made ready to be turned: SDL smooths a turned picture in plain colours,
/// weighing each colour by its place and not by its alpha, so a wrong colour at a pixel that shows
/// next to nothing still darkens the outline beside it. A nearly clear pixel's colour was divided
/// back out of a level or two of light and may be off by up to 255 / alpha levels (SDL's plain
/// blend truncates colour times alpha: at alpha 1 a colour of 200 comes back black); such pixels
/// take their neighbours' colour, as clear ones do. Drawn unturned, they would show the same within
/// a level, but an unturned picture is drawn from its own pixels.
void turnSource(std::vector<uint32_t>& pixels, int w, int h);
/// A texture of such pixels, blended and smoothed when drawn.
SDL_Texture* pictureTexture(SDL_Renderer* renderer, int w, int h, const std::vector<uint32_t>& pixels);

/// The picture renderedPixels makes, as a texture (null when it cannot be made). `opaque` and
/// `shape`, when given, receive the rectangles of the picture that are all opaque and the bands
/// that hold all it shows (platform/sdl/Coverage.h); `pixels` the pixels themselves.
SDL_Texture* renderedPicture(SDL_Renderer* renderer, int w, int h, const std::function<void()>& draw,
                             std::vector<DrawClip>* opaque = nullptr, std::vector<DrawClip>* shape = nullptr,
                             std::vector<uint32_t>* pixels = nullptr);
