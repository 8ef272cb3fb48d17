#pragma once
// The app's window: opens it (full screen, or a window of a given size, resizable), chooses the
// renderer (see RendererChoice.h), feeds its events to the engine's Input and presents frames.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/CanvasView.h"
#include "platform/draw/DrawList.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLibraries.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
class Input;
class UiRenderer;

struct WindowConfig {
  int width = 1280;
  int height = 800;
  bool fullscreen = false;
  std::string title = "bookpal";
  RenderPath path = RenderPath::Software;
};

class SdlWindow {
 public:
  /// Opens the window; null, with the reason in `error`, when there is no display to open it on.
  static std::unique_ptr<SdlWindow> open(const WindowConfig& config, std::vector<std::filesystem::path> fontFiles,
                                         std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Feeds the pending events to `input`, in canvas units of a canvas of `canvasSize`; false once
  /// the window has been asked to close.
  bool pumpEvents(Input& input, Vec2 canvasSize);
  /// Takes the pending events and drops them (a scripted run in the window takes no input); a
  /// window event still means the next draw draws everything.
  void discardEvents();
  /// The window has lost focus or is minimised, or the app is in the background (SdlInput.h).
  bool inBackground() const { return input_.inBackground(); }
  /// Sleeps until an event comes, at most `milliseconds` (a window in the background draws nothing).
  void waitEvents(int milliseconds);
  /// The window was shown, uncovered or resized since the last call: its picture must be drawn again.
  bool takeRedraw();
  /// Draws a frame's list, written for `view` (ui().viewOf, with ui().textMeasure()), for show():
  /// true when it drew a new picture. Unless `always`, a frame whose seen part is what the window
  /// already shows is not drawn (UiRenderer::drawIfChanged): false. With SDL's software renderer,
  /// only what changed since the last frame is drawn (UiRenderer's partial redraw); false when
  /// nothing was.
  bool draw(const DrawList& list, const CanvasView& view, bool always = true);
  /// Makes the next show() show the picture the window shows now: nothing to draw on the software
  /// renderer, whose surface keeps it; the list drawn whole again on others, whose buffers are swapped.
  void drawSame(const DrawList& list, const CanvasView& view);
  /// Shows what the last draw() drew: the changed rectangles, or the whole output. After a
  /// draw() that drew nothing on the software renderer, the window shows the same picture again
  /// for the price of a round trip to the display, without sending a pixel.
  void show();
  /// The renderer waits for the display's refresh as it shows a frame.
  bool hasVsync() const;
  /// The window (not output-pixel) view that pointer events are mapped with.
  CanvasView inputView(Vec2 canvasSize) const;
  /// The SDL renderer's name ("software", "opengl", ...).
  std::string rendererName() const;
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  UiRenderer& ui() { return *ui_; }

 private:
  SdlWindow() = default;
  void texturesLost(const SDL_Event& e);
  SdlLibraries libraries_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<UiRenderer> ui_;
  SdlInput input_;
  bool videoStarted_ = false;
  bool redraw_ = true;
  bool partial_ = false;
};
