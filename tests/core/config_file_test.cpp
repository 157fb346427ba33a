#include "core/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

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

// Only a regular file is read: a FIFO would wait for a writer, a folder gives nothing.
TEST_F(ConfigFile, AFifoOrAFolderNamedConfigIniGivesTheDefaults) {
  const std::vector<int> defaults{16, 32, 64, 128, 1024, 2048, 4096, 8192, 100, 250};
  ASSERT_EQ(mkfifo(folder_.Join("Config.ini").c_str(), 0644), 0);
  EXPECT_EQ(Values(ReadConfigFile()), defaults);
  std::remove(folder_.Join("Config.ini").c_str());
  ASSERT_EQ(mkdir(folder_.Join("Config.ini").c_str(), 0755), 0);
  EXPECT_EQ(Values(ReadConfigFile()), defaults);
}

TEST_F(ConfigFile, TheTemporaryOfAKilledWriteIsRemovedAndTheFileKept) {
  folder_.Write("Config.ini", "32 16 64 128 2048 1024 8192 4096\n40\n120\n");
  folder_.Write("Config.ini.tmp-Zz9Yy8", "32 16 6");
  folder_.Write("Config.ini.tmp-short", "");  // not one of the game's temporaries
  RemoveUnfinishedConfigWrites();
  EXPECT_FALSE(folder_.Exists("Config.ini.tmp-Zz9Yy8"));
  EXPECT_TRUE(folder_.Exists("Config.ini.tmp-short"));
  EXPECT_EQ(Values(ReadConfigFile())[8], 40);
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
      {"32 16 256", {32, 16, 256, 128, 1024, 2048, 4096, 8192, 100, 250}},
      {"32 16 256 512 2048 1024 8192 4096\n9\n", {32, 16, 256, 512, 2048, 1024, 8192, 4096, 9, 250}},
      // Everything after a number that cannot be read keeps its default.
      {"32 16 x 4 5 6 7 8 9 10", {32, 16, 64, 128, 1024, 2048, 4096, 8192, 100, 250}},
  };
  for (const Case& c : cases) EXPECT_EQ(Values(Read(c.text)), c.expected) << c.text;
}

// A button whose mask is no single button, or shares its mask with another, could
// never be pressed alone: it goes back to its default, the others keep theirs.
TEST_F(ConfigFile, ButtonsThatCannotBePressedAloneTakeTheirDefaults) {
  struct Case {
    const char* masks;  // A B C D L R START SELECT
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"16 32 64 128 1024 2048 4096 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},
      {"32 16 512 256 2048 1024 8192 4096", {32, 16, 512, 256, 2048, 1024, 8192, 4096}},  // all moved
      {"0 0 0 0 0 0 0 0", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},
      {"16 32 64 128 1024 2048 0 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},   // START 0
      {"16 32 64 128 1024 2048 4 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},   // START on Right
      {"48 32 64 128 1024 2048 4096 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},  // A is A+B
      {"16 32 64 128 1024 2048 -4096 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},
      {"16 32 64 128 1024 2048 16384 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},  // no such key
      // Repeated: both go back.
      {"16 32 64 128 1024 2048 16 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},
      {"256 256 64 128 1024 2048 4096 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},
      // A default freed by the fallback may clash with another button in turn.
      {"64 256 256 16 1024 2048 4096 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},
      {"512 32 512 4096 1024 2048 0 8192", {16, 32, 64, 128, 1024, 2048, 4096, 8192}},
  };
  for (const Case& c : cases) {
    std::vector<int> masks = Values(Read(std::string(c.masks) + "\n40\n120\n"));
    EXPECT_EQ(std::vector<int>(masks.begin(), masks.begin() + 8), c.expected) << c.masks;
    EXPECT_EQ(masks[8], 40) << c.masks;
    EXPECT_EQ(masks[9], 120) << c.masks;
  }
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
