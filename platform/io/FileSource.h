#pragma once
// One opened file, read from its start or at any offset: the small interface every content file
// is read through (scenes, templates, texts, videos). On a desktop it is a plain file; on a
// device the same interface can read an asset packed inside the app's package.
// A source is used by one thread at a time; it closes its file when destroyed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class FileSource {
 public:
  virtual ~FileSource() = default;
  /// Reads up to `size` bytes from the current offset into `out`; the count read, 0 at the end,
  /// -1 on a read error.
  virtual int64_t read(void* out, int64_t size) = 0;
  /// Moves the offset to `offset` bytes from the start (0..size()); false when it cannot.
  virtual bool seek(int64_t offset) = 0;
  virtual int64_t tell() const = 0;
  /// The file's length in bytes.
  virtual int64_t size() const = 0;
};

/// Makes a fresh source each time it is called, or null when the file cannot be opened. Video
/// playback opens one file twice (pictures and sound), each on its own thread.
using FileOpener = std::function<std::unique_ptr<FileSource>()>;

/// `file` opened as it is, with no confinement: for files the app is handed directly (test
/// fixtures, benchmarks, fonts of the system). Null when it is not a readable regular file, or,
/// with `finalLinkRefused`, when its last step is a link (ContentFiles opens real paths so).
std::unique_ptr<FileSource> openPlainFile(const std::filesystem::path& file, bool finalLinkRefused = false);

/// The whole rest of `source`; nothing on a read error or when it is longer than `maxBytes`.
std::optional<std::string> readAllOf(FileSource& source, int64_t maxBytes);
