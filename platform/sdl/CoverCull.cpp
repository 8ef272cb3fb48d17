#include "platform/sdl/CoverCull.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Coverage.h"
#include "platform/sdl/FrameDamage.h"

bool coversOutput(const DrawList& list, const DrawItem& item, int w, int h) {
  if (item.shape != DrawShape::Quad || item.perspective || item.blend != DrawBlend::Alpha || item.vertexCount < 4) return false;
  if (item.texture.kind != DrawTextureKind::Solid && item.texture.kind != DrawTextureKind::Video) return false;
  if (item.clip.x0 > 0 || item.clip.y0 > 0 || item.clip.x1 < w || item.clip.y1 < h) return false;
  const DrawVertex* v = list.vertexData(item);
  for (int i = 0; i < 4; ++i)
    if (v[i].color.a != 255) return false;
  if (std::abs(v[0].position.y - v[1].position.y) >= 0.05f || std::abs(v[0].position.x - v[3].position.x) >= 0.05f) return false;
  float x0 = std::min(v[0].position.x, v[2].position.x), x1 = std::max(v[0].position.x, v[2].position.x);
  float y0 = std::min(v[0].position.y, v[2].position.y), y1 = std::max(v[0].position.y, v[2].position.y);
  return x0 <= 0 && y0 <= 0 && x1 >= float(w) && y1 >= float(h);
}

// From the top of the list down, what the opaque pictures over each item leave of it.
void CoverCull::find(const DrawList& list, size_t first, int w, int h, size_t bottom, const CoverOf& coverOf) {
  list_ = nullptr;
  pieces_.clear();
  const auto& items = list.items();
  covers_.assign(items.size() - std::min(first, items.size()), {});
  // The covers of the items above (the nearest first), those over this item; the item's own
  // opaque rectangles, and the bands that hold what it shows when it has clear parts.
  std::vector<DrawClip> over, near, own, shape;
  for (size_t i = items.size(); i-- > first;) {
    if (bottom && i - first + 1 == bottom) over.clear();
    ItemCover& c = covers_[i - first];
    own.clear();
    shape.clear();
    coverOf(items[i], own, c.exact, shape);
    const DrawClip bounds = itemBounds(list, items[i], w, h);
    if (shape.empty() && !bounds.empty()) shape.push_back(bounds);
    if ((!over.empty() || shape.size() > 1) && !bounds.empty()) {
      c.first = uint32_t(pieces_.size());
      near.clear();
      for (const DrawClip& r : over)
        if (!r.intersect(bounds).empty()) near.push_back(r);
      for (const DrawClip& band : shape) uncoveredPieces(band.intersect(bounds), near, pieces_);
      c.count = uint32_t(pieces_.size() - c.first);
      if (c.count == 0) {
        c.draw = ItemCover::Draw::Hidden;
      } else if (c.exact && !(c.count == 1 && pieces_.back() == bounds)) {
        c.draw = ItemCover::Draw::Pieces;
      } else {
        pieces_.resize(c.first);  // uncovered, or drawn differently when clipped: drawn whole
        c.count = 0;
      }
    }
    over.insert(over.begin(), own.begin(), own.end());
  }
  list_ = &list;
  first_ = first;
}

const ItemCover* CoverCull::at(const DrawList& list, size_t index) const {
  if (&list != list_ || index < first_ || index - first_ >= covers_.size()) return nullptr;
  return &covers_[index - first_];
}
