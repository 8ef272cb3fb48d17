#include "platform/sdl/UiRenderer.h"

#include "platform/sdl/SdlHeaders.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasRect.h"
#include "platform/FadeGroup.h"
#include "platform/SceneNode.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/UiEvents.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "platform/VideoSurface.h"

// [SECTION] Transforms
// A node's local-to-world map as three axis columns and a translation, built down the tree once
// per node instead of walking up to the root for every corner.
struct UiRenderer::Affine {
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, t{};

  Vec3 dir(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
  Vec3 point(Vec3 p) const { return dir(p) + t; }
  Affine times(const SceneNode& n) const {
    Quat q = n.localRotation();
    Vec3 s = n.localScale();
    Affine r;
    r.x = dir(rotate(q, {s.x, 0, 0}));
    r.y = dir(rotate(q, {0, s.y, 0}));
    r.z = dir(rotate(q, {0, 0, s.z}));
    r.t = point(n.localPosition());
    return r;
  }
  // The node's plane is tilted towards or away from the eye (turned about x or y).
  bool turned() const {
    constexpr float kEps = 1e-4f;
    return std::abs(x.z) > kEps * (length(x) + 1e-6f) || std::abs(y.z) > kEps * (length(y) + 1e-6f);
  }
};

// Where a rectangle lands in the output.
struct UiRenderer::Quad {
  SDL_FPoint p[4];  // corners: lower-left, lower-right, upper-right, upper-left
  float x0, y0, x1, y1;
  float width, height;  // lengths of its bottom and left edges
  float cross;          // twice its signed area; positive when mirrored
  bool turned, axisAligned;
};

static Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// [SECTION] Frame

UiRenderer::UiRenderer(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontFiles)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer)),
      texts_(std::make_unique<TextCache>(renderer, std::move(fontFiles))) {}

UiRenderer::~UiRenderer() {
  for (auto& [surface, v] : videos_)
    if (v.texture) SDL_DestroyTexture(v.texture);
}

void UiRenderer::draw(SceneNode* root, Vec2 canvasSize) {
  stats_ = {};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  view_.canvasSize = canvasSize;
  view_.windowSize = {float(w), float(h)};
  textures_->setMinimumScale(view_.scale());

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  // Everything outside the canvas is letterbox and stays black.
  Vec2 origin = view_.canvasOrigin(), extent = view_.canvasExtent();
  SDL_Rect clip{int(std::lround(origin.x)), int(std::lround(origin.y)), int(std::lround(extent.x)), int(std::lround(extent.y))};
  clipX0_ = float(clip.x);
  clipY0_ = float(clip.y);
  clipX1_ = float(clip.x + clip.w);
  clipY1_ = float(clip.y + clip.h);
  if (root && clip.w > 0 && clip.h > 0) {
    SDL_RenderSetClipRect(renderer_, &clip);
    Affine base = Affine{}.times(*root);
    for (const SceneNode* top : canvasOrder(*root)) drawNode(*top, base, 1.0f);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  texts_->endFrame();
  textures_->endFrame();
  dropUnseenVideos();
}

void UiRenderer::drawNode(const SceneNode& node, const Affine& parent, float alpha) {
  if (!node.activeSelf()) return;
  if (auto* group = node.get<FadeGroup>()) alpha *= group->groupAlpha;
  if (alpha <= 0) return;
  Vec3 s = node.localScale();
  if (s.x == 0 || s.y == 0) return;  // scaled to nothing: the whole subtree is hidden
  Affine m = parent.times(node);
  drawComponents(node, m, alpha);
  for (auto& child : node.children()) drawNode(*child, m, alpha);
}

// [SECTION] Pictures

void UiRenderer::drawComponents(const SceneNode& node, const Affine& m, float alpha) {
  auto* rect = node.get<CanvasRect>();
  if (!rect) return;
  Vec2 lo = rect->localMin(), size = rect->size();
  if (size.x <= 0 || size.y <= 0) return;
  for (auto& c : node.components()) {
    if (auto* img = dynamic_cast<const UiImage*>(c.get())) {
      Tint tint{toByte(img->color.r), toByte(img->color.g), toByte(img->color.b), toByte(img->color.a * alpha)};
      if (tint.a == 0) continue;
      if (!img->sprite) {
        Quad q;
        if (img->fillWithoutSprite && place(lo, size, m, q)) drawQuad(q, nullptr, lo, size, m, tint, DrawRecord::Kind::Fill, nullptr);
        continue;
      }
      const Sprite& sprite = *img->sprite;
      Vec2 plo = lo, psize = size;
      if (img->preserveAspect && sprite.width > 0 && sprite.height > 0) {
        // Fit the picture's proportions inside the rectangle, centred.
        float k = std::min(size.x / float(sprite.width), size.y / float(sprite.height));
        psize = {sprite.width * k, sprite.height * k};
        plo = lo + (size - psize) * 0.5f;
      }
      Quad q;
      if (!place(plo, psize, m, q)) continue;
      const CachedTexture* tex =
          textures_->get(sprite.file, q.width / std::max(1, sprite.width), q.height / std::max(1, sprite.height));
      if (!tex) continue;
      if (tex->uniform) {
        // A picture of one colour is that colour: a plain rectangle, whatever its size.
        auto mul = [](Uint8 a, uint32_t b) { return Uint8((unsigned(a) * (b & 0xff) + 127) / 255); };
        Tint fill{mul(tint.r, tex->colour >> 16), mul(tint.g, tex->colour >> 8), mul(tint.b, tex->colour), mul(tint.a, tex->colour >> 24)};
        if (fill.a > 0) drawQuad(q, nullptr, plo, psize, m, fill, DrawRecord::Kind::Sprite, &sprite.file.native());
        continue;
      }
      Picture pic{tex->texture, tex->width, tex->height, tex->alpha};
      drawQuad(q, &pic, plo, psize, m, tint, DrawRecord::Kind::Sprite, &sprite.file.native());
    } else if (auto* text = dynamic_cast<const UiText*>(c.get())) {
      Uint8 a = toByte(text->color.a * alpha);
      float k = view_.scale();
      int pixels = int(std::lround(text->fontSize * k));
      if (a == 0 || text->text.empty() || pixels < 1) continue;
      pixels = std::min(pixels, 1024);
      uint32_t rgb = uint32_t(toByte(text->color.r)) << 16 | uint32_t(toByte(text->color.g)) << 8 | toByte(text->color.b);
      int wrap = int(std::lround(size.x * k));
      const TextTexture* t = texts_->get(text->text, pixels, rgb, wrap, std::clamp(text->align, 0, 2), int(std::lround(size.y * k)));
      if (!t) continue;
      Vec2 tsize{t->width / k, t->height / k};
      float x = text->align == 0 ? lo.x : text->align == 2 ? lo.x + size.x - tsize.x : lo.x + (size.x - tsize.x) * 0.5f;
      Vec2 tlo{x, lo.y + (size.y - tsize.y) * 0.5f};
      Quad q;
      Picture pic{t->texture, t->width, t->height, true};
      if (place(tlo, tsize, m, q)) drawQuad(q, &pic, tlo, tsize, m, {255, 255, 255, a}, DrawRecord::Kind::Text, nullptr);
    } else if (auto* video = dynamic_cast<const VideoSurface*>(c.get())) {
      Tint tint{toByte(video->color.r), toByte(video->color.g), toByte(video->color.b), toByte(video->color.a * alpha)};
      Quad q;
      if (tint.a == 0 || !place(lo, size, m, q)) continue;
      if (SDL_Texture* tex = videoTexture(*video)) {
        Picture pic{tex, video->width(), video->height(), false};
        drawQuad(q, &pic, lo, size, m, tint, DrawRecord::Kind::Video, nullptr);
      }
    }
  }
}

bool UiRenderer::place(Vec2 lo, Vec2 size, const Affine& m, Quad& q) const {
  // Corners lower-left, lower-right, upper-right, upper-left, in output pixels.
  Vec2 local[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
  SDL_FPoint* p = q.p;
  for (int i = 0; i < 4; ++i) {
    Vec3 w = m.point({local[i].x, local[i].y, 0});
    if (w.z <= -kViewDistance * 0.95f) return false;  // at or behind the eye
    Vec2 v = view_.toWindow(projectToCanvas(w));
    p[i] = {v.x, v.y};
  }
  q.x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
  q.x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
  q.y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
  q.y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
  if (q.x1 <= clipX0_ || q.x0 >= clipX1_ || q.y1 <= clipY0_ || q.y0 >= clipY1_) return false;  // off the canvas
  // Twice the signed area: negative for the unmirrored orientation (y grows downwards).
  q.cross = (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x);
  float diag = (p[2].x - p[0].x) * (p[3].y - p[1].y) - (p[2].y - p[0].y) * (p[3].x - p[1].x);
  if (std::abs(q.cross) < 1e-3f && std::abs(diag) < 1e-3f) return false;  // edge-on or scaled flat
  q.width = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
  q.height = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
  q.turned = m.turned();
  q.axisAligned = !q.turned && std::abs(p[0].y - p[1].y) < 0.05f && std::abs(p[0].x - p[3].x) < 0.05f;
  return true;
}

void UiRenderer::drawQuad(const Quad& q, const Picture* pic, Vec2 lo, Vec2 size, const Affine& m, Tint tint,
                          DrawRecord::Kind kind, const std::string* file) {
  const SDL_FPoint* p = q.p;
  switch (kind) {
    case DrawRecord::Kind::Sprite: ++stats_.sprites; break;
    case DrawRecord::Kind::Fill: ++stats_.fills; break;
    case DrawRecord::Kind::Text: ++stats_.texts; break;
    case DrawRecord::Kind::Video: ++stats_.videos; break;
  }
  if (record_)
    record_->push_back({kind, file ? *file : std::string(), pic ? pic->width : 0, pic ? pic->height : 0, q.x0, q.y0,
                        q.x1 - q.x0, q.y1 - q.y0, q.axisAligned});
  SDL_Texture* tex = pic ? pic->texture : nullptr;
  if (tex) {
    // Opaque pictures are copied, not blended: SDL's plain blit is much the fastest.
    SDL_SetTextureBlendMode(tex, pic->alpha || tint.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
  }

  if (q.axisAligned) {
    SDL_FRect dst{q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0};
    if (!tex) {
      SDL_SetRenderDrawBlendMode(renderer_, tint.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    // Within a pixel of the picture's own size: copy it whole, on whole pixels, unstretched.
    if (std::abs(dst.w - pic->width) <= 1 && std::abs(dst.h - pic->height) <= 1)
      dst = {std::round(dst.x), std::round(dst.y), float(pic->width), float(pic->height)};
    int flip = (p[1].x < p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (p[3].y > p[0].y ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  SDL_Color c{tint.r, tint.g, tint.b, tint.a};
  if (!q.turned && tex) {
    // Turned in the canvas plane only: a rotated copy keeps the picture smooth.
    float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
    double angle = std::atan2(p[1].y - p[0].y, p[1].x - p[0].x) * kRadToDeg;
    SDL_FRect dst{cx - q.width * 0.5f, cy - q.height * 0.5f, q.width, q.height};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, q.cross > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  if (!tex) {
    // A plain colour has no picture to bend: the projected corners are the whole shape.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i], c, {0, 0}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
    return;
  }
  ++stats_.turned;
  // Perspective: a grid fine enough that the affine mapping of each triangle does not show.
  constexpr int n = kTurnGrid;
  SDL_Vertex v[(n + 1) * (n + 1)];
  int idx[n * n * 6];
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = float(i) / n, t = float(j) / n;
      Vec3 w = m.point({lo.x + size.x * u, lo.y + size.y * t, 0});
      Vec2 g = view_.toWindow(projectToCanvas(w));
      v[j * (n + 1) + i] = {{g.x, g.y}, c, {u, 1.0f - t}};
    }
  int k = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      int a = j * (n + 1) + i, b = a + 1, d = a + n + 1, e = d + 1;
      idx[k++] = a, idx[k++] = b, idx[k++] = e;
      idx[k++] = a, idx[k++] = e, idx[k++] = d;
    }
  SDL_RenderGeometry(renderer_, tex, v, (n + 1) * (n + 1), idx, k);
}

// [SECTION] Video

SDL_Texture* UiRenderer::videoTexture(const VideoSurface& video) {
  if (video.width() <= 0 || video.height() <= 0 || video.pixels().empty()) return nullptr;
  VideoTexture& v = videos_[&video];
  v.seen = true;
  if (v.texture && (v.width != video.width() || v.height != video.height())) {
    SDL_DestroyTexture(v.texture);
    v.texture = nullptr;
  }
  if (!v.texture) {
    v.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, video.width(), video.height());
    if (!v.texture) return nullptr;
    SDL_SetTextureBlendMode(v.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(v.texture, SDL_ScaleModeLinear);
    v.width = video.width();
    v.height = video.height();
    v.serial = video.serial() - 1;  // force the first upload
  }
  if (v.serial != video.serial() || v.data != video.pixels().data()) {
    SDL_UpdateTexture(v.texture, nullptr, video.pixels().data(), video.width() * 4);
    v.serial = video.serial();
    v.data = video.pixels().data();
  }
  return v.texture;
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
