#include "platform/sdl/PngRows.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

// libpng reports errors by a long jump back to the setjmp of the call that is running, so the
// functions that set one keep no objects with destructors alive across libpng calls.

struct PngRows::Decoder {
  std::unique_ptr<FileSource> source;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[160] = "";
};

namespace {

void readData(png_structp png, png_bytep out, size_t size) {
  auto* d = static_cast<PngRows::Decoder*>(png_get_io_ptr(png));
  if (d->source->read(out, static_cast<int64_t>(size)) != static_cast<int64_t>(size)) png_error(png, "file cut short");
}

void onError(png_structp png, png_const_charp message) {
  auto* d = static_cast<PngRows::Decoder*>(png_get_error_ptr(png));
  std::snprintf(d->message, sizeof d->message, "%s", message ? message : "PNG decoding failed");
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // warnings change nothing that is shown

// Reads the header and sets the transforms to 32-bit BGRA bytes (0xAARRGGBB on little-endian).
bool readHeader(PngRows::Decoder& d, int& width, int& height, bool& opaque, bool& interlaced) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_read_fn(d.png, &d, readData);
  png_read_info(d.png, d.info);
  width = static_cast<int>(png_get_image_width(d.png, d.info));
  height = static_cast<int>(png_get_image_height(d.png, d.info));
  int type = png_get_color_type(d.png, d.info);
  bool transparent = png_get_valid(d.png, d.info, PNG_INFO_tRNS) != 0;
  opaque = !(type & PNG_COLOR_MASK_ALPHA) && !transparent;
  interlaced = png_get_interlace_type(d.png, d.info) != PNG_INTERLACE_NONE;
  png_set_expand(d.png);  // palette and small greys to 8-bit RGB, a transparent colour to alpha
  png_set_strip_16(d.png);
  png_set_gray_to_rgb(d.png);
  png_set_bgr(d.png);
  png_set_filler(d.png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(d.png, d.info);
  return true;
}

// Rows [from, from + count) of `height`; after the last one, the chunks after the pixels.
bool decodeRows(PngRows::Decoder& d, unsigned char* rows, int pitch, int from, int count, int height) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  for (int y = 0; y < count; ++y) png_read_row(d.png, rows + static_cast<ptrdiff_t>(y) * pitch, nullptr);
  if (from + count == height) png_read_end(d.png, nullptr);
  return true;
}

}  // namespace

PngRows::PngRows(std::unique_ptr<FileSource> source) : d_(std::make_unique<Decoder>()) {
  d_->source = std::move(source);
  if (!d_->source) {
    error_ = "file not found";
    return;
  }
  d_->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, d_.get(), onError, onWarning);
  d_->info = d_->png ? png_create_info_struct(d_->png) : nullptr;
  if (!d_->info) {
    error_ = "out of memory";
    return;
  }
  ok_ = readHeader(*d_, width_, height_, opaque_, interlaced_);
  if (!ok_) error_ = d_->message;
}

PngRows::~PngRows() {
  if (d_->png) png_destroy_read_struct(&d_->png, d_->info ? &d_->info : nullptr, nullptr);
}

bool PngRows::readRows(void* rows, int pitch, int count) {
  if (!ok_ || interlaced_ || count < 0 || rowsRead_ + count > height_) {
    if (error_.empty()) error_ = "rows asked for out of order";
    return false;
  }
  if (!decodeRows(*d_, static_cast<unsigned char*>(rows), pitch, rowsRead_, count, height_)) {
    error_ = d_->message;
    ok_ = false;
    return false;
  }
  rowsRead_ += count;
  return true;
}
