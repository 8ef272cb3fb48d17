#pragma once
// The store of packaged assets under one root folder (content/resources). An asset is named by a
// relative path without extension and a kind; one path may hold assets of several kinds (a word's
// picture and its sound). The store never opens anything outside its root: its look-ups go
// through ContentFiles, so a name with "..", an absolute path, a backslash, a NUL byte, or a file
// that is a link leading out of the root is refused with one log line.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/ContentFiles.h"

class Log;

enum class ResourceKind { Sprite, Sound, Text, Template };

/// A picture of the store: its file and its own size in pixels. The drawing backend loads the pixels.
struct Sprite {
  std::string name;
  std::filesystem::path file;
  int width = 0;
  int height = 0;
};

class ResourceStore {
 public:
  ResourceStore(std::filesystem::path root, Log& log);

  /// The file of the asset, or nothing (missing, or refused with a log line).
  std::optional<std::filesystem::path> locate(std::string_view path, ResourceKind kind) const;
  /// The whole text of a text resource.
  std::optional<std::string> loadText(std::string_view path) const;
  /// The asset of `kind` at `path` opened for reading; null when missing or refused. `file`, when
  /// given, receives its file under the root (for log lines).
  std::unique_ptr<FileSource> open(std::string_view path, ResourceKind kind, std::filesystem::path* file = nullptr) const;
  /// The whole file of the asset of `kind` at `path` (a node template's JSON, say).
  std::optional<std::string> read(std::string_view path, ResourceKind kind) const;
  /// The sprite at `path`, cached; null when missing (one log line).
  std::shared_ptr<const Sprite> sprite(std::string_view path);
  /// Names (path without extension) of every node template in `folder`, sorted by name.
  std::vector<std::string> listTemplates(std::string_view folder) const;
  const std::filesystem::path& root() const { return files_.root(); }
  /// The confined lookup under the store's root.
  const ContentFiles& files() const { return files_; }

  /// True when `path` is a name the store may look up at all (no "..", not absolute, no NUL...).
  static bool isSafeName(std::string_view path);
  /// The file name endings an asset of `kind` is looked up with, in the order tried (".png").
  static const std::vector<std::string>& extensionsOf(ResourceKind kind);

 private:
  /// The file name (with its extension) of the asset, after the name check; "" when missing or refused.
  std::string fileName(std::string_view path, ResourceKind kind) const;
  ContentFiles files_;
  Log& log_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

/// Width and height from a PNG file's header, without decoding it; false when it is not a PNG.
bool readPngSize(const std::filesystem::path& file, int& width, int& height);
