// bookpal: the app. A window where there is a display; headless runs, scripts and the tour
// for testers (see RunOptions.h and Script.h).

#include <cstdio>

#include "app/AppRun.h"
#include "app/ContentDir.h"
#include "app/HeapPolicy.h"
#include "platform/io/ProgramPath.h"

#ifndef BOOKPAL_CONTENT_DIR
#define BOOKPAL_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
  setHeapPolicy();
  RunOptions options;
  options.content = defaultContentDir(programFolder(), BOOKPAL_CONTENT_DIR);
  std::string error;
  if (!parseRunOptions({argv + 1, argv + argc}, options, error)) {
    std::fprintf(stderr, "bookpal: %s\n%s", error.c_str(), usageText());
    return 2;
  }
  if (options.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  return runApp(options);
}
