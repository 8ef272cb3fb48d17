#pragma once
// What SDL's software renderer makes of a list of triangles (SDL_RenderGeometry), read ahead of
// drawing it: it fills each triangle pixel by pixel from the pixel's own position, so a triangle
// drawn under a clip paints exactly the pixels it paints whole, except where two neighbouring
// triangles of one colour form an axis-aligned rectangle: SDL draws that pair as a rectangle, a
// textured one as a stretched copy, whose sampling moves with the clip.

#include <cstdint>

#include "platform/DrawList.h"

/// True when no triangle of the list (`indexCount` indices into the vertices, or the vertices in
/// threes when there are none) has a corner whose two edges are the output's axes: then SDL draws
/// every triangle as a triangle, and a textured list clipped paints what it paints whole.
bool drawnAsTriangles(const DrawVertex* vertices, uint32_t vertexCount, const int* indices, uint32_t indexCount);

/// True when every vertex is opaque: untextured triangles then paint their colours as they are, and
/// SDL may write them unblended (straight into the output, with the same pixels).
bool opaqueVertices(const DrawVertex* vertices, uint32_t vertexCount);
