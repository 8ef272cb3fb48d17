#pragma once
// The scratch folder of one test or fuzz process: a folder with a name of its own under the
// system's temporary folder ($TMPDIR, else /tmp), made on first use and removed with all it holds
// when the process exits. Two users, two checkouts or two runs at once never meet in it, and a run
// leaves nothing behind.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace scratch {

/// The folder of this process. It is never destroyed as a static, so the removal at exit still
/// sees it; a child made by fork() does not remove its parent's folder.
inline const std::filesystem::path& dir() {
  static const std::filesystem::path* made = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "bookpal-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror(("scratch folder " + pattern).c_str());
      std::abort();
    }
    static const pid_t owner = getpid();
    std::atexit([] {
      if (getpid() != owner) return;
      std::error_code ec;
      std::filesystem::remove_all(*made, ec);
    });
    return new std::filesystem::path(pattern);
  }();
  return *made;
}

/// An empty folder `name` inside the scratch folder (emptied when it was there).
inline std::filesystem::path fresh(const std::filesystem::path& name) {
  auto d = dir() / name;
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace scratch
