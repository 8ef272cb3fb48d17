#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A line quoting a hostile word of a megabyte keeps its first kMaxLineBytes, cut between UTF-8
// characters, and says how much it left off; the sink gets the same bounded line.
TEST(Log, ALongLineIsCutAndMarked) {
  Log log;
  std::string sunk;
  log.setSink([&](const std::string& line) { sunk = line; });
  const std::string word(1 << 20, 'w');
  log.write("word " + word);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  EXPECT_EQ(line, "word " + word.substr(0, Log::kMaxLineBytes - 5) + "... (" + std::to_string(word.size() + 5 - Log::kMaxLineBytes) + " more bytes)");
  EXPECT_EQ(sunk, line);

  std::string hangul;  // three-byte characters; the cut falls inside one
  while (hangul.size() < Log::kMaxLineBytes + 10) hangul += "\xEC\x95\x88";
  log.write("x" + hangul);
  const std::string& cut = log.lines()[1];
  size_t kept = cut.find("... (");
  ASSERT_NE(kept, std::string::npos);
  EXPECT_LE(kept, Log::kMaxLineBytes);
  EXPECT_EQ((kept - 1) % 3, 0u);  // whole characters only

  const std::string fits(Log::kMaxLineBytes, 'f');
  log.write(fits);
  EXPECT_EQ(log.lines()[2], fits);
}

// debugLog writes to the newest log installed (an engine's, for its lifetime); when that one is
// removed before an older one (engines going out of order), lines go to the older, never to a
// log that is gone.
TEST(Log, DebugLogWritesToTheNewestInstalledLog) {
  Log older, newer;
  installDebugLog(older);
  installDebugLog(newer);
  debugLog("one");
  removeDebugLog(newer);
  debugLog("two");
  installDebugLog(newer);
  removeDebugLog(older);
  debugLog("three");
  removeDebugLog(newer);
  debugLog("to stderr");
  EXPECT_EQ(newer.lines(), (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(older.lines(), (std::vector<std::string>{"two"}));
}
