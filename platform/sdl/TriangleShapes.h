#pragma once
// What SDL's software renderer makes of a list of triangles (SDL_RenderGeometry), read ahead of
// drawing it: it fills each triangle pixel by pixel from the pixel's own position, so a triangle
// drawn under a clip paints exactly the pixels it paints whole, except where two neighbouring
// triangles of one colour form an axis-aligned rectangle: SDL draws that pair as a rectangle, a
// textured one as a stretched copy, whose sampling moves with the clip.

#include <cstdint>

#include "platform/draw/DrawList.h"

/// True when SDL draws every triangle of the list (`indexCount` indices into the vertices) as a
/// triangle: no triangle makes an axis-aligned rectangle with the one SDL pairs it with (the one
/// before it, sharing two corners). Then a textured list clipped paints what it paints whole.
/// Without indices (the vertices in threes), no triangle may have a corner on the output's axes.
/// False for an index out of range.
bool drawnAsTriangles(const DrawVertex* vertices, uint32_t vertexCount, const int* indices, uint32_t indexCount);

/// True when every vertex is opaque: untextured triangles then paint their colours as they are, and
/// SDL may write them unblended (straight into the output, with the same pixels).
bool opaqueVertices(const DrawVertex* vertices, uint32_t vertexCount);
