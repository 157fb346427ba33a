// ./play.sh reads its options before anything else: --help prints the usage and a bad
// option is refused with the game's own line, both with no set-up and no build.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "support/headless_fixture.h"

namespace {

using mirte_test::TempFolder;

std::string Quote(const std::string& text) { return "'" + text + "'"; }

struct Outcome {
  int status = -1;  // the exit status, or -1 when it did not exit
  std::string said;  // its output and error output
};

// Runs a command line, its output and error output to one file.
Outcome RunShell(const std::string& command) {
  TempFolder out;
  const int status = std::system((command + " >" + Quote(out.Join("out.txt")) + " 2>&1").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.Read("out.txt")};
}

// A folder holding only the two programs the option check and the help need, to be the
// whole PATH, so that a set-up or build step (dpkg-query, grep, cmake) cannot run.
TempFolder BareTools() {
  TempFolder bin;
  for (const char* tool : {"cat", "dirname"}) {
    std::filesystem::create_symlink(std::string("/usr/bin/") + tool, bin.Path() + "/" + tool);
  }
  return bin;
}

// ./play.sh ARGUMENTS with nothing but BareTools() on the PATH.
Outcome PlayScript(const TempFolder& bin, const std::string& arguments) {
  return RunShell("env PATH=" + Quote(bin.Path()) + " /bin/bash " +
                  Quote(std::string(MIRTE_SOURCE_DIR) + "/play.sh") + " " + arguments);
}

TEST(PlayScript, HelpPrintsTheUsageWithoutSettingUpOrBuilding) {
  TempFolder bin = BareTools();
  for (const char* option : {"--help", "-h"}) {
    const Outcome run = PlayScript(bin, std::string("--frames 5 ") + option);
    EXPECT_EQ(run.status, 0) << option << ": " << run.said;
    EXPECT_EQ(run.said.rfind("usage: ./play.sh", 0), 0u) << run.said;
    // The same text as the game's own --help.
    EXPECT_NE(run.said.find(kUsage), std::string::npos) << run.said;
    EXPECT_EQ(run.said.find("Starting the game"), std::string::npos) << run.said;
  }
}

// The script knows the options from the usage text, the game from its parser: for a bad
// option both say the same line and end with the same status, the script before any
// set-up or build.
TEST(PlayScript, ABadOptionIsRefusedWithTheGamesOwnLineBeforeSettingUp) {
  TempFolder bin = BareTools();
  for (const char* arguments : {"--bogus", "-x", "extra", "--headless --datta play", "--help --bogus",
                                "--frames", "--headless --seed", "--screenshot 5:a.png --dump-state",
                                "--frames 5 --seed"}) {
    const Outcome script = PlayScript(bin, arguments);
    const Outcome game = RunShell(Quote(MIRTE_BINARY) + " " + arguments);
    EXPECT_EQ(script.status, 2) << arguments << ": " << script.said;
    EXPECT_EQ(game.status, 2) << arguments << ": " << game.said;
    EXPECT_EQ(script.said, game.said) << arguments;
    EXPECT_EQ(script.said.rfind("mirte: ", 0), 0u) << script.said;
    EXPECT_EQ(script.said.find('\n'), script.said.size() - 1) << script.said;
  }
}

// Every option of the game passes the check: the run goes on to the set-up, which cannot
// run on the bare PATH.
TEST(PlayScript, TheGamesOwnOptionsPassTheCheck) {
  TempFolder bin = BareTools();
  const Outcome run = PlayScript(bin,
                             "--data play --headless --input walk.txt --frames 10 --seed 7 "
                             "--screenshot 5:a.png --screenshot 10:b.png --dump-state s.json");
  EXPECT_NE(run.status, 0) << run.said;
  EXPECT_NE(run.status, 2) << run.said;
  EXPECT_EQ(run.said.find("mirte:"), std::string::npos) << run.said;
  EXPECT_EQ(run.said.find("usage:"), std::string::npos) << run.said;
}

}  // namespace
