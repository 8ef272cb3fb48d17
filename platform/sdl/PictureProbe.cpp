#include "platform/sdl/PictureProbe.h"

#include "platform/sdl/SdlHeaders.h"

#include "platform/ResourceStore.h"
#include "platform/sdl/SdlLibraries.h"

std::string pictureFault(const std::filesystem::path& file) {
  int width = 0, height = 0;
  if (!readPngSize(file, width, height)) return "is not a PNG picture";
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    return "is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
           std::to_string(kMaxPictureSide) + " on a side, and is not decoded";
  SdlLibraries libraries;  // SDL_image stays set up while this lives
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) return std::string("does not decode (") + IMG_GetError() + ")";
  SDL_FreeSurface(s);
  return {};
}
