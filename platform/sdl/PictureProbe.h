#pragma once
// Whether a picture file decodes, for the content check: its PNG header's size is read first, so
// a picture too large for any screen (a decompression bomb) is named without being decoded.

#include <filesystem>
#include <string>

/// Why the picture at `file` cannot be shown; empty when it decodes.
std::string pictureFault(const std::filesystem::path& file);

/// Pictures wider or taller than this are refused before decoding: no screen shows more.
constexpr int kMaxPictureSide = 8192;
