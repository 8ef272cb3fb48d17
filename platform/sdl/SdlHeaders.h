#pragma once
// Includes SDL for the .cpp files of this folder, and only for them: public headers of the
// folder forward-declare what they need.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
