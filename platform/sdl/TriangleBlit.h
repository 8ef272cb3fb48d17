#pragma once
// Textured triangles drawn straight into an XRGB8888 surface with the very pixels SDL's software
// renderer gives them (SDL_RenderGeometry of a sprite's texture, blended or added): the same
// whole-pixel corners, the same top-left fill rule, the same nearest texel and the same tint and
// blend arithmetic for every pixel. SDL finds each pixel's texel and colour with 64-bit divisions
// and reads and writes every pixel through its format-generic path; this steps the same
// quotients along each row, gathers a row's texels and shades them four at a time (SSE2), several
// times faster; a blended triangle of one texel (a piece of a picture drawn huge) is a fill. A 3D
// scene's backdrop and its big smoke and confetti particles are mostly such pixels.

#include <cstdint>

#include "platform/draw/DrawList.h"

struct SDL_Surface;

/// A picture's pixels as the triangles read them: ARGB8888 words with straight alpha, `width`
/// words a row (the texture cache's pixels of a sprite).
struct TrianglePicture {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

/// Draws the triangles (`indexCount` indices into the `count` vertices, or the vertices in threes
/// when there are none) into `surface`, only inside `clip`, as SDL_RenderGeometry draws them with
/// the picture's texture in SDL_BLENDMODE_BLEND (or SDL_BLENDMODE_ADD when `additive`). Returns
/// false, touching nothing, when SDL's result would not be these pixels or would not come from
/// SDL's triangles: a surface that is not XRGB8888, a triangle whose corners differ in colour, an
/// index out of range, or triangles that SDL takes as rectangles (see TriangleShapes.h).
bool blitTriangles(SDL_Surface* surface, DrawClip clip, const TrianglePicture& picture, bool additive, const DrawVertex* v,
                   int count, const int* indices, int indexCount);

/// One row of a triangle's pixels: each of the `n` texels (ARGB8888, straight alpha) times the
/// tint, premultiplied, blended over its pixel of `out` (or added, clamped), as SDL's triangles
/// shade a pixel; a texel whose tinted alpha is 0 leaves its pixel as it is. Four pixels at a time
/// where SSE2 is there, one at a time elsewhere (arm64): shadeRowScalar, which must agree.
void shadeRow(uint32_t* out, const uint32_t* texels, int n, DrawColor tint, bool additive);
void shadeRowScalar(uint32_t* out, const uint32_t* texels, int n, DrawColor tint, bool additive);
