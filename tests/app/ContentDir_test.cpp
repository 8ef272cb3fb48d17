#include "app/ContentDir.h"

#include <gtest/gtest.h>

#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

// The content installed beside the program wins only where it holds scenes; otherwise the
// source tree's content the build was made from.
TEST(ContentDir, InstalledContentBesideBinIsTakenOnlyWhenItHoldsScenes) {
  const fs::path root = scratch::fresh("content-dir");
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share/bookpal/scenes");
  fs::create_directories(root / "half/bin");
  fs::create_directories(root / "half/share/bookpal/resources");  // no scenes: not content
  fs::create_directories(root / "build/app");
  const fs::path builtIn = "/src/content";
  struct Case {
    fs::path program;
    fs::path expected;
  } cases[] = {
      {root / "usr/bin", root / "usr/share/bookpal"},
      {root / "half/bin", builtIn},
      {root / "build/app", builtIn},
      {fs::path(), builtIn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program.string());
    EXPECT_EQ(defaultContentDir(c.program, builtIn), c.expected);
  }
}
