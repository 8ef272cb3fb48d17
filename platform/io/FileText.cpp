/*
 * Copies the stream's whole buffer into a string; an empty file gives an empty string.
 */
#include "platform/io/FileText.h"

#include <fstream>
#include <sstream>

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}
