#pragma once
// Drawing without a display: an SDL_Surface in memory with SDL's software renderer over it, for
// screenshots, tests and benchmarks. Needs no video subsystem at all.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/ShotScreen.h"

struct SDL_Renderer;
struct SDL_Surface;
class UiRenderer;

class Offscreen : public ShotScreen {
 public:
  /// A width x height picture; `fontFiles` as for UiRenderer.
  Offscreen(int width, int height, std::vector<std::filesystem::path> fontFiles);
  ~Offscreen() override;
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  /// False when the surface or its renderer could not be made (then draw and savePng do nothing).
  bool ok() const override { return ui_ != nullptr; }
  void draw(const DrawList& list, const CanvasView& view) override;
  /// Writes the picture as PNG; false with one log line when it cannot be written.
  bool savePng(const std::filesystem::path& file) const override;
  /// The colour at a pixel as 0xRRGGBB (0 outside the picture).
  uint32_t pixel(int x, int y) const;
  int width() const { return width_; }
  int height() const { return height_; }
  UiRenderer& ui() override { return *ui_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }

 private:
  SdlLibraries libraries_;
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<UiRenderer> ui_;
};

/// Reads back what a renderer has drawn (a window's, before it presents) and writes it as PNG.
bool writeScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);
