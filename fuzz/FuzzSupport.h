#pragma once
// Shared by the fuzz targets: a scratch content folder of this process (the process's scratch
// folder, removed at exit) that inputs are written into, so they are read back the way the app
// reads content.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/ScratchDir.h"

namespace fuzz {

inline std::string_view bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// The scratch folder, made on first use with `resources/` and `scenes/` inside.
inline const std::filesystem::path& scratch() {
  static const bool made = [] {
    std::filesystem::create_directories(::scratch::dir() / "resources");
    std::filesystem::create_directories(::scratch::dir() / "scenes");
    return true;
  }();
  (void)made;
  return ::scratch::dir();
}

/// Writes `data` to `name` below the scratch folder, replacing what was there.
inline std::filesystem::path put(const std::string& name, std::string_view data) {
  auto file = scratch() / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(data.data(), static_cast<std::streamsize>(data.size()));
  return file;
}

/// Copies a folder of the real content into the scratch folder (templates, sprites), keeping
/// files already there.
inline void copyIn(const std::filesystem::path& from, const std::string& to) {
  auto target = scratch() / to;
  std::filesystem::create_directories(target);
  std::filesystem::copy(from, target, std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
}

/// With FUZZ_DUMP set, prints the lines the input made (to see what a replay reached).
template <typename LogT>
void dumpLog(const LogT& log) {
  if (!std::getenv("FUZZ_DUMP")) return;
  for (const auto& line : log.lines()) std::fprintf(stderr, "%s\n", line.c_str());
  std::fprintf(stderr, "-- %zu lines\n", log.lines().size());
}

}  // namespace fuzz
