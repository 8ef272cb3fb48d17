/*
 * Maps a resource path without extension, plus a kind, to a file in the content root. fileName()
 * picks the extension; locate(), open() and read() build on it and leave the confinement checks to
 * ContentFiles. sprite() adds a cache over locate() and takes the picture's size from its header
 * without decoding it.
 */
#include "platform/io/ResourceStore.h"

#include <algorithm>
#include <fstream>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

const std::vector<std::string>& ResourceStore::extensionsOf(ResourceKind kind) {
  static const std::vector<std::string> sprite{".png"};  // the store reads a sprite's size from its PNG header
  // Order is priority: fileName() takes the first that exists, so x.ogg hides x.wav.
  static const std::vector<std::string> sound{".ogg", ".wav"};
  static const std::vector<std::string> text{".xml", ".txt"};
  static const std::vector<std::string> templ{".json"};
  switch (kind) {
    case ResourceKind::Sprite: return sprite;
    case ResourceKind::Sound: return sound;
    case ResourceKind::Text: return text;
    case ResourceKind::Template: return templ;
  }
  return text;
}

ResourceStore::ResourceStore(fs::path root, Log& log)
    : files_(std::move(root), log, "ResourceStore", "the store"), log_(log) {}

bool ResourceStore::isSafeName(std::string_view path) { return ContentFiles::isSafeName(path); }

std::string ResourceStore::fileName(std::string_view path, ResourceKind kind) const {
  // The bare path is checked before an extension is added, because the addition can hide a bad
  // step: ".." would become "...png" and an empty path ".png", both of which pass as names.
  if (!isSafeName(path)) {
    files_.find(path);  // writes the refusal
    return {};
  }
  for (const std::string& ext : extensionsOf(kind)) {
    std::string name = std::string(path) + ext;
    switch (files_.find(name)) {
      case ContentFiles::Found::Yes: return name;
      // A refusal ends the search; only a missing file moves on to the next extension.
      case ContentFiles::Found::Refused: return {};
      case ContentFiles::Found::Missing: break;
    }
  }
  return {};
}

std::optional<fs::path> ResourceStore::locate(std::string_view path, ResourceKind kind) const {
  std::string name = fileName(path, kind);
  if (name.empty()) return std::nullopt;
  return files_.root() / name;
}

std::unique_ptr<FileSource> ResourceStore::open(std::string_view path, ResourceKind kind, fs::path* file) const {
  std::string name = fileName(path, kind);
  if (name.empty()) return nullptr;
  if (file) *file = files_.root() / name;
  return files_.open(name);
}

std::optional<std::string> ResourceStore::read(std::string_view path, ResourceKind kind) const {
  std::string name = fileName(path, kind);
  if (name.empty()) return std::nullopt;
  return files_.readAll(name);
}

std::optional<std::string> ResourceStore::loadText(std::string_view path) const { return read(path, ResourceKind::Text); }

std::shared_ptr<const Sprite> ResourceStore::sprite(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  std::shared_ptr<const Sprite> result;
  if (auto file = locate(path, ResourceKind::Sprite)) {
    auto s = std::make_shared<Sprite>();
    s->name = std::string(path);
    s->file = *file;
    if (!readPngSize(*file, s->width, s->height)) log_.write("ResourceStore: \"" + std::string(path) + "\" is not a readable picture");
    else result = s;
  } else {
    log_.write("ResourceStore: no sprite \"" + std::string(path) + "\"");
  }
  // Failures are stored too, as null, so a missing or unreadable picture is logged and looked up
  // once; a file added later under that path is not noticed by this store.
  sprites_.emplace(std::string(path), result);
  return result;
}

std::vector<std::string> ResourceStore::listTemplates(std::string_view folder) const {
  std::vector<std::string> names;
  if (!isSafeName(folder)) {
    log_.write("ResourceStore: refused the folder \"" + std::string(folder) + "\"");
    return names;
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(files_.root() / std::string(folder), ec)) {
    // A link that leads out of the root is left out of the list without a log line.
    if (entry.path().extension() != ".json" || !files_.contains(entry.path())) continue;
    // "menus" holding Main.json gives "menus/Main", a path that can be passed back with
    // ResourceKind::Template.
    names.push_back(std::string(folder) + "/" + entry.path().stem().string());
  }
  // Directory order is unspecified; sorting makes the list the same on each run.
  std::sort(names.begin(), names.end());
  return names;
}

bool readPngSize(const fs::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach just past the size: signature 0-7, chunk length 8-11, "IHDR" 12-15, width
  // 16-19, height 20-23.
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, h) || std::string_view(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return false;
  // PNG stores numbers high byte first: 00 00 01 00 is 256.
  auto be32 = [](const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; };
  uint32_t w = be32(h + 16), hh = be32(h + 20);
  // Bounded while still unsigned, so the casts to int cannot overflow; width and height stay
  // untouched on failure.
  if (w == 0 || hh == 0 || w > 16384 || hh > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hh);
  return true;
}
