#include "core/config_file.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_records.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {


class ConfigFile : public mirte_test::HeadlessTest {
 protected:
  ConfigFile() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}

  GameConfig Read(const std::string& text) {
    folder_.Write("Config.ini", text);
    return ReadConfigFile();
  }
};

std::vector<int> Values(const GameConfig& c) {
  return {c.padA, c.padB, c.padC, c.padD, c.padL, c.padR, c.padStart, c.padSelect, c.bgmVolume, c.seVolume};
}

TEST_F(ConfigFile, AMissingFileGivesTheDefaults) {
  EXPECT_EQ(Values(ReadConfigFile()),
            (std::vector<int>{16, 32, 64, 128, 1024, 2048, 4096, 8192, 100, 250}));
  EXPECT_FALSE(folder_.Exists("Config.ini"));  // not written back
}

TEST_F(ConfigFile, ReadsTheTenNumbersInTheWrittenLayout) {
  EXPECT_EQ(Values(Read("32 16 64 128 2048 1024 8192 4096\n40\n120\n")),
            (std::vector<int>{32, 16, 64, 128, 2048, 1024, 8192, 4096, 40, 120}));
}

TEST_F(ConfigFile, MissingAndUnreadableNumbersTakeTheirDefaults) {
  struct Case {
    const char* text;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"", {16, 32, 64, 128, 1024, 2048, 4096, 8192, 100, 250}},
      {"1 2 3", {1, 2, 3, 128, 1024, 2048, 4096, 8192, 100, 250}},
      {"1 2 3 4 5 6 7 8\n9\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 250}},
      // Everything after a number that cannot be read keeps its default.
      {"1 2 x 4 5 6 7 8 9 10", {1, 2, 64, 128, 1024, 2048, 4096, 8192, 100, 250}},
  };
  for (const Case& c : cases) EXPECT_EQ(Values(Read(c.text)), c.expected) << c.text;
}

TEST_F(ConfigFile, VolumesAreHeldToTheirRange) {
  struct Case {
    const char* volumes;
    int bgm, se;
  };
  const Case cases[] = {{"-5 300", 0, 250}, {"251 -1", 250, 0}, {"0 250", 0, 250}, {"999999 7", 250, 7}};
  for (const Case& c : cases) {
    GameConfig config = Read(std::string("16 32 64 128 1024 2048 4096 8192 ") + c.volumes);
    EXPECT_EQ(config.bgmVolume, c.bgm) << c.volumes;
    EXPECT_EQ(config.seVolume, c.se) << c.volumes;
  }
}

}  // namespace
