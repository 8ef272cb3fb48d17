// `bookpal check` on a broken copy of the demo book: each fault and warning put into the copy is
// named once, hostile items (paths for words, a megabyte word, a picture bomb, deep nesting) are
// named and not crashed on, and the exit status says whether the pack may ship.

#include "app/ContentCheck.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <functional>

#include "app/AppRun.h"
#include "core/AssetPaths.h"
#include "platform/av/VideoDecoder.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own copy of the demo content to damage. A test changes files through the
// helpers, runs check(), and then reads the collected lines with count(); all() joins them for the
// failure messages.
class ContentCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch::fresh("content-check");
    fs::copy(DEMO_CONTENT, content(), fs::copy_options::recursive);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form does not throw, so a failed clean-up does not fail the test.
    fs::remove_all(dir_, ec);
  }
  fs::path content() const { return dir_ / "content"; }
  void write(const fs::path& relative, const std::string& bytes) {
    // Removing a file that is not there is no error, so this also makes new files. The parent
    // folder must exist: a stream that cannot open drops the bytes silently.
    fs::remove(content() / relative);
    std::ofstream(content() / relative, std::ios::binary) << bytes;
  }
  ContentCheckResult check() {
    // The lines are those of the latest check only.
    lines_.clear();
    return checkContent(content(), 4, [&](const std::string& line) { lines_.push_back(line); });
  }
  std::string read(const fs::path& relative) const {
    // Binary, so that setWords() writes back the bytes it did not mean to change exactly as they
    // were.
    std::ifstream in(content() / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  /// The content file with unit `unit`'s words (1-based) replaced by `words`.
  void setWords(int unit, const std::string& words) {
    std::string xml = read("resources/level4.xml");
    size_t at = 0;
    // Each round finds the next <unit> tag and steps over its six characters. For unit 2, the
    // second round leaves `at` at the start of that unit's words. The file must have that many
    // units, written as plain <unit> tags, since the result of find() is not checked.
    for (int u = 0; u < unit; ++u) at = xml.find("<unit>", at) + 6;
    // Only the text between the tags goes, so the units keep their numbers and several calls can
    // follow one another. Empty `words` leave a unit with none.
    xml.replace(at, xml.find("</unit>", at) - at, words);
    write("resources/level4.xml", xml);
  }
  /// A word's picture and sound, copied from those of "cat".
  void giveAssets(int unit, const std::string& word) {
    // For unit 3 and "november" this makes book4/u3/november.png and november.ogg. With both files
    // there, a test about a word's length does not also raise a missing picture or sound.
    for (const char* ext : {".png", ".ogg"})
      fs::copy_file(content() / "resources/book4/u1" / (std::string("cat") + ext),
                    content() / ("resources/book4/u" + std::to_string(unit)) / (word + ext), fs::copy_options::overwrite_existing);
  }
  /// How many lines hold `text`.
  int count(const std::string& text) const {
    // Counts lines, not occurrences: a line that holds the text twice counts once.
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
  // The explicit length keeps the zero bytes; without it the string would end at the first of
  // them, right after the eight bytes of the signature.
  std::string h("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0", 29);
  // Only 64 zero bytes follow, so the size named in the fault has to come from the header and not
  // from decoded pixels.
  return h + std::string(64, '\0');
}

// A mono 16-bit WAV of `seconds` of silence at 8 kHz.
std::string silentWav(int seconds) {
  // Lowest byte first, as WAV wants its numbers: le(8000, 4) gives the bytes 40 1f 00 00.
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  // Two bytes a sample, so one second is 16000 bytes. The header takes 44 bytes, and the RIFF size
  // leaves out the first 8 of the file, hence 36 + data.
  uint32_t data = 8000u * 2u * static_cast<uint32_t>(seconds);
  return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) +
         le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

}  // namespace

// The baseline for the other tests: the untouched copy has no fault and no warning, so what they
// count comes from the damage they do.
TEST_F(ContentCheckTest, TheDemoBookIsClean) {
  ContentCheckResult r = check();
  EXPECT_EQ(r.faults, 0) << all();
  EXPECT_EQ(r.warnings, 0) << all();
  EXPECT_EQ(r.units, 12);
  EXPECT_EQ(r.videos, 37);
  // An ASSERT, because back() on an empty vector is undefined.
  ASSERT_FALSE(lines_.empty());
  // rfind() from position 0 can match only at the start of the line, so a result of 0 means
  // "begins with".
  EXPECT_EQ(lines_.back().rfind("bookpal check: clean (12 units", 0), 0u) << lines_.back();
}

// All the damage is done before a single check, so one fault must not hide another. Each is
// expected on exactly one line, so naming it twice fails as well.
TEST_F(ContentCheckTest, EachFaultOfABrokenCopyIsNamed) {
  fs::remove(content() / "resources/bookThumb/book4/img5.png");
  fs::remove(content() / "resources/toplogo/logo4.png");
  write("resources/book4/u1/cat.png", "\x89PNG\r\n\x1a\n truncated");
  fs::remove(content() / "resources/book4/u1/dog.ogg");
  write("resources/book4/u2/apple.png", pngBombHeader());
  fs::remove(content() / "resources/audio/book4/Track 005.ogg");
  fs::remove(content() / "resources/names/stop.ogg");
  write("resources/audio/book4/Track 006.ogg", "not a sound");
  fs::remove(content() / "media/video/book4/chant/chant3.mp4");
  write("media/video/book4/story/story4.mp4", std::string(4000, 'x'));
  // Removed so that the link made below can take its name; create_symlink() fails on an existing
  // file.
  fs::remove(content() / "media/video/themeSong.mp4");
  // dir_ seen from content() is "..", so this puts an empty outside.mp4 beside the content folder.
  // The next line fills it with a playable video, so the fault can only be about the link.
  write(dir_.lexically_relative(content()) / "outside.mp4", "");
  fs::copy_file(content() / "media/video/book4/song/song1.mp4", dir_ / "outside.mp4", fs::copy_options::overwrite_existing);
  fs::create_symlink("../../../outside.mp4", content() / "media/video/themeSong.mp4");
  // Unit 1 gets a path for a word, a megabyte word and a word too long for the card.
  std::ifstream in(content() / "resources/level4.xml");
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 1 << 20 is 1048576, the byte count the expected line gives for this word.
  std::string extra = "<word>../../scenes/Main</word><word>/etc/passwd</word><word>" + std::string(1 << 20, 'a') +
                      "</word><word>Supercalifragilistic</word>";
  // Goes before the first </unit>, so unit 1 keeps its own words and the faults about the files of
  // "cat" and "dog" still arise.
  xml.insert(xml.find("</unit>"), extra);
  write("resources/level4.xml", xml);
  // A scene with an unknown component, a template whose buttons call nothing that exists.
  std::ifstream sceneIn(content() / "scenes/Game1.json");
  std::string scene((std::istreambuf_iterator<char>(sceneIn)), std::istreambuf_iterator<char>());
  // 17 is the length of the text taken out, quotes included. Only the first UiImage of the scene
  // is changed.
  scene.replace(scene.find("\"type\": \"UiImage\""), 17, "\"type\": \"NoSuchThing\"");
  write("scenes/Game1.json", scene);
  // Two different broken calls: the first names a component the node has but a method it lacks,
  // the second a component the node does not have. Each must get a line of its own.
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
      {"book4/u1/dog: the word's sound is missing"},
      {"book4/u2/apple.png: it is 16384x16384, more than 4096 on a side, larger than any screen shows"},
      {"audio/book4/Track 005: the audio track is missing"},
      {"audio/book4/Track 006.ogg: sound clip unreadable"},
      {"media/video/book4/chant/chant3.mp4: the video is missing"},
      {"media/video/book4/story/story4.mp4: video unreadable"},
      {"Content: refused \"media/video/themeSong.mp4\": it leads out of the content folder (links are refused: copy"},
      {"unit 1 word \"../../scenes/Main\": is a path, not a word"},
      {"unit 1 word \"/etc/passwd\": is a path, not a word"},
      {"(1048576 bytes): is longer than 64 bytes"},
      {"book4/u1/Supercalifragilistic: the word's picture is missing"},
      {"scenes/Game1.json: Game1: "},
      {"Prefabs/Broken.json: Prefabs/Broken: Broken: call Card.noSuchMethod: Card has no method \"noSuchMethod\""},
      {"Prefabs/Broken.json: Broken: call MainScript.clickLogo: node \"Broken\" has no MainScript"},
      {"Prefabs/mp3Player.json: Image/playerContainer/stop: the name it speaks has no sound \"names/stop\""},
  };
  for (const Expect& e : expects) EXPECT_EQ(count(e.text), 1) << e.text << all();
  // Each line but the closing summary stands for one fault or one warning, so the totals must
  // match the number of lines.
  EXPECT_EQ(r.faults + r.warnings, static_cast<int>(lines_.size()) - 1);
  EXPECT_EQ(lines_.back().rfind("bookpal check: " + std::to_string(r.faults) + " faults", 0), 0u) << lines_.back();
  for (const auto& line : lines_) EXPECT_LT(line.size(), 1000u) << "a hostile word is quoted whole";
}

// Each row puts one fault or warning into the copy (or, "clean", something the app takes as it
// is); the check is run once over all of them and names each on one line of its kind.
TEST_F(ContentCheckTest, EachWarningAndFaultOfACopyThatHasItIsNamedOnce) {
  enum class Kind { Fault, Warning, Clean };
  // The two ways a text can fail to fit: a single long word has no space to break at, while the
  // phrase breaks into words but needs too many lines. The phrase is 60 bytes, under the limit of
  // 64, so it is not named as too long instead.
  const std::string longWord = "Supercalifragilisticexpialidocious";
  const std::string longPhrase = "mushrooms snowwoman Wednesday lawnmower Halloween dishwasher";
  fs::path u1 = "resources/book4/u1", u3 = "resources/book4/u3", u4 = "resources/book4/u4";
  // Joining an absolute path replaces what stands before it, so a `to` under dir_ moves the file
  // out of the content folder.
  auto rename = [&](const fs::path& from, const fs::path& to) { fs::rename(content() / from, content() / to); };
  // Where the pictures of cut.mp4 end when it is played in order ("video ends at frame N of 50").
  const std::string playedEnd = [] {
    std::vector<std::string> lines;
    VideoDecoder player([&](const std::string& line) { lines.push_back(line); });
    if (player.open(std::string(AV_FIXTURES) + "/cut.mp4"))
      while (player.next(nullptr) >= 0) {}
    // Keeps the first logged line up to its " (". With no line logged, the row looks for a text
    // that says so, which then shows up in the failure message.
    return lines.empty() ? std::string("(the player plays it whole)") : lines[0].substr(0, lines[0].find(" ("));
  }();
  // A row with an empty `make` reads the result of an earlier row's change: the long word set once
  // in unit 1 must be named for the card, the button and the cube. The pictures and sounds of unit
  // 1's long texts are likewise added by a later row than the one that sets the words.
  struct Row {
    const char* what;
    std::function<void()> make;
    // Numbers in these texts follow from the damage: a second of silence has 16000 bytes of sound,
    // and the file cut to 2000 bytes keeps 2000 - 44 = 1956 of them after its header.
    std::string says;  ///< a line holds this (Clean: no line does)
    Kind kind;
  } rows[] = {
      {"a rhythm unit with fewer than 3 words", [&] { setWords(2, "<word>apple</word><word>banana</word>"); },
       "level4: unit 2 has 2 words: the rhythm game needs 3 and plays nothing", Kind::Warning},
      {"a block-stack unit with none", [&] { setWords(5, ""); },
       "level4: unit 5 has no words: its cards are empty and the block stack shows no cube", Kind::Warning},
      {"a word split on a card even at the least size",
       [&] { setWords(1, "<word>cat</word><word>dog</word><word>" + longWord + "</word><word>" + longPhrase + "</word>"); },
       "unit 1 word \"" + longWord + "\": does not fit the flash card's back: \"" + longWord + "\" is", Kind::Warning},
      {"a word split on a button", [] {}, "unit 1 word \"" + longWord + "\": does not fit the rhythm game's buttons: \"" + longWord + "\" is",
       Kind::Warning},
      {"a word over a cube's face", [] {}, "unit 1 word \"" + longWord + "\": does not fit the word cube's face: its one line is",
       Kind::Warning},
      {"lines cut on a card", [&] { giveAssets(1, longWord), giveAssets(1, longPhrase); },
       "unit 1 word \"" + longPhrase + "\": does not fit the flash card's back: its lines are", Kind::Warning},
      {"lines cut on a button", [] {}, "unit 1 word \"" + longPhrase + "\": does not fit the rhythm game's buttons: its lines are", Kind::Warning},
      {"a phrase over a cube's face", [] {}, "unit 1 word \"" + longPhrase + "\": does not fit the word cube's face: its one line is",
       Kind::Warning},
      {"a picture button without a spoken name",
       [&] {
         std::string deck = read("resources/Prefabs/Flashcards.json");
         const std::string name = R"({ "type": "SpokenName", "name": "listen" }, )";
         // The text must match the template to the character: if find() missed it, replace() would
         // throw.
         write("resources/Prefabs/Flashcards.json", deck.replace(deck.find(name), name.size(), ""));
       },
       "Prefabs/Flashcards.json: soundBtn: a picture button without a spoken name (SpokenName): held, it says nothing", Kind::Warning},
      {"answers and labelled buttons say no name: the rhythm game's", [] {}, "gameView/", Kind::Clean},
      {"the showcases are not reached by a child", [] {}, "Showcase.json", Kind::Clean},
      {"an eight-letter word shrinks on a card", [&] { setWords(3, "<word>november</word><word>blue</word>"), giveAssets(3, "november"); },
       "november", Kind::Clean},
      {"a video cut short after its index, named where its pictures end as the player plays them",
       [&] { fs::copy_file(fs::path(AV_FIXTURES) / "cut.mp4", content() / "media/video/book4/chant/chant2.mp4", fs::copy_options::overwrite_existing); },
       "media/video/book4/chant/chant2.mp4: " + playedEnd + " (the file is cut short)", Kind::Fault},
      {"a font that does not open", [&] { write("fonts/ComicNeue-Bold.otf", std::string(5000, 'f')); },
       "fonts/ComicNeue-Bold.otf: the font does not open; texts fall back to ", Kind::Fault},
      {"a WAV cut short", [&] { fs::remove(content() / u3 / "blue.ogg"), write(u3 / "blue.wav", silentWav(1).substr(0, 2000)); },
       "book4/u3/blue.wav: the file is cut short: its sound data is 1956 bytes of the 16000 its header gives", Kind::Fault},
      {"an Ogg Vorbis sound cut short",
       [&] { fs::copy_file(fs::path(AV_FIXTURES) / "cut40.ogg", content() / u4 / "three.ogg", fs::copy_options::overwrite_existing); },
       "book4/u4/three.ogg: sound clip is cut short (its end is missing): book4/u4/three.ogg", Kind::Fault},
      {"a sound longer than the word's but shorter than the app's bound",
       [&] { fs::remove(content() / u3 / "november.ogg"), write(u3 / "november.wav", silentWav(40)); }, "u3/november", Kind::Clean},
      {"a missing picture", [&] { fs::remove(content() / u1 / "dog.png"); },
       "book4/u1/dog: the word's picture is missing: looked for book4/u1/dog.png; pictures are PNG files (.png)", Kind::Fault},
      {"a missing sound", [&] { fs::remove(content() / u1 / "dog.ogg"); },
       "book4/u1/dog: the word's sound is missing: looked for book4/u1/dog.ogg or book4/u1/dog.wav; sounds are Ogg Vorbis (.ogg) or WAV (.wav) files",
       Kind::Fault},
      {"a picture named in capitals", [&] { rename(u4 / "eight.png", u4 / "Eight.png"); },
       "book4/u4/eight: the word's picture is missing: looked for book4/u4/eight.png; pictures are PNG files (.png); beside it: \"Eight.png\"",
       Kind::Fault},
      {"a picture with its ending in capitals", [&] { rename(u4 / "seven.png", u4 / "seven.PNG"); }, "beside it: \"seven.PNG\"", Kind::Fault},
      {"a picture of another format", [&] { rename(u4 / "six.png", u4 / "six.jpg"); }, "beside it: \"six.jpg\"", Kind::Fault},
      {"a sound of another format", [&] { rename(u4 / "five.ogg", u4 / "five.mp3"); },
       "book4/u4/five: the word's sound is missing: looked for book4/u4/five.ogg or book4/u4/five.wav; sounds are Ogg Vorbis (.ogg) or WAV (.wav) files; beside it: \"five.mp3\"",
       Kind::Fault},
      {"a sound that is a link out of the pack",
       [&] { rename(u4 / "four.ogg", dir_ / "four.ogg"), fs::create_symlink(dir_ / "four.ogg", content() / u4 / "four.ogg"); },
       "book4/u4/four: ResourceStore: refused \"book4/u4/four.ogg\": it leads out of the store (links are refused: copy the file itself into the pack, e.g. with cp -L)",
       Kind::Fault},
  };
  // The changes are made in table order, all before the one check. A new row must not undo
  // another's: unit 3, for one, is left with just "november" and "blue", and later rows replace
  // the sounds of both.
  for (const Row& row : rows) row.make();
  ContentCheckResult r = check();
  int faults = 0, warnings = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.kind == Kind::Clean) {
      EXPECT_EQ(count(row.says), 0) << all();
      continue;
    }
    (row.kind == Kind::Fault ? faults : warnings) += 1;
    EXPECT_EQ(count(row.says), 1) << row.says << all();
    // For a warning the prefix must stand directly before the text. For a fault this repeats the
    // count above, and the check below rules the prefix out.
    EXPECT_EQ(count((row.kind == Kind::Warning ? "warning: " : "") + row.says), 1) << all();
    if (row.kind == Kind::Fault) {
      EXPECT_EQ(count("warning: " + row.says), 0) << all();
    }
  }
  // Catches what no row accounts for: a side effect that adds a fault or warning of its own makes
  // the totals differ from the rows.
  EXPECT_EQ(r.faults, faults) << all();
  EXPECT_EQ(r.warnings, warnings) << all();
  EXPECT_EQ(lines_.back().rfind("bookpal check: " + std::to_string(faults) + " faults, " + std::to_string(warnings) + " warnings (", 0), 0u)
      << lines_.back();
}

// The exit status: a fault fails the check; a warning only with --strict.
TEST_F(ContentCheckTest, StrictFailsOnAWarningAndAFaultFailsAlways) {
  struct Case {
    const char* what;
    bool strict;
    int exitCode;
  } cases[] = {{"clean", false, 0}, {"clean", true, 0},   {"a warning", false, 0},
               {"a warning", true, 1}, {"a fault", false, 1}, {"a fault", true, 1}};
  // The cases share one copy that is not repaired in between, so their order matters: the clean
  // runs come first, and the fault is added on top of the warning. Doing the same damage twice
  // changes nothing more.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.strict ? " --strict" : ""));
    // One word is fewer than the three the rhythm game needs, which is a warning and not a fault.
    if (std::string(c.what) == "a warning") setWords(2, "<word>apple</word>");
    if (std::string(c.what) == "a fault") fs::remove(content() / "resources/book4/u1/cat.png");
    std::vector<std::string> args{"check", "--content", content().string()};
    if (c.strict) args.push_back("--strict");
    RunOptions o;
    std::string error;
    ASSERT_TRUE(parseRunOptions(args, o, error)) << error;
    // Goes through the option parser and runApp(), so it tests the status a caller of the program
    // gets and not just the counts.
    EXPECT_EQ(runApp(o), c.exitCode);
  }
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
      {"a unit without words", "<data><unit/><audio>1</audio></data>", "warning: level4: unit 1 has no words"},
      {"100,000 words", "", "unit 1 has 100000 words; the cards and games take the first 100"},
      {"an audio count that is no number", "<data><unit><word>cat</word></unit><audio>ten</audio></data>",
       "the audio count \"ten\" is not a number of rows"},
  };
  // The two large files are built here and put in by position, 0 and 4, over what the table holds.
  // A row added before them shifts those positions.
  std::string deep;
  // None of the 200,000 tags is closed, so the file is deeply nested and not well-formed; the
  // check must report that instead of running out of stack.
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
    // The number is left open, as one bad content file can lead to several faults. It is also
    // asked of the case whose expected text is a warning.
    EXPECT_GT(r.faults, 0);
    // The message is cut to 2000 characters, because a failing check may have logged a great many
    // lines.
    EXPECT_EQ(count(c.says), 1) << all().substr(0, 2000);
  }
}
