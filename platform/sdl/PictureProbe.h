#pragma once
// Whether a picture file can be shown: its PNG header's size is read first, so a picture larger
// than any screen shows (a decompression bomb) is refused without being decoded. The texture
// cache and the content check both ask here.

#include <filesystem>
#include <string>

/// Why the picture at `file` is refused by its header ("not a PNG picture", too large) or by its
/// chunks (cut short, a chunk running past the end); empty when the decoder may read it.
std::string pictureSizeFault(const std::filesystem::path& file);
/// Why the picture at `file` cannot be shown (its header, or it does not decode); empty when it decodes.
std::string pictureFault(const std::filesystem::path& file);
