#pragma once
// SDL reading through the file interface: an SDL_RWops over a FileSource, so SDL_image reads a
// picture exactly as the confined lookup opened it (and, on a device, from the app's package).

#include <memory>

#include "platform/io/FileSource.h"

struct SDL_RWops;

/// An SDL_RWops that reads `source` and closes it with SDL_RWclose; null when `source` is null.
SDL_RWops* rwFromSource(std::unique_ptr<FileSource> source);
