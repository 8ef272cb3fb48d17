#include "platform/sdl/PictureProbe.h"

#include "platform/sdl/SdlHeaders.h"

#include <cstdint>
#include <fstream>
#include <string_view>

#include "platform/io/ResourceStore.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SourceRw.h"
#include "platform/sdl/TextureCache.h"

// True when the PNG's chunks, walked by their stated lengths, all lie inside the file and end in
// IEND. The PNG reader under SDL_image does not notice reading past the end of a file: a file
// cut short, or a chunk claiming more bytes than there are, would have it read on forever.
static bool pngChunksComplete(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(0, std::ios::end);
  const int64_t size = in.tellg();
  int64_t at = 8;  // after the signature
  for (int chunks = 0; chunks < (1 << 20) && at + 12 <= size; ++chunks) {
    unsigned char h[8];
    in.seekg(at);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    const int64_t length = (int64_t(h[0]) << 24) | (int64_t(h[1]) << 16) | (int64_t(h[2]) << 8) | h[3];
    if (length > 0x7fffffff || at + 12 + length > size) return false;
    if (std::string_view(reinterpret_cast<char*>(h + 4), 4) == "IEND") return true;
    at += 12 + length;
  }
  return false;
}

std::string pictureSizeFault(const std::filesystem::path& file) {
  int w = 0, h = 0;
  if (!readPngSize(file, w, h)) return "not a PNG picture";
  constexpr int side = TextureCache::kMaxSide;
  if (w > side || h > side)
    return "it is " + std::to_string(w) + "x" + std::to_string(h) + ", more than " + std::to_string(side) +
           " on a side, larger than any screen shows";
  if (!pngChunksComplete(file)) return "it is cut short or its chunks are damaged";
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
