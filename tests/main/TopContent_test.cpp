// The top bar's colour, logo and animation speed by book.

#include <gtest/gtest.h>

#include "platform/effects/Animator.h"
#include "tests/main/MainTestScene.h"
#include "main/TopContent.h"
#include "platform/widgets/UiImage.h"

using TopContentTest = MainSceneTest;

TEST_F(TopContentTest, BookFourColoursTheBarAndShowsItsLogo) {
  openAndStart();
  Color c = at("Canvas/Top/bg").get<UiImage>()->color;
  // The bytes are those of "#4065b3", each divided by 255 (0x40 is 64, about 0.251), and the
  // comparison is exact, with no tolerance.
  EXPECT_EQ(c, (Color{0x40 / 255.0f, 0x65 / 255.0f, 0xb3 / 255.0f, 1}));
  auto* logo = at("Canvas/Top/logo").get<UiImage>();
  ASSERT_TRUE(logo->sprite);
  EXPECT_EQ(logo->sprite->name, "toplogo/logo4");
  EXPECT_FLOAT_EQ(at("Canvas/Top/themeBtn").get<Animator>()->speed, 0.4f);
}

TEST_F(TopContentTest, EachBookHasItsColour) {
  const char* colours[] = {"#ef4d4b", "#00aeef", "#39b54a", "#f0588d", "#4065b3", "#00a2ad", "#a13d96"};
  for (int book = 0; book <= 6; ++book) {
    SCOPED_TRACE(book);
    BookInfo::resetState();
    // Set before the scene opens, because open() reads the book number to decide which
    // missing-resource log lines to expect.
    BookInfo::bookNumber = book;
    openAndStart();
    Color expected;
    ASSERT_TRUE(parseHtmlColor(colours[book], expected));
    EXPECT_EQ(at("Canvas/Top/bg").get<UiImage>()->color, expected);
    // The fixture content serves only book 4, so each other book shows that its logo was asked for
    // through the missing-sprite line.
    EXPECT_TRUE(logged("ResourceStore: no sprite \"toplogo/logo" + std::to_string(book) + "\"") || book == 4);
  }
}

// One number below the 0 to 6 that have colours and two above.
TEST_F(TopContentTest, BookWithoutAColourLeavesTheBarAsAuthored) {
  for (int book : {-1, 7, 9}) {
    SCOPED_TRACE(book);
    BookInfo::resetState();
    BookInfo::bookNumber = book;
    open();
    // Read before any frame has run, so it is the colour from the scene itself, untouched by the
    // start calls.
    Color authored = at("Canvas/Top/bg").get<UiImage>()->color;
    engine().runFor(0.5);
    EXPECT_TRUE(logged("TopContent.start: no colour for book " + std::to_string(book)));
    EXPECT_EQ(at("Canvas/Top/bg").get<UiImage>()->color, authored);
    EXPECT_FALSE(at("Canvas/Top/logo").get<UiImage>()->sprite);
    EXPECT_FLOAT_EQ(at("Canvas/Top/themeBtn").get<Animator>()->speed, 1.0f);
    // The rest of the screen still works.
    at("Main Camera").get<MainScript>()->clickContentsButton();
    engine().runFor(1.1);
    EXPECT_FLOAT_EQ(y(kUnits), 190);
  }
}

TEST_F(TopContentTest, ColourThatDoesNotParseIsTransparentBlack) {
  open();
  // Changed between the creation calls and the first frame, so the start call in step() already
  // sees the bad text.
  at("Canvas/Top").get<TopContent>()->color[4] = "blue";
  engine().step();
  EXPECT_EQ(at("Canvas/Top/bg").get<UiImage>()->color, (Color{0, 0, 0, 0}));
  auto* logo = at("Canvas/Top/logo").get<UiImage>();
  // A failed parse does not cut the start short: the logo is still set.
  ASSERT_TRUE(logo->sprite);
}
