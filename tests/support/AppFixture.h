#pragma once
// The fixture for tests of the app's screens: the shared engine fixture with the book state reset
// before and after each test, every app component kind registered, and the plain trace lines the
// screens write as they work accepted; any other line fails the test unless it expects it.

#include <regex>
#include <set>
#include <string>

#include "app/AppComponents.h"
#include "core/BookInfo.h"
#include "tests/support/EngineFixture.h"

class AppFixture : public EngineFixture {
 protected:
  void resetState() override { BookInfo::resetState(); }
  bool traceLine(const std::string& line) const override { return isAppTrace(line); }

  /// A fresh app engine over `content` (no scene loaded yet).
  Engine& startApp(const std::filesystem::path& content, double step = 1.0 / 60.0) {
    return startEngine(content, [](ComponentRegistry& r) { registerAppComponents(r); }, step);
  }

  static bool isAppTrace(const std::string& line);
};

// The screens' own trace: method names, numbers and the names of what they load, as the app
// writes them while it works. Fault lines name their component and what is wrong, and are not here.
inline bool AppFixture::isAppTrace(const std::string& line) {
  static const std::set<std::string, std::less<>> kWords = {
      "start", "baseSetting", "call", "clickContentsButton", "clickFlipBack", "clickFlipFront",
      "clickMenuButton", "clickRotate", "clickUnitButton", "toggleVideoUI", "Event for movie end called",
      "gameOver---------------------------------"};
  static const std::regex kForms(
      "-?[0-9]+( : -?[0-9]+)?"                                     // a unit, a height, "row : last row"
      "|(click|time|audioSource\\.clip\\.length|unitnodes\\.Count) : .*"  // the audio player's and content file's counts
      "|bookThumb/book-?[0-9]+img[0-9]+"                           // a unit thumbnail about to load
      "|book-?[0-9]+/u-?[0-9]+.*");                                  // a card's word, its sound
  return kWords.count(line) > 0 || std::regex_match(line, kForms);
}
