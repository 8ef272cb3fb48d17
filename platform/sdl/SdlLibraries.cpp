/*
 * Starts the image and font libraries with the first living object and stops them with the last,
 * by a plain counter without a lock.
 */
#include "platform/sdl/SdlLibraries.h"

#include "platform/sdl/SdlHeaders.h"

#include "platform/base/Log.h"

namespace {
int gUsers = 0;
bool gFonts = false;
}  // namespace

SdlLibraries::SdlLibraries() {
  if (gUsers++ > 0) return;
  if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0)
    debugLog(std::string("SDL_image: PNG support is missing: ") + IMG_GetError());
  gFonts = TTF_Init() == 0;
  if (!gFonts) debugLog(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

SdlLibraries::~SdlLibraries() {
  if (--gUsers > 0) return;
  // Only a TTF_Init that succeeded is paired with a TTF_Quit.
  if (gFonts) TTF_Quit();
  gFonts = false;
  IMG_Quit();
}

bool SdlLibraries::fontsReady() { return gFonts; }
