#pragma once
// Where the app finds its content when --content does not say.

#include <filesystem>

/// The content installed with the program (`<prefix>/share/bookpal` beside `<prefix>/bin`, the
/// program's folder) when it holds scenes, else `builtIn`: the content folder of the source tree
/// the build was made from.
std::filesystem::path defaultContentDir(const std::filesystem::path& programFolder, const std::filesystem::path& builtIn);
