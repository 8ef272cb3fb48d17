/*
 * Forwards to one SdlWindow: draw() renders a shot, and savePng() then reads it back and presents
 * it, even when writing the file failed.
 */
#include "platform/sdl/WindowShots.h"

#include "platform/sdl/SdlHeaders.h"

#include <utility>

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/UiRenderer.h"

WindowShots::WindowShots(const WindowConfig& config, std::vector<std::filesystem::path> fontFiles, std::string& error)
    : window_(SdlWindow::open(config, std::move(fontFiles), error)) {}

// Defaulted here, where SdlWindow is a complete type: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete one.
WindowShots::~WindowShots() = default;

UiRenderer& WindowShots::ui() { return window_->ui(); }

void WindowShots::draw(const DrawList& list, const CanvasView& view) {
  if (!window_) return;
  window_->discardEvents();
  window_->ui().draw(list, view);
}

bool WindowShots::savePng(const std::filesystem::path& file) const {
  if (!window_) return false;
  // Read before the present: after it, a GL renderer's back buffer holds nothing defined.
  bool saved = writeScreenshot(window_->renderer(), file);
  SDL_RenderPresent(window_->renderer());
  return saved;
}
