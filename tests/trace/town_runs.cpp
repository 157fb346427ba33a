// The town's runs and the other places of service: the shop's counters one after the
// other, a night at the inn, the badge repair and exchange, the puzzle from the counter
// to a game over and to its prize, the bed of her home and Erin's status service. Each
// starts with the heroine beside the character or the door.
#include <gtest/gtest.h>

#include <string>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/story_points.h"
#include "field/area_music.h"
#include "core/game_config.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/save_text.h"
#include "puzzle/puzzle_corner.h"
#include "puzzle/puzzle_game.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

using trace_runs::Press;
using trace_runs::Repeat;
using trace_runs::Wait;

// The heroine 30 pixels left (-1) or right (+1) of the room's character `npc`.
void StandBeside(int npc, int side = -1) { playerState.heroX = fieldState.fieldNpcs[npc].x + 30 * side; }

std::string PressA(int times) { return Repeat(Press("A") + Wait(8), times); }

// Beside the keeper: her greeting, then each counter of the menu in turn (a peach
// bought, a card bought, an item sold, one deposited and taken back), B at the last
// question.
void PlayShopCounters(const mirte_test::TempFolder& folder) {
  const std::string talk = Wait(150) + PressA(3);
  const std::string buyItem = PressA(1) + PressA(4) + PressA(1);
  const std::string buyCard = Press("down") + PressA(1) + PressA(4) + PressA(1);
  const std::string sell = Press("down") + PressA(1) + PressA(5) + PressA(1);
  const std::string deposit = Press("down") + PressA(1) + PressA(4) + PressA(1);
  const std::string withdraw = Press("down") + PressA(1) + PressA(4) + PressA(1);
  trace_runs::PlayTownBuilding(folder, talk + buyItem + buyCard + sell + deposit + withdraw + Press("B") + Wait(30), kStoryKaguyaBeaten,
                               trace_runs::kShopDoor, [] {
                                 StandBeside(0);
                                 PlayerState& p = playerState;
                                 p.money = 100000;
                                 p.inventory = {MakeItem(kItemLargePeach), MakeItem(kItemPotion)};
                                 p.storageBox = {MakeItem(kItemBigPeach)};
                               });
  EXPECT_LT(playerState.money, 100000) << "nothing was bought";
}

// Beside the keeper: her greeting, then the menu's last row, なんでもない: the visit ends
// with nothing bought.
void PlayShopNothing(const mirte_test::TempFolder& folder) {
  trace_runs::PlayTownBuilding(folder, Wait(150) + PressA(3) + Press("down", 6) + Wait(10) + PressA(1) + Wait(60),
                               kStoryKaguyaBeaten, trace_runs::kShopDoor, [] {
                                 StandBeside(0);
                                 playerState.money = 1000;
                               });
  EXPECT_EQ(playerState.money, 1000) << "something was bought";
}

// A night at the inn: her question, はい, the night, and the morning.
void PlayInnNight(const mirte_test::TempFolder& folder) {
  trace_runs::PlayTownBuilding(folder, Wait(150) + Press("A") + PressA(3) + Wait(200) + PressA(2) + Wait(20), 9,
                               trace_runs::kInnDoor, [] {
                                 PlayAreaMusic();
                                 StandBeside(0);
                                 playerState.money = 1000;
                                 playerState.hp = 2;
                                 playerState.maxHp = 20;
                               });
  EXPECT_EQ(playerState.money, 0) << "the night was not paid";
  EXPECT_EQ(playerState.hp, 20);
}

// The badge fragments repaired beside Alice, then the exchange: one coin for the first
// badge of its list.
void PlayBadgeRepairAndExchange(const mirte_test::TempFolder& folder) {
  trace_runs::PlayTownBuilding(folder,
                               Wait(150) + Press("A") + PressA(4) + Wait(200) + PressA(3) + Wait(10) + PressA(6) +
                                   Wait(200),
                               9, trace_runs::kShopDoor, [] {
                                 StandBeside(1, +1);
                                 fieldState.storyFlags[kFlagBadgeFragment1] = 1;
                                 fieldState.storyFlags[kFlagBadgeFragment2] = 1;
                                 fieldState.storyFlags[kFlagBadgeFragment3] = 1;
                                 playerState.peachCoins = 1;
                               });
  EXPECT_EQ(fieldState.storyFlags[kFlagBadgeRepaired], 1);
  EXPECT_EQ(playerState.badges.size(), 2u) << "the repaired badge and the exchanged one";
}

// Beside the keeper: her greeting and question, Up twice to "ゲームであそぶ", A.
const std::string kToTheCorner = Wait(150) + PressA(3) + Press("up") + Press("up") + PressA(1);

// The puzzle's simple mode with the pad, hurried to its game over with L, then back to
// its title and out.
void PlayPuzzleToGameOver(const mirte_test::TempFolder& folder) {
  const std::string game = PressA(1) + Wait(65) + PressA(3) + Wait(200) + "1 down\n4 -\n1 left\n4 -\n" +
                           "900 L\n" + Press("down") + PressA(2) +
                           Press("down") + PressA(1) + Wait(30);
  trace_runs::PlayTownBuilding(folder, kToTheCorner + game, 8, trace_runs::kShopDoor, [] {
    PlayAreaMusic();
    StandBeside(0);
  });
  EXPECT_EQ(puzzleGame.gameOver, 1) << "the puzzle did not reach its game over";
  EXPECT_TRUE(playerState.badges.empty());
}

// A game paused with START and taken up again, its rush gauge filled as it plays, the
// rush started with D, then hurried to its game over with L and left.
void PlayPuzzlePauseAndRush(const mirte_test::TempFolder& folder) {
  // START once the count-down before play is over (the board takes no keys while it counts).
  const std::string game = PressA(1) + Wait(65) + PressA(3) + Wait(280) + Press("START") + Wait(30) + PressA(1) +
                           Wait(60) + Press("D") + Wait(150) + "900 L\n" + Press("down") + PressA(2) +
                           Press("down") + PressA(1) + Wait(30);
  bool rushed = false, paused = false;
  trace_runs::PlayTownBuilding(
      folder, kToTheCorner + game, 8, trace_runs::kShopDoor,
      [&paused] {
        StandBeside(0);
        kit::WatchDrawnTexts([&paused](const kit::DrawnText& text) { paused = paused || text.text == "Pause"; });
      },
      [&rushed](int) {
        PuzzleGame& g = puzzleGame;
        if (g.resources.music == 0 || g.gameOver) return;  // not in play
        rushed = rushed || g.rush;
        if (!rushed) g.rushGauge = kRushGaugeFull;
      });
  kit::WatchDrawnTexts(nullptr);
  EXPECT_TRUE(paused) << "the pause never showed";
  EXPECT_TRUE(rushed) << "the rush never started";
  EXPECT_EQ(puzzleGame.gameOver, 1) << "the puzzle did not reach its game over";
}

// A game whose points are raised to the prize's as it plays, a retry that scores less,
// and the keeper's prize.
void PlayPuzzleToThePrize(const mirte_test::TempFolder& folder) {
  const std::string firstGame = PressA(1) + Wait(65) + PressA(3) + Wait(200) + "1 down\n4 -\n900 L\n";
  const std::string retry = PressA(1) + PressA(2) + Wait(200) + "900 L\n";
  const std::string leave = Press("down") + PressA(3) + Press("down") + PressA(1);
  bool raised = false, firstOver = false;
  trace_runs::PlayTownBuilding(
      folder, kToTheCorner + firstGame + retry + leave + PressA(2) + Wait(30), 8, trace_runs::kShopDoor,
      [] { StandBeside(0); },
      [&](int) {
        PuzzleGame& g = puzzleGame;
        if (g.resources.music == 0) return;  // not in the puzzle
        firstOver = firstOver || g.gameOver;
        if (!firstOver && !raised && g.elapsed > 2000) {
          g.score = kPuzzlePrizeScore;
          raised = true;
        }
      });
  ASSERT_EQ(playerState.badges.size(), 1u) << "no prize";
  EXPECT_EQ(playerState.badges[0].id, kPuzzlePrizeBadge);
}

// The bed of her home: Up at its door, はい, the night and the morning.
void PlayHomeBed(const mirte_test::TempFolder& folder) {
  trace_runs::PlayNewGameField(folder, Wait(90) + Press("up") + Wait(30) + PressA(1) + Wait(400), [] {
    playerState.heroX = fieldState.mapObjects[0].x;
    playerState.hp = 1;
    playerState.maxHp = 10;
  });
  EXPECT_EQ(playerState.hp, 10) << "she did not rest";
}

// The status service beside Erin after Kaguya: her offer, はい, HP raised, BP lowered,
// はい, the sparkles and her thanks.
void PlayStatusService(const mirte_test::TempFolder& folder) {
  const std::string presses = Wait(60) + PressA(1) + PressA(4) + PressA(2) + PressA(2) + PressA(2) + Wait(130) +
                              PressA(1) + Wait(30);
  mirte_test::StartHeadless({.dataDir = folder.Path(), .padScript = presses});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 15, kStoryKaguyaBeaten, [] {
    PlayerState& p = playerState;
    p.money = 50000;
    p.maxHp = p.hp = 10;
    p.bpMax = 6;
    p.deckMax = 4;
  }));
  trace_runs::ContinueSavedGame(1);
  ASSERT_FALSE(fieldState.fieldNpcs.empty());
  StandBeside(0);
  playerState.heroY = fieldState.fieldNpcs[0].y;
  trace_runs::PlayField();
  EXPECT_LT(playerState.money, 50000) << "nothing was traded";
  EXPECT_EQ(playerState.maxHp, 15);
}

const mirte_trace::TraceRunList kTownRuns{
    {"home_bed", PlayHomeBed},
    {"erin_status_service", PlayStatusService},
    {"town_shop_counters", PlayShopCounters},
    {"town_shop_nothing", PlayShopNothing},
    {"town_puzzle_pause_and_rush", PlayPuzzlePauseAndRush},
    {"town_inn_night", PlayInnNight},
    {"town_badge_repair_and_exchange", PlayBadgeRepairAndExchange},
    {"town_puzzle_game_over", PlayPuzzleToGameOver},
    {"town_puzzle_prize", PlayPuzzleToThePrize},
};

}  // namespace
