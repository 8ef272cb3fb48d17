#include "platform/av/LibraryPages.h"

#include <sys/mman.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

// One mapping of /proc/self/smaps: its range, permissions, file and page counts.
struct Mapping {
  uintptr_t start = 0, end = 0;
  std::string perms, file;
  long rssKb = 0, modifiedKb = 0;  // modified: private dirty or anonymous (copied on write)
};

// Parses "start-end perms offset dev inode [file]".
bool parseRange(const std::string& line, Mapping& m) {
  unsigned long long start = 0, end = 0;
  char perms[8] = "";
  int fileAt = 0;
  if (std::sscanf(line.c_str(), "%llx-%llx %7s %*s %*s %*s %n", &start, &end, perms, &fileAt) < 3) return false;
  m = {};
  m.start = uintptr_t(start);
  m.end = uintptr_t(end);
  m.perms = perms;
  if (fileAt > 0 && size_t(fileAt) < line.size()) m.file = line.substr(size_t(fileAt));
  return true;
}

template <class Visit>
void eachMapping(Visit visit) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  Mapping m;
  bool open = false;
  while (std::getline(smaps, line)) {
    long kb = 0;
    if (std::sscanf(line.c_str(), "Rss: %ld kB", &kb) == 1) m.rssKb = kb;
    else if (std::sscanf(line.c_str(), "Private_Dirty: %ld kB", &kb) == 1 || std::sscanf(line.c_str(), "Anonymous: %ld kB", &kb) == 1)
      m.modifiedKb += kb;
    else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos) {
      Mapping next;
      if (!parseRange(line, next)) continue;
      if (open) visit(m);
      m = next;
      open = true;
    }
  }
  if (open) visit(m);
}

}  // namespace

std::set<std::string> mappedFiles() {
  std::set<std::string> files;
  eachMapping([&](const Mapping& m) {
    if (!m.file.empty() && m.file[0] == '/') files.insert(m.file);
  });
  return files;
}

long releaseLibraryPages(const std::set<std::string>& before) {
  long released = 0;
  eachMapping([&](const Mapping& m) {
    bool readOnly = m.perms.size() >= 2 && m.perms[1] != 'w';
    if (m.file.empty() || m.file[0] != '/' || before.count(m.file) || !readOnly || m.modifiedKb > 0 || m.rssKb == 0) return;
    // Unmodified pages of a file mapping: dropping them only means reading them again if used.
    if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0) released += m.rssKb;
  });
  return released;
}
