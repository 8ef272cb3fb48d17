#include "platform/sdl/PictureProbe.h"

#include "platform/sdl/SdlHeaders.h"

#include "platform/ResourceStore.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SourceRw.h"
#include "platform/sdl/TextureCache.h"

std::string pictureSizeFault(const std::filesystem::path& file) {
  int w = 0, h = 0;
  if (!readPngSize(file, w, h)) return "not a PNG picture";
  constexpr int side = TextureCache::kMaxSide;
  if (w > side || h > side)
    return "it is " + std::to_string(w) + "x" + std::to_string(h) + ", more than " + std::to_string(side) +
           " on a side, larger than any screen shows";
  return {};
}

std::string pictureFault(const std::filesystem::path& file) {
  if (std::string why = pictureSizeFault(file); !why.empty()) return why;
  SdlLibraries libraries;  // SDL_image stays set up while this lives
  SDL_RWops* in = rwFromSource(openPlainFile(file));
  SDL_Surface* s = in ? IMG_LoadTyped_RW(in, 1, "PNG") : nullptr;
  if (!s) return std::string("does not decode (") + (in ? IMG_GetError() : "it cannot be opened") + ")";
  SDL_FreeSurface(s);
  return {};
}
