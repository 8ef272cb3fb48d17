// The real bookpal executable, started as a tester or a child would: headless with a script, and
// in a real window under Xvfb, clicked with xdotool.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = APP_FIXTURES;

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool hasLine(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l == line) return true;
  return false;
}

bool haveCommand(const char* name) { return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0; }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

fs::path freshDir(const char* name) { return scratch::fresh(name); }

}  // namespace

TEST(EndToEnd, AHeadlessScriptTapsTheButtonAndWritesItsShotAndLog) {
  fs::path dir = freshDir("e2e-script");
  std::string cmd = std::string(BOOKPAL_EXE) + " --content " + quoted(kFixtures / "content") + " --script " +
                    quoted(kFixtures / "e2e.txt") + " --shots " + quoted(dir) + " --log " + quoted(dir / "log.txt") +
                    " --window 320x200 > " + quoted(dir / "stdout.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << readAll(dir / "stdout.txt");
  std::string log = readAll(dir / "log.txt");
  EXPECT_TRUE(hasLine(log, "start")) << log;
  EXPECT_TRUE(hasLine(log, "clickContentsButton")) << log;
  EXPECT_EQ(readAll(dir / "stdout.txt"), log) << "the log goes to the file and to stdout alike";
  EXPECT_TRUE(fs::exists(dir / "e2e-start.png"));
}

// Nine-letter words, wider than a card's back, a button or a cube's face at their own size: the
// check finds every one fitting once shrunk (no warning under --strict), and the script's shots
// show each on one line (long-words-card-back.png, -buttons.png, -cube.png).
TEST(EndToEnd, NineLetterWordsAreCheckedCleanAndShotOnEveryLabel) {
  fs::path dir = freshDir("e2e-long-words");
  std::string check = std::string(BOOKPAL_EXE) + " check --strict --content " + quoted(APP_LONG_WORDS) + " > " +
                      quoted(dir / "check.txt") + " 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0) << readAll(dir / "check.txt");
  std::string cmd = std::string(BOOKPAL_EXE) + " --content " + quoted(APP_LONG_WORDS) + " --script " +
                    quoted(kFixtures / "long-words.txt") + " --shots " + quoted(dir) + " --log " + quoted(dir / "log.txt") +
                    " > " + quoted(dir / "stdout.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << readAll(dir / "stdout.txt");
  std::string log = readAll(dir / "log.txt");
  EXPECT_TRUE(hasLine(log, "book4/u2mushrooms")) << log;  // the deck of unit 2 holds the words
  for (const char* shot : {"card-back", "buttons", "cube"})
    EXPECT_TRUE(fs::exists(dir / ("long-words-" + std::string(shot) + ".png"))) << shot;
}

TEST(EndToEnd, AnAudioListOfFortyRowsScrollsToItsEndAndATapPlaysTheRowThere) {
  fs::path dir = freshDir("e2e-long-audio");
  std::string cmd = std::string(BOOKPAL_EXE) + " --content " + quoted(APP_LONG_AUDIO) + " --script " +
                    quoted(kFixtures / "long-audio.txt") + " --shots " + quoted(dir) + " --log " + quoted(dir / "log.txt") +
                    " > " + quoted(dir / "stdout.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << readAll(dir / "stdout.txt");
  std::string log = readAll(dir / "log.txt");
  // The drags played nothing; the one tap, after them, played row 38.
  std::istringstream in(log);
  std::vector<std::string> clicks;
  for (std::string l; std::getline(in, l);)
    if (l.rfind("click : ", 0) == 0) clicks.push_back(l);
  EXPECT_EQ(clicks, (std::vector<std::string>{"click : 38"})) << log;
  for (const char* shot : {"rows", "scrolled", "end", "tapped"})
    EXPECT_TRUE(fs::exists(dir / ("long-audio-" + std::string(shot) + ".png"))) << shot;
}

TEST(EndToEnd, ARealWindowUnderXvfbIsClickedWithXdotool) {
  if (!haveCommand("xvfb-run") || !haveCommand("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is missing (tools/setup.sh installs them)";
  fs::path dir = freshDir("e2e-window");
  fs::path log = dir / "log.txt";
  // The window's button calls MainScript.clickContentsButton and then quits the app, so the run
  // ends by itself once the click has arrived; --seconds only bounds a run that never sees it.
  std::ofstream(dir / "drive.sh") << "set -u\n"
                                     "\"$1\" --content \"$2\" --window 640x400 --log \"$3\" --seconds 60 >/dev/null 2>&1 &\n"
                                     "app=$!\n"
                                     "w=$(timeout 30 xdotool search --sync --onlyvisible --name '^bookpal$' | head -n 1)\n"
                                     "if [ -z \"$w\" ]; then kill $app; echo 'no bookpal window'; exit 3; fi\n"
                                     "xdotool mousemove --window \"$w\" 320 200 click 1\n"
                                     "wait $app\n";
  std::string cmd = "timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' sh " + quoted(dir / "drive.sh") + " " +
                    std::string(BOOKPAL_EXE) + " " + quoted(kFixtures / "content") + " " + quoted(log) + " > " +
                    quoted(dir / "out.txt") + " 2>&1";
  int rc = std::system(cmd.c_str());
  EXPECT_EQ(rc, 0) << readAll(dir / "out.txt");
  std::string text = readAll(log);
  EXPECT_TRUE(hasLine(text, "clickContentsButton")) << text;
}

// Without a display the app with no flags says on stderr what runs instead and fails, rather
// than running unseen and ending well.
TEST(EndToEnd, NoWindowSaysWhatToRunAndFails) {
  fs::path dir = freshDir("e2e-nowindow");
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none-such " + std::string(BOOKPAL_EXE) + " --content " +
                    quoted(kFixtures / "content") + " > " + quoted(dir / "stdout.txt") + " 2> " + quoted(dir / "stderr.txt");
  int rc = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1) << rc;
  std::string err = readAll(dir / "stderr.txt");
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_NE(err.find("--tour DIR"), std::string::npos) << err;
}
