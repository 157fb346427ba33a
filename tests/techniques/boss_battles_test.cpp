// The scripted battle entries played headless from their start with pad scripts: each
// won with the hammer, some lost, the practice battle fled, and the doll chase
// fighting its dolls.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/battle_test_support.h"
#include "core/enemy_kinds.h"
#include "core/font_table.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "techniques/boss_parties.h"
#include "techniques/scripted_battles.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

// "name level hp strike b bHits c cHits defence altitude" per kind; every kind not
// named is a weak kedama.
std::string EnemyList(const std::map<int, std::string>& rows) {
  std::string text = "name level hp strike b bHits c cHits def alt\n";
  for (int kind = 0; kind < 35; ++kind) {
    auto row = rows.find(kind);
    text += (row != rows.end() ? row->second : "E 1 1 1 0 0 0 0 0 0") + "\n";
  }
  return text;
}

// The hammer, its target and its meter, the partner's blow, the talks and the guards:
// A every other frame.
const std::string kMashA = Repeat("1 A\n1 -\n", 4000);

// The heroine's hammer power for the first Kaguya battle: her blow and the partner's
// take more than 30 a round, so each heal shows its whole amount.
constexpr int kKaguyaTestHammer = 150;

class BossBattles : public mirte_test::HeadlessTest {
 protected:
  // `watch` (optional) looks at the records after every frame.
  void Begin(const std::string& script, const std::map<int, std::string>& rows = {},
             std::function<void(int)> watch = {}) {
    folder_.Write("Data/EnemyList.txt", EnemyList(rows));
    ResetGameRecords();
    Start({.padScript = script, .watch = std::move(watch)});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    playerState.hp = playerState.maxHp = 50;
    playerState.hammerPower = 50;
  }
};

struct Entry {
  const char* name;
  std::function<uint8_t()> run;
};

const Entry kEntries[] = {
    {"KedamaKing", RunKedamaKingBattle},
    {"Dolls3", [] { return RunDollBattle3(kPlainContact); }},
    {"Dolls2", [] { return RunDollBattle2(0); }},
    {"BlackBox", RunBlackBoxBattle},
    {"Spirits", RunSpiritBattle},
    {"Alice", RunAliceBattle},
    {"Kaguya1", RunKaguyaBattle1},
    {"Kaguya2", RunKaguyaBattle2},
    {"Yugi", RunYugiBattle},
    {"Suika", RunSuikaBattle},
};

TEST_F(BossBattles, EveryEntryIsWonFromThePad) {
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    Begin(kMashA);
    EXPECT_EQ(entry.run(), kBattleWon);
    EXPECT_EQ(battleState.lost, 0);
    EXPECT_EQ(KitProcessMessages(), 0) << "the battle ended before the script";
    EXPECT_GT(playerState.hp, 0);
  }
}

TEST_F(BossBattles, AHeroineWhoFallsLosesTheEntry) {
  // Every enemy hits for 99 and takes a while to fall.
  std::map<int, std::string> strong;
  for (int kind = 0; kind < 35; ++kind) strong[kind] = "S 1 99 99 0 0 0 0 0 0";
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    Begin(kMashA, strong);
    playerState.hammerPower = 0;
    EXPECT_EQ(entry.run(), kBattleLost);
    EXPECT_EQ(battleState.lost, 1);
    EXPECT_EQ(playerState.hp, 0);
  }
}

TEST_F(BossBattles, AClosedWindowEndsAnEntryAsNotLostWhereverItIs) {
  // The window closes in the slide-in, in a talk, or in the middle of the fighting
  // (the enemies strong enough to stand and to hurt): every loop ends at once.
  std::map<int, std::string> sturdy;
  for (int kind = 0; kind < 35; ++kind) sturdy[kind] = "S 1 99 2 1 3 1 3 0 0";
  for (const Entry& entry : kEntries) {
    for (int pairs : {0, 60, 300, 700}) {
      SCOPED_TRACE(std::string(entry.name) + " after " + std::to_string(pairs));
      Begin("40 -\n" + Repeat("1 A\n1 -\n", pairs), sturdy);
      playerState.hp = playerState.maxHp = 99;
      EXPECT_NE(entry.run(), kBattleLost);
      // Only the dolls can be beaten by then: they explode when they strike.
      EXPECT_TRUE(KitProcessMessages() != 0 || battleState.defeatedCount >= battleState.enemyCount);
    }
  }
}

TEST_F(BossBattles, OnlyTheEntriesInTheNormalModeCanBeFled) {
  // On her first turn she holds Left and presses D, then mashes A through the flight:
  // the first Kaguya battle, Yugi's and Suika's let her run (and are not lost); the
  // others refuse the command, and the battle goes on.
  const std::set<std::string> fleeable = {"Kaguya1", "Yugi", "Suika"};
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    int turnFrames = 0;
    folder_.Write("Data/EnemyList.txt", EnemyList({}));
    ResetGameRecords();
    Start({.frameLimit = 4000, .padProvider = [&turnFrames](int frame) {
             const GameConfig& c = kDefaultGameConfig;
             const BattleState& b = battleState;
             if (turnFrames == 0 && !(b.underway && b.battlePhase == 0))
               return b.underway && frame % 2 ? c.padA : 0;  // A through a talk before her turn
             ++turnFrames;
             if (turnFrames > 240) kit::RequestClose();
             if (turnFrames < 10) return static_cast<int>(kPadLeft);
             if (turnFrames == 10) return kPadLeft | c.padD;
             return turnFrames % 2 ? c.padA : 0;
           }});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    playerState.hp = playerState.maxHp = 50;
    const uint8_t result = entry.run();
    ASSERT_GT(turnFrames, 10) << "her turn never came";
    const bool flees = fleeable.count(entry.name) > 0;
    EXPECT_EQ(battleState.fled, flees ? 1 : 0);
    if (flees) {
      EXPECT_EQ(result, kBattleWon);
    }
  }
}

TEST_F(BossBattles, ThePracticeBattlePutsTheHeroineBackAndIsLeftByFleeing) {
  // Left held shows the second page; D runs; A is mashed through the flight.
  Begin("60 -\n1 left\n1 left+D\n" + Repeat("1 A\n1 -\n", 60) + "200 -\n");
  playerState.hp = 7;
  playerState.spirit = 2.25;
  EXPECT_EQ(RunBattlePractice(0), kBattleWon);
  EXPECT_EQ(battleState.fled, 1);
  EXPECT_EQ(playerState.hp, 7);
  EXPECT_DOUBLE_EQ(playerState.spirit, 2.25);
  EXPECT_STREQ(battleScene.leftCommandNames[0], "アイテム");
  EXPECT_EQ(battleEnemies[0].maxHp, 1000);
}

// The practice battle's six pages of explanation, two lines each, in order, each left
// by A once its lines are out.
TEST_F(BossBattles, ThePracticeIntroShowsItsSixPagesInOrder) {
  const char* const lines[] = {
      "プラクティスモードでは、バトルの練習ができます　", "ここで基本を身につけておきましょう　",
      "こちらの攻撃だけでなく、敵の攻撃時にAを押すことで　　", "発動するガードやグレイズは非常に重要になります　",
      "詳しくは←＋Aコマンドでマニュアルを　", "ご覧ください　",
      "プラクティスモードはメニューのコンフィグから　", "いつでも利用できます　",
      "今後も新しいワザを試したいときなどに　", "活用してください　",
      "プラクティスモードから抜けたいときは　", "←＋Dコマンドで逃げてください　",
  };
  std::vector<std::string> shown;
  Begin("60 -\n" + Repeat("120 -\n1 A\n", 6) + "20 -\n1 left\n1 left+D\n" + Repeat("1 A\n1 -\n", 60) + "200 -\n");
  CreateFontTable(spriteBank);
  kit::WatchDrawnTexts([&shown](const kit::DrawnText& text) {
    if (text.shown && (shown.empty() || shown.back() != text.text)) shown.push_back(text.text);
  });
  EXPECT_EQ(RunBattlePractice(1), kBattleWon);
  kit::WatchDrawnTexts({});
  size_t next = 0;
  for (const std::string& text : shown)
    if (next < std::size(lines) && text == lines[next]) ++next;
  EXPECT_EQ(next, std::size(lines)) << "the page line \"" << (next < std::size(lines) ? lines[next] : "")
                                    << "\" was not shown in its place";
  EXPECT_EQ(battleState.fled, 1);
}

// Pixels of the cross's red (Batsu.png) on the circle of a command row, in the frame
// last presented: 36 under a cross, a stray one at most without.
int CrossPixelsOnRow(int row) {
  const uint16_t red = battle_test::Colour(235, 30, 30);
  int n = 0;
  for (int y = 72 + 28 * row - 12; y < 72 + 28 * row + 12; ++y)
    for (int x = 61 - 12; x < 61 + 12; ++x) n += battle_test::PixelAt(x, y) == red;
  return n;
}

// The practice battle's left page as a player holding Left sees it: on her turn, then
// on the partner's, with D pressed there.
struct LeftPageWatcher {
  int crossOnHerTurn[4] = {-1, -1, -1, -1}, crossOnPartnersTurn[4] = {-1, -1, -1, -1};
  bool partnerFleeRefused = false;
  int held = 0, phase = -1;

  int Pad() {
    const GameConfig& c = kDefaultGameConfig;
    const BattleState& b = battleState;
    if (!b.underway || (b.battlePhase != 0 && b.battlePhase != 1)) return 0;
    if (b.battlePhase != phase) {
      phase = b.battlePhase;
      held = 0;
    }
    ++held;
    if (held == 10)
      for (int row = 0; row < 4; ++row) (phase == 0 ? crossOnHerTurn : crossOnPartnersTurn)[row] = CrossPixelsOnRow(row);
    if (phase == 0 && held == 12) return kPadLeft | c.padC;  // her guard hands over
    if (phase == 1 && held == 12) return kPadLeft | c.padD;
    if (phase == 1 && held == 20) {
      partnerFleeRefused = b.fled == 0;  // still the partner's turn, nobody fled
      kit::RequestClose();
    }
    return kPadLeft;
  }
};
LeftPageWatcher* leftPageWatcher = nullptr;

TEST_F(BossBattles, ThePracticeBattleCrossesOnTheLeftPageOnlyThePartnersFlee) {
  // With an empty bag: A opens the lessons on both turns; her flee leaves the practice
  // battle (the intro's last page says so), the partner's is refused.
  LeftPageWatcher watcher;
  leftPageWatcher = &watcher;
  folder_.Write("Data/EnemyList.txt", EnemyList({}));
  ResetGameRecords();
  Start({.frameLimit = 2000, .padProvider = [](int) { return leftPageWatcher->Pad(); }});
  gameConfig = kDefaultGameConfig;
  SetNewGameValues();
  playerState.inventory.clear();
  RunBattlePractice(0);
  leftPageWatcher = nullptr;
  const bool crossedOnPartnersTurn[4] = {false, false, false, true};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_GE(watcher.crossOnHerTurn[row], 0) << "her turn came";
    EXPECT_LT(watcher.crossOnHerTurn[row], 5) << "open on her turn";
    if (crossedOnPartnersTurn[row])
      EXPECT_GT(watcher.crossOnPartnersTurn[row], 20) << "crossed on the partner's turn";
    else
      EXPECT_LT(watcher.crossOnPartnersTurn[row], 5) << "open on the partner's turn";
  }
  EXPECT_TRUE(watcher.partnerFleeRefused);
  EXPECT_EQ(battleState.battlePhase, 1);
}

TEST_F(BossBattles, ThePracticeBattleIsWonOnlyByAThousandInOneRound) {
  Begin("6 -\n" + Repeat("1 A\n1 -\n", 600));  // the six pages, then the hammer
  playerState.hp = 3;
  playerState.hammerPower = 7000;  // the mashed meter stops low
  EXPECT_EQ(RunBattlePractice(1), kBattleWon);
  EXPECT_EQ(battleState.defeatedCount, 1) << battleEnemies[0].hp << " round " << int(battleState.roundCount);
  EXPECT_EQ(playerState.hp, 3);
}

TEST_F(BossBattles, TheBlackBoxCallsGrimoiresAndIsBeatenOnlyWithAllSlotsDown) {
  // The box takes about fourteen rounds of the hammer and Iku's drill (the mash does not
  // turn the drill); its summons come while it stands.
  Begin(Repeat("1 A\n1 -\n", 8000), {{kEnemyBlackBox, "Box 3 200 1 0 0 0 0 0 0"}, {kEnemyGrimoire, "Book 1 1 1 0 0 0 0 0 0"}});
  playerState.hammerPower = 60;
  EXPECT_EQ(RunBlackBoxBattle(), kBattleWon);
  EXPECT_GE(battleState.roundCount, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(battleEnemies[i].alive, 0) << i;
}

TEST_F(BossBattles, TheSpiritsMergeOnceFromRoundFour) {
  // Spirits that nothing hurts much: the merge comes in the enemies' turn of round 4,
  // and the merged spirit comes down once.
  int mergeRound = 0, descents = 0;
  bool high = false;
  Begin(kMashA, {{kEnemySpirit, "Rei 1 400 1 0 0 0 0 0 0"}}, [&](int) {
    if (bossTurns.spiritsMerged && mergeRound == 0) mergeRound = battleState.roundCount;
    const bool nowHigh = battleState.enemyCount == 1 && battleEnemies[0].y <= -400;
    descents += nowHigh && !high;
    high = nowHigh;
  });
  playerState.hammerPower = 0;
  RunSpiritBattle();  // the window closes
  EXPECT_EQ(mergeRound, 4);
  EXPECT_EQ(descents, 1);
  EXPECT_GE(battleState.roundCount, 6);
  EXPECT_EQ(battleState.enemyCount, 1);
  EXPECT_GE(battleEnemies[0].maxHp, 20);
}

TEST_F(BossBattles, TheVictoryHealOfBadgeSixteenComesOnlyInTheEntriesThatHaveIt) {
  struct Case {
    const char* name;
    uint8_t (*run)();
    int hp;
    double spirit;
  };
  // Each boss falls to the first blow, before any enemy turn.
  for (const Case& c : {Case{"BlackBox", RunBlackBoxBattle, 30, 1}, Case{"Yugi", RunYugiBattle, 35, 2}}) {
    SCOPED_TRACE(c.name);
    Begin(kMashA);
    Badge badge;
    badge.id = 16;
    badge.equipped = 1;
    playerState.badges = {badge};
    playerState.hp = 30;
    playerState.spirit = 1;
    playerState.maxSpirit = 5;
    playerState.expToNext = 1e6;
    EXPECT_EQ(c.run(), kBattleWon);
    EXPECT_EQ(playerState.hp, c.hp);
    EXPECT_DOUBLE_EQ(playerState.spirit, c.spirit);
  }
}

TEST_F(BossBattles, TheFirstKaguyaHealsThirtyEachTurnAndTalksOnceInRoundFour) {
  // Her blows deal nothing; the heroine's and the partner's blows take more than 30 a
  // round, so each heal after her turn shows its whole amount.
  std::vector<int> heals;
  int talkRound = 0;
  int16_t lastHp = 0;
  Begin(kMashA, {{kEnemyKaguya, "Kaguya 12 200 0 0 0 0 0 0 0"}}, [&](int) {
    const int16_t hp = battleEnemies[0].hp;
    if (hp > lastHp && lastHp > 0) heals.push_back(hp - lastHp);
    lastHp = hp;
    if (bossTurns.kaguyaTalkShown && talkRound == 0) talkRound = battleState.roundCount;
  });
  playerState.hammerPower = kKaguyaTestHammer;
  EXPECT_EQ(RunKaguyaBattle1(), kBattleWon);  // the window closed
  EXPECT_EQ(talkRound, 4);
  EXPECT_GE(battleState.roundCount, 5);
  ASSERT_GE(heals.size(), 3u);
  for (int heal : heals) EXPECT_EQ(heal, 30) << testing::PrintToString(heals);
  EXPECT_EQ(battleState.defeatedCount, 0);
}

TEST_F(BossBattles, TheSecondKaguyaHealsTwoAndTalksAfterHerFirstTurnOnly) {
  Begin(Repeat("1 A\n1 -\n", 600), {{kEnemyKaguya, "Kaguya 12 200 0 0 0 0 0 0 0"}});
  playerState.hammerPower = 0;
  const int32_t partner = playerState.partnerIndex;
  EXPECT_EQ(RunKaguyaBattle2(), kBattleWon);  // the window closed
  EXPECT_TRUE(bossTurns.kaguyaTalkShown);
  EXPECT_GE(battleState.roundCount, 2);
  EXPECT_EQ(playerState.partnerIndex, partner);  // the talk's partner is put back
  EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, partnerBattle.partnerHomeY);
  EXPECT_GE(battleEnemies[0].hp, 199);  // the partner's blow of 1, healed by 2 a turn
}

}  // namespace
