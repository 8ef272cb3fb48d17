/*
 * Fills a new texture through a callback and sets the blend it is later copied with. drawnTarget
 * makes and fills the texture, and keptTarget adds the blend and linear scaling. One helper builds
 * the blend that is probed, set and switched here, so these steps agree on it.
 */
#include "platform/sdl/TargetPicture.h"

#include "platform/sdl/SdlHeaders.h"

namespace {

// Over (0, 0, 200), a source of (128, 0, 0) with alpha 128 gives about (128, 0, 100), or (128, 0,
// 200) when added.
SDL_BlendMode premultiplied(bool additive) {
  // Colour: source as it is (alpha is already in it), plus what lies under it where the source
  // does not cover it (over) or whole (added). Alpha: as SDL's own blend and add.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, additive ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, additive ? SDL_BLENDFACTOR_ZERO : SDL_BLENDFACTOR_ONE,
                                    additive ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD);
}

}  // namespace

SDL_Texture* drawnTarget(SDL_Renderer* renderer, int w, int h, const std::function<void()>& draw) {
  if (w <= 0 || h <= 0 || !SDL_RenderTargetSupported(renderer)) return nullptr;
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target) != 0) {
    SDL_DestroyTexture(target);
    return nullptr;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // A new target's pixels are undefined until written, so those that draw does not touch must be
  // cleared first.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  draw();
  // The draw colour and blend mode stay as draw left them.
  SDL_SetRenderTarget(renderer, previous);
  return target;
}

bool takesPremultiplied(SDL_Renderer* renderer) {
  // The blend modes a renderer takes are asked of it through a texture.
  SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  // Both forms must be taken, since setPictureBlend may ask for either.
  const bool takes = SDL_SetTextureBlendMode(probe, premultiplied(false)) == 0 &&
                     SDL_SetTextureBlendMode(probe, premultiplied(true)) == 0;
  SDL_DestroyTexture(probe);
  return takes;
}

SDL_Texture* keptTarget(SDL_Renderer* renderer, int w, int h, const std::function<void()>& draw) {
  SDL_Texture* target = drawnTarget(renderer, w, h, draw);
  if (!target) return nullptr;
  if (SDL_SetTextureBlendMode(target, premultiplied(false)) != 0) {
    SDL_DestroyTexture(target);
    return nullptr;
  }
  SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  return target;
}

bool isKeptTarget(SDL_Texture* picture) {
  int access = 0;
  // Goes by the texture's access mode alone; a null picture or a failed query gives false.
  return picture && SDL_QueryTexture(picture, nullptr, &access, nullptr, nullptr) == 0 && access == SDL_TEXTUREACCESS_TARGET;
}

void setPictureBlend(SDL_Texture* picture, SDL_BlendMode mode, bool premultipliedColour) {
  SDL_SetTextureBlendMode(picture, premultipliedColour ? premultiplied(mode == SDL_BLENDMODE_ADD) : mode);
}
