#pragma once
// A picture blended straight into an XRGB8888 surface row by row, with the very pixels SDL's
// blended copy of it gives: the runs of opaque pixels of each row are copied as they are, its
// other pixels are blended one by one as SDL blends them, and its clear ends are left alone. A
// kept turned card is mostly a few long opaque runs a row, with blended pixels at its edges, its
// shadow and where its layers' edges left it a shade short of opaque, and clear corners: this
// reads and writes little more than what the copy changes, where SDL's blit tests the alpha of
// every pixel of the whole box.

#include <cstdint>
#include <vector>

#include "platform/draw/DrawList.h"

struct SDL_Surface;

/// Pixels [x0, x1) of a row: all opaque (copied) or not (blended; they may include clear ones).
struct PixelRun {
  int x0 = 0, x1 = 0;
  bool opaque = false;
};

/// The runs of a picture's rows, left to right, each row's runs from its first to its last pixel
/// that is not clear: row y's are runs[first[y]] up to runs[first[y + 1]].
struct PictureRuns {
  std::vector<PixelRun> runs;
  std::vector<uint32_t> first;
};

/// The runs of a w x h picture of ARGB8888 words with straight alpha, w a row. Opaque runs shorter
/// than a few pixels are blended with what lies around them (blending copies an opaque pixel).
PictureRuns pictureRuns(const uint32_t* pixels, int w, int h);

/// A picture and its runs, as pictureRuns gave them.
struct RunPicture {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  const PictureRuns* runs = nullptr;
};

/// Blends `picture` with its top-left corner at (x, y) over `surface`, only inside `clip`, as
/// SDL's copy of it (SDL_BLENDMODE_BLEND, no tint) would. Returns false, touching nothing, when
/// the surface is not XRGB8888 or cannot be locked.
bool spanBlit(SDL_Surface* surface, DrawClip clip, const RunPicture& picture, int x, int y);
