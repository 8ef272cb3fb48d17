// A bare SDL program: opens a 1280x800 window, presents one cleared frame and quits. The yardstick
// for bookpal's start-up. By default it draws the way bookpal does on a machine without a GPU
// (SDL's software renderer on the plain window framebuffer); --gl takes SDL's default renderer.

#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  bool gl = argc > 1 && std::strcmp(argv[1], "--gl") == 0;
  if (!gl) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, gl ? 0 : SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
