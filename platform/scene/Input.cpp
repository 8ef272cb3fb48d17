#include "platform/scene/Input.h"

#include <algorithm>

namespace {
constexpr int kPrimary = 0;
}

void Input::pointerDown(int id, Vec2 p) { events_.push_back({Event::Down, id, p}); }
void Input::pointerMove(int id, Vec2 p) { events_.push_back({Event::Move, id, p}); }
void Input::pointerUp(int id, Vec2 p) { events_.push_back({Event::Up, id, p}); }
void Input::pointerCancel(int id) { events_.push_back({Event::Cancel, id, {}}); }
void Input::keyDown(Key key) { keysPending_.push_back(key); }

void Input::beginFrame() {
  touches_.clear();
  keysDown_ = std::move(keysPending_);
  keysPending_.clear();
  auto touchOf = [&](int id) -> Touch* {
    for (auto& t : touches_)
      if (t.id == id) return &t;
    return nullptr;
  };
  // Held pointers start the frame stationary; events then refine each one's phase.
  for (auto& h : held_) touches_.push_back({h.id, h.position, {}, TouchPhase::Stationary});
  size_t used = 0;
  for (; used < events_.size(); ++used) {
    const Event& e = events_[used];
    auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.id == e.id; });
    Touch* t = touchOf(e.id);
    if (e.kind == Event::Down) {
      if (held != held_.end()) continue;  // a second down for a held pointer is a platform echo
      // A new press of a pointer that ended this frame: report the end now, the press next frame.
      if (t) break;
      held_.push_back({e.id, e.position});
      touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
      continue;
    }
    if (held == held_.end() || !t) continue;
    if (e.kind != Event::Cancel) {
      t->delta = t->delta + (e.position - t->position);
      t->position = e.position;
      held->position = e.position;
    }
    if (e.kind == Event::Move) {
      if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      continue;
    }
    // A press and its release in one frame: report the press now and the release next frame.
    if (t->phase == TouchPhase::Began) break;
    t->phase = e.kind == Event::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
    held_.erase(held);
  }
  events_.erase(events_.begin(), events_.begin() + static_cast<long>(used));
  if (const Touch* p = touch(kPrimary)) primary_ = p->position;
}

const Touch* Input::touch(int id) const {
  for (const Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

bool Input::pointerHeld() const {
  const Touch* t = touch(kPrimary);
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Cancelled;
}

bool Input::getKeyDown(Key key) const { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }

bool Input::getButton(std::string_view name) const { return name == "Fire1" && pointerHeld(); }

bool Input::getButtonDown(std::string_view name) const {
  const Touch* t = touch(kPrimary);
  return name == "Fire1" && t && t->phase == TouchPhase::Began;
}

bool Input::getButtonUp(std::string_view name) const {
  const Touch* t = touch(kPrimary);
  return name == "Fire1" && t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled);
}
