/*
 * Checks ChooseGameFolder and MissingGameFiles against folders that hold all, some or none of the
 * files start-up reads. Every case runs with an empty TempFolder as the current folder. That way a
 * folder given by name, the current folder and the "game" folder beside the program can each be
 * told apart.
 */
#include "app/game_folder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/headless_fixture.h"

namespace {

using mirte_test::TempFolder;

// Runs each case from an empty current folder, as a player starting mirte elsewhere.
class GameFolder : public ::testing::Test {
 protected:
  // empty_ is built before SetUp runs, so it can be entered here. TearDown returns to the saved
  // folder so that later tests start where this one did.
  void SetUp() override {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    before_ = here;
    ASSERT_EQ(chdir(empty_.Path().c_str()), 0);
  }
  void TearDown() override { EXPECT_EQ(chdir(before_.c_str()), 0); }

  TempFolder empty_;
  std::string before_;
};

TEST_F(GameFolder, ANamedFolderMustHoldWhatStartUpReads) {
  TempFolder whole = TempFolder::CopyOf();
  TempFolder partial = TempFolder::CopyOf();
  std::filesystem::remove(partial.Join("Data/ItemList.txt"));
  std::filesystem::remove(partial.Join("Graphic/Title.png"));
  struct Case {
    std::string named;
    bool chosen;
    std::string error;
  };
  // A folder that lacks files says how the stand-in one is written again.
  const std::string mend = "; ./play.sh (or building the target content) writes the stand-in game folder again";
  // Missing files are named in a fixed order, at most three before "and N more". The empty folder
  // lacks eleven, giving three names and 8 more. On failure, chosen is left empty.
  const Case cases[] = {
      {whole.Path(), true, ""},
      {partial.Path(), false,
       "the game folder \"" + partial.Path() + "\" lacks Data/ItemList.txt and Graphic/Title.png" + mend},
      {empty_.Path(), false,
       "the game folder \"" + empty_.Path() +
           "\" lacks Data/CardList.txt, Data/ItemList.txt, Data/BadgeList.txt and 8 more" + mend},
  };
  for (const Case& c : cases) {
    std::string chosen, error;
    EXPECT_EQ(ChooseGameFolder(c.named, "", chosen, error), c.chosen) << c.named;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(chosen, c.chosen ? c.named : "");
  }
}

TEST_F(GameFolder, NamesAreMatchedInAnyLetterCase) {
  TempFolder folder = TempFolder::CopyOf();
  std::filesystem::rename(folder.Join("Data/CardList.txt"), folder.Join("Data/cardlist.TXT"));
  EXPECT_TRUE(MissingGameFiles(folder.Path()).empty());
}

TEST_F(GameFolder, WithoutANameTheFolderBesideTheProgramIsTried) {
  // The second argument is the program's folder. With no name given, the "game" subfolder under it
  // is tried after the current folder.
  const std::string generated = std::filesystem::path(MIRTE_GAME_DIR).parent_path().string();
  std::string chosen, error;
  ASSERT_TRUE(ChooseGameFolder("", generated, chosen, error)) << error;
  EXPECT_EQ(chosen, generated + "/game");

  TempFolder nowhere;
  EXPECT_FALSE(ChooseGameFolder("", nowhere.Path(), chosen, error));
  EXPECT_EQ(error.rfind("no game files in the current folder nor in \"" + nowhere.Path() + "/game\"", 0), 0u)
      << error;
  EXPECT_NE(error.find("--data DIR"), std::string::npos) << error;
  EXPECT_NE(error.find("./play.sh"), std::string::npos) << error;
}

TEST_F(GameFolder, ACurrentFolderWithSomeOfTheFilesIsNotPassedOver) {
  // One file is enough for the current folder to be chosen over the complete folder beside the
  // program. The error therefore names the current folder's other ten missing files.
  empty_.Write("Data/CardList.txt", "x\n");
  const std::string generated = std::filesystem::path(MIRTE_GAME_DIR).parent_path().string();
  std::string chosen, error;
  EXPECT_FALSE(ChooseGameFolder("", generated, chosen, error));
  EXPECT_EQ(error.rfind("the current folder lacks Data/ItemList.txt, Data/BadgeList.txt, "
                        "Data/EnemyList.txt and 7 more",
                        0),
            0u)
      << error;
}

}  // namespace
