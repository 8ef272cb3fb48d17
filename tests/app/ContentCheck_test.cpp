// `bookpal check` on a broken copy of the demo book: each fault put into the copy is named once,
// hostile items (paths for words, a megabyte word, a picture bomb, deep nesting) are named and
// not crashed on, and the exit status says whether the pack is clean.

#include "app/ContentCheck.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>

#include "core/AssetPaths.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

class ContentCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch::fresh("content-check");
    fs::copy(DEMO_CONTENT, content(), fs::copy_options::recursive);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path content() const { return dir_ / "content"; }
  void write(const fs::path& relative, const std::string& bytes) {
    fs::remove(content() / relative);
    std::ofstream(content() / relative, std::ios::binary) << bytes;
  }
  ContentCheckResult check() {
    lines_.clear();
    return checkContent(content(), 4, [&](const std::string& line) { lines_.push_back(line); });
  }
  /// How many lines hold `text`.
  int count(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::string all() const {
    std::string s;
    for (const auto& l : lines_) s += "\n  " + l;
    return s;
  }

  fs::path dir_;
  std::vector<std::string> lines_;
};

// A PNG header that claims a 16384 x 16384 picture: a megabyte file would decode to a gigabyte.
std::string pngBombHeader() {
  std::string h("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0", 29);
  return h + std::string(64, '\0');
}

// A mono 16-bit WAV of `seconds` of silence at 8 kHz.
std::string silentWav(int seconds) {
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  uint32_t data = 8000u * 2u * static_cast<uint32_t>(seconds);
  return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) +
         le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

}  // namespace

TEST_F(ContentCheckTest, TheDemoBookIsClean) {
  ContentCheckResult r = check();
  EXPECT_EQ(r.faults, 0) << all();
  EXPECT_EQ(r.units, 12);
  EXPECT_EQ(r.videos, 37);
  ASSERT_FALSE(lines_.empty());
  EXPECT_EQ(lines_.back().rfind("bookpal check: clean (12 units", 0), 0u) << lines_.back();
}

TEST_F(ContentCheckTest, EachFaultOfABrokenCopyIsNamed) {
  fs::remove(content() / "resources/bookThumb/book4/img5.png");
  fs::remove(content() / "resources/toplogo/logo4.png");
  write("resources/book4/u1/cat.png", "\x89PNG\r\n\x1a\n truncated");
  fs::remove(content() / "resources/book4/u1/dog.ogg");
  write("resources/book4/u2/apple.png", pngBombHeader());
  fs::remove(content() / "resources/audio/book4/Track 005.ogg");
  fs::remove(content() / "resources/book4/u3/red.ogg");
  fs::remove(content() / "resources/names/stop.ogg");
  write("resources/book4/u3/red.wav", silentWav(40));
  write("resources/audio/book4/Track 006.ogg", "not a sound");
  fs::remove(content() / "media/video/book4/chant/chant3.mp4");
  write("media/video/book4/story/story4.mp4", std::string(4000, 'x'));
  fs::remove(content() / "media/video/themeSong.mp4");
  write(dir_.lexically_relative(content()) / "outside.mp4", "");
  fs::copy_file(content() / "media/video/book4/song/song1.mp4", dir_ / "outside.mp4", fs::copy_options::overwrite_existing);
  fs::create_symlink("../../../outside.mp4", content() / "media/video/themeSong.mp4");
  // Unit 1 gets a path for a word, a megabyte word and a word too long for the card.
  std::ifstream in(content() / "resources/level4.xml");
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string extra = "<word>../../scenes/Main</word><word>/etc/passwd</word><word>" + std::string(1 << 20, 'a') +
                      "</word><word>Supercalifragilistic</word><word>Teddy bear robot kite</word>";
  xml.insert(xml.find("</unit>"), extra);
  write("resources/level4.xml", xml);
  // A scene with an unknown component, a template whose buttons call nothing that exists.
  std::ifstream sceneIn(content() / "scenes/Game1.json");
  std::string scene((std::istreambuf_iterator<char>(sceneIn)), std::istreambuf_iterator<char>());
  scene.replace(scene.find("\"type\": \"UiImage\""), 17, "\"type\": \"NoSuchThing\"");
  write("scenes/Game1.json", scene);
  write("resources/Prefabs/Broken.json", R"({ "name": "Broken", "components": [ { "type": "Card" },
      { "type": "Button", "onClick": [ { "target": ".", "component": "Card", "method": "noSuchMethod" },
                                       { "target": ".", "component": "MainScript", "method": "clickLogo" } ] } ] })");

  ContentCheckResult r = check();
  struct Expect {
    const char* text;
  } expects[] = {
      {"bookThumb/book4/img5: the thumbnail of unit 5 is missing"},
      {"toplogo/logo4: a picture of the book is missing"},
      {"book4/u1/cat.png: "},
      {"book4/u1/dog: the sound is missing"},
      {"book4/u2/apple.png: it is 16384x16384, more than 4096 on a side, larger than any screen shows"},
      {"audio/book4/Track 005: the sound is missing"},
      {"book4/u3/red.wav: sound clip longer than 30 s is refused"},
      {"audio/book4/Track 006.ogg: sound clip unreadable"},
      {"media/video/book4/chant/chant3.mp4: the video is missing"},
      {"media/video/book4/story/story4.mp4: video unreadable"},
      {"Content: refused \"media/video/themeSong.mp4\": it leads out of the content folder"},
      {"unit 1 word \"../../scenes/Main\": is a path, not a word"},
      {"unit 1 word \"/etc/passwd\": is a path, not a word"},
      {"(1048576 bytes): is longer than 64 bytes"},
      {"unit 1 word \"Supercalifragilistic\": does not fit the flash card's back: \"Supercalifragilistic\" is"},
      {"unit 1 word \"Teddy bear robot kite\": does not fit the flash card's back: its lines are"},
      {"unit 1 word \"Supercalifragilistic\": does not fit the rhythm game's buttons: \"Supercalifragilistic\" is"},
      {"unit 1 word \"Teddy bear robot kite\": does not fit the rhythm game's buttons: its lines are"},
      {"unit 1 word \"Supercalifragilistic\": does not fit the word cube's face: its one line is"},
      {"unit 1 word \"Teddy bear robot kite\": does not fit the word cube's face: its one line is"},
      {"book4/u1/Supercalifragilistic: the word's picture is missing"},
      {"scenes/Game1.json: Game1: "},
      {"Prefabs/Broken.json: Prefabs/Broken: Broken: call Card.noSuchMethod: Card has no method \"noSuchMethod\""},
      {"Prefabs/Broken.json: Broken: call MainScript.clickLogo: node \"Broken\" has no MainScript"},
      {"Prefabs/mp3Player.json: Image/playerContainer/stop: the name it speaks has no sound \"names/stop\""},
  };
  for (const Expect& e : expects) EXPECT_EQ(count(e.text), 1) << e.text << all();
  EXPECT_EQ(r.faults, static_cast<int>(lines_.size()) - 1);
  EXPECT_EQ(lines_.back().rfind("bookpal check: " + std::to_string(r.faults) + " faults", 0), 0u) << lines_.back();
  for (const auto& line : lines_) EXPECT_LT(line.size(), 1000u) << "a hostile word is quoted whole";
}

TEST_F(ContentCheckTest, HostileContentFilesAreNamedNotCrashedOn) {
  struct Case {
    const char* what;
    std::string xml;
    const char* says;
  } cases[] = {
      {"nested 200,000 deep", "<data><unit><word>" + std::string(200000 * 3, 'x') + "</word></unit></data>", nullptr},
      {"not XML", "<data><unit>", "is not well-formed XML"},
      {"no units", "<data><audio>3</audio></data>", "has 0 units; the main screen shows 12"},
      {"a unit without words", "<data><unit/><audio>1</audio></data>", "unit 1 has no words"},
      {"100,000 words", "", "unit 1 has 100000 words; the cards and games take the first 100"},
      {"an audio count that is no number", "<data><unit><word>cat</word></unit><audio>ten</audio></data>",
       "the audio count \"ten\" is not a number of rows"},
  };
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  cases[0].xml = "<data><unit><word>" + deep + "</word></unit></data>";
  cases[0].says = "is not well-formed XML";
  std::string many = "<data><unit>";
  for (int i = 0; i < 100000; ++i) many += "<word>w</word>";
  cases[4].xml = many + "</unit></data>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("resources/level4.xml", c.xml);
    ContentCheckResult r = check();
    EXPECT_GT(r.faults, 0);
    EXPECT_EQ(count(c.says), 1) << all().substr(0, 2000);
  }
}
