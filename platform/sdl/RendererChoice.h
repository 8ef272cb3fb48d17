#pragma once
// Which SDL renderer a window gets. On these machines there is no GPU, and SDL's GL renderers
// (and even its software renderer, unless SDL_FRAMEBUFFER_ACCELERATION is "0") load Mesa's
// software GL: slower first frame, many times the memory. So the window draws with SDL's own
// software renderer into the plain window framebuffer unless the machine shows a GPU.

#include <string>

struct SDL_Renderer;

enum class RenderPath { Software, Gpu };

/// `override` is BOOKPAL_RENDERER ("software" or "gpu"; anything else is ignored);
/// `hasGpuNode` tells whether a GPU render node (/dev/dri/renderD*) exists.
RenderPath chooseRenderPath(const char* override, bool hasGpuNode);
/// True when the machine has a GPU render node.
bool machineHasGpuNode();
/// The choice for this machine and environment.
RenderPath chooseRenderPath();
const char* renderPathName(RenderPath path);
/// The path a made renderer draws on: SDL's software renderer is Software, any other Gpu.
RenderPath renderPathOf(SDL_Renderer* renderer);
