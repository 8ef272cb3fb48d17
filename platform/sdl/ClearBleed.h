#pragma once
// Pictures for a GPU's smoothing. A GPU samples a stretched or turned picture bilinearly, mixing
// each pixel's colour with its neighbours' whatever their alpha: the transparent black around a
// picture's shape would darken its every edge. So each fully transparent pixel next to a visible
// one takes their colour (weighed by their alpha) and stays transparent.

#include <cstdint>

/// Bleeds the colours of `pixels` (ARGB8888 words with straight alpha, `width` a row) one pixel
/// into their transparent surroundings, in place.
void bleedIntoClear(uint32_t* pixels, int width, int height);
