#pragma once
// A PNG picture decoded by libpng a band of rows at a time into the caller's memory as 32-bit
// pixels (0xAARRGGBB; alpha 0xff where the picture has none), with no whole-picture copy of its
// own: the texture cache passes an opaque picture held at its own size (a full-window backdrop)
// on to its texture band by band, instead of a decoded copy and a converted copy beside it.
//
// Lifecycle: made over an opened file (it owns the source), which reads the header; then
// readRows() from the top down. A picture that does not decode leaves a reason in error().

#include <memory>
#include <string>

#include "platform/io/FileSource.h"

class PngRows {
 public:
  explicit PngRows(std::unique_ptr<FileSource> source);
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  /// The header was read; else error() says why.
  bool ok() const { return ok_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// The picture has neither an alpha channel nor a transparent colour.
  bool opaque() const { return opaque_; }
  /// Its rows come in several passes: readRows() cannot give them in order.
  bool interlaced() const { return interlaced_; }

  /// Decodes the next `count` rows of a picture that is not interlaced into `rows`, `pitch` bytes
  /// a row. False, with error(), when they do not decode.
  bool readRows(void* rows, int pitch, int count);
  const std::string& error() const { return error_; }

  struct Decoder;  // libpng's structures and the source (PngRows.cpp)

 private:
  std::unique_ptr<Decoder> d_;
  bool ok_ = false;
  bool opaque_ = false;
  bool interlaced_ = false;
  int width_ = 0, height_ = 0;
  int rowsRead_ = 0;
  std::string error_;
};
