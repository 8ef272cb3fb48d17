// Nothing the app opens from its content folder may lead out of it: scenes, videos, the font,
// node templates and sprites found through links to files outside, names with "..", absolute
// paths and NUL bytes are all refused with a log line, while links that stay inside work.

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include "app/AppComponents.h"
#include "app/AppRun.h"
#include "platform/base/Clock.h"
#include "platform/io/ContentFiles.h"
#include "platform/scene/Engine.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/MoviePlayer.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// A system font that may not be installed: SetUp() then makes no font link and the font test is
// skipped.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A content folder beside an "outside" folder; every asset kind has one link leading out.
class Confinement : public testing::Test {
 protected:
  // The files and links are laid out before the engine is made, so the engine starts on the
  // finished folder. "outside" sits beside "content" in the scratch folder, which is where the
  // relative links climb to.
  void SetUp() override {
    dir_ = scratch::fresh("confinement");
    // The same scene text as the good Player scene, so a failure to load Main comes from the link
    // and not from what the file holds.
    write("outside/Main.json", kScene);
    write("outside/Evil.json", R"({ "name": "Evil" })");
    write("content/scenes/Player.json", kScene);
    write("content/resources/Prefabs/Good.json", R"({ "name": "Good" })");
    fs::create_directories(content() / "media/video");
    fs::create_directories(content() / "fonts");
    fs::create_directories(content() / "resources/pics");
    fs::copy_file(AV_FIXTURES "/clip.mp4", dir_ / "outside/clip.mp4");
    fs::copy_file(AV_FIXTURES "/clip.mp4", content() / "media/video/inside.mp4");
    fs::copy_file(SPRITE_FIXTURE, dir_ / "outside/pic.png");
    fs::copy_file(SPRITE_FIXTURE, content() / "resources/pics/good.png");
    // A relative target is resolved from the folder that holds the link: from content/scenes two
    // ".." reach the scratch folder, from content/media/video or content/resources/pics it takes
    // three.
    fs::create_symlink("../../outside/Main.json", content() / "scenes/Main.json");
    fs::create_symlink("../../../outside/clip.mp4", content() / "media/video/leak.mp4");
    fs::create_symlink("inside.mp4", content() / "media/video/alias.mp4");  // stays inside: fine
    fs::create_symlink("../../../outside/Evil.json", content() / "resources/Prefabs/Evil.json");
    fs::create_symlink("../../../outside/pic.png", content() / "resources/pics/leak.png");
    fs::copy_file(AV_FIXTURES "/blip.wav", dir_ / "outside/blip.wav");
    fs::copy_file(AV_FIXTURES "/blip.wav", content() / "resources/pics/good.wav");
    fs::create_symlink("../../../outside/blip.wav", content() / "resources/pics/leak.wav");
    if (fs::exists(kFont)) fs::create_symlink(kFont, content() / "fonts/ComicNeue-Bold.otf");

    EngineConfig config;
    config.contentDir = content();
    config.buildScenes = {"Player", "Main"};
    engine_ = std::make_unique<Engine>(config, std::make_unique<FixedClock>(1.0 / 60.0));
    installPlatform(*engine_);
    registerAppComponents(engine_->registry());
  }
  void TearDown() override {
    // The engine goes before the folder it was opened on. The error_code form of remove_all() does
    // not throw, so a failed clean-up does not fail the test.
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path content() const { return dir_ / "content"; }
  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }
  Engine& engine() { return *engine_; }
  const std::vector<std::string>& lines() { return engine_->log().lines(); }
  bool logged(std::string_view line) { return engine_->log().contains(line); }

  // Opens `url` in a fresh player scene and runs a few frames; whether it became prepared.
  bool plays(const std::string& url) {
    // The Screen node can be looked up only after applySceneRequests() has carried out the load.
    // Each call loads the scene again, so a url does not inherit a player that an earlier one
    // prepared.
    engine().loadScene("Player");
    engine().applySceneRequests();
    auto* player = engine().find("Screen")->get<MoviePlayer>();
    player->setUrl(url);
    engine().runFrames(3);
    return player->isPrepared();
  }

  static constexpr const char* kScene =
      R"({ "nodes": [ { "name": "Screen", "components": [ { "type": "VideoSurface" }, { "type": "MoviePlayer" } ] } ] })";
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace

TEST_F(Confinement, ASceneFileLinkedFromOutsideIsNotLoaded) {
  engine().loadScene("Main");
  engine().applySceneRequests();
  // No scene was loaded before, so a refused one leaves the active name empty.
  EXPECT_EQ(engine().activeSceneName(), "");
  EXPECT_TRUE(logged("Content: refused \"scenes/Main.json\": it leads out of the content folder"));
  EXPECT_TRUE(logged("Scene \"Main\" cannot be loaded: its file cannot be read"));
  // A refusal must not block the next load.
  engine().loadScene("Player");
  engine().applySceneRequests();
  EXPECT_EQ(engine().activeSceneName(), "Player");
}

TEST_F(Confinement, AVideoLinkedFromOutsideNeverPlays) {
  EXPECT_TRUE(plays(engine().mediaFolder() + "/video/inside.mp4"));
  EXPECT_TRUE(plays(engine().mediaFolder() + "/video/alias.mp4"));
  // Checked before the leaking link is tried: both videos that stay inside have to play without a
  // single log line. front() is evaluated only when the check fails, that is, when there is a
  // line.
  EXPECT_TRUE(lines().empty()) << lines().front();
  EXPECT_FALSE(plays(engine().mediaFolder() + "/video/leak.mp4"));
  EXPECT_TRUE(logged("Content: refused \"media/video/leak.mp4\": it leads out of the content folder"));
}

TEST_F(Confinement, VideoUrlsThatLeaveTheMediaFolderAreRefused) {
  const std::string media = engine().mediaFolder();
  // The entry with the NUL byte needs its explicit length of 21: 17 characters of path, the NUL
  // and three more. Without a length the string would end at the NUL and name inside.mp4, which
  // plays.
  const std::string urls[] = {
      media + "/video/../../outside/clip.mp4",   // ".." out of the content folder
      media + "/../scenes/Player.json",          // ".." to another folder of the content
      dir_.string() + "/outside/clip.mp4",       // an absolute path elsewhere
      "/etc/passwd",
      media + std::string("/video/inside.mp4\0.txt", 21),  // a NUL byte
      media + "//video/inside.mp4",
      "video/inside.mp4",                        // relative to nothing
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    // Cleared for each url, so that the line asked for below cannot be one left by an earlier
    // refusal.
    engine().log().clear();
    EXPECT_FALSE(plays(url));
    EXPECT_FALSE(lines().empty());
  }
}

TEST_F(Confinement, TemplatesSpritesAndSoundsLinkedFromOutsideAreRefused) {
  engine().loadScene("Player");
  engine().applySceneRequests();
  // Each kind is tried with a good file first. That shows the store finds files of this kind, so
  // the null for the linked one means a refusal and not a store that finds nothing.
  EXPECT_NE(engine().instantiate("Prefabs/Good", nullptr), nullptr);
  EXPECT_EQ(engine().instantiate("Prefabs/Evil", nullptr), nullptr);
  EXPECT_TRUE(logged("ResourceStore: refused \"Prefabs/Evil.json\": it leads out of the store"));
  EXPECT_NE(engine().resources().sprite("pics/good"), nullptr);
  EXPECT_EQ(engine().resources().sprite("pics/leak"), nullptr);
  EXPECT_TRUE(logged("ResourceStore: refused \"pics/leak.png\": it leads out of the store"));
  // "pics/good" stands for both good.png and good.wav: names carry no ending, and the kind asked
  // for decides which file is opened.
  EXPECT_NE(MediaSystem::of(engine()).clip("pics/good"), nullptr);
  EXPECT_EQ(MediaSystem::of(engine()).clip("pics/leak"), nullptr);
  EXPECT_TRUE(logged("ResourceStore: refused \"pics/leak.wav\": it leads out of the store"));
}

TEST_F(Confinement, AFontLinkedFromOutsideIsLeftOut) {
  if (!fs::exists(kFont)) GTEST_SKIP() << "no " << kFont;
  std::vector<fs::path> fonts = appFontFiles(engine().content());
  ASSERT_FALSE(fonts.empty());
  // The list is not empty without the linked font; its first entry then comes from another folder.
  EXPECT_NE(fonts.front().parent_path(), fs::canonical(content() / "fonts"));
  EXPECT_TRUE(logged("Content: refused \"fonts/ComicNeue-Bold.otf\": it leads out of the content folder"));

  // remove() deletes the link and not the font it points to. It has to come first, because
  // copy_file() fails when the target exists. The same font as a real file inside the folder is
  // then accepted and listed first, so it was the link that was refused.
  fs::remove(content() / "fonts/ComicNeue-Bold.otf");
  fs::copy_file(kFont, content() / "fonts/ComicNeue-Bold.otf");
  fonts = appFontFiles(engine().content());
  EXPECT_EQ(fonts.front(), fs::canonical(content() / "fonts/ComicNeue-Bold.otf"));
}

TEST_F(Confinement, TheLookupRefusesNamesThatCouldLeaveTheRoot) {
  // Some of these, such as "./scenes/Player.json" and "scenes//Player.json", would reach a real
  // scene if the name were tidied up; they are refused by their form. The explicit length of 20
  // keeps the NUL in its entry: 18 characters, the NUL and an "x".
  const std::string names[] = {"../outside/Main.json", "scenes/../../outside/Main.json", "/etc/passwd",
                               std::string("scenes/Player.json\0x", 20), "scenes\\Player.json", "", "./scenes/Player.json",
                               "scenes//Player.json", "c:scenes"};
  const ContentFiles& files = engine().content();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    engine().log().clear();
    EXPECT_EQ(files.find(name), ContentFiles::Found::Refused);
    EXPECT_EQ(files.open(name), nullptr);
    EXPECT_FALSE(files.readAll(name));
    EXPECT_EQ(lines().size(), 3u);  // one per look-up
  }
  engine().log().clear();
  EXPECT_EQ(files.find("scenes/None.json"), ContentFiles::Found::Missing);
  EXPECT_TRUE(lines().empty());  // missing is no refusal
  auto source = files.open("scenes/Player.json");
  // An ASSERT, since the next lines read through the pointer.
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->size(), static_cast<int64_t>(std::string(kScene).size()));
  EXPECT_EQ(readAllOf(*source, 1 << 20), std::string(kScene));
}
