/*
 * Holds one entry per owner: its picture, the key that was made from, and at most one turned form.
 * A frame asks find, calls store when that gives null, and may ask turned, whose `make` says when
 * storeTurned is worthwhile; endFrame then ages the entries and frees those long unused. The
 * functions after the class make the pictures: renderedPixels draws and reads back with straight
 * alpha, turnSource prepares such pixels for turning, and pictureTexture uploads them. Textures
 * passed to store and storeTurned belong to the cache from then on.
 */
#include "platform/sdl/CompositeCache.h"

#include "platform/sdl/SdlHeaders.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/sdl/Coverage.h"
#include "platform/sdl/TargetPicture.h"

// Has to run while the renderer still exists, because destroying an SDL renderer frees its
// textures too.
CompositeCache::~CompositeCache() { clear(); }

void CompositeCache::freeTurned(Entry& e) {
  if (e.turned.texture) SDL_DestroyTexture(e.turned.texture);
  e.turned = {};
}

// Frees textures and the turned form only. The key, opaque rectangles and pixels stay, for store
// to overwrite or for erasing the entry to drop.
void CompositeCache::freePicture(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.turnTexture) SDL_DestroyTexture(e.turnTexture);
  e.texture = e.turnTexture = nullptr;
  freeTurned(e);
}

SDL_Texture* CompositeCache::find(const void* owner, const std::string& key) {
  auto it = entries_.find(owner);
  if (it == entries_.end()) return nullptr;
  // Marked even when the key differs, since the owner is still being drawn. Of the lookups only
  // this one keeps an entry alive; picture, opaque and pixels do not.
  it->second.seen = true;
  return it->second.key == key ? it->second.texture : nullptr;
}

void CompositeCache::store(const void* owner, std::string key, SDL_Texture* texture, std::vector<DrawClip> opaque,
                           std::vector<uint32_t> pixels) {
  Entry& e = entries_[owner];
  // Destroys the earlier texture first, so `texture` must not be the one already held.
  freePicture(e);
  e.key = std::move(key);
  e.texture = texture;
  e.opaque = std::move(opaque);
  e.pixels = std::move(pixels);
  e.seen = true;
  // A new picture starts its turn count afresh: the same turn must be asked for in two frames
  // before it is kept again.
  e.asked = false;
  e.askedNow = false;
}

SDL_Texture* CompositeCache::picture(const void* owner) const {
  auto it = entries_.find(owner);
  return it == entries_.end() ? nullptr : it->second.texture;
}

const std::vector<DrawClip>& CompositeCache::opaque(const void* owner) const {
  // A lasting empty list, so that a reference can be returned for an unknown owner.
  static const std::vector<DrawClip> kNone;
  auto it = entries_.find(owner);
  return it == entries_.end() ? kNone : it->second.opaque;
}

const std::vector<uint32_t>& CompositeCache::pixels(const void* owner) const {
  static const std::vector<uint32_t> kNone;
  auto it = entries_.find(owner);
  return it == entries_.end() ? kNone : it->second.pixels;
}

SDL_Texture* CompositeCache::turnTexture(const void* owner, SDL_Renderer* renderer) {
  auto it = entries_.find(owner);
  if (it == entries_.end() || it->second.pixels.empty()) return nullptr;
  Entry& e = it->second;
  int w = 0, h = 0;
  // The pixels carry no size of their own, so it is taken from the unturned texture. If making the
  // texture fails, the next call tries again.
  if (!e.turnTexture && e.texture && SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h) == 0)
    e.turnTexture = pictureTexture(renderer, w, h, e.pixels);
  return e.turnTexture;
}

bool sameTurn(const TurnKey& a, const TurnKey& b) {
  // The remainder brings the difference into -180..180: 179.9996 and -179.9999 differ by 359.9995,
  // which becomes -0.0005 and counts as the same turn.
  return a.flip == b.flip && std::abs(std::remainder(a.angle - b.angle, 360.0)) <= kTurnSameAngle &&
         std::abs(a.width - b.width) <= kTurnSameSize && std::abs(a.height - b.height) <= kTurnSameSize;
}

const TurnedPicture* CompositeCache::turned(const void* owner, const TurnKey& key, bool& make) {
  make = false;
  auto it = entries_.find(owner);
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  // Returns before lastTurn is touched, so a picture at rest on its kept turn leaves drawState
  // unchanged.
  if (e.turned.held() && sameTurn(e.turned.key, key)) return &e.turned;
  if (e.askedNow && sameTurn(e.lastTurn, key)) return nullptr;  // this frame's turn, asked again
  // First frame at 30 degrees: nothing asked yet, so false. Next frame at 30: true. At 31 instead:
  // false, and 31 becomes the turn to compare with.
  make = e.asked && sameTurn(e.lastTurn, key);
  e.lastTurn = key;
  e.asked = true;
  e.askedNow = true;
  return nullptr;
}

const TurnedPicture* CompositeCache::keptTurn(const void* owner, const TurnKey& key) const {
  auto it = entries_.find(owner);
  if (it == entries_.end()) return nullptr;
  const TurnedPicture& t = it->second.turned;
  return t.held() && sameTurn(t.key, key) ? &t : nullptr;
}

void CompositeCache::storeTurned(const void* owner, TurnedPicture picture) {
  auto it = entries_.find(owner);
  // The picture was handed over, so without an entry to hold it its texture must be freed here.
  if (it == entries_.end()) {
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    return;
  }
  freeTurned(it->second);
  it->second.turned = std::move(picture);
}

SDL_Texture* CompositeCache::turnedTexture(const void* owner, SDL_Renderer* renderer) {
  auto it = entries_.find(owner);
  if (it == entries_.end()) return nullptr;
  TurnedPicture& t = it->second.turned;
  // Pixels are uploaded on the first call; the texture then stays beside them until freeTurned.
  if (!t.texture && !t.pixels.empty()) t.texture = pictureTexture(renderer, t.width, t.height, t.pixels);
  return t.texture;
}

uint64_t CompositeCache::drawState(const void* owner) const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* data, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ull;
  };
  auto it = entries_.find(owner);
  if (it == entries_.end()) return h;
  const Entry& e = it->second;
  // An absent turn is mixed in as a default key, so values left in lastTurn from before a store do
  // not count.
  const TurnKey keys[2] = {e.turned.held() ? e.turned.key : TurnKey{}, e.asked ? e.lastTurn : TurnKey{}};
  // Field by field, because the struct may have padding bytes of no fixed value that would make
  // equal turns hash differently.
  for (const TurnKey& k : keys) mix(&k.angle, sizeof k.angle), mix(&k.width, sizeof k.width), mix(&k.height, sizeof k.height), mix(&k.flip, sizeof k.flip);
  const bool flags[3] = {e.texture != nullptr, e.turned.held(), e.asked};
  mix(flags, sizeof flags);
  mix(&e.texture, sizeof e.texture);
  return h;
}

void CompositeCache::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // `seen` must be read before it is reset for the next frame. `asked` and lastTurn are left
    // alone: turned compares the next frame's turn with them.
    const bool drop = e.unused.endFrame(e.seen, kKeepFrames);
    e.seen = false;
    e.askedNow = false;
    if (drop) {
      freePicture(e);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void CompositeCache::clear() {
  for (auto& [owner, e] : entries_) freePicture(e);
  entries_.clear();
}

namespace {

// The colour of the pixel at (x, y) and the eight around it, each weighed by its alpha; false
// where all of them are clear.
bool aroundColour(const std::vector<uint32_t>& pixels, int w, int h, int x, int y, uint32_t& rgb) {
  // Nine pixels add at most 9 * 255 * 255 = 585225 to a sum, well within 32 bits. Clear pixels
  // have weight 0 and so lend no colour.
  uint32_t r = 0, g = 0, b = 0, weight = 0;
  for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, h - 1); ++yy)
    for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, w - 1); ++xx) {
      const uint32_t n = pixels[size_t(yy) * size_t(w) + size_t(xx)], a = n >> 24;
      r += ((n >> 16) & 0xff) * a, g += ((n >> 8) & 0xff) * a, b += (n & 0xff) * a, weight += a;
    }
  if (!weight) return false;
  rgb = ((r / weight) << 16) | ((g / weight) << 8) | (b / weight);
  return true;
}

}  // namespace

bool renderedPixels(SDL_Renderer* renderer, int w, int h, const std::function<void()>& draw, std::vector<uint32_t>& pixels) {
  SDL_Texture* target = drawnTarget(renderer, w, h, draw);
  if (!target) return false;
  // Put back below whether or not the reading succeeds, and before the temporary target is
  // destroyed.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  pixels.assign(size_t(w) * size_t(h), 0);
  bool read = SDL_SetRenderTarget(renderer, target) == 0 &&
              SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer, previous);
  SDL_DestroyTexture(target);
  if (!read) return false;
  // Blending over transparent black leaves colour times alpha: divide it back out, so that the
  // picture blends like the layers it was drawn from.
  for (uint32_t& p : pixels) {
    uint32_t a = p >> 24;
    if (a == 255) continue;
    // Nothing can be divided out at alpha 0; such a pixel may get a colour in the pass below.
    if (a == 0) {
      p = 0;
      continue;
    }
    // Rounded division: 200 at alpha 128 was stored as 100 and comes back as (25500 + 64) / 128 =
    // 199. The limit catches a channel rounded to above its alpha, which would give more than 255.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    p = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
  }
  // A clear pixel next to the picture takes its neighbours' colour (still clear): SDL smooths a
  // turned picture in plain colours, and clear black there would darken its outline.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Working in place is sound here: a filled pixel keeps alpha 0, so it weighs nothing when
      // its neighbours are looked at.
      uint32_t& p = pixels[size_t(y) * size_t(w) + size_t(x)];
      uint32_t rgb = 0;
      if (!(p >> 24) && aroundColour(pixels, w, h, x, y, rgb)) p = rgb;
    }
  return true;
}

void turnSource(std::vector<uint32_t>& pixels, int w, int h) {
  constexpr uint32_t kNearlyClear = 16;  // below it a colour divided back out is not trusted
  // Changes are gathered first and written afterwards, because these pixels do have weight and a
  // recoloured one would otherwise influence the next.
  std::vector<std::pair<size_t, uint32_t>> recoloured;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * size_t(w) + size_t(x);
      const uint32_t a = pixels[i] >> 24;
      uint32_t rgb = 0;
      // The pixel's own colour counts too, but barely: black at alpha 1 beside 200 at alpha 255
      // becomes 51000 / 256 = 199. Its alpha is kept.
      if (a > 0 && a < kNearlyClear && aroundColour(pixels, w, h, x, y, rgb)) recoloured.push_back({i, a << 24 | rgb});
    }
  for (const auto& [i, p] : recoloured) pixels[i] = p;
}

SDL_Texture* pictureTexture(SDL_Renderer* renderer, int w, int h, const std::vector<uint32_t>& pixels) {
  // The upload reads w * h words, so a buffer of another size is refused.
  if (w <= 0 || h <= 0 || pixels.size() != size_t(w) * size_t(h)) return nullptr;
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!picture) return nullptr;
  SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
  return picture;
}

SDL_Texture* renderedPicture(SDL_Renderer* renderer, int w, int h, const std::function<void()>& draw,
                             std::vector<DrawClip>* opaque, std::vector<DrawClip>* shape, std::vector<uint32_t>* kept) {
  std::vector<uint32_t> pixels;
  if (!renderedPixels(renderer, w, h, draw, pixels)) return nullptr;
  // Both lists are worked out while the pixels are still here; the last step may move them to
  // `kept`.
  if (opaque) *opaque = opaqueRects(pixels.data(), w, h);
  if (shape) *shape = shapeBands(pixels.data(), w, h);
  SDL_Texture* picture = pictureTexture(renderer, w, h, pixels);
  // `kept` is filled only when the texture was made, whereas `opaque` and `shape` have been
  // written by then either way.
  if (picture && kept) *kept = std::move(pixels);
  return picture;
}
