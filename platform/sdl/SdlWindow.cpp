#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/SdlHeaders.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/sdl/UiRenderer.h"

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowConfig& config, std::vector<std::filesystem::path> fontFiles,
                                           std::string& error) {
  // One tap is one action: no mouse events made from touches, no touches made from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (config.path == RenderPath::Software) {
    // Without this SDL builds the window framebuffer on a GL renderer, i.e. Mesa's software GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  } else {
    // The renderer tablets draw with, unless SDL_RENDER_DRIVER names another. SDL leaves its
    // batching off for a renderer asked for by name, and a GL renderer wants it on.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  w->videoStarted_ = true;
  // Without a display SDL falls back to drivers that show nothing; that is no window at all,
  // unless someone asked for such a driver by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display (SDL found only its \"" + driver + "\" video driver)";
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
  if (!w->window_) {
    error = std::string("the window does not open: ") + SDL_GetError();
    return nullptr;
  }
  if (config.path == RenderPath::Gpu)
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = std::string("the window has no renderer: ") + SDL_GetError();
    return nullptr;
  }
  w->ui_ = std::make_unique<UiRenderer>(w->renderer_, std::move(fontFiles));
  // SDL's software renderer draws into the window surface, which keeps its pixels from one
  // present to the next: a frame that changed a little redraws and shows only that part. Other
  // renderers draw into buffers that are swapped or lost, and draw every frame whole.
  w->partial_ = w->ui_->path() == RenderPath::Software;
  w->ui_->setPartialRedraw(w->partial_);
  if (w->partial_) w->ui_->setFillSurface([window = w->window_] { return SDL_GetWindowSurface(window); });
  return w;
}

SdlWindow::~SdlWindow() {
  ui_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

CanvasView SdlWindow::inputView(Vec2 canvasSize) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {canvasSize, {float(w), float(h)}};
}

bool SdlWindow::pumpEvents(Input& input, Vec2 canvasSize) {
  CanvasView view = inputView(canvasSize);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) {
      redraw_ = true;
      ui_->redrawAll();  // a new or uncovered surface holds none of the last frame
    }
    texturesLost(e);
    input_.handle(e, input, view);
  }
  return !input_.quitRequested();
}

void SdlWindow::discardEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) redraw_ = true, ui_->redrawAll();
    texturesLost(e);
  }
}

// A GPU renderer may lose its render targets' pixels or all its textures (a tablet's app sent to
// the background): what was kept in them is made again, and the whole frame drawn.
void SdlWindow::texturesLost(const SDL_Event& e) {
  if (e.type != SDL_RENDER_TARGETS_RESET && e.type != SDL_RENDER_DEVICE_RESET) return;
  debugLog(e.type == SDL_RENDER_DEVICE_RESET ? "the renderer lost its textures: they are made again"
                                             : "the renderer lost its render targets: composed pictures are made again");
  ui_->texturesLost(e.type == SDL_RENDER_DEVICE_RESET);
  redraw_ = true;
}

void SdlWindow::waitEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

bool SdlWindow::takeRedraw() { return std::exchange(redraw_, false); }

bool SdlWindow::draw(const DrawList& list, const CanvasView& view, bool always) {
  if (always) {
    ui_->draw(list, view);
    return true;
  }
  return ui_->drawIfChanged(list, view);
}

void SdlWindow::drawSame(const DrawList& list, const CanvasView& view) {
  if (!partial_) ui_->draw(list, view);
}

void SdlWindow::show() {
  const DrawDamage& damage = ui_->damage();
  if (!partial_ || damage.all) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // What SDL_RenderPresent does on this renderer, for the changed rectangles only.
  std::vector<SDL_Rect> rects;
  for (const DrawClip& r : damage.rects) rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  SDL_RenderFlush(renderer_);
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

bool SdlWindow::hasVsync() const {
  // SDL's software renderer reports vsync but copies to the window at once.
  SDL_RendererInfo info;
  return renderer_ && ui_->path() != RenderPath::Software && SDL_GetRendererInfo(renderer_, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}
