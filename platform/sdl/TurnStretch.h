#pragma once
// Pictures stretched to the size SDL's software renderer turns them at. SDL cuts a rotated copy's
// rectangle to whole pixels and stretches the picture to that size (bilinear) before it turns it;
// TurnedBlit turns from pixels of that size, so a picture drawn at another size goes through the
// same stretch first (SDL_SoftStretchLinear, SDL's own). Kept while a picture is drawn at one size:
// a disc turning at its size is stretched once, not at every frame.
// Owned by the renderer that draws the pictures; what at() gives lives until the next endFrame().

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/TurnedBlit.h"

class TurnStretch {
 public:
  /// `picture` at w x h: itself when it is that size, else its stretch, made or kept for `owner`
  /// (the picture's holder; `serial` changes when its pixels do). Empty pixels when SDL's
  /// stretch fails.
  TurnSource at(const void* owner, uint64_t serial, const TurnSource& picture, int w, int h);
  /// Lets go of the stretches not asked for since the last call.
  void endFrame();
  size_t size() const { return kept_.size(); }

 private:
  struct Kept {
    uint64_t serial = 0;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool seen = false;
  };
  std::unordered_map<const void*, Kept> kept_;
};

/// `picture` stretched to w x h into `out` as SDL stretches a texture of its size for a rotated
/// copy. False when SDL cannot.
bool stretchForTurn(const TurnSource& picture, int w, int h, std::vector<uint32_t>& out);
