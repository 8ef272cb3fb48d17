/*
 * Tells when a composed picture's layers have changed, and makes the picture and its turned form.
 * key sums the layers up as bytes to be compared with the key a picture was stored under, compose
 * draws the layers into a texture by one of three routes, and keepTurn renders such a texture
 * turned and puts it in the CompositeCache. compose stores nothing itself: its caller receives the
 * texture. beginFrame has to run before a frame's keys are asked for, since it marks the keys of
 * the frame before as out of date.
 */
#include "platform/sdl/ComposedLayers.h"

#include "platform/sdl/SdlHeaders.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/io/ResourceStore.h"
#include "platform/sdl/ClearBleed.h"
#include "platform/sdl/CompositeCache.h"
#include "platform/sdl/Coverage.h"
#include "platform/sdl/SpanBlit.h"
#include "platform/sdl/TargetPicture.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

std::string ComposedLayers::key(const DrawList& list, size_t composite, bool own, std::vector<DrawRecord>* record) {
  const DrawComposite& c = list.composites()[composite];
  // Keys for another list, or for an index past the count given to beginFrame, are worked out on
  // every call and not kept.
  if (!own || composite >= made_.size()) return layerKey(list.layers(), c, record);
  if (keys_.size() < made_.size()) keys_.resize(made_.size());
  // Asked again within the frame, the stored key is returned without walking the layers, so only
  // the call that builds it adds to `record`.
  if (!made_[composite]) {
    keys_[composite] = layerKey(list.layers(), c, record);
    made_[composite] = 1;
  }
  return keys_[composite];
}

// Sums up a composed picture's layers exactly: for each, what it is drawn from (the very texture,
// or text), how it blends, and its corners with their colours and uvs. Any change of a layer
// changes the key. A recording renderer records the layers, where they stand unrotated.
std::string ComposedLayers::layerKey(const DrawList& layers, const DrawComposite& c, std::vector<DrawRecord>* record) {
  // The picture's own place (c.x, c.y) does not go into the key: moving it whole leaves the key as
  // it was.
  std::string key;
  auto put = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
  for (uint32_t i = c.firstItem; i < c.firstItem + c.itemCount; ++i) {
    const DrawItem& item = layers.items()[i];
    const DrawTexture& t = item.texture;
    const uint8_t head[2] = {uint8_t(t.kind), uint8_t(item.blend)};
    put(head, sizeof head);
    put(layers.vertexData(item), item.vertexCount * sizeof(DrawVertex));
    int width = 0, height = 0;
    if (t.kind == DrawTextureKind::Sprite && t.sprite) {
      const CachedTexture* tex = spriteTexture(textures_, item);  // also keeps the picture loaded while it is shown
      // A sprite without a texture puts an empty entry's values into the key, so the key changes
      // once it has one.
      const CachedTexture none;
      const CachedTexture& held = tex ? *tex : none;
      put(&held.texture, sizeof held.texture);
      const uint32_t about[4] = {uint32_t(held.width), uint32_t(held.height), uint32_t(held.uniform), held.colour};
      put(about, sizeof about);
      key += t.sprite->file.native();
      // Ends the path, whose length varies, so that it cannot run together with the bytes of the
      // next layer.
      key.push_back('\0');
      width = held.width, height = held.height;
    } else if (t.kind == DrawTextureKind::Text) {
      auto* text = static_cast<const TextTexture*>(t.text.handle);
      const uint64_t serial = text ? text->serial : 0;
      put(&serial, sizeof serial);
      if (text) width = text->width, height = text->height;
    }
    if (record) {
      // The recorded box comes from the first four corners, so an item needs at least four
      // vertices here. They are relative to the picture, hence c.x and c.y are added below.
      const DrawVertex* v = layers.vertexData(item);
      float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
      float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
      float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
      float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
      DrawRecord::Kind kind = t.kind == DrawTextureKind::Sprite ? DrawRecord::Kind::Sprite
                              : t.kind == DrawTextureKind::Text ? DrawRecord::Kind::Text
                                                                : DrawRecord::Kind::Fill;
      record->push_back({kind, t.kind == DrawTextureKind::Sprite && t.sprite ? t.sprite->file.native() : std::string(),
                         width, height, float(c.x) + x0, float(c.y) + y0, x1 - x0, y1 - y0, true, c.owner});
    }
  }
  return key;
}

SDL_Texture* ComposedLayers::compose(const DrawComposite& c, const std::function<void()>& drawLayers,
                                     std::vector<DrawClip>& opaque, std::vector<uint32_t>& kept) {
  if (software_) {
    // The texture is made before turnSource recolours `kept`, so unturned drawing shows the
    // colours as rendered.
    SDL_Texture* picture = renderedPicture(renderer_, c.width, c.height, drawLayers, &opaque, nullptr, &kept);
    turnSource(kept, c.width, c.height);
    return picture;
  }
  // The render target itself is handed over, with nothing read back; `opaque` and `kept` are left
  // as they came.
  if (keepTargets()) return keptTarget(renderer_, c.width, c.height, drawLayers);
  std::vector<uint32_t> pixels;
  if (!renderedPixels(renderer_, c.width, c.height, drawLayers, pixels)) return nullptr;
  // No covers on the GPU path; the GPU smooths the picture as it turns or stretches it.
  bleedIntoClear(pixels.data(), c.width, c.height);
  return pictureTexture(renderer_, c.width, c.height, pixels);
}

bool ComposedLayers::keepTargets() {
  // The answer is remembered, so the renderer is asked, and the message logged, at most once.
  if (keepTargets_ == Keep::Unknown) {
    keepTargets_ = takesPremultiplied(renderer_) ? Keep::Yes : Keep::No;
    if (keepTargets_ == Keep::No) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      debugLog(std::string("composed pictures: the ") + (info.name ? info.name : "?") +
               " renderer does not blend premultiplied pictures; each is read back from its render target");
    }
  }
  return keepTargets_ == Keep::Yes;
}

const TurnedPicture* ComposedLayers::keepTurn(SDL_Texture* picture, const void* owner, const TurnKey& key, int maxSide,
                                              const std::function<bool()>& direct) {
  // The box around the turned rectangle, plus four spare pixels in each direction. 100 x 50 at 30
  // degrees needs 86.6 + 25 = 111.6 by 50 + 43.3 = 93.3, so 116 x 98.
  const double c = std::abs(std::cos(key.angle * kDegToRad)), s = std::abs(std::sin(key.angle * kDegToRad));
  TurnedPicture t;
  t.key = key;
  t.width = int(std::ceil(key.width * c + key.height * s)) + 4;
  t.height = int(std::ceil(key.width * s + key.height * c)) + 4;
  // A picture as big as the output is turned each time rather than held twice.
  if (t.width > maxSide || t.height > maxSide) return nullptr;
  // Centres the unturned rectangle in that box, as SDL turns it about its middle: (116 - 100) / 2
  // = 8 and (98 - 50) / 2 = 24. An offset is negative where the turned box is the narrower one, as
  // for a wide picture near 90 degrees.
  t.dx = (t.width - int(key.width)) / 2;
  t.dy = (t.height - int(key.height)) / 2;
  const SDL_FRect at{float(t.dx), float(t.dy), key.width, key.height};
  // Asked before renderedPixels switches the render target, so that the answer concerns the output
  // and not the temporary picture.
  const bool pixelsKept = direct();
  std::vector<uint32_t> pixels;
  const bool made = renderedPixels(renderer_, t.width, t.height, [&] {
    SDL_RenderCopyExF(renderer_, picture, nullptr, &at, key.angle, nullptr, SDL_RendererFlip(key.flip));
  }, pixels);
  if (!made) return nullptr;
  t.opaque = opaqueRects(pixels.data(), t.width, t.height);
  t.shape = shapeBands(pixels.data(), t.width, t.height);
  // The runs have to be worked out before the pixels are moved away.
  if (pixelsKept) {
    t.runs = pictureRuns(pixels.data(), t.width, t.height);
    t.pixels = std::move(pixels);
  } else if (!(t.texture = pictureTexture(renderer_, t.width, t.height, pixels))) {
    return nullptr;
  }
  // The cache takes the picture over, or frees it when `owner` has no entry; the lookup then gives
  // null. Otherwise it points into the entry and holds until that turn is replaced or freed.
  composites_.storeTurned(owner, std::move(t));
  bool make = false;
  return composites_.turned(owner, key, make);
}
