#pragma once
// Keeps SDL_image and SDL_ttf initialised while any drawing object lives (counted, so offscreen
// views in tests and a window can come and go in any order). Video is initialised only by the window.

class SdlLibraries {
 public:
  SdlLibraries();
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
  /// False when SDL_ttf could not start (texts are then not drawn).
  static bool fontsReady();
};
