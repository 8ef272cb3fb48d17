#include "platform/sdl/TextCache.h"

#include "platform/sdl/SdlHeaders.h"

#include "platform/Log.h"
#include "platform/sdl/SdlLibraries.h"

TextCache::TextCache(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontFiles)
    : renderer_(renderer), candidates_(std::move(fontFiles)) {}

TextCache::~TextCache() {
  for (auto& [key, e] : texts_)
    if (e.text.texture) SDL_DestroyTexture(e.text.texture);
  if (SdlLibraries::fontsReady())
    for (auto& [size, f] : fonts_)
      if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize) {
  if (!SdlLibraries::fontsReady()) return nullptr;
  if (!searched_) {
    searched_ = true;
    for (const auto& file : candidates_) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      if (TTF_Font* probe = TTF_OpenFont(file.string().c_str(), 16)) {
        TTF_CloseFont(probe);
        fontFile_ = file;
        break;
      }
    }
    if (fontFile_.empty()) debugLog("no font opens; texts are not drawn");
  }
  if (fontFile_.empty()) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
  if (!f) debugLog("font \"" + fontFile_.string() + "\" does not open at size " + std::to_string(pixelSize));
  fonts_.emplace(pixelSize, f);
  return f;
}

const TextTexture* TextCache::get(const std::string& text, int pixelSize, uint32_t rgb, int wrapWidth, int align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  Key key{text, pixelSize, rgb, wrapWidth, align};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text.texture ? &it->second.text : nullptr;
  }
  Entry e;
  e.lastUsed = frame_;
  if (TTF_Font* f = font(pixelSize)) {
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color c{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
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

void TextCache::endFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > static_cast<uint64_t>(kKeepFrames)) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}
