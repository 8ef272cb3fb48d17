#pragma once
// The clock a video's pictures follow: the sound's own time while its sound really plays, else
// the engine's time. The sound's time moves in the mixer's steps (a few hundredths of a second);
// between two of them the pictures go on with the engine's time, at most kSoundStep past the
// sound's, so a picture falls due when it is due and not at the mixer's next step. A process
// that was stopped or stalled finds the sound device ran on (its time jumps ahead when the
// process goes on); the pictures do not follow such a jump: the clock advances by the engine's
// clamped step and the sound is brought back to it, so nothing skips.

#include <algorithm>

struct VideoClock {
  double seconds = 0.0;

  /// Advances by `dt` engine seconds (already clamped after a stall). `soundTime`: the time of
  /// the sound that plays audibly, negative when none does. True when the sound ran ahead of the
  /// step by more than kMaxSoundLead and is to be moved back to `seconds`.
  bool advance(double dt, double soundTime) {
    double next = seconds + dt;
    if (soundTime < 0.0 || soundTime > next + kMaxSoundLead) {
      seconds = next;
      return soundTime >= 0.0;
    }
    seconds = std::max({seconds, soundTime, std::min(next, soundTime + kSoundStep)});
    return false;
  }

  /// How far the sound may run ahead of one engine step before it counts as a stall: well above
  /// the device's offset steps and a frame's jitter, well below a noticeable jump.
  static constexpr double kMaxSoundLead = 0.25;
  /// How far the pictures may run past the sound's last reported time: two of the mixer's steps
  /// (OpenAL Soft mixes 1024 frames at a time by default, 23 ms at 44.1 kHz).
  static constexpr double kSoundStep = 0.05;
};
