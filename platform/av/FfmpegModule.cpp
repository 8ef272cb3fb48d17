#include "platform/av/FfmpegModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/io/ProgramPath.h"
#include "platform/av/LibraryPages.h"

// Both come from the build: the module's absolute path there and its file name.
#ifndef BOOKPAL_FFMPEG_MODULE_PATH
#define BOOKPAL_FFMPEG_MODULE_PATH ""
#endif
#ifndef BOOKPAL_FFMPEG_MODULE_NAME
#define BOOKPAL_FFMPEG_MODULE_NAME "libbookpal_ffmpeg.so"
#endif

constexpr int kKeepMapped = ffmpegModuleStaysMapped() ? RTLD_NODELETE : 0;

static std::vector<std::string> modulePaths() {
  const char* chosen = std::getenv("BOOKPAL_FFMPEG_MODULE");
  if (chosen && *chosen) return {chosen};
  std::vector<std::string> paths;
  // An installed program takes the module installed with it, even where its build tree is still there.
  if (std::filesystem::path folder = programFolder(); !folder.empty()) {
    paths.push_back((folder.parent_path() / "lib/bookpal" / BOOKPAL_FFMPEG_MODULE_NAME).string());
    paths.push_back((folder / BOOKPAL_FFMPEG_MODULE_NAME).string());
  }
  if (*BOOKPAL_FFMPEG_MODULE_PATH) paths.emplace_back(BOOKPAL_FFMPEG_MODULE_PATH);
  return paths;
}

// Opens the first path that exists; a file that is there but fails (its FFmpeg libraries
// missing, say) gives dlopen's reason.
static void* openModule(std::string& error) {
  std::vector<std::string> paths = modulePaths();
  std::string tried;
  for (const auto& path : paths) {
    tried += (tried.empty() ? "" : ", ") + path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | kKeepMapped)) return handle;
    const char* why = dlerror();
    error = why ? why : "cannot load " + path;
    return nullptr;
  }
  error = "no " BOOKPAL_FFMPEG_MODULE_NAME " at " + (tried.empty() ? std::string("any path") : tried);
  return nullptr;
}

// Fills `module` from the opened `handle`; false (and the reason) without its entry points.
static bool findEntryPoints(void* handle, FfmpegModule& module) {
  module.openVideoStream =
      reinterpret_cast<decltype(&bookpalOpenVideoStream)>(dlsym(handle, "bookpalOpenVideoStream"));
  module.decodeVideoSound =
      reinterpret_cast<decltype(&bookpalDecodeVideoSound)>(dlsym(handle, "bookpalDecodeVideoSound"));
  if (module.loaded()) return true;
  const char* why = dlerror();  // names the file and the missing entry point
  module = {};
  module.error = why ? why : "FFmpeg module without its entry points";
  return false;
}

namespace {
std::mutex moduleMutex;
std::weak_ptr<const FfmpegModule> heldModule;  // while anyone holds the loaded module
std::shared_ptr<const FfmpegModule> failedModule;  // set once loading failed: kept for good
}  // namespace

// The picture and sound workers of a video may both get here at once.
std::shared_ptr<const FfmpegModule> ffmpegModule() {
  std::lock_guard lock(moduleMutex);
  if (failedModule) return failedModule;
  if (auto held = heldModule.lock()) return held;
  auto module = std::make_unique<FfmpegModule>();
  std::set<std::string> before = mappedFiles();
  void* handle = openModule(module->error);
  if (handle && !findEntryPoints(handle, *module)) {
    dlclose(handle);
    handle = nullptr;
  }
  if (!handle) {
    failedModule = std::move(module);
    return failedModule;
  }
  // What the loader read of the libraries that came with FFmpeg is let go (LibraryPages.h).
  releaseLibraryPages(before);
  // The last holder unmaps the module and the FFmpeg libraries loaded with it.
  std::shared_ptr<const FfmpegModule> held(module.release(), [handle](const FfmpegModule* m) {
    delete m;
    dlclose(handle);
  });
  heldModule = held;
  return held;
}

bool ffmpegModuleLoaded() {
  std::lock_guard lock(moduleMutex);
  return !heldModule.expired();
}
