#include "platform/sdl/Coverage.h"

#include <algorithm>

namespace {

// Opaque rectangles are found on a grid of kCell x kCell pixel cells, a cell counting as opaque
// when all its pixels are: as exact, a few pixels smaller at the edges, and kCell^2 times fewer
// steps than pixel by pixel (a card's turned form is made in the frame it comes to rest).
constexpr int kCell = 4;

// The largest rectangle of opaque cells within `region` (cells, the histogram-and-stack search).
DrawClip largestOpaque(const std::vector<uint8_t>& cells, int cw, const DrawClip& region) {
  DrawClip best;
  if (region.empty()) return best;
  const int n = region.x1 - region.x0;
  std::vector<int> height(size_t(n) + 1, 0);  // opaque cells straight up from this row
  std::vector<int> stack;
  for (int y = region.y0; y < region.y1; ++y) {
    const uint8_t* row = cells.data() + size_t(y) * size_t(cw) + region.x0;
    for (int x = 0; x < n; ++x) height[size_t(x)] = row[x] ? height[size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= n; ++x) {
      while (!stack.empty() && height[size_t(stack.back())] >= height[size_t(x)]) {
        int h = height[size_t(stack.back())];
        stack.pop_back();
        int left = stack.empty() ? 0 : stack.back() + 1;
        DrawClip r{region.x0 + left, y + 1 - h, region.x0 + x, y + 1};
        if (h > 0 && r.area() > best.area()) best = r;
      }
      stack.push_back(x);
    }
  }
  return best;
}

}  // namespace

std::vector<DrawClip> opaqueRects(const uint32_t* pixels, int w, int h, size_t most) {
  std::vector<DrawClip> out;
  const int cw = w / kCell, ch = h / kCell;
  if (!pixels || cw <= 0 || ch <= 0) return out;
  std::vector<uint8_t> cells(size_t(cw) * size_t(ch), 1);
  for (int y = 0; y < ch * kCell; ++y) {
    const uint32_t* row = pixels + size_t(y) * size_t(w);
    uint8_t* cell = cells.data() + size_t(y / kCell) * size_t(cw);
    for (int x = 0; x < cw * kCell; ++x) cell[x / kCell] &= (row[x] >> 24) == 0xff;
  }
  // Parts of the grid still to search; the largest rectangle of any part is taken and the part
  // split into what lies above it, below it, and left and right of it in its rows (so the
  // rectangles never overlap).
  struct Part {
    DrawClip region, best;
  };
  std::vector<Part> parts;
  auto add = [&](const DrawClip& region) {
    if (!region.empty()) parts.push_back({region, largestOpaque(cells, cw, region)});
  };
  add({0, 0, cw, ch});
  while (out.size() < most && !parts.empty()) {
    size_t k = 0;
    for (size_t i = 1; i < parts.size(); ++i)
      if (parts[i].best.area() > parts[k].best.area()) k = i;
    const Part p = parts[k];
    parts.erase(parts.begin() + std::ptrdiff_t(k));
    const DrawClip& r = p.best;
    if (r.empty()) continue;
    out.push_back({r.x0 * kCell, r.y0 * kCell, r.x1 * kCell, r.y1 * kCell});
    add({p.region.x0, p.region.y0, p.region.x1, r.y0});
    add({p.region.x0, r.y1, p.region.x1, p.region.y1});
    add({p.region.x0, r.y0, r.x0, r.y1});
    add({r.x1, r.y0, p.region.x1, r.y1});
  }
  return out;
}

std::vector<DrawClip> shapeBands(const uint32_t* pixels, int w, int h, int bands) {
  std::vector<DrawClip> out;
  if (!pixels || w <= 0 || h <= 0 || bands <= 0) return out;
  for (int b = 0; b < bands; ++b) {
    const int y0 = h * b / bands, y1 = h * (b + 1) / bands;
    int x0 = w, x1 = 0;
    for (int y = y0; y < y1; ++y) {
      const uint32_t* row = pixels + size_t(y) * size_t(w);
      int l = 0, r = w;
      while (l < r && (row[l] >> 24) == 0) ++l;
      while (r > l && (row[r - 1] >> 24) == 0) --r;
      if (l < r) x0 = std::min(x0, l), x1 = std::max(x1, r);
    }
    if (x0 < x1) out.push_back({x0, y0, x1, y1});
  }
  return out;
}

bool uncoveredPieces(const DrawClip& area, const std::vector<DrawClip>& covers, std::vector<DrawClip>& pieces,
                     size_t most) {
  if (area.empty()) return false;
  // Most items lie under nothing, or wholly under one cover: no bands to find.
  bool cut = false;
  for (const DrawClip& c : covers) {
    DrawClip in = c.intersect(area);
    if (in == area) return false;
    cut = cut || !in.empty();
  }
  if (!cut) {
    pieces.push_back(area);
    return true;
  }
  // A frame asks this a few hundred times (every band of every covered item): the working lists
  // keep their memory from one call to the next.
  struct Band {
    int y0, y1;
    size_t first, count;  // its spans in `bandSpans`
  };
  using Span = std::pair<int, int>;
  thread_local std::vector<int> ys;
  thread_local std::vector<const DrawClip*> over;
  thread_local std::vector<Span> cuts, bandSpans;
  thread_local std::vector<Band> bands;
  ys.assign({area.y0, area.y1});
  over.clear();
  bands.clear();
  bandSpans.clear();
  // The rows of `area` in bands where the same covers lie across them whole.
  for (const DrawClip& c : covers) {
    if (c.intersect(area).empty()) continue;
    over.push_back(&c);
    ys.push_back(std::clamp(c.y0, area.y0, area.y1));
    ys.push_back(std::clamp(c.y1, area.y0, area.y1));
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // Each band's uncovered spans, bands with the same spans as the one above joined to it.
  size_t count = 0;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    const int y0 = ys[k], y1 = ys[k + 1];
    cuts.clear();
    for (const DrawClip* c : over)
      if (c->y0 <= y0 && c->y1 >= y1 && c->x0 < area.x1 && c->x1 > area.x0) cuts.push_back({c->x0, c->x1});
    std::sort(cuts.begin(), cuts.end());
    const size_t first = bandSpans.size();
    int x = area.x0;
    for (const auto& [c0, c1] : cuts) {
      if (c0 > x) bandSpans.push_back({x, std::min(c0, area.x1)});
      x = std::max(x, c1);
      if (x >= area.x1) break;
    }
    if (x < area.x1) bandSpans.push_back({x, area.x1});
    const size_t n = bandSpans.size() - first;
    if (!bands.empty()) {
      Band& above = bands.back();
      if (above.y1 == y0 && above.count == n &&
          std::equal(bandSpans.begin() + std::ptrdiff_t(above.first), bandSpans.begin() + std::ptrdiff_t(above.first + n),
                     bandSpans.begin() + std::ptrdiff_t(first))) {
        above.y1 = y1;
        bandSpans.resize(first);
        continue;
      }
    }
    bands.push_back({y0, y1, first, n});
    count += n;
  }
  if (count == 0) return false;
  if (count <= most) {
    for (const Band& b : bands)
      for (size_t k = b.first; k < b.first + b.count; ++k) pieces.push_back({bandSpans[k].first, b.y0, bandSpans[k].second, b.y1});
    return true;
  }
  // Too many pieces: each band's spans become one from its first to its last, then the pair of
  // neighbouring bands whose joining draws the fewest more pixels is joined, until few enough.
  thread_local std::vector<DrawClip> joined;
  joined.clear();
  for (const Band& b : bands)
    if (b.count > 0) joined.push_back({bandSpans[b.first].first, b.y0, bandSpans[b.first + b.count - 1].second, b.y1});
  while (joined.size() > most) {
    size_t best = 0;
    int64_t bestCost = -1;
    for (size_t k = 0; k + 1 < joined.size(); ++k) {
      const DrawClip &a = joined[k], &b = joined[k + 1];
      int64_t cost = DrawClip{std::min(a.x0, b.x0), a.y0, std::max(a.x1, b.x1), b.y1}.area() - a.area() - b.area();
      if (bestCost < 0 || cost < bestCost) best = k, bestCost = cost;
    }
    DrawClip& a = joined[best];
    const DrawClip& b = joined[best + 1];
    a = {std::min(a.x0, b.x0), a.y0, std::max(a.x1, b.x1), b.y1};  // the rows between them, if any, are inside `area` and drawn too
    joined.erase(joined.begin() + std::ptrdiff_t(best) + 1);
  }
  pieces.insert(pieces.end(), joined.begin(), joined.end());
  return true;
}
