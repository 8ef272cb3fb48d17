// Feeds arbitrary names to the resource store: whatever the name, nothing outside the root is
// ever returned.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/io/ResourceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Log log;
  static ResourceStore store(FUZZ_CONTENT_DIR "/resources", log);
  static const auto root = std::filesystem::canonical(FUZZ_CONTENT_DIR "/resources");
  log.clear();
  std::string_view name(reinterpret_cast<const char*>(data), size);
  for (auto kind : {ResourceKind::Sprite, ResourceKind::Sound, ResourceKind::Text, ResourceKind::Template}) {
    if (auto file = store.locate(name, kind)) {
      auto real = std::filesystem::canonical(*file);
      auto [r, f] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
      if (r != root.end()) __builtin_trap();  // escaped the store
    }
  }
  return 0;
}
