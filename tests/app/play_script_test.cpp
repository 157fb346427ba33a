// ./play.sh --help prints the usage at once: no set-up, no build.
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

// Only the two programs the help needs are on the PATH, so that a set-up or build step
// (dpkg-query, grep, cmake) would fail the run.
TEST(PlayScript, HelpPrintsTheUsageWithoutSettingUpOrBuilding) {
  TempFolder bin;
  for (const char* tool : {"cat", "dirname"}) {
    std::filesystem::create_symlink(std::string("/usr/bin/") + tool, bin.Path() + "/" + tool);
  }
  for (const char* option : {"--help", "-h"}) {
    TempFolder out;
    const std::string command = "env PATH=" + Quote(bin.Path()) + " /bin/bash " +
                                Quote(std::string(MIRTE_SOURCE_DIR) + "/play.sh") + " --frames 5 " +
                                option + " >" + Quote(out.Join("out.txt")) + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << option;
    EXPECT_EQ(WEXITSTATUS(status), 0) << option << ": " << out.Read("out.txt");
    const std::string said = out.Read("out.txt");
    EXPECT_EQ(said.rfind("usage: ./play.sh", 0), 0u) << said;
    // The same text as the game's own --help.
    EXPECT_NE(said.find(kUsage), std::string::npos) << said;
    EXPECT_EQ(said.find("Starting the game"), std::string::npos) << said;
  }
}

}  // namespace
