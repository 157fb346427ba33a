/*
 * Checks how ParseCommandLine fills a CommandLine from a list of arguments and how it fails. Each
 * case passes a vector of strings, a CommandLine and an error string, then reads back the host
 * settings, the flags and the one-line error. Script files are written into a TempFolder first,
 * because --data and --input are checked against the disk while parsing.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
  mirte_test::TempFolder folder;
  folder.Write("walk.txt", "# walk right\n30 right\n");
  CommandLine line;
  std::string error;
  // The second screenshot splits at its first colon only, so "10:dir/b:c.png" keeps "dir/b:c.png"
  // as its path. The seed is the largest 32-bit unsigned value, one below the seed the bad-option
  // case refuses.
  ASSERT_TRUE(ParseCommandLine({"--data", folder.Path(), "--headless", "--input", folder.Join("walk.txt"),
                                "--frames", "10", "--seed", "4294967295", "--screenshot",
                                "5:a.png", "--screenshot", "10:dir/b:c.png", "--dump-state",
                                "s.json"},
                               line, error))
      << error;
  EXPECT_EQ(line.host.dataDir, folder.Path());
  EXPECT_TRUE(line.dataNamed);
  EXPECT_TRUE(line.host.headless);
  EXPECT_TRUE(line.host.hasScript);
  // The "#" line of walk.txt adds no entry, so "30 right" is the only one.
  ASSERT_EQ(line.host.script.size(), 1u);
  EXPECT_EQ(line.host.script[0].pad, 4);
  EXPECT_EQ(line.host.frameLimit, 10);
  EXPECT_TRUE(line.host.seeded);
  EXPECT_EQ(line.host.seed, 4294967295u);
  EXPECT_EQ(line.host.screenshots, (std::map<int, std::string>{{5, "a.png"}, {10, "dir/b:c.png"}}));
  EXPECT_EQ(line.dumpStatePath, "s.json");
  EXPECT_FALSE(line.help);
}

TEST(CommandLine, DefaultsToAWindowInTheCurrentFolder) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({}, line, error));
  EXPECT_EQ(line.host.dataDir, ".");
  EXPECT_FALSE(line.host.headless);
  EXPECT_FALSE(line.host.hasScript);
  EXPECT_FALSE(line.host.seeded);
  EXPECT_EQ(line.host.frameLimit, -1);
  // The same CommandLine is parsed again, checking --help in its long form here and as -h below.
  ASSERT_TRUE(ParseCommandLine({"--help"}, line, error));
  EXPECT_TRUE(line.help);
  EXPECT_FALSE(line.dataNamed);
  ASSERT_TRUE(ParseCommandLine({"-h"}, line, error));
  EXPECT_TRUE(line.help);
}

// --help names every key of the default key map, fullscreen and how to quit.
TEST(CommandLine, HelpListsTheControls) {
  // kUsage is searched as plain text. The padded keys such as "  Z " keep their spaces so that a
  // single letter is not matched inside some other word.
  const std::string usage = kUsage;
  for (const char* key : {"arrow keys", "keypad 2 4 6 8", "  Z ", "  X ", "  C ", "  A ", "  Q ", "  W ",
                          "S, D", "hold Left", "Esc", "Space", "Alt+Enter", "F11", "closing the window quits"}) {
    EXPECT_NE(usage.find(key), std::string::npos) << key;
  }
}

// A plain file given to --data fails the same way as a missing folder. -1 is refused for --frames
// even though it is frameLimit's default. An --input script that does not parse is reported with
// its path and line number.
TEST(CommandLine, NamesTheProblemOfABadOption) {
  mirte_test::TempFolder folder;
  folder.Write("bad.txt", "1 A\n2 jump\n");
  const std::string bad = folder.Join("bad.txt");
  const std::string missing = folder.Join("missing.txt");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
      {{"extra"}, "unknown option \"extra\" (see --help)"},
      {{"--data"}, "--data needs a value"},
      {{"--data", missing}, "--data: no folder \"" + missing + "\""},
      {{"--data", bad}, "--data: no folder \"" + bad + "\""},
      {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
      {{"--frames", "-1"}, "--frames needs a whole number of frames, not \"-1\""},
      {{"--seed", "4294967296"},
       "--seed needs a whole number from 0 to 4294967295, not \"4294967296\""},
      {{"--screenshot", "5"}, "--screenshot needs N:PATH with a frame number from 1, not \"5\""},
      {{"--screenshot", "0:a.png"},
       "--screenshot needs N:PATH with a frame number from 1, not \"0:a.png\""},
      {{"--screenshot", "3:"}, "--screenshot needs N:PATH with a frame number from 1, not \"3:\""},
      {{"--input", missing}, "cannot read the input script " + missing},
      {{"--input", folder.Path()}, "cannot read the input script " + folder.Path()},
      {{"--input", bad}, bad + ": line 2: unknown button \"jump\""},
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, line, error)) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
