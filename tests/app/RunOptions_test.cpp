/*
 * Checks how command-line arguments become a RunOptions and how that picks a RunMode.
 * parseRunOptions takes the arguments without a program name, fills the struct it is given and
 * returns false with a message in `error` when it refuses them. chooseRunMode then looks only at
 * the filled struct, so its test sets fields directly and needs no parsing.
 */
#include "app/RunOptions.h"

#include <gtest/gtest.h>

TEST(RunOptions, ReadsEveryFlag) {
  RunOptions o;
  std::string error;
  ASSERT_TRUE(parseRunOptions({"--content", "c", "--window", "640x400", "--headless", "--seconds", "2.5", "--seed", "42",
                               "--script", "s.txt", "--live", "--shots", "out", "--tour", "t", "--in-window", "--log", "l.txt", "--frames", "7", "--scene", "Showcase",
                               "--grown-up-gate", "on"},
                              o, error))
      << error;
  EXPECT_EQ(o.content, "c");
  EXPECT_EQ(o.windowWidth, 640);
  EXPECT_EQ(o.windowHeight, 400);
  EXPECT_TRUE(o.windowGiven);
  EXPECT_TRUE(o.headless);
  // Exact comparison is fine here: 2.5 has an exact binary form, so parsing adds no rounding.
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_TRUE(o.live);
  EXPECT_EQ(o.shots, "out");
  EXPECT_EQ(o.tour, "t");
  EXPECT_TRUE(o.inWindow);
  EXPECT_EQ(o.log, "l.txt");
  EXPECT_EQ(o.frames, 7);
  EXPECT_EQ(o.scene, "Showcase");
  EXPECT_EQ(o.grownUpGate, true);
  EXPECT_FALSE(RunOptions{}.grownUpGate) << "the build's default unless given";
}

TEST(RunOptions, RefusesWhatItCannotUse) {
  // Each row is refused for one reason: a missing or empty value, an unknown flag, or a number of
  // the wrong form or range, such as a zero width in 0x800.
  const std::vector<std::vector<std::string>> cases = {
      {"--window", "1280"},  {"--window", "0x800"},   {"--window", "1280x-1"}, {"--window", "12.5x8"},
      {"--seconds", "soon"}, {"--seconds", "-1"},     {"--seconds", "nan"},    {"--frames", "0"},
      {"--frames", "2.5"},   {"--seed", "-3"},        {"--seed", "1e3"},       {"--content"},
      {"--log", ""},         {"--fullscreen"},        {"--scene"},             {"--scene", ""},
      {"--grown-up-gate"},   {"--grown-up-gate", "yes"},
  };
  for (const auto& args : cases) {
    RunOptions o;
    std::string error;
    EXPECT_FALSE(parseRunOptions(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

// One object gathers settings from weakest to strongest and none is cleared, so each expectation
// shows the newest setting outranking all those before it.
TEST(RunOptions, TheTourWinsOverAScriptWhichWinsOverHeadless) {
  RunOptions o;
  EXPECT_EQ(chooseRunMode(o), RunMode::Window);
  o.headless = true;
  EXPECT_EQ(chooseRunMode(o), RunMode::Headless);
  o.script = "s.txt";
  EXPECT_EQ(chooseRunMode(o), RunMode::Script);
  o.live = true;
  EXPECT_EQ(chooseRunMode(o), RunMode::LiveScript);
  o.tour = "out";
  EXPECT_EQ(chooseRunMode(o), RunMode::Tour);
}
