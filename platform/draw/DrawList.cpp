/*
 * Keeps a frame's drawing in flat arrays: each add appends an item with its vertices and indices,
 * and the item finds its slice by offset and count. dropFrom cuts all three arrays at the first
 * dropped item's offsets, so it relies on items still standing in the order they were added, which
 * sortByDepth may change. Composed pictures' items go to a nested list, made on demand.
 */
#include "platform/draw/DrawList.h"

#include <algorithm>
#include <cmath>

// Rounds to nearest after clamping: 0.5 gives 127.5, stored as 128.
uint8_t toColorByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

DrawColor toDrawColor(Color c, float alpha) {
  return {toColorByte(c.r), toColorByte(c.g), toColorByte(c.b), toColorByte(c.a * alpha)};
}

// Rectangles that don't overlap give x1 <= x0 or y1 <= y0, which empty() reports.
DrawClip DrawClip::intersect(const DrawClip& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

DrawList::DrawList(const DrawList& o)
    : items_(o.items_), vertices_(o.vertices_), indices_(o.indices_), videos_(o.videos_), composites_(o.composites_),
      layers_(o.layers_ ? std::make_unique<DrawList>(*o.layers_) : nullptr) {}

DrawList& DrawList::operator=(const DrawList& o) {
  // The temporary deep-copies the nested layers, then is moved in.
  if (this != &o) *this = DrawList(o);
  return *this;
}

void DrawList::clear() {
  items_.clear();
  vertices_.clear();
  indices_.clear();
  videos_.clear();
  composites_.clear();
  if (layers_) layers_->clear();
}

void DrawList::dropFrom(size_t first) {
  if (first >= items_.size()) return;
  vertices_.resize(items_[first].firstVertex);
  indices_.resize(items_[first].firstIndex);
  items_.resize(first);
}

uint32_t DrawList::addComposite(const DrawComposite& composite) {
  composites_.push_back(composite);
  return static_cast<uint32_t>(composites_.size() - 1);
}

DrawList& DrawList::layers() {
  if (!layers_) layers_ = std::make_unique<DrawList>();
  return *layers_;
}

const DrawList& DrawList::layers() const {
  static const DrawList kNone;
  return layers_ ? *layers_ : kNone;
}

DrawItem& DrawList::add(const DrawItem& item, const DrawVertex* vertices, uint32_t vertexCount, const int* indices,
                        uint32_t indexCount) {
  DrawItem& d = items_.emplace_back(item);
  // Offsets are read before the vertices are appended, replacing any the caller's item held.
  d.firstVertex = static_cast<uint32_t>(vertices_.size());
  d.vertexCount = vertexCount;
  d.firstIndex = static_cast<uint32_t>(indices_.size());
  d.indexCount = indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  if (indexCount) indices_.insert(indices_.end(), indices, indices + indexCount);
  return d;
}

uint32_t DrawList::addVideo(const VideoPicture& picture) {
  videos_.push_back(picture);
  return static_cast<uint32_t>(videos_.size() - 1);
}

void DrawList::sortByDepth(size_t first) {
  if (first >= items_.size()) return;
  // Stable, so items of equal depth keep their painting order.
  std::stable_sort(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}
