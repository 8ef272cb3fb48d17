#pragma once
// The byte order of a video picture's 8-bit pixels, four bytes each, rows top to bottom. RGBA is
// the default; BGRA is what a window of 32-bit little-endian XRGB pixels holds (X11, most
// desktops), so a picture decoded so goes to the window's texture as it is, unconverted.

#include <cstdint>

enum class PixelOrder : uint8_t { Rgba, Bgra };
