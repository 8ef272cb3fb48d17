/*
 * Decides between software and GPU drawing: the override is compared first, the presence of a
 * render node settles the rest, and a renderer already made is judged by the flags SDL reports for
 * it, not by what was asked for.
 */
#include "platform/sdl/RendererChoice.h"

#include "platform/sdl/SdlHeaders.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

RenderPath chooseRenderPath(const char* override, bool hasGpuNode) {
  if (override && std::strcmp(override, "software") == 0) return RenderPath::Software;
  if (override && std::strcmp(override, "gpu") == 0) return RenderPath::Gpu;
  return hasGpuNode ? RenderPath::Gpu : RenderPath::Software;
}

bool machineHasGpuNode() {
  std::error_code ec;
  // Given an error_code, a missing /dev/dri yields an empty range instead of an exception, so the
  // answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

RenderPath chooseRenderPath() { return chooseRenderPath(std::getenv("BOOKPAL_RENDERER"), machineHasGpuNode()); }

const char* renderPathName(RenderPath path) { return path == RenderPath::Gpu ? "gpu" : "software"; }

RenderPath renderPathOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) return RenderPath::Gpu;
  return RenderPath::Software;
}
