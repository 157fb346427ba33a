// The pause menu from the field: START opens it on the status tab, the tabs move with
// Right and Left, B closes it and every closing writes "Config.ini"; the status
// page's spirit icons and the items tab's use of the bag.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene_drawing.h"
#include "core/config_file.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "inventory/items_tab.h"
#include "inventory/pause_menu.h"
#include "inventory/pause_menu_drawing.h"
#include "kit/kit.h"
#include "inventory/pause_test_support.h"
#include "support/headless_fixture.h"

namespace {

using pause_test::kOpenMenu;
using pause_test::Press;

const char* const kDefaultConfigText = "16 32 64 128 1024 2048 4096 8192\n100\n250\n";

class PauseMenu : public pause_test::PauseMenuField {
 protected:
  void Carry(const std::vector<int32_t>& types) {
    for (int32_t type : types) {
      playerState.inventory.push_back(MakeItem(type));
      LoadItemIcon(playerState.inventory.back());
    }
  }

  std::vector<int32_t> BagTypes() const {
    std::vector<int32_t> types;
    for (const Item& item : playerState.inventory) types.push_back(item.type);
    return types;
  }
};

TEST_F(PauseMenu, RightAndLeftMoveAlongTheTabsAndWrapAround) {
  struct Case {
    std::string presses;
    int tab;
  } const cases[] = {
      {"", kTabStatus},
      {Press("left"), kTabConfig},                      // Left on status shows config
      {Press("left") + Press("right"), kTabStatus},     // Right on config shows status
      {Press("right", 3), kTabBadges},
      {Press("right", 7), kTabItems},
      {Press("left", 2) + Press("right"), kTabConfig},  // config takes Right as its own bar
  };
  for (const Case& c : cases) {
    StartWith(kOpenMenu + c.presses);
    PlayField();
    EXPECT_EQ(pauseMenu.menuTab, c.tab) << c.presses;
    // The window closed inside the menu: the settings are still written.
    EXPECT_EQ(folder_.Read("Config.ini"), kDefaultConfigText) << c.presses;
  }
}

TEST_F(PauseMenu, BClosesTheMenuAndReopeningShowsTheStatusTab) {
  StartWith(kOpenMenu + Press("right", 3) + Press("B") + "20 -\n" + Press("START") + "20 -\n");
  PlayField();
  EXPECT_EQ(pauseMenu.menuTab, kTabStatus);
}

TEST_F(PauseMenu, EveryClosingWritesTheSettingsAndFreesThePictures) {
  folder_.Write("Config.ini", "junk");
  StartWith(kOpenMenu + Press("B") + "10 -\n");
  gameConfig.bgmVolume = 70;
  playerState.badges = {MakeBadge(4)};
  PlayField();
  EXPECT_EQ(folder_.Read("Config.ini"), "16 32 64 128 1024 2048 4096 8192\n70\n250\n");
  EXPECT_EQ(ReadConfigFile().bgmVolume, 70);
  EXPECT_EQ(pauseMenuPictures.cursor.Handle(), -1);
  EXPECT_EQ(pauseMenuPictures.cards[24].Handle(), -1);
  EXPECT_EQ(playerState.badges[0].icon, 0);
  EXPECT_EQ(playerState.badges[0].greyIcon, 0);
  // Still in the field, and a frame of it runs without the menu.
  EXPECT_EQ(fieldState.stage, 0);
}

// Settings that cannot be written are not lost silently: one line says which file and why.
TEST_F(PauseMenu, SettingsThatCannotBeWrittenSaySoInOneLine) {
  // A folder in the file's place cannot be replaced.
  ASSERT_EQ(mkdir(folder_.Join("Config.ini").c_str(), 0755), 0);
  StartWith(kOpenMenu + Press("B") + "10 -\n");
  testing::internal::CaptureStderr();
  PlayField();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "mirte: cannot save the settings in Config.ini: Is a directory\n");
  EXPECT_EQ(fieldState.stage, 0);  // the game plays on
}

TEST(PauseMenuConfigText, HoldsTheButtonsThenTheTwoVolumes) {
  GameConfig config = kDefaultGameConfig;
  config.padB = 32 | 256;
  config.seVolume = 0;
  EXPECT_EQ(ConfigFileText(config), "16 288 64 128 1024 2048 4096 8192\n100\n0\n");
}

TEST(StatusPage, SpiritIconsFillByQuarters) {
  struct Case {
    double spirit;
    std::vector<int> icons;  // for maxSpirit 5
  } const cases[] = {
      {2.25, {4, 4, 1, 0, 0}},
      {0, {0, 0, 0, 0, 0}},
      {5, {4, 4, 4, 4, 4}},
      {0.75, {3, 0, 0, 0, 0}},
      {3.5, {4, 4, 4, 2, 0}},
  };
  for (const Case& c : cases) {
    std::vector<int> icons;
    for (int i = 0; i < 5; ++i) icons.push_back(SpiritIconIndex(c.spirit, i));
    EXPECT_EQ(icons, c.icons) << c.spirit;
  }
}

TEST(ItemGrid, TheCursorMovesByOneAndByRowsAndStopsAtTheEnds) {
  struct Case {
    int cursor, direction, rows, expected;
  } const cases[] = {
      {3, kPadDown, 5, 4},  // down from row 3 to the last
      {4, kPadRight, 5, 4}, // the last stays
      {4, kPadDown, 5, 4},
      {0, kPadLeft, 5, 0},
      {1, kPadUp, 5, 0},
      {3, kPadUp, 5, 1},
      {2, kPadDown, 6, 4},
      {1, kPadRight, 2, 1},
      {0, kPadDown, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoveItemCursor(c.cursor, c.direction, c.rows), c.expected)
        << c.cursor << " " << c.direction << " " << c.rows;
}

TEST_F(PauseMenu, AOnTheItemsTabWithAnEmptyBagDoesNothing) {
  StartWith(kOpenMenu + Press("right") + Press("A") + Press("down"));
  playerState.inventory.clear();
  PlayField();
  EXPECT_EQ(pauseMenu.menuTab, kTabItems);
  EXPECT_EQ(pauseMenu.itemsState, kTabBar);
}

TEST_F(PauseMenu, ALargePeachHealsFifteenUpToTheMaximum) {
  struct Case {
    int hp, maxHp, healed;
  } const cases[] = {{2, 30, 17}, {20, 30, 30}, {9, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    StartWith(kOpenMenu + Press("right") + Press("A") + Press("right") + Press("A") + "80 -\n");
    Carry({kItemThunder, kItemLargePeach, kItemPeach});
    playerState.hp = c.hp;
    playerState.maxHp = c.maxHp;
    PlayField();
    EXPECT_EQ(playerState.hp, c.healed);
    EXPECT_EQ(BagTypes(), (std::vector<int32_t>{kItemThunder, kItemPeach}));
    EXPECT_EQ(pauseMenu.itemsState, kTabBar + 1);  // back in the grid after the use
  }
}

TEST_F(PauseMenu, ThunderIsRefusedAndThePotionFillsSpirit) {
  StartWith(kOpenMenu + Press("right") + Press("A") + Press("A") + Press("right") + Press("A") +
            "80 -\n");
  Carry({kItemThunder, kItemPotion});
  playerState.spirit = 1;
  playerState.maxSpirit = 4;
  PlayField();
  EXPECT_EQ(playerState.spirit, 4);
  EXPECT_EQ(BagTypes(), (std::vector<int32_t>{kItemThunder}));
}

TEST_F(PauseMenu, UsingTheLastItemGoesBackToTheTabBarWhereANoLongerEnters) {
  StartWith(kOpenMenu + Press("right") + Press("A") + Press("A") + "80 -\n" + Press("A") +
            Press("right"));
  Carry({kItemPeach});
  playerState.hp = 1;
  playerState.maxHp = 10;
  PlayField();
  EXPECT_EQ(playerState.hp, 6);
  EXPECT_TRUE(playerState.inventory.empty());
  EXPECT_EQ(pauseMenu.itemsState, kTabBar);
  EXPECT_EQ(pauseMenu.menuTab, kTabPartners);  // Right still moves on
}

// The gate from several places: the party always ends in the town at (400, 50).
TEST_F(PauseMenu, TheReturnGateTakesThePartyToTheTown) {
  struct Case {
    int stage, area;
  } const cases[] = {{0, 0}, {0, 8}, {1, 1}, {2, 3}};
  for (const Case& c : cases) {
    StartWith("20 -\n" + Press("right") + Press("A") + Press("right") + Press("A") + "400 -\n");
    LoadFieldArea(c.stage, c.area, true);
    Carry({kItemPeach, kItemReturnGate});
    playerState.heroX = 900;
    EXPECT_EQ(RunPauseMenu(), 1) << c.stage << " " << c.area;
    EXPECT_EQ(fieldState.stage, kTownStage);
    EXPECT_EQ(fieldState.area, kTownArea);
    EXPECT_EQ(playerState.heroX, 400);
    EXPECT_EQ(playerState.heroY, 50);
    EXPECT_EQ(fieldState.partnerX, 400);
    EXPECT_EQ(fieldState.scrollX, 80);
    EXPECT_EQ(BagTypes(), (std::vector<int32_t>{kItemPeach}));
    ASSERT_FALSE(fieldState.fieldNpcs.empty());
    EXPECT_EQ(fieldState.fieldNpcs[0].x, 1000);
    EXPECT_EQ(pauseMenuPictures.cursor.Handle(), -1);
    EXPECT_EQ(folder_.Read("Config.ini"), kDefaultConfigText);
  }
}

TEST_F(PauseMenu, AfterTheReturnGateTheFieldGoesOnInTheTown) {
  StartWith(kOpenMenu + Press("right") + Press("A") + Press("A") + "300 -\n");
  Carry({kItemReturnGate});
  PlayField();
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea);
  EXPECT_EQ(playerState.heroX, 400);
  EXPECT_GT(playerState.heroY, 50);  // she has fallen since
  EXPECT_EQ(pauseMenu.fieldReloadRequest, 1);
}

}  // namespace
