#pragma once
// What an opaque picture hides of those drawn under it, as rectangles of output pixels, so that
// the renderer draws a covered item only where it can be seen (or not at all).
//  - opaqueRects: a few large rectangles of a picture's pixels that are all opaque (alpha 255),
//    found once when a picture is made: what it paints over anything under it, exactly.
//  - uncoveredPieces: a rectangle less the covers over it, as a few rectangles.
// Rectangles in, rectangles out: no drawing, no SDL.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw/DrawList.h"

/// Up to `most` rectangles of a w x h picture (0xAARRGGBB pixels, rows of w) that hold only
/// opaque pixels and do not overlap, largest first: the largest such rectangle, then the largest
/// in what lies above, below, left or right of it, and so on (a turned card's opaque part is a
/// turned rectangle: its corners take a few steps each). Found on a grid of 4 x 4 pixel cells, so
/// their edges are on multiples of 4 pixels. Empty when none.
std::vector<DrawClip> opaqueRects(const uint32_t* pixels, int w, int h, size_t most = 9);

/// The part of a w x h picture that is not wholly clear, as up to `bands` bands of rows, each
/// from the first to the last pixel of its rows that is not clear (empty bands left out): a
/// copy of the picture inside them gives the pixels of a copy of all of it (a turned card's
/// clear corners need not be copied).
std::vector<DrawClip> shapeBands(const uint32_t* pixels, int w, int h, int bands = 16);

/// `area` less every rectangle of `covers`, appended to `pieces` as rectangles that do not
/// overlap: bands of rows, each cut where covers lie across it. When that takes more than `most`
/// pieces, some are joined into their bounding rectangles (the pieces then hold some covered
/// pixels too: drawing there is only wasted, never wrong). Returns false when nothing is left:
/// `area` is wholly covered.
bool uncoveredPieces(const DrawClip& area, const std::vector<DrawClip>& covers, std::vector<DrawClip>& pieces,
                     size_t most = 16);
