#pragma once
// What the player did this frame, in canvas units. Backends (the SDL window, a script) feed raw
// pointer and key events; beginFrame() turns what arrived since the last frame into this frame's
// touches with their phases. Mouse and touch are one pointer model: pointer 0 is the mouse or the
// first finger (the primary pointer, "Fire1"), so a tap is one action however the platform reports it.
// A press and its release that arrive within one frame are spread over two frames (Began, then
// Ended), so every press is seen by the frame's readers.

#include <string_view>
#include <vector>

#include "platform/base/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int id = 0;
  Vec2 position;
  Vec2 delta;
  TouchPhase phase = TouchPhase::Began;
};

/// Key codes as the app sees them; the platform's back key is reported as Escape (27).
enum class Key { Escape = 27, Space = 32, Return = 13 };

class Input {
 public:
  // [Feeding, from backends and scripts]
  void pointerDown(int id, Vec2 position);
  void pointerMove(int id, Vec2 position);
  void pointerUp(int id, Vec2 position);
  void pointerCancel(int id);
  void keyDown(Key key);
  /// Turns the events fed since the last call into this frame's state.
  void beginFrame();
  /// This frame has a touch or a key, or events wait for the next frame.
  bool anyInput() const { return !touches_.empty() || !keysDown_.empty() || !events_.empty() || !keysPending_.empty(); }

  // [Reading, by components]
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The primary pointer (pointer 0: the mouse button or the first finger) is held down.
  bool pointerHeld() const;
  /// Where the primary pointer is, or was when last seen.
  Vec2 pointerPosition() const { return primary_; }
  /// This frame's touch of pointer `id`, or null.
  const Touch* touch(int id) const;
  bool getKeyDown(Key key) const;
  /// Virtual buttons by name: "Fire1" is the primary pointer (held, pressed or released this frame).
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;

 private:
  struct Event {
    enum Kind { Down, Move, Up, Cancel } kind;
    int id;
    Vec2 position;
  };
  struct Held {
    int id;
    Vec2 position;
  };
  std::vector<Event> events_;
  std::vector<Key> keysPending_;
  std::vector<Key> keysDown_;
  std::vector<Held> held_;
  std::vector<Touch> touches_;
  Vec2 primary_;
};
