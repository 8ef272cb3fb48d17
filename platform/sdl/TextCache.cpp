#include "platform/sdl/TextCache.h"

#include "platform/sdl/SdlHeaders.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/io/FileSource.h"
#include "platform/draw/LabelFit.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlLibraries.h"

TextCache::TextCache(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontFiles)
    : renderer_(renderer), candidates_(std::move(fontFiles)) {}

TextCache::~TextCache() {
  clear();
  if (SdlLibraries::fontsReady())
    for (auto& [size, f] : fonts_)
      if (f) TTF_CloseFont(f);
}

// A font opened from `bytes`, which outlive it (TextCache keeps them while its fonts are open).
static TTF_Font* openFont(const std::string& bytes, int pixelSize) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

TTF_Font* TextCache::font(int pixelSize) {
  if (!SdlLibraries::fontsReady()) return nullptr;
  if (!searched_) {
    searched_ = true;
    // Read once through the file interface; every size opens from the same bytes.
    for (const auto& file : candidates_) {
      std::unique_ptr<FileSource> source = openPlainFile(file);
      std::optional<std::string> bytes = source ? readAllOf(*source, kMaxFontBytes) : std::nullopt;
      if (!bytes) continue;
      if (TTF_Font* probe = openFont(*bytes, 16)) {
        TTF_CloseFont(probe);
        fontFile_ = file;
        fontBytes_ = std::move(*bytes);
        break;
      }
    }
    // The first font is the app's own (from the content); a fallback draws other letter shapes.
    if (!fontFile_.empty() && fontFile_ != candidates_.front())
      debugLog("font \"" + candidates_.front().string() + "\" does not open; texts use \"" + fontFile_.string() + "\"");
    if (fontFile_.empty()) debugLog("no font opens; texts are not drawn");
  }
  if (fontFile_.empty()) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* f = openFont(fontBytes_, pixelSize);
  if (!f) debugLog("font \"" + fontFile_.string() + "\" does not open at size " + std::to_string(pixelSize));
  fonts_.emplace(pixelSize, f);
  return f;
}

// The start of `text` that could show in a box of `wrapWidth` x `maxHeight` pixels at this font,
// and never more than kMaxTextBytes: wrapped layout costs the square of a line's length, and a
// megabyte word would otherwise take seconds and gigabytes to draw what no screen shows. Letters
// are taken as no narrower than a fifth of the pixel size. Cut between UTF-8 characters.
static std::string_view fittingStart(std::string_view text, TTF_Font* f, int pixelSize, int wrapWidth, int maxHeight) {
  size_t most = TextCache::kMaxTextBytes;
  if (wrapWidth > 0 && maxHeight > 0) {
    size_t lines = static_cast<size_t>(maxHeight / std::max(1, TTF_FontLineSkip(f))) + 1;
    size_t perLine = static_cast<size_t>(wrapWidth / std::max(1, pixelSize / 5)) + 1;
    most = std::min(most, lines * perLine * 4);  // four bytes per character at most
  }
  if (text.size() <= most) return text;
  size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

// `s` cut to at most w x h pixels, keeping the top lines and the side the text is aligned to.
static SDL_Surface* cropped(SDL_Surface* s, int w, int h, int align) {
  w = w > 0 ? std::min(w, s->w) : s->w;
  h = h > 0 ? std::min(h, s->h) : s->h;
  if (w == s->w && h == s->h) return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  if (out) {
    SDL_Rect from{align == 0 ? 0 : align == 2 ? s->w - w : (s->w - w) / 2, 0, w, h};
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, &from, out, nullptr);
  }
  SDL_FreeSurface(s);
  return out;
}

const TextTexture* TextCache::get(const std::string& whole, int pixelSize, uint32_t rgb, int wrapWidth, int align, int maxHeight) {
  if (whole.empty() || pixelSize <= 0) return nullptr;
  TTF_Font* f = font(pixelSize);
  std::string_view text = f ? fittingStart(whole, f, pixelSize, wrapWidth, maxHeight) : std::string_view(whole);
  Key key{std::string(text), pixelSize, rgb, wrapWidth, align, maxHeight};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = true;
    return it->second.text.texture ? &it->second.text : nullptr;
  }
  Entry e;
  e.text.serial = ++serials_;
  if (f) {
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color c{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
    const std::string& laid = std::get<0>(key);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, laid.c_str(), c, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (s) s = cropped(s, wrapWidth, maxHeight, align);
    if (s) {
      e.text.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.text.width = s->w;
      e.text.height = s->h;
      SDL_FreeSurface(s);
      if (e.text.texture) {
        SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.text.texture, SDL_ScaleModeLinear);
      }
    }
  }
  auto [it, added] = texts_.emplace(std::move(key), e);
  return it->second.text.texture ? &it->second.text : nullptr;
}

std::optional<std::pair<int, int>> TextCache::measure(std::string_view view, int pixelSize, int wrapWidth) {
  TTF_Font* f = view.empty() || view.size() > kMaxTextBytes || pixelSize <= 0 ? nullptr : font(pixelSize);
  if (!f) return std::nullopt;
  std::string text(view);
  // One line is sized from the glyphs' metrics, the size its rendering has, without rendering it.
  if (wrapWidth <= 0 && text.find('\n') == std::string::npos) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return std::nullopt;
    return std::pair<int, int>{w, h};
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{0, 0, 0, 255},
                                                   static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
  if (!s) return std::nullopt;
  std::pair<int, int> size{s->w, s->h};
  SDL_FreeSurface(s);
  return size;
}

int TextCache::largestSide() const {
  int most = 0;
  for (const auto& [key, e] : texts_) most = std::max({most, e.text.width, e.text.height});
  return most;
}

int TextCache::fitSize(const std::string& text, int pixelSize, int minPixelSize, int width, int height, bool wrap) {
  FitKey key{text, pixelSize, minPixelSize, width, height, wrap};
  if (auto it = fits_.find(key); it != fits_.end()) {
    it->second.used = true;
    return it->second.pixelSize;
  }
  MeasureText measure = [this](std::string_view t, int size, int wrapWidth) { return this->measure(t, size, wrapWidth); };
  LabelFit fit = fitLabel(text, pixelSize, minPixelSize, LabelBox{width, height, wrap}, measure);
  fits_.emplace(std::move(key), Fit{fit.pixelSize, true, {}});
  return fit.pixelSize;
}

// The frame a text was asked in counts as one of its kKeepFrames (the pictures' caches count the
// frames after it): a text goes once it was not asked for in the last kKeepFrames frames.
void TextCache::clear() {
  for (auto& [key, e] : texts_)
    if (e.text.texture) SDL_DestroyTexture(e.text.texture);
  texts_.clear();
}

void TextCache::endFrame() {
  auto drop = [](bool& used, FramesUnused& unused) { return unused.endFrame(std::exchange(used, false), kKeepFrames - 1); };
  for (auto it = fits_.begin(); it != fits_.end();) it = drop(it->second.used, it->second.unused) ? fits_.erase(it) : std::next(it);
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (drop(it->second.used, it->second.unused)) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}
