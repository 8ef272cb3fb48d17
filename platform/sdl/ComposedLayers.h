#pragma once
// Composed pictures (a subtree drawn as one), as the renderer makes them: the layer key that says
// when a picture's layers changed (made once a frame for the frame's own list), the picture made
// from the layers (drawn by the renderer into it; on the software path with its opaque rectangles
// for cover culling, on the GPU path the render target itself, or read back with its colours bled
// into its clear pixels where the renderer cannot draw the target as it is), and the turned
// form kept for a picture that holds still at one turn (software path). What is made is kept in
// the CompositeCache; this makes it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/sdl/DrawRecord.h"

struct SDL_Renderer;
struct SDL_Texture;
class CompositeCache;
class TextureCache;
struct TurnKey;
struct TurnedPicture;

class ComposedLayers {
 public:
  ComposedLayers(SDL_Renderer* renderer, TextureCache& textures, CompositeCache& composites, bool software)
      : renderer_(renderer), textures_(textures), composites_(composites), software_(software) {}
  /// Starts a frame whose own list holds `count` composed pictures: their keys are made anew.
  void beginFrame(size_t count) { made_.assign(count, 0); }
  /// The layer key of composed picture `composite` of `list`, made once a frame when `own` (the
  /// list is the frame's own). Asks the texture cache for each sprite layer (which keeps it
  /// loaded while it is shown); appends the layers to `record` when given.
  std::string key(const DrawList& list, size_t composite, bool own, std::vector<DrawRecord>* record);
  /// A new picture of `c`'s size, drawn by `drawLayers`; its opaque rectangles into `opaque` and
  /// its pixels into `pixels` (software path: it is drawn turned from them). On the GPU path it is the render target drawn into, kept (TargetPicture.h),
  /// unless the renderer cannot draw it so: then it is read back. Null when it cannot be made.
  SDL_Texture* compose(const DrawComposite& c, const std::function<void()>& drawLayers, std::vector<DrawClip>& opaque,
                       std::vector<uint32_t>& pixels);
  /// Turns `picture` (of composed picture `owner`) by `key` into a picture of its own and keeps
  /// it, as pixels to be drawn straight from (SpanBlit) when `direct()` says the output takes
  /// them, else as a texture. Null when it is larger than `maxSide` a side or cannot be made.
  const TurnedPicture* keepTurn(SDL_Texture* picture, const void* owner, const TurnKey& key, int maxSide,
                                const std::function<bool()>& direct);

 private:
  std::string layerKey(const DrawList& layers, const DrawComposite& c, std::vector<DrawRecord>* record);
  bool keepTargets();

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  CompositeCache& composites_;
  bool software_;
  enum class Keep { Unknown, Yes, No } keepTargets_ = Keep::Unknown;  // asked of the renderer once
  // This frame's layer keys of the list's composed pictures, made once (a picture drawn in pieces
  // or checked for its cover asks again).
  std::vector<std::string> keys_;
  std::vector<uint8_t> made_;
};
