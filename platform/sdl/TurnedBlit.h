#pragma once
// A picture turned in the output's plane, drawn straight into an XRGB8888 surface with the very
// pixels SDL's software renderer gives its smooth rotated copy (SDL_RenderCopyExF, no flip, no
// centre given) of a picture held at the size it is drawn at: the same sample point for each
// target pixel (SDL's 16.16 steps from the pixel back into the picture), the same bilinear
// rounding, the same box and the same blend with the tint. SDL makes a new turned picture in
// memory at every call and then blends it over the output; this samples and blends each target
// pixel once, only inside the clip and only where the picture lies, a few times faster. A disc
// turning all the time (the audio player) pays it at every frame.

#include <cstdint>

#include "platform/draw/DrawList.h"

struct SDL_Surface;

/// A picture's pixels as the turned draw reads them: ARGB8888 words with straight alpha, `width`
/// words a row. An opaque picture (drawn unblended when untinted) gives 255 as every alpha.
struct TurnSource {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  bool opaque = false;
};

/// Where SDL_RenderCopyExF would put the picture: its unturned rectangle in output pixels and the
/// angle in degrees, clockwise on screen, about the rectangle's centre.
struct TurnedRect {
  float x = 0, y = 0, w = 0, h = 0;
  double degrees = 0;
};

/// Draws `picture` turned as `place` says into `surface`, only inside `clip`, its colour and alpha
/// times `tint` and blended over what is there (SDL_BLENDMODE_BLEND). Returns false, touching
/// nothing, when SDL's result would not be these pixels: a surface that is not XRGB8888, a
/// picture whose size is not SDL's whole-pixel size of the rectangle (SDL stretches it first), an
/// opaque picture tinted in colour at full alpha (SDL tints those before it turns them), or an
/// angle of whole turns (not turned: a plain copy).
bool turnedBlit(SDL_Surface* surface, DrawClip clip, const TurnSource& picture, const TurnedRect& place, DrawColor tint);
