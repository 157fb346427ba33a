// Every fixed text the game draws, measured as drawn: each screen below is run with the
// game's own fonts and the stand-in pictures, every text it writes is caught as the kit
// draws it, and each must stand inside the box it is written in (the window, tab,
// balloon or frame around its first letter, clear of the frame's edge) and inside the
// screen. The boxes come from the pictures' own sizes, so a wording, font or picture
// change that pushes a text out fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_manual.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/battle_windows.h"
#include "battle/command_panel.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/item_data.h"
#include "core/loading_screen.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "inventory/counters.h"
#include "inventory/field_pick_ups.h"
#include "inventory/pause_menu.h"
#include "inventory/pause_test_support.h"
#include "inventory/town_test_support.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/magic_forest_clearing.h"
#include "scenes/power_up_menu.h"
#include "scenes/scene_battles.h"
#include "scenes/story_scenes.h"
#include "support/headless_fixture.h"
#include "support/text_fit_watch.h"
#include "support/text_ground_watch.h"
#include "techniques/enemy_lore.h"
#include "techniques/heroine_commands.h"

namespace {

using town_test::Press;

// A box a text may stand in, in screen pixels (x1, y1 exclusive).
struct Box {
  std::string what;
  int x0, y0, x1, y1;
  bool fromLeftEdge = false;  // only the texts that start at x0 stand in it
  bool Holds(int x, int y) const {
    return (fromLeftEdge ? x == x0 : x >= x0 && x < x1) && y >= y0 && y < y1;
  }
  long Area() const { return long(x1 - x0) * (y1 - y0); }
};

// What a window picture drawn with its top-left at (x, y) leaves to write in: the
// picture less its frame (a line keeps 4 pixels from the outer edge).
Box Inside(const std::string& what, const char* picture, int x, int y) {
  const int handle = KitLoadImage(picture);
  int w = 0, h = 0;
  KitGetImageSize(handle, &w, &h);
  EXPECT_GT(w, 0) << picture;
  return {what, x + 4, y + 4, x + w - 4, y + h - 4};
}

// The revealing balloon and the narration window: their covers reach x 584, so a line
// ends there or shows before its reveal.
const Box kBalloonText{"the balloon's revealed lines", 70, 26, 585, 112, true};
// The frame counter's reading in the bottom right corner, over whatever is there.
const Box kFrameCounterCorner{"the frame counter's corner", 540, 440, 640, 480};

class TextsFit : public town_test::TownTest {
 protected:
  void TearDown() override {
    kit::WatchDrawnTexts({});
    kit::WatchDrawnPictures({});
    kit::WatchDrawnBoxes({});
    // Every text caught over a picture stood inside it.
    for (const std::string& off : ground_.OffTheirPictures()) ADD_FAILURE() << off;
    TownTest::TearDown();
  }
  // Starts the kit with the script and catches every text drawn from here on, and the
  // pictures drawn under them. `only`, when given, says whether a text drawn now belongs
  // to the screen measured.
  void StartCatching(const std::string& script, std::function<bool()> only = {}) {
    StartWith(script);
    drawn_.clear();
    kit::WatchDrawnPictures([this](const kit::DrawnPicture& p) { ground_.Picture(p); });
    kit::WatchDrawnBoxes([this](const kit::DrawnBox& b) { ground_.Box(b); });
    kit::WatchDrawnTexts([this, only](const kit::DrawnText& t) {
      ground_.Text(t);
      if (!t.text.empty() && (!only || only())) drawn_.insert({t.x, t.y, t.right, t.height, t.text});
    });
  }
  // Every text caught stands inside the screen and inside the smallest of `boxes`
  // around its first letter. Returns how many texts were measured.
  int ExpectInside(const std::string& screen, const std::vector<Box>& boxes) {
    for (const auto& [x, y, right, height, text] : drawn_) {
      const std::string shown = mirte_test::ReadableText(text);
      EXPECT_TRUE(x >= 0 && right <= 640 && y >= 0 && y + height <= 480)
          << screen << ": \"" << shown << "\" at (" << x << ", " << y << ") ends at x " << right << " off the screen";
      const Box* in = nullptr;
      for (const Box& b : boxes)
        if (b.Holds(x, y) && (in == nullptr || b.Area() < in->Area())) in = &b;
      if (in == nullptr) continue;
      EXPECT_LE(right, in->x1) << screen << ": \"" << shown << "\" from x " << x << " runs past " << in->what
                               << " (x " << in->x1 << ")";
      EXPECT_LE(y + height, in->y1) << screen << ": \"" << shown << "\" at y " << y << " runs below " << in->what;
    }
    return static_cast<int>(drawn_.size());
  }

  std::set<std::tuple<int, int, int, int, std::string>> drawn_;
  mirte_test::TextGroundWatch ground_;
};

TEST_F(TextsFit, ThePowerUpMenuEveryRowChosenAndTheResult) {
  // Each row under the cursor in turn (the skill row shows the six skill lines'
  // preview), then the skill chosen and its result page.
  StartCatching("3 -\n" + Press("down") + Press("down") + Press("A") + "5 -\n");
  StartGameState();
  LoadAllGraphics();
  playerState.bShotPower = 2.5;
  playerState.cShotPower = 2.5;
  playerState.skillLevel = 3;
  RecomputeSkillValues();
  PowerUpMenu();
  EXPECT_GE(ExpectInside("the power-up menu", {Inside("the menu frame", ".\\Graphic\\MenuFrame.png", 0, 30),
                                               {"the header box", 20, 5, 621, 56}}),
            12);
}

TEST_F(TextsFit, TheCardCounterEveryOffersNameAndLines) {
  // Every card on offer at the end of the story with every card owned.
  StartCatching("150 -\n" + Press("A") + Press("down", 21) + Press("B") + "5 -\n");
  EnterBuilding(kStorySuikaBeaten, town_test::kShopDoor);
  LoadAllGraphics();
  ReadCardNames(playerState.cardNames);
  for (int32_t& owned : playerState.ownedCardCount) owned = 1;
  playerState.money = 99999;
  RunCardShop();
  EXPECT_GE(ExpectInside("the card counter", {Inside("the shop list", ".\\Graphic\\ShopWindow.png", 140, 40),
                                              Inside("the two-line box", ".\\Graphic\\MenuWindow.png", 20, 385),
                                              {"the money box", 400, 350, 611, 381}, kBalloonText,
                                              kFrameCounterCorner}),
            40);
}

TEST_F(TextsFit, TheBadgeExchangeEveryOffer) {
  StartCatching("150 -\n" + Press("A") + Press("down", 13) + Press("B") + "5 -\n");
  EnterBuilding(kStoryAliceBeaten, town_test::kShopDoor);
  LoadAllGraphics();
  playerState.peachCoins = 999;
  RunBadgeExchange();
  EXPECT_GE(ExpectInside("the badge exchange", {Inside("the long shop list", ".\\Graphic\\ShopWindowL.png", 140, 10),
                                                Inside("the two-line box", ".\\Graphic\\MenuWindow.png", 20, 385),
                                                {"the coin box", 505, 340, 626, 391}, kBalloonText,
                                                kFrameCounterCorner}),
            28);
}

TEST_F(TextsFit, TheBattleCommandPanelsNamesInTheirTabs) {
  // The heroine's two pages and every partner's main page at the highest rank.
  StartCatching("");
  fieldState.stage = 0;
  fieldState.area = 5;
  LoadAllGraphics();
  LoadEnemyParty(0);
  playerState.spirit = 5;
  // Each panel a frame of its own.
  auto panel = [](int page) {
    KitClearScreen();
    DrawCommandPanel(static_cast<uint8_t>(page));
    KitFlip();
  };
  for (int page = 0; page < 2; ++page) {
    battleState.battlePhase = 0;
    panel(page);
  }
  battleState.battlePhase = 1;
  for (int partner = kPartnerIku; partner < kPartnerKinds; ++partner) {
    playerState.partnerIndex = partner;
    partnerStats[partner].rank = 2;
    panel(0);
    panel(1);
  }
  std::vector<Box> tabs;
  for (int i = 0; i < 4; ++i) {
    const std::string tab = ".\\Graphic\\CommandTab" + std::to_string(i + 1) + ".png";
    Box b = Inside("command tab " + std::to_string(i + 1), tab.c_str(), 80, 60 + 28 * i);
    // The name sits 2 pixels below the tab's top: its line is the tab's height.
    b.y0 = 60 + 28 * i;
    b.y1 = b.y0 + 28;
    b.x1 += 3;  // the tab's own frame is thin
    tabs.push_back(b);
  }
  EXPECT_GE(ExpectInside("the battle command panel", tabs), 20);
}

TEST_F(TextsFit, ThePracticeBattlesManualEveryTopicAndPage) {
  StartCatching("");
  LoadAllGraphics();
  for (int topic = -1; topic < 5; ++topic) {
    if (topic < 0) {
      DrawBattleManual(0, 0, 0);
      continue;
    }
    const size_t items = BattleManualPage(1, topic, 0).list.size();
    for (size_t item = 0; item < items; ++item) DrawBattleManual(1, static_cast<uint8_t>(topic), static_cast<uint8_t>(item));
  }
  // The list's rows low enough to reach the page window end before it (x 240).
  Box list = Inside("the topic list", ".\\Graphic\\BattleWindow.png", 20, 60);
  list.x1 = std::min(list.x1, 240);
  EXPECT_GE(ExpectInside("the battle manual", {list, Inside("the page window", ".\\Graphic\\MonoshiriWindow.png", 240, 140)}),
            30);
}

TEST_F(TextsFit, ThePartnersTabsMovePageEveryPartner) {
  // Each partner's move page at the highest rank, four moves.
  std::string script = pause_test::kOpenMenu + Press("right", kTabPartners) + Press("A");
  for (int partner = kPartnerIku; partner <= kPartnerYugi; ++partner)
    script += Press("right", partner == kPartnerIku ? 0 : 1) + Press("A") + Press("down", 3) + Press("B");
  StartCatching(script + Press("B", 2) + "10 -\n", [] { return pauseMenu.menuTab == kTabPartners; });
  fieldState.saveSlot = 1;
  fieldState.continueGame = 0;
  StartGameState();
  LoadAllGraphics();
  playerState.partnerCount = kPartnerYugi + 1;
  for (int partner = kPartnerIku; partner <= kPartnerYugi; ++partner) partnerStats[partner].rank = 2;
  drawn_.clear();
  while (KitProcessMessages() == 0) {
    RunFieldFrame();
    KitFlip();
  }
  EXPECT_GE(ExpectInside("the partners tab", {Inside("the menu frame", ".\\Graphic\\MenuFrame.png", 0, 30),
                                             Inside("the move window", ".\\Graphic\\MenuWindow2.png", 350, 220),
                                             Inside("the description box", ".\\Graphic\\MenuWindow.png", 20, 385),
                                             kFrameCounterCorner}),
            20);
}

TEST_F(TextsFit, TheMagicForestScenesLinesInTheirBalloons) {
  std::string script = "1 -\n";
  for (int i = 0; i < 200; ++i) script += "1 -\n1 A\n";
  StartCatching(script);
  magic_forest_test::EnterTheClearing();
  gameFlow.RunGameOver = [] {};
  sceneBattleEntries.entry[static_cast<int>(SceneBattle::kAlice)] = [] { return uint8_t(kBattleWon); };
  drawn_.clear();
  RunMagicForestScene();
  EXPECT_GE(ExpectInside("the magic forest", {kBalloonText}), 20);
}

TEST_F(TextsFit, ThePauseMenusPagesAndTheHealNoticeInTheBoxesTheyName) {
  // A peach used on the items tab (its notice over the page), then every tab's page,
  // each text measured against the box the menu names.
  std::string script = pause_test::kOpenMenu + Press("right") + Press("A") + Press("A") + "80 -\n" + Press("B");
  for (int tab = kTabItems; tab < kTabConfig; ++tab) script += Press("right") + "10 -\n";
  StartWith(script + Press("B", 2) + "10 -\n");
  fieldState.saveSlot = 1;
  fieldState.continueGame = 0;
  StartGameState();
  LoadAllGraphics();
  playerState.inventory.push_back(MakeItem(kItemPeach));
  LoadItemIcon(playerState.inventory.back());
  playerState.hp = 1;
  mirte_test::TextFitWatch texts;
  while (KitProcessMessages() == 0) {
    RunFieldFrame();
    KitFlip();
  }
  EXPECT_GT(playerState.hp, 1);
  for (const char* box : {"the pause menu's tab", "the pause menu's frame", "the pause menu's bottom box",
                          "the pause menu's notice"})
    EXPECT_TRUE(texts.Boxes().contains(box)) << box;
  for (const std::string& overrun : texts.Overruns()) ADD_FAILURE() << overrun;
  for (const std::string& off : texts.OffTheirPictures()) ADD_FAILURE() << off;
}

TEST_F(TextsFit, TheDiscardMenuAndItsNoticeInTheBoxesTheyName) {
  // A bag of eleven: the discard menu over the field, Down to the thunder, A, and its
  // notice until A; each text measured against the box the menu names.
  StartWith("10 -\n" + Press("down") + Press("A") + "20 -\n" + Press("A") + "10 -\n");
  fieldState.saveSlot = 1;
  fieldState.continueGame = 0;
  StartGameState();
  LoadAllGraphics();
  for (ItemType type : {kItemPeach, kItemThunder, kItemPotion, kItemLargePeach, kItemBigPeach, kItemPeach,
                        kItemThunder, kItemPotion, kItemLargePeach, kItemBigPeach, kItemPeach}) {
    playerState.inventory.push_back(MakeItem(type));
    LoadItemIcon(playerState.inventory.back());
  }
  mirte_test::TextFitWatch texts;
  RunDiscardMenu();
  EXPECT_EQ(playerState.inventory.size(), 10u);
  for (const char* box : {"the discard menu's header", "the discard list", "the item box", "the discard banner"})
    EXPECT_TRUE(texts.Boxes().contains(box)) << box;
  for (const std::string& overrun : texts.Overruns()) ADD_FAILURE() << overrun;
  for (const std::string& off : texts.OffTheirPictures()) ADD_FAILURE() << off;
}

TEST_F(TextsFit, IkusLoreEveryEnemyInTheTalkBox) {
  // Every page of Iku's 実はものしり talk, revealed whole and standing, in the box the
  // talk balloon names.
  StartWith("");
  LoadAllGraphics();
  mirte_test::TextFitWatch texts;
  for (int kind = 0; kind < kLoreKinds; ++kind) {
    for (int page = 0; page < LorePages(kind); ++page) {
      const char* lines[3] = {LoreLine(kind, page, 0), LoreLine(kind, page, 1), LoreLine(kind, page, 2)};
      DrawPartnerTalkBox(lines[0], lines[1], lines[2], 1);
      for (int frame = 0; frame < 300; ++frame) {
        DrawPartnerTalkBox(lines[0], lines[1], lines[2], 0);
        if (frame >= 297) KitFlip();
      }
    }
  }
  EXPECT_TRUE(texts.Boxes().contains("the battle balloon's revealed lines"));
  for (const std::string& overrun : texts.Overruns()) ADD_FAILURE() << overrun;
  for (const std::string& off : texts.OffTheirPictures()) ADD_FAILURE() << off;
  // Once a page is out, every glyph of it stands whole: no cover left over its last one.
  for (const std::string& cut : texts.CutAtRevealEnd()) ADD_FAILURE() << cut;
}

TEST_F(TextsFit, TheLoadingScreensLinesStandInTheirWindows) {
  // Each of the two loading screens, as an area change shows it: its window in its
  // corner, its line written over it.
  StartCatching("5 -\n");
  std::vector<Box> windows;
  for (int choice : {0, 1}) {
    kit::QueueRandomDraws({choice});
    ShowLoadingScreen();
    const int picture = spriteBank.loadingPictures[choice];
    int w = 0, h = 0;
    KitGetImageSize(picture, &w, &h);
    windows.push_back({"the loading window", choice == 0 ? 640 - w : 0, 480 - h, choice == 0 ? 640 : w, 480});
  }
  EXPECT_EQ(ExpectInside("the loading screen", windows), 2);
}

TEST_F(TextsFit, TheTechniqueMenusLongestNamesInTheirWindow) {
  // Badges 1 and 13 worn give the longest rows (the piercing power hammer and jump),
  // badge 29 the jump menu; each row under the cursor in turn, then B.
  const std::string rows = Press("down", 3) + Press("B");
  StartCatching(rows + rows + "5 -\n");
  fieldState.stage = 0;
  fieldState.area = 5;
  LoadAllGraphics();
  for (int id : {1, 13, 29}) {
    Badge badge;
    badge.id = id;
    badge.equipped = 1;
    playerState.badges.push_back(badge);
  }
  LoadEnemyParty(0);
  ApplyEquippedBadges();
  ASSERT_EQ(playerState.hammerTechniques.count, 3);
  ASSERT_EQ(playerState.jumpTechniques.count, 3);
  playerState.spirit = 5;
  HammerMenu(0);
  JumpMenu(0);
  std::set<std::string> names;
  for (const auto& d : drawn_) names.insert(std::get<4>(d));
  for (const char* name : {"ツラヌキガツーンハンマー", "ツラヌキガツーンジャンプ"})
    EXPECT_TRUE(names.contains(name)) << mirte_test::ReadableText(name);
  EXPECT_GE(ExpectInside("the technique menus", {Inside("the menu window", ".\\Graphic\\BattleWindow.png", 20, 60),
                                                 Inside("the description box", ".\\Graphic\\MenuWindow.png", 20, 385)}),
            10);
}

TEST_F(TextsFit, WhatATextIsWrittenOnIsTheLastWindowStillShowingUnderIt) {
  // The watch on texts over windows (support/text_ground_watch.h), fed through the kit:
  // a line run past the foot window's edge is caught; the same line is not when a whole
  // backdrop was drawn over the window before it (a screen left unflipped lies under
  // the next), nor when it is the frame rate drawn over the finished screen, nor when
  // it crosses a card of the hand (the heroine's labels pass over them).
  StartCatching("5 -\n");
  const int window = KitLoadImage(".\\Graphic\\MenuWindow.png");
  const int backdrop = KitLoadImage(".\\Graphic\\Back01.png");
  const int card = KitLoadImage(".\\Graphic\\WS0001.png");
  const unsigned white = KitGetColor(255, 255, 255);
  struct Case {
    const char* what;
    std::function<void()> draw;
    bool caught;
  };
  const std::vector<Case> cases = {
      {"a line past the window's edge",
       [&] {
         KitDrawImage(20, 385, window, 1);
         KitDrawTextDefault(560, 440, "past the edge", white);
       },
       true},
      {"the window hidden by a backdrop drawn after it",
       [&] {
         KitDrawImage(20, 385, window, 1);
         KitDrawImage(0, 0, backdrop, 0);
         KitDrawTextDefault(560, 440, "over the backdrop", white);
       },
       false},
      {"the frame rate over the window",
       [&] {
         KitDrawImage(20, 385, window, 1);
         KitDrawTextFormattedDefault(540, 450, white, "%.2f fps", 59.78);
       },
       false},
      {"a label crossing the hand's first card",
       [&] {
         KitDrawImage(20, 390, card, 1);
         KitDrawTextDefault(21, 384, "DEF +1", white);
       },
       false},
  };
  for (const Case& c : cases) {
    mirte_test::TextGroundWatch watch;
    kit::WatchDrawnPictures([&](const kit::DrawnPicture& p) { watch.Picture(p); });
    kit::WatchDrawnBoxes([&](const kit::DrawnBox& b) { watch.Box(b); });
    kit::WatchDrawnTexts([&](const kit::DrawnText& t) { watch.Text(t); });
    KitClearScreen();
    c.draw();
    KitFlip();
    EXPECT_EQ(!watch.OffTheirPictures().empty(), c.caught) << c.what;
  }
  kit::WatchDrawnTexts({});
  kit::WatchDrawnPictures({});
  kit::WatchDrawnBoxes({});
}

TEST_F(TextsFit, ALineInABandSlidingOffTheScreenIsCutWithItsBand) {
  // The field's status strip slides up off the screen as one band: a line inside the
  // band, the band half above the screen, is not past the screen; the same line drawn
  // in no box, or in a band on the screen that it runs out of, is.
  StartCatching("5 -\n");
  const unsigned white = KitGetColor(255, 255, 255);
  struct Case {
    const char* what;
    int bandTop;  // no band below -100
    bool caught;
  };
  for (const Case& c : {Case{"inside a band sliding off", -32, false}, Case{"in no box", -1000, true},
                        Case{"above a band on the screen", 0, true}}) {
    mirte_test::TextFitWatch watch;
    for (int frame = 0; frame < 3; ++frame) {  // drawn in standing frames
      KitClearScreen();
      if (c.bandTop > -100) {
        KitTextBox band(0, c.bandTop, 640, c.bandTop + 48, "the band");
        KitDrawTextDefault(30, -8, "HP 10/10", white);
      } else {
        KitDrawTextDefault(30, -8, "HP 10/10", white);
      }
      KitFlip();
    }
    EXPECT_EQ(!watch.Overruns().empty(), c.caught) << c.what;
  }
  kit::WatchDrawnTexts({});
  kit::WatchDrawnPictures({});
  kit::WatchDrawnBoxes({});
}

}  // namespace
