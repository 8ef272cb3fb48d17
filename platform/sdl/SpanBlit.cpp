#include "platform/sdl/SpanBlit.h"

#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/SdlHeaders.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// An opaque run shorter than this is blended with its neighbours: a copy call would cost more.
constexpr int kShortestCopy = 8;

bool opaqueAt(const uint32_t* p, int x) { return (p[x] >> 24) == 255; }

// Appends run [x0, x1), joined to the last one of the row when both are blended.
void addRun(PictureRuns& r, size_t rowFirst, int x0, int x1, bool opaque) {
  if (!opaque && r.runs.size() > rowFirst && !r.runs.back().opaque) {
    r.runs.back().x1 = x1;
    return;
  }
  r.runs.push_back({x0, x1, opaque});
}

// Pixels [0, n) of a picture row over an output row, as blendPlain blends each: four at a time.
void blendRow(const uint32_t* src, uint32_t* out, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), ones = _mm_set1_epi16(255);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
    if (_mm_movemask_epi8(clear) == 0xffff) continue;  // four clear pixels leave the output alone
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    // Two pixels a register in 16-bit lanes, each channel times its pixel's alpha.
    auto over = [&](__m128i s16, __m128i d16) {
      const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, alpha), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(ones, alpha)), 8));
    };
    const __m128i mixed = _mm_packus_epi16(over(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           over(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    // As SDL: an opaque pixel is copied, a clear one leaves the output as it is.
    const __m128i kept = _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d));
    const __m128i o = _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(opaque, clear), mixed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), o);
  }
#endif
  for (; i < n; ++i) out[i] = blendPlain(src[i], out[i]);
}

}  // namespace

PictureRuns pictureRuns(const uint32_t* pixels, int w, int h) {
  PictureRuns r;
  r.first.reserve(size_t(std::max(h, 0)) + 1);
  for (int y = 0; y < h; ++y) {
    const uint32_t* p = pixels + ptrdiff_t(y) * w;
    const size_t rowFirst = r.runs.size();
    r.first.push_back(uint32_t(rowFirst));
    int begin = 0, end = w;
    while (begin < end && (p[begin] >> 24) == 0) ++begin;
    while (end > begin && (p[end - 1] >> 24) == 0) --end;
    for (int x = begin; x < end;) {
      const bool opaque = opaqueAt(p, x);
      int run = x + 1;
      while (run < end && opaqueAt(p, run) == opaque) ++run;
      addRun(r, rowFirst, x, run, opaque && run - x >= kShortestCopy);
      x = run;
    }
  }
  r.first.push_back(uint32_t(r.runs.size()));
  return r;
}

bool spanBlit(SDL_Surface* surface, DrawClip clip, const RunPicture& picture, int x, int y) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_XRGB8888 || !picture.runs) return false;
  clip = clip.intersect({0, 0, surface->w, surface->h}).intersect({x, y, x + picture.width, y + picture.height});
  if (clip.empty()) return true;
  const bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0) return false;
  const PictureRuns& runs = *picture.runs;
  auto* rows = static_cast<uint8_t*>(surface->pixels);
  const int lo = clip.x0 - x, hi = clip.x1 - x;  // the clip in picture columns
  for (int oy = clip.y0; oy < clip.y1; ++oy) {
    const int j = oy - y;
    const uint32_t* src = picture.pixels + ptrdiff_t(j) * picture.width;
    uint32_t* out = reinterpret_cast<uint32_t*>(rows + ptrdiff_t(oy) * surface->pitch) + clip.x0;
    src += lo;  // both now at the clip's left edge
    for (uint32_t k = runs.first[size_t(j)]; k < runs.first[size_t(j) + 1]; ++k) {
      const PixelRun& run = runs.runs[k];
      const int a = std::max(run.x0, lo), b = std::min(run.x1, hi);
      if (a >= b) {
        if (run.x0 >= hi) break;
        continue;
      }
      // An opaque pixel is copied whole: the output's unused top byte takes the picture's alpha.
      if (run.opaque) std::memcpy(out + (a - lo), src + (a - lo), size_t(b - a) * sizeof(uint32_t));
      else blendRow(src + (a - lo), out + (a - lo), b - a);
    }
  }
  if (locked) SDL_UnlockSurface(surface);
  return true;
}
