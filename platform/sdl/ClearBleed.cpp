/*
 * Gives each fully clear pixel the alpha-weighed mean colour of the pixels touching it, reading
 * from a copy so that the result does not depend on the order of the walk.
 */
#include "platform/sdl/ClearBleed.h"

#include <algorithm>
#include <vector>

void bleedIntoClear(uint32_t* pixels, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const std::vector<uint32_t> source(pixels, pixels + size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (source[size_t(y) * width + x] >> 24) continue;
      uint32_t r = 0, g = 0, b = 0, weight = 0;
      for (int v = std::max(0, y - 1); v <= std::min(height - 1, y + 1); ++v)
        for (int u = std::max(0, x - 1); u <= std::min(width - 1, x + 1); ++u) {
          const uint32_t p = source[size_t(v) * width + u], a = p >> 24;
          r += ((p >> 16) & 0xff) * a, g += ((p >> 8) & 0xff) * a, b += (p & 0xff) * a, weight += a;
        }
      // Alpha stays 0. Red 200 at alpha 255 and red 100 at alpha 85 give 59500 / 340 = 175; with
      // only clear neighbours the pixel keeps its value.
      if (weight) pixels[size_t(y) * width + x] = (r / weight) << 16 | (g / weight) << 8 | b / weight;
    }
}
