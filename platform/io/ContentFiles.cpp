/*
 * Turns a content name into a file under one root, or refuses it. find() is the gate: it checks
 * the name as text, looks for a regular file, then compares real paths; resolve() and open() go
 * through it, and readAll() through open(). root_ builds the paths handed out, while realRoot_ is
 * what real paths are measured against.
 */
#include "platform/io/ContentFiles.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace {

// The name as a log line can carry it: a NUL byte written as \0.
std::string shown(std::string_view name) {
  std::string s;
  for (char c : name) s += c == '\0' ? std::string("\\0") : std::string(1, c);
  return s;
}

// Compares whole path steps, not characters, so /data/content is no prefix of /data/content2.
bool startsWithPath(const fs::path& prefix, const fs::path& path) {
  auto [prefixEnd, pathIt] = std::mismatch(prefix.begin(), prefix.end(), path.begin(), path.end());
  return prefixEnd == prefix.end();
}

}  // namespace

ContentFiles::ContentFiles(fs::path root, Log& log, std::string label, std::string place)
    : root_(std::move(root)), log_(log), label_(std::move(label)), place_(std::move(place)) {
  std::error_code ec;
  realRoot_ = fs::weakly_canonical(root_, ec);
  if (ec) realRoot_ = root_;
}

bool ContentFiles::isSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  // `<=` lets a trailing slash be seen: for "a/" start becomes 2, the size, and the empty last
  // step refuses the name.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string_view step = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool ContentFiles::contains(const fs::path& file) const {
  std::error_code ec;
  fs::path real = fs::canonical(file, ec);
  return !ec && startsWithPath(realRoot_, real);
}

ContentFiles::Found ContentFiles::find(std::string_view name, fs::path* file) const {
  if (!isSafeName(name)) {
    log_.write(label_ + ": refused the name \"" + shown(name) + "\"");
    return Found::Refused;
  }
  fs::path path = root_ / fs::path(std::string(name));
  std::error_code ec;
  // Must come before contains(), whose canonical() fails on a file that does not exist; a missing
  // file would otherwise be logged as refused.
  if (!fs::is_regular_file(path, ec)) return Found::Missing;
  if (!contains(path)) {
    log_.write(label_ + ": refused \"" + std::string(name) + "\": it leads out of " + place_);
    return Found::Refused;
  }
  if (file) *file = std::move(path);
  return Found::Yes;
}

std::optional<fs::path> ContentFiles::resolve(std::string_view name) const {
  fs::path file;
  if (find(name, &file) != Found::Yes) return std::nullopt;
  return file;
}

std::unique_ptr<FileSource> ContentFiles::open(std::string_view name) const {
  fs::path file;
  if (find(name, &file) != Found::Yes) return nullptr;
  // The real path, checked once more and opened without following a last link, so a link put
  // in its place after the check is not followed either.
  std::error_code ec;
  fs::path real = fs::canonical(file, ec);
  if (ec || !startsWithPath(realRoot_, real)) return nullptr;
  // `real` has no links left in it, so a name that reaches its file through a link inside the root
  // still opens.
  return openPlainFile(real, true);
}

std::optional<std::string> ContentFiles::readAll(std::string_view name) const {
  auto source = open(name);
  if (!source) return std::nullopt;
  // Checked here so that the refusal gets its log line; readAllOf() would return nothing silently.
  if (source->size() > kMaxReadBytes) {
    log_.write(label_ + ": \"" + std::string(name) + "\" is larger than " + std::to_string(kMaxReadBytes >> 20) +
               " MB and is not read");
    return std::nullopt;
  }
  return readAllOf(*source, kMaxReadBytes);
}

std::optional<std::string> ContentFiles::nameOf(std::string_view path) const {
  std::string root = root_.string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // With root /data/media, "/data/media/a/b.mp4" gives "a/b.mp4"; "/data/media/" has no name after
  // the slash and gives nothing.
  if (path.size() <= root.size() + 1 || path.substr(0, root.size()) != root || path[root.size()] != '/')
    return std::nullopt;
  return std::string(path.substr(root.size() + 1));
}
