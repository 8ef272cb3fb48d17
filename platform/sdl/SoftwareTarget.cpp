/*
 * Draws straight into the renderer's surface in place of SDL. Every draw goes through surface(),
 * which checks that the renderer's state allows it, flushes SDL's queue and gives the area to stay
 * within; sprite draws go through spriteSurface() as well, which also needs the sprite's pixels. A
 * false result tells the caller to draw the same thing through SDL.
 */
#include "platform/sdl/SoftwareTarget.h"

#include "platform/sdl/SdlHeaders.h"

#include <algorithm>

#include "platform/sdl/BlendFill.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TriangleBlit.h"
#include "platform/sdl/TurnedBlit.h"

SDL_Surface* SoftwareTarget::surface(DrawClip& area) {
  if (!surface_ || SDL_GetRenderTarget(renderer_)) return nullptr;
  float sx = 1, sy = 1;
  SDL_Rect viewport;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_RenderGetViewport(renderer_, &viewport);
  if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return nullptr;
  SDL_Surface* surface = surface_();
  if (!surface) return nullptr;
  area = {0, 0, viewport.w, viewport.h};
  // SDL's clip rectangle is relative to the viewport; as that starts at 0, 0 here, it serves as
  // output coordinates unchanged.
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(renderer_, &c);
    area = area.intersect({c.x, c.y, c.x + c.w, c.y + c.h});
  }
  // The flush comes before the caller writes any pixel: commands still queued would otherwise run
  // later and cover the direct drawing.
  SDL_RenderFlush(renderer_);
  return surface;
}

bool SoftwareTarget::blendFill(const SDL_FRect& dst, DrawColor colour) {
  if (colour.a == 0 || colour.a == 255) return false;
  DrawClip area;
  SDL_Surface* out = surface(area);
  if (!out) return false;
  int x = int(dst.x), y = int(dst.y);
  // A dst at x 10.7 with width 0.4 truncates to 10 and 0, and the minimum of one makes it column
  // 10 alone.
  DrawClip rect{x, y, x + std::max(int(dst.w), 1), y + std::max(int(dst.h), 1)};
  return ::blendFill(out, rect.intersect(area), colour);
}

// The surface to draw a sprite straight into from its pixels, when they are held; else null, and
// the texture cache is asked for them.
SDL_Surface* SoftwareTarget::spriteSurface(const CachedTexture* sprite, const std::filesystem::path* file, DrawClip& area) {
  if (!sprite || !file) return nullptr;
  SDL_Surface* out = surface(area);
  // Pixels are asked for only once there is a surface to use them on.
  if (out && sprite->pixels.empty()) {
    textures_.wantPixels(*file);
    return nullptr;
  }
  return out;
}

bool SoftwareTarget::turned(const CachedTexture* sprite, const std::filesystem::path* file, const SDL_FRect& dst,
                            double angle, DrawColor tint) {
  DrawClip area;
  SDL_Surface* out = spriteSurface(sprite, file, area);
  if (!out) return false;
  const CachedTexture& t = *sprite;
  // SDL stretches the picture to its whole-pixel rectangle before it turns it: so does this.
  const TurnSource source =
      stretches_.at(&t, t.serial, {t.pixels.data(), t.width, t.height, !t.alpha}, int(dst.w), int(dst.h));
  return source.pixels && turnedBlit(out, area, source, {dst.x, dst.y, dst.w, dst.h, angle}, tint);
}

bool SoftwareTarget::turnedPixels(const TurnSource& picture, const SDL_FRect& dst, double angle) {
  DrawClip area;
  SDL_Surface* out = surface(area);
  return out && turnedBlit(out, area, picture, {dst.x, dst.y, dst.w, dst.h, angle}, DrawColor{});
}

bool SoftwareTarget::triangles(const CachedTexture* sprite, const std::filesystem::path* file, bool additive,
                               const DrawVertex* v, int count, const int* indices, int indexCount) {
  DrawClip area;
  SDL_Surface* out = spriteSurface(sprite, file, area);
  if (!out) return false;
  const CachedTexture& t = *sprite;
  return blitTriangles(out, area, {t.pixels.data(), t.width, t.height}, additive, v, count, indices, indexCount);
}

// A linear stretch of the whole picture onto the whole-pixel rectangle SDL's stretched copy
// makes of `dst`.
bool SoftwareTarget::stretchVideo(const VideoPicture& video, uint32_t format, const SDL_FRect& dst, DrawColor tint) {
  if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return false;
  DrawClip area;
  SDL_Surface* out = surface(area);
  if (!out || out->format->format != format || out->format->BytesPerPixel != 4) return false;
  area = area.intersect({0, 0, out->w, out->h});
  SDL_Rect rect{int(dst.x), int(dst.y), std::max(int(dst.w), 1), std::max(int(dst.h), 1)};
  // The stretch takes no clip, and cutting the rectangle would change its scale, so it must fit
  // whole: one starting at x 90 with the area starting at 100 is left to SDL.
  if (rect.x < area.x0 || rect.y < area.y0 || rect.x + rect.w > area.x1 || rect.y + rect.h > area.y1) return false;
  // The surface borrows the video's buffer without copying it, and freeing it leaves that buffer
  // alone. The cast is needed for SDL's signature; the picture is only read from.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(video.rgba), video.width, video.height,
                                                            32, video.width * 4, format);
  if (!picture) return false;
  bool drawn = SDL_SoftStretchLinear(picture, nullptr, out, &rect) == 0;
  SDL_FreeSurface(picture);
  return drawn;
}
