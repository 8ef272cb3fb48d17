#pragma once
// A PNG picture decoded by libpng a row at a time straight into the caller's memory as 32-bit
// pixels (0xAARRGGBB; alpha 0xff where the picture has none), with no whole-picture copy of its
// own: the texture cache decodes an opaque picture held at its own size (a full-window backdrop)
// right into its texture, instead of a decoded copy and a converted copy beside the texture.
//
// Lifecycle: made over an opened file (it owns the source), which reads the header; then
// readInto() once. A picture that does not decode leaves a reason in error().

#include <memory>
#include <string>

#include "platform/FileSource.h"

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

  /// Decodes every row into `pixels`, `pitch` bytes a row, width() x height() pixels (interlaced
  /// pictures too: their passes fill the same rows). False, with error(), when it does not decode.
  bool readInto(void* pixels, int pitch);
  const std::string& error() const { return error_; }

  struct Decoder;  // libpng's structures and the source (PngRows.cpp)

 private:
  std::unique_ptr<Decoder> d_;
  bool ok_ = false;
  bool opaque_ = false;
  int width_ = 0, height_ = 0;
  std::string error_;
};
