// bookpal: the app. A window where there is a display; headless runs, scripts and the tour
// for testers (see RunOptions.h and Script.h).

#include <malloc.h>

#include <cstdio>

#include "app/AppRun.h"
#include "app/ContentDir.h"
#include "platform/ProgramPath.h"

#ifndef BOOKPAL_CONTENT_DIR
#define BOOKPAL_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
  // One malloc arena for every thread: glibc otherwise gives each thread that allocates (the
  // video's picture and sound workers, the sound mixer) an arena of its own, whose freed pages
  // stay with the process (5 MB of the tour's peak). The workers allocate little once running.
  mallopt(M_ARENA_MAX, 1);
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
