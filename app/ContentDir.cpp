/*
 * Chooses the content folder by probing the disk; a lookup error counts as no scenes folder, so
 * builtIn wins.
 */
#include "app/ContentDir.h"

#include <system_error>

std::filesystem::path defaultContentDir(const std::filesystem::path& programFolder, const std::filesystem::path& builtIn) {
  if (programFolder.empty()) return builtIn;
  std::filesystem::path installed = programFolder.parent_path() / "share/bookpal";
  std::error_code ec;
  return std::filesystem::is_directory(installed / "scenes", ec) ? installed : builtIn;
}
