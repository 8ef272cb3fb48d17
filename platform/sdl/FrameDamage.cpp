#include "platform/sdl/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "platform/io/ResourceStore.h"
#include "platform/sdl/CompositeCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace {

DrawClip unite(const DrawClip& a, const DrawClip& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// SDL rounds, snaps pictures near their own size to whole pixels and rotates into a slightly
// larger box: the pixels an item may touch are its vertices' box widened by this much.
constexpr int kBoundsMargin = 3;

// A coordinate as a whole pixel: floored (toward -1) or ceiled (toward 1), then kBoundsMargin
// further that way.
int pixel(float f, int toward) {
  return int(std::clamp(toward < 0 ? std::floor(f) : std::ceil(f), -1e6f, 1e6f)) + toward * kBoundsMargin;
}

// The box of an item's vertices (at least one).
struct VertexBox {
  float x0, y0, x1, y1;
};

VertexBox vertexBox(const DrawVertex* v, uint32_t count) {
  VertexBox b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
  for (uint32_t i = 1; i < count; ++i) {
    b.x0 = std::min(b.x0, v[i].position.x), b.x1 = std::max(b.x1, v[i].position.x);
    b.y0 = std::min(b.y0, v[i].position.y), b.y1 = std::max(b.y1, v[i].position.y);
  }
  return b;
}

DrawClip boundsOf(const VertexBox& b, const DrawItem& item, int w, int h) {
  DrawClip r{pixel(b.x0, -1), pixel(b.y0, -1), pixel(b.x1, 1), pixel(b.y1, 1)};
  return r.intersect(item.clip).intersect({0, 0, w, h});
}

}  // namespace

DrawClip itemBounds(const DrawList& list, const DrawItem& item, int w, int h) {
  if (item.vertexCount == 0) return {};
  return boundsOf(vertexBox(list.vertexData(item), item.vertexCount), item, w, h);
}

uint64_t textureLook(const DrawList& list, const DrawItem& item, const TextureCache& textures,
                     const CompositeCache& composites, std::vector<const std::filesystem::path*>& loading) {
  LookHash look;
  const DrawTexture& t = item.texture;
  look.add(t.kind);
  if (t.kind == DrawTextureKind::Sprite && t.sprite && item.vertexCount > 0 && !item.clip.empty()) {
    // (An item the renderer leaves out asks the cache for nothing, so it loads nothing either.)
    // A picture loaded again at another size draws differently: its serial is part of the look.
    const Sprite& sprite = *t.sprite;
    bool loads = false;
    const CachedTexture* tex = textures.peek(sprite.file, item.seenSize.x / std::max(1, sprite.width),
                                             item.seenSize.y / std::max(1, sprite.height), loads);
    if (loads) loading.push_back(&sprite.file);
    look.add(tex ? tex->serial : 0);
  } else if (t.kind == DrawTextureKind::Text) {
    look.add(t.text.handle ? static_cast<const TextTexture*>(t.text.handle)->serial : 0);
  } else if (t.kind == DrawTextureKind::Video && t.video < list.videos().size()) {
    const VideoPicture& v = list.videos()[t.video];
    look.add(v.owner), look.add(v.rgba), look.add(v.width), look.add(v.height), look.add(v.serial);
  } else if (t.kind == DrawTextureKind::Composed && t.composite < list.composites().size()) {
    const DrawComposite& c = list.composites()[t.composite];
    look.add(c.owner), look.add(c.x), look.add(c.y), look.add(c.width), look.add(c.height);
    look.add(composites.drawState(c.owner));
    const DrawList& layers = list.layers();
    for (uint32_t i = c.firstItem; i < c.firstItem + c.itemCount && i < layers.items().size(); ++i) {
      const DrawItem& layer = layers.items()[i];
      look.add(layer.blend), look.add(layer.clip), look.add(layer.seenSize);
      look.add(textureLook(layers, layer, textures, composites, loading));
      look.bytes(layers.vertexData(layer), layer.vertexCount * sizeof(DrawVertex));
    }
  }
  return look.h;
}

ItemRecord itemRecord(const DrawList& list, const DrawItem& item, uint64_t texture, int w, int h) {
  LookHash look;
  look.add(texture);
  look.add(item.blend), look.add(item.shape), look.add(item.perspective), look.add(item.background);
  look.add(item.clip), look.add(item.seenSize);
  look.add(item.vertexCount), look.add(item.indexCount);
  const DrawVertex* v = list.vertexData(item);
  look.bytes(v, item.vertexCount * sizeof(DrawVertex));
  if (item.indexCount) look.bytes(list.indexData(item), item.indexCount * sizeof(int));

  ItemRecord r;
  r.look = look.h;
  if (item.vertexCount == 0) return r;
  const VertexBox box = vertexBox(v, item.vertexCount);
  const float x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
  DrawClip output{0, 0, w, h};
  r.bounds = boundsOf(box, item, w, h);
  // A stretched copy covers SDL's whole-pixel rectangle of its box (SDL truncates position and
  // size); triangles, the pixels whose centres they hold.
  auto whole = [](float f) { return int(std::clamp(f, -1e6f, 1e6f)); };
  if (item.shape == DrawShape::Quad && !item.perspective)
    r.core = {whole(x0), whole(y0), whole(x0) + whole(x1 - x0), whole(y0) + whole(y1 - y0)};
  else
    r.core = {pixel(x0, -1) + kBoundsMargin, pixel(y0, -1) + kBoundsMargin, pixel(x1, 1) - kBoundsMargin + 1,
              pixel(y1, 1) - kBoundsMargin + 1};
  r.core = r.core.intersect(item.clip).intersect(output);
  return r;
}

uint64_t seenSignature(const DrawList& list, size_t first, int w, int h) {
  LookHash look;
  auto mix = [&look](const void* data, size_t size) { look.bytes(data, size); };
  auto mixItem = [&mix](const DrawList& from, const DrawItem& item) {
    const DrawTexture& t = item.texture;
    const void* keys[2] = {t.sprite, t.text.handle};
    int text[2] = {t.text.width, t.text.height};
    uint8_t kinds[5] = {uint8_t(t.kind), uint8_t(item.blend), uint8_t(item.shape), uint8_t(item.perspective), uint8_t(item.background)};
    mix(kinds, sizeof kinds);
    mix(keys, sizeof keys);
    mix(text, sizeof text);
    mix(&item.clip, sizeof item.clip);
    mix(&item.seenSize, sizeof item.seenSize);
    if (t.kind == DrawTextureKind::Video && t.video < from.videos().size()) {
      const VideoPicture& v = from.videos()[t.video];
      mix(&v.owner, sizeof v.owner);
      mix(&v.rgba, sizeof v.rgba);
      mix(&v.serial, sizeof v.serial);
    }
    mix(from.vertexData(item), item.vertexCount * sizeof(DrawVertex));
    if (item.indexCount) mix(from.indexData(item), item.indexCount * sizeof(int));
  };
  int size[2] = {w, h};
  mix(size, sizeof size);
  const auto& items = list.items();
  const DrawList& layers = list.layers();
  for (size_t i = first; i < items.size(); ++i) {
    mixItem(list, items[i]);
    if (items[i].texture.kind != DrawTextureKind::Composed || items[i].texture.composite >= list.composites().size()) continue;
    const DrawComposite& c = list.composites()[items[i].texture.composite];
    const int place[4] = {c.x, c.y, c.width, c.height};
    mix(&c.owner, sizeof c.owner);
    mix(place, sizeof place);
    for (uint32_t k = c.firstItem; k < c.firstItem + c.itemCount && k < layers.items().size(); ++k)
      mixItem(layers, layers.items()[k]);
  }
  return look.h;
}

// The items from the first that differs to the last that differs (counted from both ends) are
// damage, pair by pair when as many came as went.
void FrameDamage::find(int w, int h, bool wholeDraw, size_t kept) {
  damage_ = {};
  // A picture loaded in the middle of a frame changes how the items after it draw, whatever their
  // records say.
  if (wholeDraw || !valid_ || w != lastW_ || h != lastH_) return;
  damage_.all = false;
  size_t n0 = last_.size(), n1 = next_.size(), p = 0, s = 0;
  for (; p < n0 && p < n1 && last_[p] == next_[p]; ++p) next_[p].exact = last_[p].exact;
  for (; s < n0 - p && s < n1 - p && last_[n0 - 1 - s] == next_[n1 - 1 - s]; ++s) next_[n1 - 1 - s].exact = last_[n0 - 1 - s].exact;
  if (n0 == n1) {
    for (size_t k = p; k < n1 - s; ++k) {
      if (last_[k] == next_[k]) {
        next_[k].exact = last_[k].exact;
        continue;
      }
      add(last_[k].bounds, w, h);
      add(next_[k].bounds, w, h);
    }
  } else {
    for (size_t k = p; k < n0 - s; ++k) add(last_[k].bounds, w, h);
    for (size_t k = p; k < n1 - s; ++k) add(next_[k].bounds, w, h);
  }
  // An item SDL draws differently when clipped is taken whole wherever damage cuts it.
  for (bool grew = !damage_.all; grew && !damage_.all;) {
    grew = false;
    for (size_t k = kept; k < next_.size(); ++k) {
      const ItemRecord& r = next_[k];
      if (r.exact || r.core.empty()) continue;
      bool cut = false;
      for (const DrawClip& d : damage_.rects) {
        DrawClip in = r.core.intersect(d);
        cut = cut || (!in.empty() && !(in == r.core));
      }
      if (!cut) continue;
      add(r.core, w, h);
      grew = true;
      break;
    }
  }
  int64_t total = 0;
  for (const DrawClip& d : damage_.rects) total += d.area();
  if (!damage_.all && float(total) > kMostDamage * float(w) * float(h)) damage_.all = true;
  if (damage_.all) damage_.rects.clear();
}

void FrameDamage::end(int w, int h) {
  last_.swap(next_);
  valid_ = true;
  lastW_ = w, lastH_ = h;
}

size_t FrameDamage::sameBottom() const {
  if (!valid_) return 0;
  size_t n = 0;
  while (n < last_.size() && n < next_.size() && last_[n] == next_[n]) ++n;
  return n;
}

uint64_t FrameDamage::bottomLook(size_t first, size_t count) const {
  LookHash look;
  look.add(first);
  for (size_t i = 0; i < count && i < next_.size(); ++i) look.add(next_[i].look), look.add(next_[i].bounds);
  return look.h;
}

// Adds a rectangle to the damage, merged with those it overlaps so that no pixel is drawn twice.
void FrameDamage::add(DrawClip r, int w, int h) {
  r = r.intersect({0, 0, w, h});
  if (r.empty() || damage_.all) return;
  auto& rects = damage_.rects;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size(); ++i) {
      if (rects[i].intersect(r).empty()) continue;
      r = unite(r, rects[i]);
      rects.erase(rects.begin() + std::ptrdiff_t(i));
      merged = true;
      break;
    }
  }
  rects.push_back(r);
  if (int(rects.size()) > kMostRects) {
    DrawClip all = rects.front();
    for (const DrawClip& d : rects) all = unite(all, d);
    rects.assign(1, all);
  }
}
