#pragma once
// A translucent colour over a rectangle of an XRGB8888 surface, with the very pixels SDL's software
// renderer gives a blended filled rectangle (SDL_BLENDMODE_BLEND), several times faster: SDL blends
// pixel by pixel, this four at a time (SSE2; one by one elsewhere). The video screen's controls
// bar lies over every picture of a playing video, so its fill is paid 25 times a second.

#include <cstdint>

#include "platform/draw/DrawList.h"

struct SDL_Surface;

/// Blends `colour` (its alpha in 1..254) over the pixels of `rect` inside the surface. Returns false,
/// touching nothing, when the surface is not XRGB8888 or the alpha is not in that range.
bool blendFill(SDL_Surface* surface, DrawClip rect, DrawColor colour);

/// One colour blended over `n` pixels as SDL blends it: each channel times `inva` (255 minus the
/// alpha) / 255, truncated, plus `add` (the colour premultiplied by its alpha, 0x00RRGGBB); the
/// top byte left 0. Also the row of a one-texel triangle (platform/sdl/TriangleBlit).
void blendColourRow(uint32_t* pixels, int n, uint32_t inva, uint32_t add);
