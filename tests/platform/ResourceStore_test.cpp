/*
 * Looks up files under a resource root by slash-separated names without an extension, and checks
 * both the results and the log lines. A Log is made fresh for every store, so it holds only that
 * store's lines and can be compared whole. The early tests read a shared fixture folder, while the
 * last two build their own tree through TempDir because they need symbolic links.
 */
#include "platform/io/ResourceStore.h"

#include <gtest/gtest.h>
#include <fstream>

#include "platform/base/Log.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

fs::path fixtureResources() { return fixtureContent() / "resources"; }

/// A folder of its own in the scratch folder, removed with the object.
class TempDir {
 public:
  // Names the folder after the running test, as in
  // "ResourceStore-ALinkInsideTheRootLeadingOutIsRefused". An object must therefore be made inside
  // a test body: elsewhere current_test_info() is null.
  TempDir() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    path_ = scratch::fresh(std::string(test->test_suite_name()) + "-" + test->name());
  }
  ~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor,
    // which would end the whole test run.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  void write(const fs::path& relative, const std::string& text) const {
    // An ofstream does not create folders, so they come first. The stream is a temporary and
    // closes at the end of its statement, so the file is complete on return.
    fs::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << text;
  }

 private:
  fs::path path_;
};

}  // namespace

TEST(ResourceStore, LocatesByKindWhereOnePathHoldsSeveralAssets) {
  Log log;
  ResourceStore store(fixtureResources(), log);
  auto picture = store.locate("book4/u2/apple", ResourceKind::Sprite);
  auto sound = store.locate("book4/u2/apple", ResourceKind::Sound);
  ASSERT_TRUE(picture && sound);
  EXPECT_EQ(picture->filename(), "apple.png");
  EXPECT_EQ(sound->filename(), "apple.ogg");
  EXPECT_FALSE(store.locate("book4/u2/apple", ResourceKind::Text));
  EXPECT_FALSE(store.locate("book4/u2/pear", ResourceKind::Sprite));
  EXPECT_TRUE(log.lines().empty());  // missing is not refused
}

TEST(ResourceStore, AWordWithASpaceIsFound) {
  Log log;
  ResourceStore store(fixtureResources(), log);
  auto sprite = store.sprite("book4/u2/ice cream");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 3);
  EXPECT_EQ(sprite->height, 2);
  EXPECT_EQ(store.sprite("book4/u2/ice cream"), sprite);  // cached
  EXPECT_TRUE(log.lines().empty());
}

TEST(ResourceStore, AMissingOrUnreadableSpriteWritesOneLine) {
  Log log;
  ResourceStore store(fixtureResources(), log);
  EXPECT_EQ(store.sprite("book4/u2/pear"), nullptr);
  // A file is found under this name but does not decode as a picture: the result is null as for a
  // missing one, with different wording in the log.
  EXPECT_EQ(store.sprite("texts/fake"), nullptr);
  EXPECT_EQ(log.lines(), (Lines{"ResourceStore: no sprite \"book4/u2/pear\"",
                                "ResourceStore: \"texts/fake\" is not a readable picture"}));
}

TEST(ResourceStore, LoadsTextAsWritten) {
  Log log;
  ResourceStore store(fixtureResources(), log);
  EXPECT_EQ(store.loadText("texts/hello"), "hello\n  world");
  EXPECT_FALSE(store.loadText("texts/nothing"));
}

TEST(ResourceStore, ListsTheTemplatesOfAFolderSorted) {
  Log log;
  ResourceStore store(fixtureResources(), log);
  // The order is by character code, capitals before small letters, which puts "Zed" ahead of
  // "beta". The names keep their folder and drop the extension, the form locate() takes.
  EXPECT_EQ(store.listTemplates("Prefabs"), (Lines{"Prefabs/Alpha", "Prefabs/Probe", "Prefabs/Zed", "Prefabs/beta"}));
  EXPECT_EQ(store.listTemplates("Nothing"), Lines{});
  EXPECT_TRUE(log.lines().empty());
}

TEST(ResourceStore, RefusesNamesThatCouldLeaveTheRoot) {
  // The length 3 is needed for the name with a zero byte: without it the string would end at that
  // byte and be the harmless "a".
  const std::string names[] = {"../x", "a/../../x", "/etc/passwd", "a\\b", std::string("a\0b", 3), "",
                               "./texts/hello", "texts//hello", "texts/hello/"};
  for (const std::string& name : names) {
    SCOPED_TRACE("name \"" + name + "\"");
    Log log;
    ResourceStore store(fixtureResources(), log);
    // A static check without a log. The three lines counted below come from the three look-ups
    // that follow it.
    EXPECT_FALSE(ResourceStore::isSafeName(name));
    EXPECT_FALSE(store.locate(name, ResourceKind::Text));
    EXPECT_FALSE(store.loadText(name));
    EXPECT_TRUE(store.listTemplates(name).empty());
    ASSERT_EQ(log.lines().size(), 3u) << joined(log.lines());  // one per look-up
    EXPECT_EQ(log.lines()[0].rfind("ResourceStore: refused", 0), 0u) << log.lines()[0];
  }
}

TEST(ResourceStore, ALinkInsideTheRootLeadingOutIsRefused) {
  TempDir dir;
  dir.write("outside/secret.txt", "secret");
  dir.write("outside/Evil.json", "{ \"name\": \"Evil\" }");
  dir.write("root/inside.txt", "inside");
  dir.write("root/Prefabs/Good.json", "{ \"name\": \"Good\" }");
  // A relative link target is read from the folder that holds the link, so links in root climb one
  // level and the one in root/Prefabs climbs two.
  fs::create_symlink("../outside/secret.txt", dir.path() / "root/leak.txt");
  fs::create_symlink("../outside", dir.path() / "root/away");
  fs::create_symlink("../../outside/Evil.json", dir.path() / "root/Prefabs/Evil.json");
  fs::create_symlink("inside.txt", dir.path() / "root/alias.txt");  // a link that stays inside is fine

  Log log;
  ResourceStore store(dir.path() / "root", log);
  EXPECT_EQ(store.loadText("inside"), "inside");
  EXPECT_EQ(store.loadText("alias"), "inside");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(store.loadText("leak"));
  EXPECT_EQ(log.lines(), Lines{"ResourceStore: refused \"leak.txt\": it leads out of the store"});
  log.clear();
  // Here the link is the folder part of the name and the last part is an ordinary file, so testing
  // only the last part for a link would miss it.
  EXPECT_FALSE(store.loadText("away/secret"));
  EXPECT_EQ(log.lines().size(), 1u);
  log.clear();
  // The single line expected below covers this listing and the locate() after it together.
  EXPECT_EQ(store.listTemplates("Prefabs"), Lines{"Prefabs/Good"});
  EXPECT_FALSE(store.locate("Prefabs/Evil", ResourceKind::Template));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ResourceStore, ARootGivenWithATrailingSlashOrThroughALinkWorks) {
  TempDir dir;
  dir.write("real/texts/a.txt", "a");
  fs::create_symlink("real", dir.path() / "linked");
  // Three spellings of one folder. Appending "" adds the trailing slash. If files were resolved
  // but the root were compared as given, "texts/a" would seem to lie outside it.
  for (fs::path root : {dir.path() / "real" / "", dir.path() / "linked", dir.path() / "real/../real"}) {
    SCOPED_TRACE(root.string());
    Log log;
    ResourceStore store(root, log);
    EXPECT_EQ(store.loadText("texts/a"), "a");
    EXPECT_TRUE(log.lines().empty()) << joined(log.lines());
  }
}
