#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/draw/DrawList.h"
#include "platform/io/ResourceStore.h"
#include "platform/sdl/ClearBleed.h"
#include "platform/sdl/PictureProbe.h"
#include "platform/sdl/PngRows.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/SourceRw.h"

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
  for (auto& [file, e] : entries_)
    if (e.t.texture) SDL_DestroyTexture(e.t.texture);
  entries_.clear();
}

// [SECTION] Decoding at a size
// A picture is decoded whole by SDL_image, then shrunk by a box filter (the average of the source
// pixels under each target pixel, weighted by alpha so transparent pixels do not darken edges)
// straight from its own pixel format into the texture, a band of rows at a time: no full-size
// 32-bit copy of a large picture is ever made.

namespace {

// A pixel's colour premultiplied by its alpha, and the alpha.
struct Premultiplied {
  uint32_t r, g, b, a;
};

// Reads pixels of one of the formats SDL_image hands out for PNG and JPEG: 8-bit palette, and
// 24 or 32 bits with 8-bit channels. Bytes is the pixel size, fixed per instantiation so the
// inner loop does not branch on it.
template <int Bytes>
class PixelReader {
 public:
  // The channels are 8 bits each (readable()): each is a byte at its shift.
  explicit PixelReader(const SDL_PixelFormat& f)
      : r_(f.Rshift), g_(f.Gshift), b_(f.Bshift), a_(f.Ashift), alpha_(f.Amask != 0) {
    if constexpr (Bytes == 1)
      for (int i = 0; i < f.palette->ncolors && i < 256; ++i) {
        const SDL_Color& c = f.palette->colors[i];
        palette_[i] = {uint32_t(c.r) * c.a, uint32_t(c.g) * c.a, uint32_t(c.b) * c.a, c.a};
      }
  }
  Premultiplied at(const uint8_t* row, int x) const {
    if constexpr (Bytes == 1) {
      return palette_[row[x]];
    } else {
      uint32_t p = 0;
      std::memcpy(&p, row + x * Bytes, Bytes);  // inlined (SDL_memcpy is a call per pixel)
      uint32_t a = alpha_ ? (p >> a_) & 0xffu : 255u;
      return {((p >> r_) & 0xffu) * a, ((p >> g_) & 0xffu) * a, ((p >> b_) & 0xffu) * a, a};
    }
  }

 private:
  uint32_t r_, g_, b_, a_;
  bool alpha_;
  Premultiplied palette_[Bytes == 1 ? 256 : 1] = {};
};

bool readable(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (f->BytesPerPixel == 1) return f->palette && f->BitsPerPixel == 8;
  bool eightBitChannels = f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && (!f->Amask || f->Aloss == 0);
  return (f->BytesPerPixel == 3 || f->BytesPerPixel == 4) && eightBitChannels && !SDL_ISPIXELFORMAT_FOURCC(f->format) &&
         SDL_BYTEORDER == SDL_LIL_ENDIAN;
}

template <int Bytes>
void shrinkRowsAs(const SDL_Surface* src, int w, int h, int y0, int y1, uint32_t* out) {
  PixelReader<Bytes> read(*src->format);
  std::vector<int> columns(size_t(w) + 1);  // target column x covers source columns [columns[x], columns[x + 1])
  for (int x = 0; x <= w; ++x) columns[x] = int(int64_t(x) * src->w / w);
  const auto* pixels = static_cast<const uint8_t*>(src->pixels);
  for (int y = y0; y < y1; ++y) {
    int sy0 = int(int64_t(y) * src->h / h), sy1 = std::max(sy0 + 1, int(int64_t(y + 1) * src->h / h));
    for (int x = 0; x < w; ++x) {
      int sx0 = columns[x], sx1 = std::max(sx0 + 1, columns[x + 1]);
      uint32_t r = 0, g = 0, b = 0, a = 0;  // up to 65k source pixels a target pixel: a shrink above 1/256
      for (int sy = sy0; sy < sy1; ++sy) {
        const uint8_t* row = pixels + sy * src->pitch;
        for (int sx = sx0; sx < sx1; ++sx) {
          Premultiplied c = read.at(row, sx);
          r += c.r, g += c.g, b += c.b, a += c.a;
        }
      }
      uint32_t n = uint32_t((sy1 - sy0) * (sx1 - sx0));
      uint32_t pr = a ? r / a : 0, pg = a ? g / a : 0, pb = a ? b / a : 0;
      *out++ = ((a + n / 2) / n) << 24 | pr << 16 | pg << 8 | pb;
    }
  }
}

// Target rows [y0, y1) of a w x h shrink of `src`, as ARGB8888 into `out` (w pixels a row).
void shrinkRows(const SDL_Surface* src, int w, int h, int y0, int y1, uint32_t* out) {
  switch (src->format->BytesPerPixel) {
    case 1: return shrinkRowsAs<1>(src, w, h, y0, y1, out);
    case 3: return shrinkRowsAs<3>(src, w, h, y0, y1, out);
    default: return shrinkRowsAs<4>(src, w, h, y0, y1, out);
  }
}

// A whole w x h shrink of `src`, its rows shared among `parts` threads: each target row is made
// from the decoded picture alone, so the pixels are the same however the rows are shared (a deck's
// large pictures, all first seen in one frame, each take a fraction of the time).
std::vector<uint32_t> shrinkShared(const SDL_Surface* src, int w, int h, int parts) {
  std::vector<uint32_t> out(size_t(w) * size_t(h));
  auto part = [&](int i) {
    const int y0 = int(int64_t(h) * i / parts), y1 = int(int64_t(h) * (i + 1) / parts);
    shrinkRows(src, w, h, y0, y1, out.data() + size_t(y0) * size_t(w));
  };
  std::vector<std::thread> helpers;
  for (int i = 1; i < parts; ++i) {
    try {
      helpers.emplace_back(part, i);
    } catch (const std::system_error&) {
      part(i);  // no thread to be had: this one does it
    }
  }
  part(0);
  for (std::thread& t : helpers) t.join();
  return out;
}

// The side a picture's side `full` is held at for scale `scale`: never above its own, and at most
// 256 source pixels under a target pixel, so the sums of shrinkRows fit 32 bits.
int heldSide(int full, float scale) { return std::clamp(int(std::lround(full * scale)), (full + 255) / 256, full); }

bool hasAlpha(const SDL_Surface* s) {
  if (SDL_HasColorKey(const_cast<SDL_Surface*>(s))) return true;
  if (const SDL_Palette* pal = s->format->palette) {
    for (int i = 0; i < pal->ncolors; ++i)
      if (pal->colors[i].a != 255) return true;
    return false;
  }
  return s->format->Amask != 0;
}

}  // namespace

bool TextureCache::load(const std::string& file, Entry& e, float sx, float sy) {
  ++loads_;
  // The size comes from the header before anything is decoded: a small file can claim a huge
  // picture (a decompression bomb), and a cut one would still have its pixels allocated.
  if (std::string why = pictureSizeFault(file); !why.empty()) {
    SDL_SetError("%s", why.c_str());
    return false;
  }
  CachedTexture t;
  t.serial = uint64_t(loads_);
  // An opaque picture held at its own size needs no filter: libpng decodes it a band of rows at
  // a time straight into the texture (a full-window backdrop at start: no decoded copy of it).
  PngRows png(openPlainFile(file));
  bool direct = png.ok() && png.opaque() && !png.interlaced() && heldSide(png.width(), std::min(sx, cap(png.width()))) == png.width() &&
                heldSide(png.height(), std::min(sy, cap(png.height()))) == png.height();
  SDL_Surface* raw = nullptr;
  int fullW = png.width(), fullH = png.height();
  if (direct) {
    t.width = fullW;
    t.height = fullH;
  } else {
    // Read through the file interface, as every content file is.
    SDL_RWops* in = rwFromSource(openPlainFile(file));
    raw = in ? IMG_LoadTyped_RW(in, 1, "PNG") : nullptr;
    if (!raw) return false;
    if (SDL_HasColorKey(raw) || !readable(raw)) {
      // Colour keys and unusual formats: let SDL turn them into plain ARGB first.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
      if (!argb) return false;
      raw = argb;
    }
    t.alpha = hasAlpha(raw);
    fullW = raw->w;
    fullH = raw->h;
    t.width = heldSide(raw->w, std::min(sx, cap(raw->w)));
    t.height = heldSide(raw->h, std::min(sy, cap(raw->h)));
  }
  // Any other opaque picture held at its own size (an interlaced one, say): SDL's converting
  // copy gives the same pixels as the box filter at 1:1, many times faster.
  SDL_Surface* same = nullptr;
  if (raw && !t.alpha && t.width == raw->w && t.height == raw->h)
    same = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<uint32_t> shrunk;
  if (raw && !same && int64_t(raw->w) * raw->h >= kSharedShrinkPixels)
    shrunk = shrinkShared(raw, t.width, t.height, int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
  bool decoded = true;
  auto rows = [&](int y0, int y1, uint32_t* out) {
    if (direct) {
      decoded = png.readRows(out, t.width * 4, y1 - y0);
      return;
    }
    if (!shrunk.empty()) {
      std::copy(shrunk.begin() + std::ptrdiff_t(y0) * t.width, shrunk.begin() + std::ptrdiff_t(y1) * t.width, out);
      return;
    }
    if (!same) return shrinkRows(raw, t.width, t.height, y0, y1, out);
    for (int y = y0; y < y1; ++y, out += t.width) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(same->pixels) + y * same->pitch);
      for (int x = 0; x < t.width; ++x) out[x] = row[x] | 0xff000000u;
    }
  };
  constexpr int kBand = 32;
  std::vector<uint32_t> band(size_t(t.width) * kBand);
  if (e.keepPixels) t.pixels.reserve(size_t(t.width) * size_t(t.height));
  // For a GPU a picture with clear parts is uploaded whole, once its colours are bled into them.
  const bool bleed = !drawnSize_ && t.alpha;
  std::vector<uint32_t> whole;
  if (bleed) whole.reserve(size_t(t.width) * size_t(t.height));
  t.uniform = true;
  uint32_t first = 0;
  for (int y0 = 0; y0 < t.height; y0 += kBand) {
    int y1 = std::min(t.height, y0 + kBand);
    rows(y0, y1, band.data());
    if (!decoded) break;
    size_t count = size_t(t.width) * size_t(y1 - y0);
    if (y0 == 0) first = band[0];
    if (bleed) whole.insert(whole.end(), band.begin(), band.begin() + std::ptrdiff_t(count));
    if (t.uniform) {
      for (size_t i = 0; i < count && t.uniform; ++i) t.uniform = band[i] == first;
      if (!t.uniform) {
        // Not one colour after all: make the texture, with the rows so far all `first`.
        t.texture = SDL_CreateTexture(renderer_, t.alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STATIC, t.width, t.height);
        if (!t.texture) break;
        if (y0 > 0 && !bleed) {
          std::vector<uint32_t> above(size_t(t.width) * size_t(y0), first);
          SDL_Rect rows{0, 0, t.width, y0};
          SDL_UpdateTexture(t.texture, &rows, above.data(), t.width * 4);
        }
      }
    }
    if (t.texture && !bleed) {
      SDL_Rect rows{0, y0, t.width, y1 - y0};
      SDL_UpdateTexture(t.texture, &rows, band.data(), t.width * 4);
    }
    if (e.keepPixels) {
      const uint32_t opaque = t.alpha ? 0 : 0xff000000u;  // an XRGB texture's top byte is not its alpha
      for (size_t i = 0; i < count; ++i) t.pixels.push_back(band[i] | opaque);
    }
  }
  if (bleed && decoded && t.texture) {
    bleedIntoClear(whole.data(), t.width, t.height);
    SDL_UpdateTexture(t.texture, nullptr, whole.data(), t.width * 4);
  }
  SDL_FreeSurface(same);
  SDL_FreeSurface(raw);
  if (!decoded) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    SDL_SetError("%s", png.error().c_str());
    return false;
  }
  if (t.uniform) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    t.pixels = {};  // drawn as its colour
    t.colour = t.alpha ? first : (first | 0xff000000u);
  } else if (!t.texture) {
    return false;
  } else {
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  }
  if (e.t.texture) SDL_DestroyTexture(e.t.texture);
  e.t = std::move(t);
  e.fullW = fullW, e.fullH = fullH;
  e.heldX = float(e.t.width) / float(fullW);
  e.heldY = float(e.t.height) / float(fullH);
  e.smallFrames = 0;
  return true;
}

bool TextureCache::grows(const Entry& e, float sx, float sy) {
  return !e.t.uniform && (sx > e.heldX * 1.02f + 0.002f || sy > e.heldY * 1.02f + 0.002f);
}

float TextureCache::askedScale(float drawn) const {
  if (!drawnSize_) return minimum_ > 0 ? std::min(minimum_, 1.0f) : 1.0f;
  return std::clamp(drawn, 0.001f, 1.0f);
}

const CachedTexture* TextureCache::peek(const std::filesystem::path& file, float sx, float sy, bool& loads) const {
  auto it = entries_.find(file.native());
  if (it == entries_.end()) {
    loads = true;
    return nullptr;
  }
  const Entry& e = it->second;
  if (e.failed) return nullptr;
  loads = loads || grows(e, std::min(askedScale(sx), cap(e.fullW)), std::min(askedScale(sy), cap(e.fullH)));
  return &e.t;
}

const CachedTexture* TextureCache::get(const std::filesystem::path& file, float sx, float sy) {
  sx = askedScale(sx);
  sy = askedScale(sy);
  const std::string& key = file.native();  // no copy per draw; try_emplace copies only to insert
  auto [it, fresh] = entries_.try_emplace(key);
  Entry& e = it->second;
  if (e.failed) return nullptr;
  float loadX = std::max(sx, std::min(minimum_, 1.0f)), loadY = std::max(sy, std::min(minimum_, 1.0f));
  if (fresh) {
    if (!load(key, e, loadX, loadY)) {
      e.failed = true;
      debugLog("picture \"" + key + "\" does not load: " + SDL_GetError());
      return nullptr;
    }
  } else if (grows(e, std::min(sx, cap(e.fullW)), std::min(sy, cap(e.fullH)))) {
    load(key, e, std::max(loadX, e.heldX), std::max(loadY, e.heldY));  // keeps the old one if this fails
  }
  // Drawn larger than the largest held, it is asked for no more (nor loaded again for it).
  sx = std::min(sx, cap(e.fullW)), sy = std::min(sy, cap(e.fullH));
  e.wantX = std::max(e.wantX, sx);
  e.wantY = std::max(e.wantY, sy);
  return &e.t;
}

int TextureCache::largestSide() const {
  int most = 0;
  for (const auto& [file, e] : entries_) most = std::max({most, e.t.width, e.t.height});
  return most;
}

void TextureCache::wantPixels(const std::filesystem::path& file) {
  auto it = entries_.find(file.native());
  if (it != entries_.end() && !it->second.failed && !it->second.t.uniform) it->second.keepPixels = true;
}

void TextureCache::endFrame() {
  int settleLoads = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // A file that failed stays, holding nothing, so that it is not tried and logged again.
    if (e.unused.endFrame(e.wantX > 0, kKeepFrames) && !e.failed) {
      if (e.t.texture) SDL_DestroyTexture(e.t.texture);
      it = entries_.erase(it);
      continue;
    }
    const std::string& file = it->first;
    bool smaller = e.wantX > 0 && !e.t.uniform && (e.wantX < e.heldX * 0.9f || e.wantY < e.heldY * 0.9f);
    // Drawn a little larger than held (a picture that grew into view stops short of the last
    // load by up to 2 %): stretched by SDL every frame. Held still, it is loaded at its size too,
    // so that it is a plain copy (and a partial redraw can clip it exactly).
    bool larger = e.wantX > 0 && !e.t.uniform && e.t.width > 0 && e.t.height > 0 &&
                  (e.wantX > e.heldX * (1 + 0.6f / float(e.t.width)) || e.wantY > e.heldY * (1 + 0.6f / float(e.t.height)));
    smaller = drawnSize_ && (smaller || larger);
    // Only a size that holds still counts: a picture growing into view is not loaded again and again.
    bool steady = e.smallFrames > 0 && std::abs(e.wantX - e.settleX) <= 0.02f * e.settleX &&
                  std::abs(e.wantY - e.settleY) <= 0.02f * e.settleY;
    if (!smaller) {
      e.smallFrames = 0;
    } else if (!steady) {
      e.smallFrames = 1;
      e.settleX = e.wantX;
      e.settleY = e.wantY;
    } else {
      ++e.smallFrames;
    }
    if (e.smallFrames >= kSettleFrames && e.dueX == 0) {
      e.dueX = std::max(e.wantX, e.settleX);
      e.dueY = std::max(e.wantY, e.settleY);
    }
    if (e.dueX > 0) {
      // One that has to wait its turn is loaded at a later frame's end, at the size it settled at.
      if (settleLoads < kSettleLoadsPerFrame) {
        ++settleLoads;
        const float x = e.dueX, y = e.dueY;
        e.dueX = e.dueY = 0;
        load(file, e, x, y);
      }
    } else if (e.keepPixels && e.t.pixels.empty() && e.t.texture) {
      // Decoded again at the size held for its pixels: the same picture as before.
      const uint64_t serial = e.t.serial;
      if (load(file, e, e.heldX, e.heldY)) e.t.serial = serial;
    }
    e.wantX = e.wantY = 0;
    ++it;
  }
}

const CachedTexture* spriteTexture(TextureCache& textures, const DrawItem& item) {
  const Sprite& sprite = *item.texture.sprite;
  return textures.get(sprite.file, item.seenSize.x / std::max(1, sprite.width), item.seenSize.y / std::max(1, sprite.height));
}
