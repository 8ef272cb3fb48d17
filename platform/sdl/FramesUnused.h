#pragma once
// The rule the renderer's caches (pictures, texts, composed pictures) let go of what they hold
// by: each entry counts the frames ended since it was last used, and is freed at the end of a
// frame once that count passes its cache's kKeepFrames. A picture shown now and then stays; one
// left behind goes a couple of seconds later.

/// An entry's frames ended since it was last used.
struct FramesUnused {
  int count = 0;
  /// Ends a frame in which the entry was `used` or not: true once it has gone unused for more
  /// than `keep` frames (free it).
  bool endFrame(bool used, int keep) {
    count = used ? 0 : count + 1;
    return count > keep;
  }
};
