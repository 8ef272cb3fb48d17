/*
 * Turns SDL events into pointer and key calls on Input. A press is entered in held_ under its
 * device and finger, and later moves and releases look that entry up to learn the pointer's id;
 * without an entry they are dropped. Since cancelAll empties the list, a finger still down after a
 * focus loss sends nothing more until it is pressed anew. Quitting and being in the background are
 * kept as flags for the owner to read.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/sdl/SdlHeaders.h"

#include <algorithm>

#include "platform/scene/Input.h"

namespace {
// The mouse shares held_ with the touch devices, so it needs a device value of its own; its finger
// is 0.
constexpr int64_t kMouse = INT64_MIN;
}

const SdlInput::Held* SdlInput::find(int64_t device, int64_t finger) const {
  for (const Held& h : held_)
    if (h.device == device && h.finger == finger) return &h;
  return nullptr;
}

int SdlInput::press(int64_t device, int64_t finger) {
  // Counts up until no held entry has the id: with 0 and 2 held, the new pointer gets 1.
  int id = 0;
  while (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.id == id; })) ++id;
  held_.push_back({device, finger, id});
  return id;
}

void SdlInput::release(int64_t device, int64_t finger) {
  std::erase_if(held_, [&](const Held& h) { return h.device == device && h.finger == finger; });
}

void SdlInput::cancelAll(Input& input) {
  for (const Held& h : held_) input.pointerCancel(h.id);
  held_.clear();
}

void SdlInput::handle(const SDL_Event& e, Input& input, const CanvasView& view) {
  auto mouseAt = [&](int x, int y) { return view.toCanvas({float(x), float(y)}); };
  // SDL gives finger positions as fractions of the window, so they are scaled first: x 0.5 in a
  // window 1280 wide is 640. Mouse positions are in window units already.
  auto fingerAt = [&](float x, float y) { return view.toCanvas({x * view.windowSize.x, y * view.windowSize.y}); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A press already held is ignored, which keeps at most one entry for a device and finger.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || find(kMouse, 0)) break;
      input.pointerDown(press(kMouse, 0), mouseAt(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (const Held* h = find(kMouse, 0)) input.pointerMove(h->id, mouseAt(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (const Held* h = find(kMouse, 0)) {
        // The pointer is reported up before its release, because h points into held_ and erasing
        // the entry would leave it dangling.
        input.pointerUp(h->id, mouseAt(e.button.x, e.button.y));
        release(kMouse, 0);
      }
      break;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || find(e.tfinger.touchId, e.tfinger.fingerId)) break;
      input.pointerDown(press(e.tfinger.touchId, e.tfinger.fingerId), fingerAt(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      if (const Held* h = find(e.tfinger.touchId, e.tfinger.fingerId)) input.pointerMove(h->id, fingerAt(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      if (const Held* h = find(e.tfinger.touchId, e.tfinger.fingerId)) {
        input.pointerUp(h->id, fingerAt(e.tfinger.x, e.tfinger.y));
        release(e.tfinger.touchId, e.tfinger.fingerId);
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: input.keyDown(Key::Escape); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input.keyDown(Key::Return); break;
        case SDLK_SPACE: input.keyDown(Key::Space); break;
        default: break;
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          cancelAll(input);
          background_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          background_ = false;
          break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      cancelAll(input);
      background_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      break;
    case SDL_QUIT:
      quit_ = true;
      break;
    default:
      break;
  }
}
