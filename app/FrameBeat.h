#pragma once
// The window's frame beat: a slot of 1/60 s per frame. While frames are shown one after another,
// a renderer without vsync (SDL's software renderer) shows each at the end of its slot, as a
// display with vsync would, so presents follow each other at the display's rate however long the
// drawing took within the slot, and the next frame starts right after. A frame that follows one
// that showed nothing (the first, a tap on a still screen, a video's next picture) starts the beat
// anew and is shown as soon as it is drawn; the beat then counts from that present.
// The loop tells the beat when a frame begins and when it is shown; times are handed in, the
// beat itself never sleeps.

#include <chrono>

class FrameBeat {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kFrame = std::chrono::microseconds(16667);

  /// A frame starts at `now`. It is on the beat when the frame before was shown and it starts
  /// less than a frame after that one's slot ended (a late one is shown the sooner for it).
  void begin(Clock::time_point now);
  /// The frame begun last is on the beat: it is shown at slotEnd().
  bool onBeat() const { return onBeat_; }
  /// The end of the slot of the frame begun last: it is shown then when on the beat, and the next
  /// frame starts no sooner.
  Clock::time_point slotEnd() const { return slotEnd_; }
  /// The frame begun last was shown at `at`: a new picture, or the one shown before again.
  void shown(Clock::time_point at, bool newPicture = true);
  /// How long after the last new picture motion out of sight keeps the beat: longer than a
  /// game's cube or word item takes to come into view from outside it.
  static constexpr Clock::duration kUnseenBeat = std::chrono::seconds(3);
  /// A frame whose changes go on out of sight is still shown (the same picture again) and the
  /// next follows on the beat, as long as the last new picture is no older than kUnseenBeat.
  bool keepsUnseen(Clock::time_point now) const { return newShown_ && now - lastNew_ < kUnseenBeat; }

 private:
  bool onBeat_ = false;
  bool shownLast_ = false;
  bool newShown_ = false;
  Clock::time_point slotEnd_{};
  Clock::time_point lastNew_{};
};
