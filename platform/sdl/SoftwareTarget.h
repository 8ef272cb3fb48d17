#pragma once
// The software renderer's own surface, drawn into directly where that gives SDL's pixels for far
// less: translucent filled rectangles blended there (BlendFill), sprites turned in the plane drawn
// straight from their pixels (TurnedBlit, through the stretch SDL makes first: TurnStretch), a
// sprite's textured triangles (TriangleBlit), a video picture stretched from its own buffer. Each
// draw first has SDL draw what it has queued, and returns false, drawing nothing, where it would
// not give SDL's pixels (a texture target, a scale or viewport, no surface): the caller then has
// SDL draw. A sprite drawn from its pixels before the texture cache holds them asks the cache for
// them (they come at the frame's end) and SDL draws it that time. Also the surface the kept
// bottom pixels and kept turned pictures are copied to and from. Software path only: a renderer
// on the GPU path sets no surface, and nothing here is taken.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/draw/DrawList.h"
#include "platform/sdl/TurnStretch.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_FRect;
struct CachedTexture;
struct VideoPicture;
class TextureCache;

class SoftwareTarget {
 public:
  SoftwareTarget(SDL_Renderer* renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}
  /// The surface the renderer draws into, asked each time (a window's is made anew when it resizes).
  void setSurface(std::function<SDL_Surface*()> surface) { surface_ = std::move(surface); }
  bool hasSurface() const { return bool(surface_); }
  /// The surface when drawing may go straight into it: the output itself (not a texture target),
  /// no scale or viewport. What SDL has queued so far is drawn first; `area` is where SDL would
  /// draw (the output within the clip). Null when drawing may not go there.
  SDL_Surface* surface(DrawClip& area);
  /// A translucent fill, at SDL's own rounding of `dst` (truncated, at least a pixel), in the clip.
  bool blendFill(const SDL_FRect& dst, DrawColor colour);
  /// A sprite's picture (`file` its file) turned in the output's plane, where and as SDL's
  /// rotated copy of its texture draws it.
  bool turned(const CachedTexture* sprite, const std::filesystem::path* file, const SDL_FRect& dst, double angle,
              DrawColor tint);
  /// A picture held as its own pixels (a composed picture), turned in the output's plane at its
  /// own size, where and as SDL's rotated copy of a texture of those pixels draws it.
  bool turnedPixels(const TurnSource& picture, const SDL_FRect& dst, double angle);
  /// A sprite's textured triangles, as SDL draws them.
  bool triangles(const CachedTexture* sprite, const std::filesystem::path* file, bool additive, const DrawVertex* v,
                 int count, const int* indices, int indexCount);
  /// A video picture stretched plainly onto `dst` from its buffer, as SDL's stretched copy of a
  /// texture of `format` (the picture's own bytes) draws it; not where that copy would do more
  /// (a tint, another format, a rectangle past the output's edge or the clip).
  bool stretchVideo(const VideoPicture& video, uint32_t format, const SDL_FRect& dst, DrawColor tint);
  /// Lets go of the stretches not used since the last call.
  void endFrame() { stretches_.endFrame(); }

 private:
  SDL_Surface* spriteSurface(const CachedTexture* sprite, const std::filesystem::path* file, DrawClip& area);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  std::function<SDL_Surface*()> surface_;
  TurnStretch stretches_;
};
