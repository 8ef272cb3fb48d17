#pragma once
// Turns SDL events into the engine's Input, in canvas units through the window's letterbox view.
//  - Mouse button 1 and every finger are pointers; each gets the lowest free id, so the mouse or
//    the first finger is pointer 0 (the primary pointer, "Fire1").
//  - SDL's mouse events made from touches, and touch events made from the mouse, are dropped:
//    one tap is one action.
//  - Escape and the platform's back key are Key::Escape; key repeats are not new presses.
//  - Losing focus cancels the held pointers (a drag cut short is not a tap).
//  - The app is in the background from a focus loss, a minimised or hidden window, or (on a
//    device) the app going to the background, until focus, the window or the app comes back.

#include <cstdint>
#include <vector>

#include "platform/draw/CanvasView.h"

union SDL_Event;
class Input;

class SdlInput {
 public:
  /// Feeds one event to `input`. `view` maps window coordinates (SDL_GetWindowSize) to canvas units.
  void handle(const SDL_Event& event, Input& input, const CanvasView& view);
  /// The window was asked to close.
  bool quitRequested() const { return quit_; }
  /// The window has lost focus, is minimised or hidden, or the app is in the background.
  bool inBackground() const { return background_; }
  /// Pointers currently held.
  size_t heldCount() const { return held_.size(); }

 private:
  struct Held {
    int64_t device;  // touch device, or kMouse
    int64_t finger;
    int id;
  };
  int press(int64_t device, int64_t finger);
  const Held* find(int64_t device, int64_t finger) const;
  void release(int64_t device, int64_t finger);
  void cancelAll(Input& input);

  std::vector<Held> held_;
  bool quit_ = false;
  bool background_ = false;
};
