/*
 * Fills an SDL_RWops with callbacks that forward to the FileSource kept in hidden.unknown.data1.
 * The stream owns that source, and sourceClose() deletes both.
 */
#include "platform/sdl/SourceRw.h"

#include "platform/sdl/SdlHeaders.h"

namespace {

FileSource* sourceOf(SDL_RWops* rw) { return static_cast<FileSource*>(rw->hidden.unknown.data1); }

Sint64 sourceSize(SDL_RWops* rw) { return sourceOf(rw)->size(); }

Sint64 sourceSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  FileSource* s = sourceOf(rw);
  // Any other whence counts from the end: size 100 and offset -10 give 90.
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->tell() : s->size();
  if (!s->seek(base + offset)) return SDL_SetError("seek outside the file");
  return s->tell();
}

size_t sourceRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  if (size == 0 || count == 0) return 0;
  int64_t n = sourceOf(rw)->read(out, static_cast<int64_t>(size * count));
  // Counts whole items only: 10 bytes read at size 4 return 2.
  return n <= 0 ? 0 : static_cast<size_t>(n) / size;
}

size_t sourceWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int sourceClose(SDL_RWops* rw) {
  delete sourceOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* rwFromSource(std::unique_ptr<FileSource> source) {
  if (!source) return nullptr;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->size = sourceSize;
  rw->seek = sourceSeek;
  rw->read = sourceRead;
  rw->write = sourceWrite;
  rw->close = sourceClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  // Ownership passes only after the allocation succeeded; on the earlier returns the unique_ptr
  // still frees the source.
  rw->hidden.unknown.data1 = source.release();
  return rw;
}
