// The puzzle corner: the prize rule, the prize badge, and the corner run headless at
// the shop's counter, with a stand-in puzzle and with the real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/game_config.h"
#include "flow/game_reset.h"
#include "core/item_data.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/side_game_hooks.h"
#include "core/sound_bank.h"
#include "field/area_music.h"
#include "field/test_town.h"
#include "inventory/town_test_support.h"
#include "kit/kit.h"
#include "puzzle/puzzle_corner.h"
#include "puzzle/puzzle_game.h"
#include "support/headless_fixture.h"
#include "support/heard_sound.h"

namespace {

void OwnBadges(std::initializer_list<int> ids) {
  playerState.badges.clear();
  for (int id : ids) {
    Badge badge;
    badge.id = id;
    playerState.badges.push_back(badge);
  }
}

TEST(PuzzlePrize, NeedsThreeHundredThousandPointsAndNoBadge24) {
  struct Case {
    int32_t score;
    std::initializer_list<int> owned;
    bool wins;
  };
  const Case cases[] = {
      {299999, {}, false},          {300000, {}, true},       {2000000, {3, 7}, true},
      {300000, {24}, false},        {900000, {5, 24}, false}, {-1, {}, false},
  };
  for (const Case& c : cases) {
    OwnBadges(c.owned);
    EXPECT_EQ(WinsPuzzlePrize(c.score), c.wins) << "score " << c.score << ", badges " << c.owned.size();
  }
  playerState = PlayerState{};
}

TEST(PuzzlePrize, TheShopCounterReachesTheCornerThroughItsHook) {
  EXPECT_EQ(sideGames.RunPuzzleCorner, &RunPuzzleCorner);
}

// The score the stand-in puzzle returns.
int32_t fakeScore = 0;
int fakeGames = 0;
int FakePuzzle() {
  ++fakeGames;
  return fakeScore;
}

class PuzzleCorner : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    mirte_test::HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
    fakeGames = 0;
  }
  // Starts the kit with the script and walks the heroine into the town's shop, where
  // the keeper stands at the counter. The script's first line is spent walking in.
  void Run(const std::string& script) {
    Start({.padScript = kWalkIn + script});
    field_test::LoadTestTown(8);
    playerState.heroX = fieldState.mapObjects[kShopDoor].x + 10;
    fieldServices.EnterBuilding(kShopDoor);
    ASSERT_EQ(fieldState.room, 2);
    ASSERT_FALSE(fieldState.fieldNpcs.empty());
  }

  static constexpr int kShopDoor = 3;
  // More frames than walking in takes; the rest pass under the keeper's words.
  const std::string kWalkIn = "120 -\n";
};

// The keeper's offer closed with A, then the battle transition into the puzzle.
const std::string kOffer = "3 -\n2 A\n65 -\n";
// A line of the keeper's or the prize banner, closed with A.
const std::string kSay = "3 -\n2 A\n";
// Frames after the corner, so that the window is still open when it returns.
const std::string kAfterwards = "30 -\n";

TEST_F(PuzzleCorner, AHighScoreWinsBadge24AtTheEndOfTheBadges) {
  OwnBadges({3, 7});
  fakeScore = kPuzzlePrizeScore;
  // The offer, the keeper's congratulation and the prize banner, each closed with A.
  Run(kOffer + kSay + kSay + kAfterwards);
  RunPuzzleCornerWith(FakePuzzle);
  EXPECT_EQ(fakeGames, 1);
  ASSERT_EQ(playerState.badges.size(), 3u);
  const Badge& prize = playerState.badges.back();
  EXPECT_EQ(prize.id, 24);
  EXPECT_EQ(prize.equipped, 0);
  EXPECT_EQ(prize.greyIcon, 0);
  EXPECT_GT(prize.icon, 0);
  const Badge listed = MakeBadge(24);
  EXPECT_EQ(prize.cost, listed.cost);
  EXPECT_EQ(prize.cost, 4) << "the stand-in badge list's cost of badge 24";
  EXPECT_STREQ(prize.name, listed.name);
  EXPECT_EQ(prize.description1, listed.description1);
  EXPECT_EQ(KitProcessMessages(), 0) << "the corner waited for more than three presses";
}

TEST_F(PuzzleCorner, ALowerScoreOrAnOwnedPrizeEndsTheCornerWithoutAWord) {
  struct Case {
    int32_t score;
    std::initializer_list<int> owned;
  };
  const Case cases[] = {{kPuzzlePrizeScore - 1, {}}, {kPuzzlePrizeScore, {24}}, {5000000, {1, 24, 2}}};
  for (const Case& c : cases) {
    OwnBadges(c.owned);
    fakeScore = c.score;
    Run(kOffer + kAfterwards);
    RunPuzzleCornerWith(FakePuzzle);
    EXPECT_EQ(playerState.badges.size(), c.owned.size()) << "score " << c.score;
    // Nothing more was said: the corner did not wait for the end of the script.
    EXPECT_EQ(KitProcessMessages(), 0) << "score " << c.score;
  }
}

TEST_F(PuzzleCorner, AClosingWindowEndsTheCornerAndStillGivesAWonPrize) {
  fakeScore = kPuzzlePrizeScore;
  Run("3 -\n2 A\n");
  RunPuzzleCornerWith(FakePuzzle);
  EXPECT_EQ(fakeGames, 1);
  ASSERT_EQ(playerState.badges.size(), 1u);
  EXPECT_EQ(playerState.badges[0].id, 24);
}

TEST_F(PuzzleCorner, AWholeMouseGameFromTheCounterReturnsItsScore) {
  // The offer; the title; linked mode and grab control; the measured frames and the
  // countdown; a drag along the bottom row and a right click; L until the game is
  // over, with a right click now and then to set off the waiting explosions
  // (menus take no clicks); "タイトルに戻る", a key, and "ゲーム終了".
  std::string hurry;
  for (int i = 0; i < 45; ++i) hurry += "19 L\n1 L mouse=280,420,2\n";
  const std::string script = kOffer + "3 -\n2 A\n3 -\n2 down\n2 -\n2 A\n3 -\n2 down\n2 -\n2 A\n200 -\n" +
                             "5 - mouse=230,420,0\n5 - mouse=230,420,1\n5 - mouse=280,420,1\n" +
                             "5 - mouse=280,420,0\n3 - mouse=280,420,2\n" + hurry + "2 -\n2 down\n2 -\n2 A\n" +
                             "3 -\n2 A\n" + "3 -\n2 down\n2 -\n2 A\n" + kAfterwards;
  Run(script);
  RunPuzzleCorner();
  EXPECT_EQ(puzzleGame.gameOver, 1);
  EXPECT_EQ(puzzleGame.puzzleMode, kPuzzleLinked);
  EXPECT_EQ(puzzleGame.control, kPuzzleGrab);
  EXPECT_EQ(puzzleGame.mouseX, 280);
  EXPECT_EQ(puzzleGame.mouseY, 420);
  EXPECT_GT(puzzleGame.score, 0);
  EXPECT_LT(puzzleGame.score, kPuzzlePrizeScore);
  EXPECT_TRUE(playerState.badges.empty());
  EXPECT_EQ(puzzleGame.resources.music, 0);
  EXPECT_EQ(KitProcessMessages(), 0);
}

// From the field: A beside the keeper, her greeting and question, Up twice to
// "ゲームであそぶ", the offer, "1Pモード", "シンプルモード" and "15パズルモード", a whole
// game with the pad until it is over, "タイトルに戻る", a key and "ゲーム終了". The visit ends there and the shop's
// music plays again.
class PuzzleFromTheField : public town_test::TownTest {
 protected:
  // A beside the keeper, her greeting and question, Up twice to "ゲームであそぶ", A.
  static std::string ToTheCorner() {
    using town_test::Press;
    return "150 -\n" + Press("A", 3) + Press("up", 2) + Press("A");
  }
  // After a game over: the retry, hurried to its end with L.
  static std::string Retry() {
    using town_test::Press;
    return Press("A") + Press("A", 2) + "200 -\n" + "900 L\n";
  }
  // "タイトルに戻る", a key for the retry's game over and one for the first's, "ゲーム終了".
  static std::string LeaveAfterARetry() {
    using town_test::Press;
    return Press("down") + Press("A") + Press("A") + Press("A") + Press("down") + Press("A");
  }
  // The shop with the town's music, the heroine beside the keeper, field frames until
  // the script ends.
  void PlayAtTheCounter() {
    fieldState.stage = 0;
    fieldState.area = 8;
    PlayAreaMusic();
    EnterBuilding(8, town_test::kShopDoor);
    StandBeside(0);
    PlayField();
  }
};

TEST_F(PuzzleFromTheField, APadGameFromTheShopCounterReturnsItsScoreAndTheShopMusic) {
  using town_test::Press;
  const std::string toTheCorner = "150 -\n" + Press("A", 3) + Press("up", 2) + Press("A");
  const std::string game = Press("A") + "65 -\n" + Press("A", 3) + "200 -\n" + "1 down\n4 -\n1 left\n4 -\n" +
                           "900 L\n" + Press("down") + Press("A") + Press("A") + Press("down") + Press("A");
  StartWith(toTheCorner + game + "30 -\n");
  fieldState.stage = 0;
  fieldState.area = 8;
  PlayAreaMusic();  // the town's music, and the shop's
  EnterBuilding(8, town_test::kShopDoor);
  ASSERT_TRUE(KitIsSoundPlaying(soundBank.handles[kShopBgm]));
  ASSERT_EQ(fieldState.room, 2);
  StandBeside(0);
  PlayField();
  EXPECT_EQ(puzzleGame.gameOver, 1);
  EXPECT_EQ(puzzleGame.puzzleMode, kPuzzleSimple);
  EXPECT_EQ(puzzleGame.control, kPuzzleSlide);
  EXPECT_GT(puzzleGame.score, 0) << "the seeded game clears some groups";
  EXPECT_LT(puzzleGame.score, kPuzzlePrizeScore);
  EXPECT_TRUE(playerState.badges.empty());
  EXPECT_EQ(puzzleGame.resources.music, 0) << "the puzzle freed its sounds";
  EXPECT_TRUE(KitIsSoundPlaying(soundBank.handles[kShopBgm]));
  EXPECT_FALSE(KitIsSoundPlaying(soundBank.handles[kAreaBgm]));
  EXPECT_EQ(fieldState.room, 2);
}

// A score an earlier visit left (a game before the load of a save without badge 24):
// "ゲームであそぶ" and straight out with "ゲーム終了" plays no game and wins nothing, and the
// keeper says nothing more.
TEST_F(PuzzleFromTheField, AScoreFromAnEarlierVisitWinsNothing) {
  using town_test::Press;
  const std::string toTheCorner = "150 -\n" + Press("A", 3) + Press("up", 2) + Press("A");
  const std::string leaveAtOnce = Press("A") + "65 -\n" + Press("down") + Press("A");
  StartWith(toTheCorner + leaveAtOnce + Press("A", 2) + "30 -\n");
  fieldState.stage = 0;
  fieldState.area = 8;
  EnterBuilding(8, town_test::kShopDoor);
  ASSERT_EQ(fieldState.room, 2);
  StandBeside(0);
  puzzleGame.score = puzzleGame.bestScore = 300000;  // as the earlier visit left them
  playerState.badges.clear();  // the loaded save's: no badge 24
  PlayField();
  EXPECT_TRUE(playerState.badges.empty());
}

// 300000 in the first game of a visit, then a retry that scores less: the visit's best
// wins the prize. The first game's points are raised to 300000 as it plays (a game
// that scores them takes long); L hurries each game to its end.
TEST_F(PuzzleFromTheField, AHighScoreThenALowerGameInOneVisitWinsThePrize) {
  using town_test::Press;
  const std::string firstGame = Press("A") + "65 -\n" + Press("A", 3) + "200 -\n" + "1 down\n4 -\n900 L\n";
  // The way out, then the keeper's congratulation and the prize banner.
  bool raised = false, firstOver = false;
  StartWith(ToTheCorner() + firstGame + Retry() + LeaveAfterARetry() + Press("A", 2) + "30 -\n", [&](int) {
    PuzzleGame& g = puzzleGame;
    if (g.resources.music == 0) return;  // not in the puzzle
    firstOver = firstOver || g.gameOver;
    if (!firstOver && !raised && g.elapsed > 2000) {
      g.score = 300000;
      raised = true;
    }
  });
  fieldState.stage = 0;
  fieldState.area = 8;
  EnterBuilding(8, town_test::kShopDoor);
  ASSERT_EQ(fieldState.room, 2);
  StandBeside(0);
  PlayField();
  EXPECT_TRUE(raised);
  EXPECT_LT(puzzleGame.score, 300000) << "the last game scored less";
  ASSERT_EQ(playerState.badges.size(), 1u);
  EXPECT_EQ(playerState.badges[0].id, 24);
}

// The same game from the counter with the effect volume at 70: every frame in which the
// menus' cursor sound or the game's count sound plays, it plays at 70; the explosion
// that starts the game too, and the game's explosions at 3.
TEST_F(PuzzleFromTheField, ThePuzzlesSoundsAreAtTheEffectVolume) {
  using town_test::Press;
  const std::string toTheCorner = "150 -\n" + Press("A", 3) + Press("up", 2) + Press("A");
  const std::string game = Press("A") + "65 -\n" + Press("A", 3) + "200 -\n" + "1 down\n4 -\n1 left\n4 -\n" +
                           "900 L\n" + Press("down") + Press("A") + Press("A") + Press("down") + Press("A");
  std::vector<int> cursor, count, explosions;  // their volumes in the frames they played
  StartWith(toTheCorner + game + "30 -\n", [&](int) {
    const PuzzleResources& r = puzzleGame.resources;
    for (auto [handle, heard] : {std::pair{r.cursorSound, &cursor}, std::pair{r.countSound, &count}}) {
      const mirte_test::Heard sound = mirte_test::Hear(handle);
      if (sound.loaded && sound.playing) heard->push_back(sound.volume);
    }
    for (int copy : r.explosionSounds) {
      const mirte_test::Heard sound = mirte_test::Hear(copy);
      if (sound.loaded && sound.playing) explosions.push_back(sound.volume);
    }
  });
  gameConfig.seVolume = 70;
  PlayAtTheCounter();
  ASSERT_FALSE(cursor.empty()) << "no cursor sound";
  ASSERT_FALSE(count.empty()) << "no count sound";
  for (int volume : cursor) EXPECT_EQ(volume, 70);
  for (int volume : count) EXPECT_EQ(volume, 70);
  ASSERT_FALSE(explosions.empty()) << "no explosion";
  EXPECT_EQ(explosions.front(), 70) << "the start signal";
  for (int volume : explosions) EXPECT_TRUE(volume == 70 || volume == 3) << volume;
  EXPECT_GT(std::count(explosions.begin(), explosions.end(), 3), 0) << "the game cleared no group";
}

// Two games in one visit (a retry after the first game over) at effect volumes 0, 1, 2
// and 90: each game's start signal plays at the effect volume, the second's too (its
// copy of the explosion sound has played the first game's explosions since), and every
// explosion of play at the lesser of 3 and the effect volume, silent at 0.
TEST_F(PuzzleFromTheField, StartSignalsAtTheEffectVolumeAndExplosionsAtMostThree) {
  using town_test::Press;
  const std::string firstGame = Press("A") + "65 -\n" + Press("A", 3) + "200 -\n" + "1 down\n4 -\n1 left\n4 -\n900 L\n";
  for (int effectVolume : {0, 1, 2, 90}) {
    SCOPED_TRACE(testing::Message() << "effect volume " << effectVolume);
    std::vector<int> signals;                   // the start signals' volumes
    std::vector<std::vector<int>> explosions;   // the volumes of each game's explosions
    std::map<int, int> plays;                   // plays begun, by sound handle
    bool counted = false;                       // a count has sounded since the last signal
    auto began = [&](int handle) {
      const mirte_test::Heard sound = mirte_test::Hear(handle);
      const bool now = sound.loaded && sound.plays > plays[handle];
      plays[handle] = sound.plays;
      return now;
    };
    StartWith(ToTheCorner() + firstGame + Retry() + LeaveAfterARetry() + "30 -\n", [&](int) {
      const PuzzleResources& r = puzzleGame.resources;
      if (r.music == 0) return;  // not in the puzzle
      if (began(r.countSound)) counted = true;
      for (int copy : r.explosionSounds) {
        if (!began(copy)) continue;
        const int volume = mirte_test::Hear(copy).volume;
        if (counted) {
          signals.push_back(volume);
          explosions.emplace_back();
          counted = false;
        } else if (!explosions.empty()) {
          explosions.back().push_back(volume);
        }
      }
    });
    gameConfig.seVolume = effectVolume;
    PlayAtTheCounter();
    EXPECT_EQ(signals, (std::vector<int>{effectVolume, effectVolume})) << "the start signals of the two games";
    ASSERT_EQ(explosions.size(), 2u);
    EXPECT_FALSE(explosions[0].empty()) << "the first game cleared no group";
    for (const std::vector<int>& game : explosions)
      for (int volume : game) EXPECT_EQ(volume, std::min(3, effectVolume));
  }
}

}  // namespace
