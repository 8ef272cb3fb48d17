#pragma once
// Reading a whole file as text, for scene files, templates, text resources and scripts.

#include <filesystem>
#include <optional>
#include <string>

/// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);
