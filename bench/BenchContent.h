#pragma once
// A throw-away content folder for a benchmark: one scene file "Main" with the given nodes and an
// empty resource store, removed again when the object goes.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class BenchContent {
 public:
  /// `sceneJson` is the whole scene file; `label` keeps folders of different benchmarks apart.
  BenchContent(std::string_view label, std::string_view sceneJson) {
    dir_ = std::filesystem::temp_directory_path() / ("bookpal-" + std::string(label) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "resources");
    std::ofstream(dir_ / "scenes" / "Main.json") << sceneJson;
  }
  ~BenchContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BenchContent(const BenchContent&) = delete;
  BenchContent& operator=(const BenchContent&) = delete;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};
