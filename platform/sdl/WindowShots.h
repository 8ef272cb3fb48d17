#pragma once
// Screenshots taken in a real window: each shot is drawn with the window's own renderer (the
// render path the window chose), read back from it with SDL_RenderReadPixels and then shown.
// The window's input is thrown away: a scripted run gets its taps from its script only.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/ShotScreen.h"

class SdlWindow;
struct WindowConfig;

class WindowShots : public ShotScreen {
 public:
  /// Opens the window; ok() is false, with the reason in `error`, when it does not open.
  WindowShots(const WindowConfig& config, std::vector<std::filesystem::path> fontFiles, std::string& error);
  ~WindowShots() override;
  WindowShots(const WindowShots&) = delete;
  WindowShots& operator=(const WindowShots&) = delete;

  bool ok() const override { return window_ != nullptr; }
  UiRenderer& ui() override;
  void draw(const DrawList& list, const CanvasView& view) override;
  bool savePng(const std::filesystem::path& file) const override;
  SdlWindow* window() const { return window_.get(); }

 private:
  std::unique_ptr<SdlWindow> window_;
};
