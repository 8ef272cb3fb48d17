/*
 * Reads plain files through POSIX descriptors. openPlainFile() opens and checks the file, then
 * gives the descriptor to a PlainFile, which closes it; readAllOf() works on any FileSource.
 */
#include "platform/io/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A regular file read through its descriptor.
class PlainFile final : public FileSource {
 public:
  PlainFile(int fd, int64_t size) : fd_(fd), size_(size) {}
  ~PlainFile() override { ::close(fd_); }

  int64_t read(void* out, int64_t size) override {
    if (size <= 0) return 0;
    // A signal can interrupt the call before any byte is read; that is retried, other errors give
    // -1.
    for (;;) {
      ssize_t n = ::read(fd_, out, static_cast<size_t>(size));
      if (n >= 0) {
        offset_ += n;
        return n;
      }
      if (errno != EINTR) return -1;
    }
  }
  bool seek(int64_t offset) override {
    // offset_ changes only after lseek() succeeds, so tell() keeps matching the descriptor after a
    // refused seek.
    if (offset < 0 || offset > size_ || ::lseek(fd_, offset, SEEK_SET) < 0) return false;
    offset_ = offset;
    return true;
  }
  int64_t tell() const override { return offset_; }
  int64_t size() const override { return size_; }

 private:
  int fd_;
  int64_t size_;
  int64_t offset_ = 0;
};

}  // namespace

std::unique_ptr<FileSource> openPlainFile(const std::filesystem::path& file, bool finalLinkRefused) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (finalLinkRefused ? O_NOFOLLOW : 0));
  if (fd < 0) return nullptr;
  struct stat st {};
  // Asks the open descriptor, not the path, so type and size belong to the very file that will be
  // read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PlainFile>(fd, static_cast<int64_t>(st.st_size));
}

std::optional<std::string> readAllOf(FileSource& source, int64_t maxBytes) {
  int64_t left = source.size() - source.tell();
  if (left < 0 || left > maxBytes) return std::nullopt;
  std::string bytes(static_cast<size_t>(left), '\0');
  int64_t got = 0;
  // One read() may return less than asked, so it repeats until `left` bytes have come.
  while (got < left) {
    int64_t n = source.read(bytes.data() + got, left - got);
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // shorter than it said: it shrank while being read
    got += n;
  }
  bytes.resize(static_cast<size_t>(got));
  return bytes;
}
