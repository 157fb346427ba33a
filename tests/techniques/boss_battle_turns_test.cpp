// The turns of the scripted boss battles played from the pad, watched frame by frame:
// the Alice battle's pair put back when the partner fells Goliath and Alice's fall,
// no round after a defeat, and card 9 against a boss turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "techniques/scripted_battles.h"
#include "techniques/technique_test_support.h"

namespace {

constexpr int kLeft = 2, kA = 16, kD = 128;

bool AliceStands() { return battleEnemies[3].kind == kEnemyAlice && battleEnemies[3].alive; }

class BossBattleTurns : public mirte_test::HeadlessTest {
 protected:
  // A new game's party with 50 HP against the enemy list's rows; `pads` chooses the pad
  // of every frame, watching the battle as it goes.
  void Begin(const std::map<int, std::string>& rows, std::function<int(int)> pads) {
    folder_.Write("Data/EnemyList.txt", technique_test::EnemyListText(rows));
    ResetGameRecords();
    Start({.padProvider = std::move(pads)});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    playerState.hp = playerState.maxHp = 50;
    playerState.hammerPower = 50;
  }
};

TEST_F(BossBattleTurns, WhenThePartnerFellsGoliathThePairStandsBackBeforeAliceFallsIn) {
  // Goliath shrugs off the hammer (defence 9) and falls to the partner's lightning item
  // (5 to every slot, whatever the defence).
  struct Places {
    double heroX = 0, partnerX = 0;
    int heroHome = 0, partnerHome = 0;
  } atAlicesFirstCommand;
  std::vector<float> fall;
  bool landed = false;
  Begin({{kEnemyGoliath, "G 1 5 1 0 0 0 0 9 0"}, {kEnemyAlice, "A 1 99 1 0 0 0 0 0 0"}}, [&](int frame) {
    const BattleState& b = battleState;
    const BattleEnemy& alice = battleEnemies[3];
    if (b.battlePhase == -1 && alice.kind == kEnemyAlice && !landed) {
      fall.push_back(alice.y);
      landed = alice.y >= alice.homeY;
    }
    if (b.battlePhase == 0 && AliceStands()) {
      atAlicesFirstCommand = {playerState.heroX, partnerBattle.partnerBattleX, playerState.homeX,
                              partnerBattle.partnerHomeX};
      kit::RequestClose();
    }
    // The partner's left page: Left, then A with Left still held, opens the items.
    if (b.battlePhase == 1) return frame % 2 ? kLeft : kLeft | kA;
    return frame % 2 ? kA : 0;  // the hammer, the item's row and target, the talk
  });
  playerState.inventory = {MakeItem(kItemThunder)};
  RunAliceBattle();
  EXPECT_TRUE(playerState.inventory.empty()) << "the lightning item was not used";
  // The heroine in front at 140, the partner behind her at 60, as in every round.
  EXPECT_DOUBLE_EQ(atAlicesFirstCommand.heroX, 140);
  EXPECT_EQ(atAlicesFirstCommand.heroHome, 140);
  EXPECT_FLOAT_EQ(atAlicesFirstCommand.partnerX, 60);
  EXPECT_EQ(atAlicesFirstCommand.partnerHome, 60);
  // Alice drops from y -100, 10 pixels in the first frame and one more each frame after,
  // until she reaches her place.
  ASSERT_GE(fall.size(), 3u);
  EXPECT_FLOAT_EQ(fall[0], -90);
  for (size_t i = 1; i < fall.size(); ++i) EXPECT_FLOAT_EQ(fall[i] - fall[i - 1], 10 + static_cast<float>(i)) << i;
  EXPECT_TRUE(landed);
  EXPECT_LT(fall[fall.size() - 2], battleEnemies[3].homeY);
}

TEST_F(BossBattleTurns, NoRoundStartsAfterTheHeroineFallsInEitherPhase) {
  struct Case {
    const char* phase;
    std::map<int, std::string> rows;
  };
  const Case cases[] = {
      {"Goliath", {{kEnemyGoliath, "G 1 99 99 0 0 0 0 0 0"}}},
      {"Alice", {{kEnemyGoliath, "G 1 1 1 0 0 0 0 0 0"}, {kEnemyAlice, "A 1 99 99 0 0 0 0 0 0"},
                 {kEnemyDoll, "D 1 99 99 0 0 0 0 0 0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    int roundOfTheLastTurn = -1;
    bool alicesTurn = false;
    Begin(c.rows, [&](int frame) {
      if (battleState.battlePhase == 3) {
        roundOfTheLastTurn = battleState.roundCount;
        alicesTurn = AliceStands();
      }
      return frame % 2 ? kA : 0;
    });
    EXPECT_EQ(RunAliceBattle(), kBattleLost);
    EXPECT_EQ(alicesTurn, std::string(c.phase) == "Alice");
    EXPECT_EQ(battleState.roundCount, roundOfTheLastTurn);
  }
}

TEST_F(BossBattleTurns, CardNineInABossBattleLastsOnlyUntilTheBossHasHadItsTurn) {
  // Yugi's turn takes no notice of card 9: it runs, and the card's skip ends with the
  // round, so the hand is not greyed for the rest of the battle.
  int skipAtTheTurn = -1, skipAtTheNextCommand = -1, hpBeforeTheTurn = -1, hpAfterTheTurn = -1;
  Begin({{kEnemyYugi, "Y 1 99 3 0 0 0 0 0 0"}}, [&](int frame) {
    const BattleState& b = battleState;
    PlayerState& p = playerState;
    if (b.battlePhase == 3 && skipAtTheTurn < 0) {
      skipAtTheTurn = b.skipEnemyPhase;
      hpBeforeTheTurn = p.hp;
    }
    if (b.battlePhase == 3) return 0;  // no guard: the boss's blow lands
    if (b.battlePhase == 0 && skipAtTheTurn >= 0) {
      skipAtTheNextCommand = b.skipEnemyPhase;
      hpAfterTheTurn = p.hp;
      kit::RequestClose();
      return 0;
    }
    if (b.battlePhase == 0 && p.playedCard != 9) {
      p.hand[0] = 9;
      p.cardGauge = std::max(p.cardGauge, 1.0);
      return frame % 2 ? kD : 0;
    }
    return frame % 2 ? kA : 0;  // the hammer, the partner's blow
  });
  RunYugiBattle();
  EXPECT_EQ(playerState.playedCard, 9);
  EXPECT_EQ(skipAtTheTurn, 1);
  EXPECT_LT(hpAfterTheTurn, hpBeforeTheTurn) << "Yugi's turn ran all the same";
  EXPECT_EQ(skipAtTheNextCommand, 0);
}

}  // namespace
