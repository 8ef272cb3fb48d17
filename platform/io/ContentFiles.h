#pragma once
// The one confined lookup of content files: every file the app takes from its content folder
// (scenes, templates, pictures, sounds, texts, videos, the font) is found through one of these.
// A name is relative to the root ("scenes/Main.json"); a name with "..", "." or empty steps, an
// absolute path, a backslash, a colon or a NUL byte is refused, and so is a file whose real path
// (every link followed) leaves the root. Each refusal writes one log line; a missing file none.
// Files are read through FileSource, so on a device the same lookup can read packed assets.
// Use on the main thread (it writes to the log); the sources it opens may move to other threads.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/FileSource.h"

class Log;

class ContentFiles {
 public:
  /// `label` starts the log lines ("ResourceStore"); `place` names the root in them ("the store").
  ContentFiles(std::filesystem::path root, Log& log, std::string label = "Content",
               std::string place = "the content folder");

  enum class Found { Yes, Missing, Refused };
  /// Looks `name` up; on Yes `file` (if given) is the file under the root, as named.
  Found find(std::string_view name, std::filesystem::path* file = nullptr) const;
  /// The file of `name`, or nothing (missing, or refused with a line).
  std::optional<std::filesystem::path> resolve(std::string_view name) const;
  /// `name` opened for reading through its real path; null when missing or refused.
  std::unique_ptr<FileSource> open(std::string_view name) const;
  /// The whole file; nothing when missing, refused, unreadable or longer than kMaxReadBytes (a line).
  std::optional<std::string> readAll(std::string_view name) const;
  /// True when the real path of `file` (an existing file) lies inside the root.
  bool contains(const std::filesystem::path& file) const;
  /// The name below the root of `path` when it is the root followed by "/" and a name (a video
  /// URL made from the media folder); nothing otherwise. The name is not checked yet.
  std::optional<std::string> nameOf(std::string_view path) const;
  const std::filesystem::path& root() const { return root_; }

  /// True when `name` is a name that may be looked up at all.
  static bool isSafeName(std::string_view name);
  /// Longest file readAll() takes whole; longer ones are streamed or refused.
  static constexpr int64_t kMaxReadBytes = 64 << 20;

 private:
  std::filesystem::path root_;
  std::filesystem::path realRoot_;
  Log& log_;
  std::string label_;
  std::string place_;
};
