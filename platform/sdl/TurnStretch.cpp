#include "platform/sdl/TurnStretch.h"

#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/TextureCache.h"

bool stretchForTurn(const TurnSource& picture, int w, int h, std::vector<uint32_t>& out) {
  // No larger than the texture cache's largest picture: a size from a runaway scale is not stretched to.
  constexpr int kMaxSide = TextureCache::kMaxSide;
  if (!picture.pixels || picture.width <= 0 || picture.height <= 0 || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
  out.assign(size_t(w) * size_t(h), 0);
  // Surfaces over the pixels as they are, no copy; ARGB on both sides, as SDL stretches there.
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels), picture.width, picture.height, 32,
                                                        picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  const bool ok = src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  if (!ok) out.clear();
  return ok;
}

TurnSource TurnStretch::at(const void* owner, uint64_t serial, const TurnSource& picture, int w, int h) {
  if (picture.width == w && picture.height == h) return picture;
  Kept& k = kept_[owner];
  k.seen = true;
  if (k.serial != serial || k.width != w || k.height != h || k.pixels.empty()) {
    k.serial = serial, k.width = w, k.height = h;
    stretchForTurn(picture, w, h, k.pixels);
  }
  return {k.pixels.empty() ? nullptr : k.pixels.data(), w, h, picture.opaque};
}

void TurnStretch::endFrame() {
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (!it->second.seen) {
      it = kept_.erase(it);
    } else {
      it->second.seen = false;
      ++it;
    }
  }
}
