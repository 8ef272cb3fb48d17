#pragma once
// Composed pictures kept where a GPU drew them. Layers blended into a render target over clear
// leave colour times alpha there (premultiplied), which is what a picture drawn with the
// premultiplied blend (ONE, ONE_MINUS_SRC_ALPHA) wants: the target is kept and drawn as it is.
// Nothing is read back to the CPU, which would wait for the GPU to finish all it was given at
// each recompose. Smoothing needs no bled outline either: a clear pixel is (0, 0, 0, 0) and
// mixes nothing into its neighbours.

#include <functional>

#include "platform/sdl/SdlHeaders.h"

struct SDL_Renderer;
struct SDL_Texture;

/// A new w x h render target holding what `draw` draws on `renderer` over transparent black with
/// SDL's usual blending. The renderer's target is restored; its clip rectangle is not. Null when
/// the renderer has no render targets.
SDL_Texture* drawnTarget(SDL_Renderer* renderer, int w, int h, const std::function<void()>& draw);

/// Whether `renderer` draws pictures with the premultiplied blend (SDL's software renderer takes
/// only its own blend modes).
bool takesPremultiplied(SDL_Renderer* renderer);

/// drawnTarget kept as a picture: smoothed when stretched or turned, drawn premultiplied. Null
/// as drawnTarget, or when the renderer does not take the blend.
SDL_Texture* keptTarget(SDL_Renderer* renderer, int w, int h, const std::function<void()>& draw);

/// Whether `picture` is one keptTarget made: its colour is premultiplied.
bool isKeptTarget(SDL_Texture* picture);

/// Draws `picture` with SDL's blend `mode`, or, when `premultipliedColour`, with the
/// premultiplied form of it: added for SDL_BLENDMODE_ADD, else over what lies under it.
void setPictureBlend(SDL_Texture* picture, SDL_BlendMode mode, bool premultipliedColour);
