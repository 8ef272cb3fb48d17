/*
 * Draws lists into a surface in memory through SDL's software renderer and gives the result as a
 * PNG or single pixels. The constructor makes surface, renderer and UiRenderer in that order and
 * stops at the first failure, so ui_ is set only when all three exist. SDL may queue drawing
 * commands, so they are flushed before the surface's memory is read. writeScreenshot() needs no
 * Offscreen and reads back from the renderer it is given.
 */
#include "platform/sdl/Offscreen.h"

#include "platform/sdl/SdlHeaders.h"

#include "platform/base/Log.h"
#include "platform/sdl/UiRenderer.h"

Offscreen::Offscreen(int width, int height, std::vector<std::filesystem::path> fontFiles)
    : width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    debugLog("offscreen picture of " + std::to_string(width) + "x" + std::to_string(height) + " is not possible");
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    debugLog(std::string("offscreen drawing is not possible: ") + SDL_GetError());
    return;
  }
  ui_ = std::make_unique<UiRenderer>(renderer_, std::move(fontFiles));
  ui_->setOutputFormat(surface_->format->format);
  ui_->setFillSurface([s = surface_] { return s; });
}

Offscreen::~Offscreen() {
  // Torn down in reverse order of making: UiRenderer holds the renderer, which draws into the
  // surface.
  ui_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::draw(const DrawList& list, const CanvasView& view) {
  if (!ui_) return;
  ui_->draw(list, view);
  SDL_RenderFlush(renderer_);
}

bool Offscreen::savePng(const std::filesystem::path& file) const {
  if (!surface_) return false;
  SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
    debugLog("screenshot \"" + file.string() + "\" cannot be written: " + IMG_GetError());
    return false;
  }
  return true;
}

uint32_t Offscreen::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  SDL_RenderFlush(renderer_);
  // Rows lie pitch bytes apart: with a pitch of 400, pixel (3, 2) starts at byte 2 * 400 + 3 * 4 =
  // 812.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  uint32_t v;
  SDL_memcpy(&v, row + x * 4, 4);
  return v & 0xffffff;  // RGB888 keeps 0x00RRGGBB in a native 32-bit word
}

bool writeScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  // Each step runs only if the one before succeeded; SDL converts the output to RGB888 while
  // reading.
  bool ok = s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) debugLog("screenshot \"" + file.string() + "\" cannot be written: " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}
