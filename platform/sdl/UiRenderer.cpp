#include "platform/sdl/UiRenderer.h"

#include "platform/sdl/SdlHeaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/io/ResourceStore.h"
#include "platform/sdl/ComposedLayers.h"
#include "platform/sdl/CompositeCache.h"
#include "platform/sdl/CoverCull.h"
#include "platform/sdl/Coverage.h"
#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/OutputCut.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/KeptBase.h"
#include "platform/sdl/SpanBlit.h"
#include "platform/sdl/TargetPicture.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TriangleShapes.h"

// The list's vertices go to SDL_RenderGeometryRaw as they are: positions, colours and uvs by stride.
static_assert(sizeof(DrawColor) == sizeof(SDL_Color), "a DrawColor is an SDL_Color");
static_assert(offsetof(DrawColor, a) == offsetof(SDL_Color, a), "a DrawColor is an SDL_Color");

class UiRenderer::Measure : public TextMeasure {
 public:
  explicit Measure(TextCache& cache) : cache_(cache) {}
  TextLayout layout(const TextRun& run) override {
    if (!run.text) return {};
    int pixels = run.pixelSize;
    if (run.minPixelSize > 0 && run.fitWidth > 0)
      pixels = cache_.fitSize(*run.text, pixels, run.minPixelSize, run.fitWidth, run.fitHeight, run.wrapWidth > 0);
    const TextTexture* t = cache_.get(*run.text, pixels, run.rgb, run.wrapWidth, run.align, run.maxHeight);
    if (!t) return {};
    return {t->width, t->height, t};
  }

 private:
  TextCache& cache_;
};

TextMeasure& UiRenderer::textMeasure() { return *measure_; }

namespace {

// A quad as drawQuad places it: its corners, their box, and whether its edges are the output's axes.
struct QuadPlace {
  Vec2 p[4];
  float x0, y0, x1, y1;
  bool axisAligned;
};

QuadPlace quadPlace(const DrawVertex* v, bool perspective) {
  QuadPlace q{{v[0].position, v[1].position, v[2].position, v[3].position}, 0, 0, 0, 0, false};
  const Vec2* p = q.p;
  q.x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), q.x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
  q.y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), q.y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
  q.axisAligned = !perspective && std::abs(p[0].y - p[1].y) < 0.05f && std::abs(p[0].x - p[3].x) < 0.05f;
  return q;
}

// SDL's flip of an axis-aligned quad whose corners run against the picture's.
int axisFlip(const QuadPlace& q) {
  return (q.p[1].x < q.p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (q.p[3].y > q.p[0].y ? SDL_FLIP_VERTICAL : 0);
}

// A quad turned in the output's plane as SDL's rotated copy takes it: the unturned rectangle
// (seen at `seenSize`, centred on the quad), the angle in degrees and the flip.
struct TurnPlace {
  SDL_FRect dst;
  double angle;
  int flip;
};

TurnPlace turnPlace(const QuadPlace& q, Vec2 seenSize) {
  const Vec2* p = q.p;
  float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
  float cross = (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x);
  double angle = std::atan2(p[1].y - p[0].y, p[1].x - p[0].x) * kRadToDeg;
  return {{cx - seenSize.x * 0.5f, cy - seenSize.y * 0.5f, seenSize.x, seenSize.y}, angle, cross > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE};
}

// A composed picture turned: the whole-pixel corner its kept form is copied from (x, y: the
// unturned rectangle's corner, which the picture's layers were already cut to whole pixels
// for, so it goes to the nearest whole pixel rather than SDL's cut of it).
void turnedCorner(float& x, float& y) { x = std::round(x), y = std::round(y); }

// The size a composed picture's quad is seen at: its own size when within half a pixel of it,
// so that an unscaled picture is drawn at exactly its size.
Vec2 composedSeenSize(const DrawItem& item, const DrawComposite& c) {
  Vec2 s = item.seenSize;
  if (std::abs(s.x - float(c.width)) < 0.5f) s.x = float(c.width);
  if (std::abs(s.y - float(c.height)) < 0.5f) s.y = float(c.height);
  return s;
}

}  // namespace

// [SECTION] Frame

UiRenderer::UiRenderer(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontFiles, std::optional<RenderPath> path)
    : renderer_(renderer),
      software_(path.value_or(renderPathOf(renderer)) == RenderPath::Software),
      textures_(std::make_unique<TextureCache>(renderer)),
      composites_(std::make_unique<CompositeCache>()),
      texts_(std::make_unique<TextCache>(renderer, std::move(fontFiles))),
      target_(renderer, *textures_),
      layers_(renderer, *textures_, *composites_, software_),
      cut_(std::make_unique<OutputCut>()),
      measure_(std::make_unique<Measure>(*texts_)),
      base_(std::make_unique<KeptBase>()) {
  culling_ = software_;
  // A GPU stretches a picture for nothing: each is loaded once, at the view's scale.
  textures_->setLoadAtDrawnSize(software_);
}

UiRenderer::~UiRenderer() {
  for (auto& [owner, v] : videos_)
    if (v.texture) SDL_DestroyTexture(v.texture);
}


CanvasView UiRenderer::viewOf(Vec2 canvasSize) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {canvasSize, {float(w), float(h)}};
}

void UiRenderer::drawList(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  size_t first = firstSeen(list);
  frame_.begin();
  loading_.clear();
  if (partial_) {
    for (size_t i = first; i < list.items().size(); ++i) {
      const DrawItem& item = list.items()[i];
      const uint64_t texture = textureLook(list, item, *textures_, *composites_, loading_);
      frame_.next().push_back(itemRecord(list, item, texture, w, h));
    }
  } else {
    lastSeen_ = frameSignature(list);
  }
  texturesLoad_ = !loading_.empty();
  chooseBase(first, w, h);
  frame_.find(w, h, !partial_ || texturesLoad_, baseCount_);
  const DrawDamage& damage = frame_.damage();
  if (!damage.all) keepAt_ = 0;  // only a whole draw has the bottom items' own pixels
  layers_.beginFrame(list.composites().size());
  covers_.clear();
  if (damage.all || !damage.rects.empty()) findCovers(list, first, w, h);
  stats_ = {};
  if (damage.all) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // An opaque picture over the whole output paints every pixel: no clear under it.
    if (baseCount_ && !restoreBase({0, 0, w, h})) forgetBase();
    if (!baseCount_ && (first >= list.items().size() || !coversOutput(list, list.items()[first], w, h))) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    drawItems(list, first);
  } else {
    drawDamage(list, first);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  covers_.clear();
  if (partial_) frame_.end(w, h);
  texts_->endFrame();
  textures_->endFrame();
  composites_->endFrame();
  target_.endFrame();
  dropUnseenVideos();
}

void UiRenderer::texturesLost(bool all) {
  composites_->clear();
  if (all) {
    textures_->clear();
    texts_->clear();
    for (auto& [owner, v] : videos_)
      if (v.texture) SDL_DestroyTexture(v.texture);
    videos_.clear();
  }
  redrawAll();
}

void UiRenderer::draw(const DrawList& list, const CanvasView& view) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  textures_->setMinimumScale(view.scale());
  textures_->setLargestSide(std::max(w, h));
  list_ = &list;
  drawList(list);
  list_ = nullptr;  // the caller's: not kept past the draw
}

bool UiRenderer::drawIfChanged(const DrawList& list, const CanvasView& view) {
  // Not drawn, the frame uses no texture: the caches count it as no frame at all.
  if (!partial_ && frameSignature(list) == lastSeen_) return false;
  draw(list, view);
  return !partial_ || damage().all || !damage().rects.empty();
}

// What lies under an opaque picture over the whole output cannot be seen (the video screen over
// the unit menu): drawing starts at the last such item.
size_t UiRenderer::firstSeen(const DrawList& list) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const auto& items = list.items();
  size_t first = items.size();
  while (first > 0 && !coversOutput(list, items[first - 1], w, h)) --first;
  return first > 0 ? first - 1 : 0;
}

bool UiRenderer::hidesItems(const DrawList& list) const {
  const size_t first = firstSeen(list);
  for (size_t i = 0; i < first; ++i)
    if (!list.items()[i].background) return true;
  return false;
}

uint64_t UiRenderer::frameSignature(const DrawList& list) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return seenSignature(list, firstSeen(list), w, h);
}

void UiRenderer::setPartialRedraw(bool on) {
  partial_ = on && software_;
  redrawAll();
}

void UiRenderer::render(const DrawList& list) {
  redrawAll();  // the output now holds what the caller drew under this list
  stats_ = {};
  drawItems(list, firstSeen(list));
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiRenderer::drawItems(const DrawList& list, size_t first) {
  clipSet_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const auto& items = list.items();
  bool recorded = partial_ && &list == list_ && frame_.next().size() == items.size() - first;
  const size_t under = &list == list_ ? baseCount_ : 0;
  for (size_t i = first; i < items.size(); ++i) {
    if (i - first < under) {
      keepSeen(list, items[i]);  // under the kept pixels
      continue;
    }
    if (&list == list_ && keepAt_ && i - first == keepAt_) keepBase(first);
    exact_ = false;
    const ItemCover* c = covers_.at(list, i);
    if (!c || c->draw == ItemCover::Draw::Whole) {
      drawItem(list, items[i]);
    } else if (c->draw == ItemCover::Draw::Pieces) {
      drawPieces(list, items[i], *c, nullptr);
    } else {
      keepSeen(list, items[i]);
      ++stats_.covered;
      exact_ = c->exact;
    }
    if (recorded) frame_.next()[i - first].exact = exact_;
  }
}

// Clears the damaged rectangles and draws there what touches them, each clipped to them. Item by
// item, in list order, as a whole draw goes, so that the caches see the same calls: an item that
// touches no damage is still asked for its texture (the caches keep what is in use).
void UiRenderer::drawDamage(const DrawList& list, size_t first) {
  const DrawDamage& damage = frame_.damage();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const DrawClip& d : damage.rects)
    if (baseCount_ && !restoreBase(d)) forgetBase();
  for (const DrawClip& d : damage.rects) {
    if (baseCount_) break;
    SDL_Rect r{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_RenderFillRect(renderer_, &r);
  }
  clipSet_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const auto& items = list.items();
  for (size_t i = first; i < items.size(); ++i) {
    ItemRecord& record = frame_.next()[i - first];
    if (i - first < baseCount_) {
      keepSeen(list, items[i]);  // under the kept pixels
      continue;
    }
    const ItemCover* c = covers_.at(list, i);
    if (c && c->draw == ItemCover::Draw::Hidden) {
      keepSeen(list, items[i]);
      record.exact = c->exact;
      continue;
    }
    bool drawn = false;
    for (const DrawClip& d : damage.rects) {
      if (record.bounds.intersect(d).empty()) continue;
      exact_ = false;
      if (c && c->draw == ItemCover::Draw::Pieces) {
        drawPieces(list, items[i], *c, &d);
      } else {
        DrawItem clipped = items[i];
        clipped.clip = clipped.clip.intersect(d);
        drawItem(list, clipped);
      }
      record.exact = exact_;
      drawn = true;
    }
    if (!drawn) keepSeen(list, items[i]);
  }
}

// [SECTION] Covers

// Finds the covers of this frame's items, unless culling is off or cannot pay.
void UiRenderer::findCovers(const DrawList& list, size_t first, int w, int h) {
  covers_.clear();
  // A recording lists every picture of the frame, as a plain loop would draw them.
  if (!culling_ || record_ || SDL_GetRenderTarget(renderer_)) return;
  // The items under the pixels kept (or about to be) are drawn whole under what is over them.
  const size_t bottom = baseCount_ ? baseCount_ : keepAt_;
  covers_.find(list, first, w, h, bottom,
               [&](const DrawItem& item, std::vector<DrawClip>& cover, bool& exact, std::vector<DrawClip>& shape) {
                 coverOf(list, item, w, h, cover, exact, shape);
               });
}

// What drawing `item` surely paints opaquely, as output rectangles (`cover`), and whether SDL
// draws it clipped as it draws it whole (`exact`), as drawItem would draw it now; asks the
// caches for nothing they would not be asked when drawing.
void UiRenderer::coverOf(const DrawList& list, const DrawItem& item, int w, int h, std::vector<DrawClip>& cover,
                         bool& exact, std::vector<DrawClip>& shape) {
  exact = false;
  if (item.vertexCount < 4 || item.shape != DrawShape::Quad || item.clip.empty()) return;
  const DrawVertex* v = list.vertexData(item);
  const QuadPlace q = quadPlace(v, item.perspective);
  const DrawColor tint = v[0].color;
  const DrawTexture& t = item.texture;
  const bool blended = item.blend == DrawBlend::Alpha;
  const DrawClip within = item.clip.intersect({0, 0, w, h});
  // Whole pixels surely inside SDL's rectangle of a box (it truncates corner and size).
  auto inner = [&] {
    auto whole = [](float f) { return f == std::floor(f) && std::abs(f) < 1e6f; };
    if (whole(q.x0) && whole(q.y0) && whole(q.x1 - q.x0) && whole(q.y1 - q.y0))
      return DrawClip{int(q.x0), int(q.y0), int(q.x1), int(q.y1)};
    auto in = [](float f, float d) { return int(std::clamp(d, -1e6f, 1e6f)) + int(f); };
    return DrawClip{in(0, std::ceil(q.x0)), in(0, std::ceil(q.y0)), in(-1, std::floor(q.x1)), in(-1, std::floor(q.y1))};
  };
  auto add = [&](const std::vector<DrawClip>& rects, int dx, int dy) {
    for (const DrawClip& r : rects) {
      DrawClip at = DrawClip{r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}.intersect(within);
      if (!at.empty()) cover.push_back(at);
    }
  };
  if (t.kind == DrawTextureKind::Composed) {
    if (t.composite >= list.composites().size() || item.perspective) return;
    const DrawComposite& c = list.composites()[t.composite];
    if (c.firstItem + c.itemCount > list.layers().items().size()) return;
    exact = true;  // a rotated copy is turned whole; an unturned picture is drawn at its own size
    if (!composites_->find(c.owner, composedKey(list, t.composite)) || !blended) return;
    const Vec2 seen = composedSeenSize(item, c);
    if (q.axisAligned) {
      exact = std::abs((q.x1 - q.x0) - float(c.width)) <= 1 && std::abs((q.y1 - q.y0) - float(c.height)) <= 1;
      if (exact && axisFlip(q) == 0) add(composites_->opaque(c.owner), int(std::round(q.x0)), int(std::round(q.y0)));
      return;
    }
    TurnPlace turn = turnPlace(q, seen);
    turnedCorner(turn.dst.x, turn.dst.y);
    if (const TurnedPicture* kept = composites_->keptTurn(c.owner, {turn.angle, turn.dst.w, turn.dst.h, turn.flip})) {
      const int x = int(turn.dst.x) - kept->dx, y = int(turn.dst.y) - kept->dy;
      add(kept->opaque, x, y);
      for (const DrawClip& r : kept->shape) shape.push_back({r.x0 + x, r.y0 + y, r.x1 + x, r.y1 + y});
    }
    return;
  }
  int pw = 0, ph = 0;
  bool fill = false, opaque = false;
  if (t.kind == DrawTextureKind::Solid) {
    fill = true, opaque = tint.a == 255;
  } else if (t.kind == DrawTextureKind::Sprite && t.sprite) {
    bool loads = false;
    const CachedTexture* tex = textures_->peek(t.sprite->file, item.seenSize.x / std::max(1, t.sprite->width),
                                               item.seenSize.y / std::max(1, t.sprite->height), loads);
    if (!tex || loads) return;
    if (tex->uniform) fill = true, opaque = tint.a == 255 && (tex->colour >> 24) == 0xff;
    else pw = tex->width, ph = tex->height, opaque = !tex->alpha && tint.a == 255;
  } else if (t.kind == DrawTextureKind::Text && t.text.handle) {
    auto* text = static_cast<const TextTexture*>(t.text.handle);
    pw = text->width, ph = text->height;
  } else {
    return;  // a video picture: drawn whole, covering nothing (the full-screen one is handled by firstSeen)
  }
  if (!q.axisAligned) {
    exact = !item.perspective && !fill;  // turned in the plane: a rotated copy; in perspective, a grid
    return;
  }
  if (fill) {
    exact = true;
    if (opaque && blended) add({inner()}, 0, 0);
    return;
  }
  const bool ownSize = std::abs((q.x1 - q.x0) - float(pw)) <= 1 && std::abs((q.y1 - q.y0) - float(ph)) <= 1;
  const int flip = axisFlip(q);
  exact = ownSize || flip != 0;
  if (!opaque || !blended || flip != 0) return;
  if (ownSize) add({{0, 0, pw, ph}}, int(std::round(q.x0)), int(std::round(q.y0)));
  else add({inner()}, 0, 0);
}

// Draws a partly covered item in each piece left of it (within `within`, when given: a
// damaged rectangle), counted and recorded once.
void UiRenderer::drawPieces(const DrawList& list, const DrawItem& item, const ItemCover& c, const DrawClip* within) {
  bool drawn = false;
  for (uint32_t k = c.first; k < c.first + c.count; ++k) {
    DrawItem clipped = item;
    clipped.clip = clipped.clip.intersect(covers_.piece(k));
    if (within) clipped.clip = clipped.clip.intersect(*within);
    if (clipped.clip.empty()) continue;
    if (!drawn) {
      drawItem(list, clipped);
      ++stats_.cut;
      drawn = true;
      continue;
    }
    const DrawStats counted = stats_;
    std::vector<DrawRecord>* record = record_;
    record_ = nullptr;
    drawItem(list, clipped);
    stats_ = counted;
    record_ = record;
  }
  if (!drawn) keepSeen(list, item);
  exact_ = c.exact;
}

// The layer key of a composed picture of `list`, made once a frame for the frame's own list.
std::string UiRenderer::composedKey(const DrawList& list, size_t composite) {
  return layers_.key(list, composite, &list == list_, record_);
}

// What drawing `item` would ask of the caches, without drawing.
void UiRenderer::keepSeen(const DrawList& list, const DrawItem& item) {
  if (item.vertexCount == 0 || item.clip.empty()) return;  // as drawItem: nothing asked for
  const DrawTexture& t = item.texture;
  if (t.kind == DrawTextureKind::Sprite && t.sprite) {
    spriteTexture(*textures_, item);
  } else if (t.kind == DrawTextureKind::Video && t.video < list.videos().size()) {
    if (auto it = videos_.find(list.videos()[t.video].owner); it != videos_.end()) it->second.seen = true;
  } else if (t.kind == DrawTextureKind::Composed && t.composite < list.composites().size()) {
    const DrawComposite& c = list.composites()[t.composite];
    if (c.firstItem + c.itemCount <= list.layers().items().size()) composites_->find(c.owner, composedKey(list, t.composite));
  }
}

void UiRenderer::setClip(const DrawClip& clip) {
  if (clipSet_ && clip == clip_) return;
  SDL_Rect r{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = clip;
  clipSet_ = true;
}

// [SECTION] Kept bottom

// Uses the kept pixels when this frame's bottom items are theirs; else forgets them and, when the
// frame's bottom items are the last frame's (a second frame alike, so likely more to come), has a
// whole draw keep them anew.
void UiRenderer::chooseBase(size_t first, int w, int h) {
  baseCount_ = 0, keepAt_ = 0;
  if (!software_ || !partial_ || !culling_ || record_ || !target_.hasSurface() || SDL_GetRenderTarget(renderer_)) {
    base_->clear();
    return;
  }
  // A picture loaded this frame (sparks drawn larger than held) redraws what uses it, not the rest.
  const size_t kept = base_->count();
  if (kept && kept <= frame_.next().size() && base_->holds(kept, frame_.bottomLook(first, kept), w, h) &&
      !bottomLoads(first, kept)) {
    baseCount_ = kept;
    return;
  }
  base_->clear();
  // The clear alone is not worth its copy.
  if (size_t same = frame_.sameBottom(); same >= kFewestKept && !texturesLoad_) keepAt_ = same;
}

// Whether an item from `first` to `first + count` is drawn from a picture loaded this frame.
bool UiRenderer::bottomLoads(size_t first, size_t count) const {
  if (loading_.empty()) return false;
  auto loads = [this](const DrawItem& item) {
    const Sprite* s = item.texture.kind == DrawTextureKind::Sprite ? item.texture.sprite : nullptr;
    return s && std::any_of(loading_.begin(), loading_.end(), [s](const std::filesystem::path* f) { return *f == s->file; });
  };
  const DrawList& list = *list_;
  const auto& items = list.items();
  for (size_t i = first; i < first + count && i < items.size(); ++i) {
    if (loads(items[i])) return true;
    if (items[i].texture.kind != DrawTextureKind::Composed || items[i].texture.composite >= list.composites().size()) continue;
    const DrawComposite& c = list.composites()[items[i].texture.composite];
    const auto& layers = list.layers().items();
    for (uint32_t k = c.firstItem; k < c.firstItem + c.itemCount && k < layers.size(); ++k)
      if (loads(layers[k])) return true;
  }
  return false;
}

// The kept pixels could not be put back: this frame draws its bottom items after all.
void UiRenderer::forgetBase() {
  base_->clear();
  baseCount_ = 0;
}

bool UiRenderer::restoreBase(const DrawClip& rect) {
  DrawClip area;
  SDL_Surface* surface = target_.surface(area);
  return surface && base_->restore(surface, rect);
}

void UiRenderer::keepBase(size_t first) {
  DrawClip area;
  SDL_Surface* surface = target_.surface(area);
  if (surface) base_->keep(surface, keepAt_, frame_.bottomLook(first, keepAt_));
  keepAt_ = 0;
}

// [SECTION] Items

void UiRenderer::drawItem(const DrawList& list, const DrawItem& item) {
  if (item.vertexCount == 0 || item.clip.empty()) return;
  setClip(item.clip);
  DrawColor tint = list.vertexData(item)[0].color;
  const DrawTexture& t = item.texture;
  if (item.shape == DrawShape::Triangles) {
    ++stats_.shapes;
    SDL_Texture* texture = nullptr;
    const CachedTexture* sprite = nullptr;
    if (t.kind == DrawTextureKind::Sprite && t.sprite) {
      const CachedTexture* tex = spriteTexture(*textures_, item);
      if (!tex) return;
      if (tex->uniform) {
        DrawColor c{uint8_t(tex->colour >> 16), uint8_t(tex->colour >> 8), uint8_t(tex->colour), uint8_t(tex->colour >> 24)};
        drawTriangles(list, item, nullptr, &c);
        return;
      }
      texture = tex->texture;
      sprite = tex;
    } else if (t.kind == DrawTextureKind::Text) {
      texture = t.text.handle ? static_cast<const TextTexture*>(t.text.handle)->texture : nullptr;
      if (!texture) return;
    } else if (t.kind == DrawTextureKind::Video) {
      if (t.video >= list.videos().size() || !(texture = videoTexture(list.videos()[t.video]))) return;
    } else if (t.kind == DrawTextureKind::Composed) {
      // The part seen of a composed picture with a corner behind the eye.
      if (!(texture = composedPicture(list, item))) return;
    }
    drawTriangles(list, item, texture, nullptr, sprite);
    return;
  }
  switch (t.kind) {
    case DrawTextureKind::Solid:
      drawQuad(list, item, nullptr, tint, DrawRecord::Kind::Fill, nullptr);
      return;
    case DrawTextureKind::Sprite: {
      if (!t.sprite) return;
      const Sprite& sprite = *t.sprite;
      const CachedTexture* tex = spriteTexture(*textures_, item);
      if (!tex) return;
      if (tex->uniform) {
        // A picture of one colour is that colour: a plain rectangle, whatever its size.
        auto mul = [](Uint8 a, uint32_t b) { return Uint8((unsigned(a) * (b & 0xff) + 127) / 255); };
        DrawColor fill{mul(tint.r, tex->colour >> 16), mul(tint.g, tex->colour >> 8), mul(tint.b, tex->colour),
                       mul(tint.a, tex->colour >> 24)};
        if (fill.a > 0) drawQuad(list, item, nullptr, fill, DrawRecord::Kind::Sprite, &sprite.file.native());
        return;
      }
      Picture pic{tex->texture, tex->width, tex->height, tex->alpha, nullptr, tex, &sprite.file};
      drawQuad(list, item, &pic, tint, DrawRecord::Kind::Sprite, &sprite.file.native());
      return;
    }
    case DrawTextureKind::Text: {
      auto* text = static_cast<const TextTexture*>(t.text.handle);
      if (!text || !text->texture) return;
      Picture pic{text->texture, text->width, text->height, true};
      drawQuad(list, item, &pic, tint, DrawRecord::Kind::Text, nullptr);
      return;
    }
    case DrawTextureKind::Composed:
      drawComposite(list, item);
      return;
    case DrawTextureKind::Video: {
      if (t.video >= list.videos().size()) return;
      const VideoPicture& video = list.videos()[t.video];
      if (SDL_Texture* tex = videoTexture(video, false)) {
        Picture pic{tex, video.width, video.height, false};
        pic.video = &video;
        drawQuad(list, item, &pic, tint, DrawRecord::Kind::Video, nullptr);
      }
      return;
    }
  }
}

void UiRenderer::drawQuad(const DrawList& list, const DrawItem& item, const Picture* pic, DrawColor tint,
                          DrawRecord::Kind kind, const std::string* file) {
  const DrawVertex* v = list.vertexData(item);
  const QuadPlace q = quadPlace(v, item.perspective);
  const float x0 = q.x0, y0 = q.y0, x1 = q.x1, y1 = q.y1;
  const bool axisAligned = q.axisAligned;
  if (!item.background && !(pic && pic->composite)) {
    switch (kind) {
      case DrawRecord::Kind::Sprite: ++stats_.sprites; break;
      case DrawRecord::Kind::Fill: ++stats_.fills; break;
      case DrawRecord::Kind::Text: ++stats_.texts; break;
      case DrawRecord::Kind::Video: ++stats_.videos; break;
    }
    if (record_)
      record_->push_back({kind, file ? *file : std::string(), pic ? pic->width : 0, pic ? pic->height : 0, x0, y0,
                          x1 - x0, y1 - y0, axisAligned});
  }
  SDL_Texture* tex = pic ? pic->texture : nullptr;
  bool additive = item.blend == DrawBlend::Additive;
  if (pic && pic->video) {
    // A video picture stretched plainly over a software output is drawn from its own buffer:
    // copying it into the texture first would be a whole picture's copy for nothing.
    bool plain = axisAligned && axisFlip(q) == 0 && !additive &&
                 (std::abs((x1 - x0) - pic->width) > 1 || std::abs((y1 - y0) - pic->height) > 1);
    if (plain && stretchVideoDirect(*pic->video, {x0, y0, x1 - x0, y1 - y0}, tint)) return;
    videoTexture(*pic->video);
  }
  if (tex) {
    // Opaque pictures are copied, not blended: SDL's plain blit is much the fastest.
    setPictureBlend(tex,
                    additive                      ? SDL_BLENDMODE_ADD
                    : pic->alpha || tint.a < 255 ? SDL_BLENDMODE_BLEND
                                                  : SDL_BLENDMODE_NONE,
                    pic->premultiplied);
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
  }

  if (axisAligned) {
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    int w = 0, h = 0;
    outputSize(w, h);
    const bool fits = OutputCut::fits(CutRect{dst.x, dst.y, dst.w, dst.h}, w, h);
    if (!tex) {
      exact_ = true;
      if (!fits) {
        CutRect cut{dst.x, dst.y, dst.w, dst.h};
        if (!OutputCut::fill(cut, w, h)) return;
        dst = {cut.x, cut.y, cut.w, cut.h};
      }
      if (!additive && target_.blendFill(dst, tint)) return;
      SDL_SetRenderDrawBlendMode(renderer_, additive ? SDL_BLENDMODE_ADD
                                            : tint.a < 255 ? SDL_BLENDMODE_BLEND
                                                           : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    // Within a pixel of the picture's own size: copy it whole, on whole pixels, unstretched.
    bool ownSize = std::abs(dst.w - pic->width) <= 1 && std::abs(dst.h - pic->height) <= 1;
    if (ownSize) dst = {std::round(dst.x), std::round(dst.y), float(pic->width), float(pic->height)};
    int flip = axisFlip(q);
    // SDL stretches a plain copy against the clip (its sampling moves); a flipped copy is stretched
    // whole first, as is a rotated one.
    exact_ = ownSize || flip != 0;
    if (!fits) {
      // Far larger than the output: SDL's stretched copy fails there, and would sample all of it.
      drawCutQuad(v, *pic, tint, additive);
      return;
    }
    if (flip == 0) SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  if (!item.perspective && tex) {
    // Turned in the output's plane only: a rotated copy keeps the picture smooth.
    const TurnPlace turn = turnPlace(q, item.seenSize);
    const SDL_FRect& dst = turn.dst;
    exact_ = true;  // turned whole into a picture of its own, then copied unscaled; or sampled per pixel
    if (pic->composite) {
      drawTurned(item, *pic, dst.x, dst.y, dst.w, dst.h, turn.angle, turn.flip);
      return;
    }
    int w = 0, h = 0;
    outputSize(w, h);
    if (!OutputCut::fits(v, 4, w, h)) {
      // SDL turns a copy into a picture of its whole size first: not far past the output.
      drawCutQuad(v, *pic, tint, additive);
      return;
    }
    if (!additive && turn.flip == SDL_FLIP_NONE && target_.turned(pic->sprite, pic->file, dst, turn.angle, tint)) {
      ++stats_.directTurns;
      return;
    }
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, turn.angle, nullptr, SDL_RendererFlip(turn.flip));
    return;
  }
  if (!tex || item.vertexCount <= 4) {
    // A plain colour has no picture to bend: the projected corners are the whole shape.
    SDL_SetRenderDrawBlendMode(renderer_, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    drawCorners(v, tex, tint);
    exact_ = !tex;
    return;
  }
  ++stats_.turned;
  const Direct direct{pic && pic->sprite ? pic->sprite : nullptr, pic ? pic->file : nullptr, additive};
  exact_ = drawGeometry(tex, v + 4, int(item.vertexCount - 4), list.indexData(item), int(item.indexCount), direct);
}

void UiRenderer::drawCorners(const DrawVertex* v, SDL_Texture* tex, DrawColor tint) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  DrawVertex corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = {v[i].position, tint, v[i].uv};
  drawGeometry(tex, corners, 4, kQuad, 6, Direct{});
}

// A picture far past the output: the whole texels under it, as triangles. A sprite's pieces go
// straight into the surface where SDL would draw them as triangles (huge texels are one fan each).
void UiRenderer::drawCutQuad(const DrawVertex* v, const Picture& pic, DrawColor tint, bool additive) {
  int w = 0, h = 0;
  outputSize(w, h);
  cut_->quad(v, pic.width, pic.height, tint, w, h);
  if (!cut_->indices().empty())
    drawWithin(pic.texture, cut_->vertices().data(), int(cut_->vertices().size()), cut_->indices().data(),
               int(cut_->indices().size()), Direct{pic.sprite, pic.file, additive});
  exact_ = false;
}

bool UiRenderer::drawGeometry(SDL_Texture* tex, const DrawVertex* v, int count, const int* indices, int indexCount,
                              const Direct& direct) {
  int w = 0, h = 0;
  outputSize(w, h);
  if (!OutputCut::fits(v, count, w, h)) {
    cut_->triangles(v, count, indices, indexCount, w, h);
    if (cut_->indices().empty()) return true;
    v = cut_->vertices().data(), count = int(cut_->vertices().size());
    indices = cut_->indices().data(), indexCount = int(cut_->indices().size());
  }
  return drawWithin(tex, v, count, indices, indexCount, direct);
}

bool UiRenderer::drawWithin(SDL_Texture* tex, const DrawVertex* v, int count, const int* indices, int indexCount,
                            const Direct& direct) {
  if (direct.sprite && target_.triangles(direct.sprite, direct.file, direct.additive, v, count, indices, indexCount)) {
    ++stats_.directTriangles;
    return true;
  }
  SDL_RenderGeometryRaw(renderer_, tex, &v->position.x, sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(&v->color),
                        sizeof(DrawVertex), &v->uv.x, sizeof(DrawVertex), count, indices, indexCount, sizeof(int));
  return drawnAsTriangles(v, uint32_t(count), indices, uint32_t(indexCount));
}

// The size of what is drawn into: the texture drawn into, else the output.
void UiRenderer::outputSize(int& w, int& h) const {
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    return;
  }
  SDL_GetRendererOutputSize(renderer_, &w, &h);
}

void UiRenderer::drawTriangles(const DrawList& list, const DrawItem& item, SDL_Texture* texture, const DrawColor* uniform,
                               const CachedTexture* sprite) {
  const DrawVertex* v = list.vertexData(item);
  SDL_BlendMode mode = item.blend == DrawBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  // Opaque colours are written, not blended: SDL blends a filled triangle through a picture of
  // its whole box, made anew at every call (the ground and the cubes' faces).
  if (!texture && mode == SDL_BLENDMODE_BLEND && opaqueVertices(v, item.vertexCount) && (!uniform || uniform->a == 255))
    mode = SDL_BLENDMODE_NONE;
  if (texture) setPictureBlend(texture, mode, isKeptTarget(texture));
  else SDL_SetRenderDrawBlendMode(renderer_, mode);
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  std::vector<DrawVertex> tinted;
  if (uniform) {
    // A picture of one colour: its colour times each vertex's.
    auto mul = [](Uint8 a, Uint8 b) { return Uint8((unsigned(a) * b + 127) / 255); };
    tinted.assign(v, v + item.vertexCount);
    for (DrawVertex& t : tinted)
      t.color = {mul(t.color.r, uniform->r), mul(t.color.g, uniform->g), mul(t.color.b, uniform->b), mul(t.color.a, uniform->a)};
    v = tinted.data();
  }
  const Direct direct{sprite, sprite ? &item.texture.sprite->file : nullptr, mode == SDL_BLENDMODE_ADD};
  const bool triangles = drawGeometry(texture, v, int(item.vertexCount), item.indexCount ? list.indexData(item) : nullptr,
                                      int(item.indexCount), direct);
  // Triangles are filled pixel by pixel; textured ones that pair into rectangles go to SDL as
  // stretched copies.
  exact_ = !texture || triangles;
}

// [SECTION] Composed pictures

// The picture of the composite `item` shows: the one kept while its layers stay the same, else
// made now. Null when it cannot be made.
SDL_Texture* UiRenderer::composedPicture(const DrawList& list, const DrawItem& item) {
  if (item.texture.composite >= list.composites().size()) return nullptr;
  const DrawComposite& c = list.composites()[item.texture.composite];
  const DrawList& layers = list.layers();
  if (c.firstItem + c.itemCount > layers.items().size()) return nullptr;
  std::string key = composedKey(list, item.texture.composite);
  SDL_Texture* tex = composites_->find(c.owner, key);
  if (!tex) {
    std::vector<DrawClip> opaque;
    std::vector<uint32_t> pixels;
    if (!(tex = composeLayers(layers, c, opaque, pixels))) return nullptr;
    composites_->store(c.owner, std::move(key), tex, std::move(opaque), std::move(pixels));
    ++stats_.recomposed;
    setClip(item.clip);
  }
  ++stats_.composed;
  return tex;
}

void UiRenderer::drawComposite(const DrawList& list, const DrawItem& item) {
  SDL_Texture* tex = composedPicture(list, item);
  if (!tex) return;
  const DrawComposite& c = list.composites()[item.texture.composite];
  Picture pic{tex, c.width, c.height, true, c.owner};
  pic.maxSide = c.maxSide;
  pic.premultiplied = isKeptTarget(tex);
  DrawItem shown = item;
  shown.seenSize = composedSeenSize(item, c);
  drawQuad(list, shown, &pic, DrawColor{}, DrawRecord::Kind::Sprite, nullptr);
}

// Draws the layers into a new picture, counted and recorded as nothing of the frame.
SDL_Texture* UiRenderer::composeLayers(const DrawList& layers, const DrawComposite& c, std::vector<DrawClip>& opaque,
                                       std::vector<uint32_t>& pixels) {
  DrawStats shown = stats_;
  std::vector<DrawRecord>* record = record_;
  record_ = nullptr;
  auto draw = [&] {
    clipSet_ = false;
    for (uint32_t i = c.firstItem; i < c.firstItem + c.itemCount; ++i) drawItem(layers, layers.items()[i]);
  };
  SDL_Texture* tex = layers_.compose(c, draw, opaque, pixels);
  clipSet_ = false;
  stats_ = shown;
  record_ = record;
  return tex;
}

// A composed picture turned in the output's plane, where SDL's rotated copy would put it (x, y,
// w, h: the unturned rectangle). Its turned form is kept once the turn holds still, and then
// copied plainly: SDL turns from the whole pixel it cuts the rectangle's corner to, so the kept
// form, turned the same way at a whole-pixel offset, is the same picture.
void UiRenderer::drawTurned(const DrawItem& item, const Picture& pic, float x, float y, float w, float h, double angle,
                            int flip) {
  // SDL cuts the corner down to whole pixels; the picture's layers were already cut so when it
  // was made, so it goes to the nearest whole pixel instead, or the two cuts would add up.
  turnedCorner(x, y);
  if (!software_) {
    // A GPU turns a picture as it draws it: nothing is gained by keeping it turned.
    const SDL_FRect dst{x, y, w, h};
    SDL_RenderCopyExF(renderer_, pic.texture, nullptr, &dst, angle, nullptr, SDL_RendererFlip(flip));
    return;
  }
  const TurnKey key{angle, w, h, flip};
  bool make = false;
  const TurnedPicture* turned = composites_->turned(pic.composite, key, make);
  if (!turned && make) turned = keepTurn(item, pic, key);
  if (turned) {
    const int ax = int(x) - turned->dx, ay = int(y) - turned->dy;
    DrawClip area;
    SDL_Surface* surface = turned->pixels.empty() ? nullptr : target_.surface(area);
    if (surface && spanBlit(surface, area, {turned->pixels.data(), turned->width, turned->height, &turned->runs}, ax, ay)) {
      ++stats_.keptTurns;
      return;
    }
    if (SDL_Texture* kept = turned->texture ? turned->texture : composites_->turnedTexture(pic.composite, renderer_)) {
      const SDL_Rect dst{ax, ay, turned->width, turned->height};
      SDL_RenderCopy(renderer_, kept, nullptr, &dst);
      ++stats_.keptTurns;
      return;
    }
  }
  const SDL_FRect dst{x, y, w, h};
  // Not kept (yet): turned straight from the picture's pixels, as SDL's rotated copy turns it.
  const std::vector<uint32_t>& pixels = composites_->pixels(pic.composite);
  if (flip == SDL_FLIP_NONE && !pixels.empty() &&
      target_.turnedPixels({pixels.data(), pic.width, pic.height, false}, dst, angle)) {
    ++stats_.directTurns;
    return;
  }
  SDL_RenderCopyExF(renderer_, turnFrom(pic), nullptr, &dst, angle, nullptr, SDL_RendererFlip(flip));
}

// What SDL turns a composed picture from: the pixels made ready for it (turnSource), else the picture.
SDL_Texture* UiRenderer::turnFrom(const Picture& pic) {
  SDL_Texture* t = composites_->turnTexture(pic.composite, renderer_);
  return t ? t : pic.texture;
}

// Turns the composed picture by `key` into a picture of its own and keeps it (ComposedLayers).
const TurnedPicture* UiRenderer::keepTurn(const DrawItem& item, const Picture& pic, const TurnKey& key) {
  DrawClip area;
  const TurnedPicture* turned = layers_.keepTurn(turnFrom(pic), pic.composite, key, pic.maxSide,
                                                 [&] { return target_.surface(area) != nullptr; });
  // Making it drew into a picture of its own: the clip is set again.
  clipSet_ = false;
  setClip(item.clip);
  return turned;
}

// [SECTION] Video

// The output's format when it is a plain 32-bit RGB one (SDL's scaled copy is fastest between
// surfaces of one format), else RGBA as the picture comes.
// The SDL format of a picture's bytes: the texture's own when they match it (all but an unused
// byte), so the upload is a plain copy.
static uint32_t sourceFormat(PixelOrder order, uint32_t texture) {
  uint32_t bytes = order == PixelOrder::Bgra ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
  if (bytes == texture) return texture;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  if ((bytes == SDL_PIXELFORMAT_BGRA32 && texture == SDL_PIXELFORMAT_RGB888) ||
      (bytes == SDL_PIXELFORMAT_RGBA32 && texture == SDL_PIXELFORMAT_BGR888))
    return texture;
#endif
  return bytes;
}

PixelOrder UiRenderer::videoPixelOrder() const {
  uint32_t format = videoFormat();
  return sourceFormat(PixelOrder::Bgra, format) == format ? PixelOrder::Bgra : PixelOrder::Rgba;
}

uint32_t UiRenderer::videoFormat() const {
  uint32_t format = outputFormat_;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) format = SDL_GetWindowPixelFormat(window);
  switch (format) {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_ABGR8888: return format;
    default: return SDL_PIXELFORMAT_RGBA32;
  }
}

SDL_Texture* UiRenderer::videoTexture(const VideoPicture& video, bool fill) {
  if (video.width <= 0 || video.height <= 0 || !video.rgba) return nullptr;
  VideoTexture& v = videos_[video.owner];
  v.seen = true;
  if (v.texture && (v.width != video.width || v.height != video.height)) {
    SDL_DestroyTexture(v.texture);
    v.texture = nullptr;
  }
  if (!v.texture) {
    v.format = videoFormat();
    v.texture = SDL_CreateTexture(renderer_, v.format, SDL_TEXTUREACCESS_STREAMING, video.width, video.height);
    if (!v.texture) return nullptr;
    SDL_SetTextureBlendMode(v.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(v.texture, SDL_ScaleModeLinear);
    v.width = video.width;
    v.height = video.height;
    v.serial = video.serial - 1;  // force the first upload
  }
  if (fill && (v.serial != video.serial || v.data != video.rgba)) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(v.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_ConvertPixels(video.width, video.height, sourceFormat(video.order, v.format), video.rgba, video.width * 4, v.format, pixels,
                      pitch);
    SDL_UnlockTexture(v.texture);
    v.serial = video.serial;
    v.data = video.rgba;
  }
  return v.texture;
}

// What the software renderer's plain stretched copy of the video's texture does (a linear
// stretch of the whole picture onto the whole-pixel rectangle it makes of `dst`), done from the
// picture's buffer; false, drawing nothing, where that copy would do more (cut at a clip, a
// scale, a tint, a conversion, a rectangle past the output's edge).
bool UiRenderer::stretchVideoDirect(const VideoPicture& video, const SDL_FRect& dst, DrawColor tint) {
  auto v = videos_.find(video.owner);
  if (v == videos_.end() || sourceFormat(video.order, v->second.format) != v->second.format) return false;
  return target_.stretchVideo(video, v->second.format, dst, tint);
}

void UiRenderer::dropUnseenVideos() {
  for (auto it = videos_.begin(); it != videos_.end();) {
    if (!it->second.seen) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = videos_.erase(it);
    } else {
      it->second.seen = false;
      ++it;
    }
  }
}
