// The boss turns, moves and spell cards on a small battle laid out in the test, with
// queued draws and pad scripts: who acts, what is summoned, the guard window and
// the damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/round_start.h"
#include "core/enemy_kinds.h"
#include "core/font_table.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "techniques/boss_moves.h"
#include "techniques/boss_parties.h"
#include "techniques/boss_spells.h"
#include "techniques/boss_turns.h"
#include "techniques/card_effects.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

class BossTurnsTest : public mirte_test::HeadlessTest {
 protected:
  BossTurnsTest() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}

  // Restarts the kit with a script and lays out `kinds` in slots 0 up, all standing at
  // their places from the right; `list` rows are "kind: name level hp strike b bHits c
  // cHits def alt" for the kinds a summon reads.
  void Begin(const std::string& script, const std::vector<int16_t>& kinds, const std::string& listRows = "",
             std::function<void(int)> watch = {}) {
    std::string list = "h h h h h h h h h h\n";
    for (int k = 0; k < 35; ++k) {
      const std::string key = std::to_string(k) + ":";
      const size_t at = listRows.find(key);
      list += at == std::string::npos ? "E 1 1 0 0 0 0 0 0 0\n"
                                      : listRows.substr(at + key.size(), listRows.find('\n', at) - at - key.size()) + "\n";
    }
    folder_.Write("Data/EnemyList.txt", list);
    ResetGameRecords();
    Start({.padScript = script, .watch = std::move(watch)});
    gameConfig = kDefaultGameConfig;
    PlayerState& p = playerState;
    p.hp = p.maxHp = 50;
    p.heroX = p.homeX = 140;
    p.heroY = p.homeY = 314;
    int slot = 0;
    for (int16_t kind : kinds) battleEnemies[slot++].kind = kind;
    battleState.enemyCount = slot;
    for (int i = 0; i < slot; ++i) ReadEnemyRow(i);
    for (int i = slot - 1; i >= 0; --i) PlaceSlot(i, i == slot - 1);
    for (int i = slot; i < kBattleEnemySlots; ++i) battleEnemies[i].removed = 1;
    battleState.battlePhase = 3;
    battleState.roundCount = 1;
  }
  static std::string Row(int kind, const std::string& values) { return std::to_string(kind) + ":" + values + "\n"; }
};

TEST_F(BossTurnsTest, WithThreeDollsAndAliceStandingOnlyAliceActsSpellThenOneDoll) {
  // Dolls that would strike for 5 if they acted.
  Begin("", {kEnemyDoll, kEnemyDoll, kEnemyDoll, kEnemyAlice},
        Row(kEnemyDoll, "Doll 1 1 5 0 0 0 0 0 0") + Row(kEnemyAlice, "Alice 1 9 3 0 0 0 0 0 0"));
  RunAlicePhase();
  EXPECT_EQ(playerState.hp, 50 - 10);  // the bomb alone, unguarded
  EXPECT_EQ(battleEnemies[0].alive, 0);
  EXPECT_EQ(battleEnemies[1].alive, 0);
  EXPECT_EQ(battleEnemies[2].alive, 1);  // the doll she calls afterwards
  EXPECT_EQ(battleEnemies[2].kind, kEnemyDoll);
  EXPECT_EQ(battleEnemies[3].alive, 1);
  EXPECT_EQ(battleState.battlePhase, 0);
}

TEST_F(BossTurnsTest, ASummonThatFillsTheLastFreeSlotIsFollowedByAlicesSpell) {
  Begin("", {kEnemyDoll, kEnemyDoll, kEnemyDoll, kEnemyAlice}, Row(kEnemyAlice, "Alice 1 9 3 0 0 0 0 0 0"));
  MakeAbsent(2);
  kit::QueueRandomDraws({2});  // even: a doll
  RunAlicePhase();
  EXPECT_EQ(playerState.hp, 40);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(battleEnemies[i].removed, 1) << i;
}

TEST_F(BossTurnsTest, AChargedKaguyaOpensWithASpellCardAndTheRobeWaitsForItsEnd) {
  Begin("", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 4 0 0 0 0 0 0"));
  BattleEnemy& k = battleEnemies[0];
  k.charged = 1;
  kit::QueueRandomDraws({0, 500000});  // the ceiling, then the rabbits
  RunKaguyaPhase();
  EXPECT_EQ(k.charged, 0);
  EXPECT_EQ(playerState.hp, 50 - 4 - 4 - 4);
  // A robe in force: the second draw chooses between the charge and the rabbits only.
  Begin("", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 4 0 0 0 0 1 0"));
  battleEnemies[0].defence = 3;
  kit::QueueRandomDraws({300000, 100000});
  RunKaguyaPhase();
  EXPECT_EQ(playerState.hp, 50 - 4 - 4);  // the two rabbits, nothing else
  EXPECT_EQ(battleEnemies[0].charged, 1);
}

TEST_F(BossTurnsTest, TheFireRobeAddsTwoDefenceForTwoRounds) {
  Begin("", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 4 0 0 0 0 1 0"));
  battleState.actingEnemy = 0;
  RunKaguyaFireRobe();
  EXPECT_EQ(battleEnemies[0].defence, 3);
  ASSERT_EQ(battleEnemies[0].statusEffects.size(), 1u);
  EXPECT_EQ(battleEnemies[0].statusEffects[0], 8 | (2 << 8));
}

// The slash's guard window is its first 60 frames when Goliath stands next to her.
TEST_F(BossTurnsTest, ThePressMustComeInTheLastNineFramesOfTheWindow) {
  struct Case {
    std::string script;
    int damage;
  };
  const Case cases[] = {
      {"", 5},               // no press
      {"50 -\n1 A\n", 5},    // ten frames before the end: the guard has closed again
      {"51 -\n1 A\n", 4},    // nine frames before the end
      {"59 -\n1 A\n", 4},    // on the last frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Begin(c.script + "200 -\n", {kEnemyGoliath}, Row(kEnemyGoliath, "Goliath 1 40 5 0 0 0 0 0 0"));
    battleEnemies[0].x = static_cast<float>(playerState.heroX + 60);
    battleState.actingEnemy = 0;
    RunGoliathSlash();
    EXPECT_EQ(playerState.hp, 50 - c.damage);
    EXPECT_FLOAT_EQ(battleEnemies[0].x, battleEnemies[0].homeX);
  }
}

TEST_F(BossTurnsTest, TheDirectFormHitsTheShieldFirstAndBadgeThreeCanBlockAGuardedBlow) {
  Begin("200 -\n", {kEnemyGoliath}, Row(kEnemyGoliath, "Goliath 1 40 5 0 0 0 0 0 0"));
  battleEnemies[0].x = static_cast<float>(playerState.heroX + 60);
  battleState.actingEnemy = 0;
  battleState.shieldUp = 1;
  battleState.shieldHp = 3;
  battleState.partnerInFront = 1;  // the direct form knows no decoy: it still hits the shield
  RunGoliathSlash();
  EXPECT_EQ(playerState.hp, 50);
  EXPECT_EQ(battleState.shieldUp, 0);
  EXPECT_EQ(battleState.shieldHp, -2);

  Begin("55 -\n1 A\n200 -\n", {kEnemyGoliath}, Row(kEnemyGoliath, "Goliath 1 40 5 0 0 0 0 0 0"));
  battleEnemies[0].x = static_cast<float>(playerState.heroX + 60);
  battleState.actingEnemy = 0;
  playerState.hp = 15;  // 30 % of 50
  SetBadgeFlag(3, 1);
  kit::QueueRandomDraws({500});
  RunGoliathSlash();
  EXPECT_EQ(playerState.hp, 15);
}

TEST_F(BossTurnsTest, KaguyasTwoRabbitsAddUpAndACounterEndsHerTurn) {
  Begin("", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 4 0 0 0 0 0 0"));
  battleState.actingEnemy = 0;
  RunKaguyaRabbits();
  EXPECT_EQ(playerState.hp, 50 - 8);
  // With the thrown counter's stance, a press in the first window counters at once:
  // no damage, and a Kaguya beaten by it takes no second action.
  Begin(Repeat("1 A\n1 -\n", 200), {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 1 4 0 0 0 0 0 0"));
  playerState.guardStance = 2;
  skillValues[2] = 5;  // the thrust's power
  kit::QueueRandomDraws({0});  // the rabbits
  RunKaguyaPhase();
  EXPECT_EQ(playerState.hp, 50);
  EXPECT_EQ(battleState.defeatedCount, 1);
  EXPECT_EQ(battleState.battlePhase, 3);
}

TEST_F(BossTurnsTest, TheChainsCannotBeGuardedAndRenewOrLayTheDrain) {
  struct Case {
    const char* name;
    bool existing, badge15, decoy;
    size_t effects;
    int turns;  // of the first entry
  };
  const Case cases[] = {
      {"fresh", false, false, false, 1, 3},
      {"renewed", true, false, false, 1, 3},
      {"badge 15", false, true, false, 0, 0},
      {"decoy", false, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(Repeat("1 A\n1 -\n", 200), {kEnemySuika, kEnemySuika, kEnemyGiantSuika},
          Row(kEnemyGiantSuika, "Suika 1 150 7 0 0 0 0 0 0"));
    battleState.actingEnemy = 2;
    if (c.existing) playerState.statusEffects = {11 | (1 << 8)};
    SetBadgeFlag(15, c.badge15);
    battleState.partnerInFront = c.decoy;
    battleState.shieldHp = c.decoy ? 20 : 0;
    RunSuikaChains();
    EXPECT_EQ(playerState.statusEffects.size(), c.effects);
    if (c.effects) {
      EXPECT_EQ(playerState.statusEffects[0] >> 8, c.turns);
    }
    EXPECT_EQ(playerState.hp, c.decoy ? 50 : 50 - 5);  // 5 - defence, pressed A or not
    if (c.decoy) {
      EXPECT_EQ(battleState.shieldHp, 20 - 7);  // the decoy takes her strike power
    }
  }
}

using Names = std::vector<std::string>;

// The poses of the heroine and the partner each frame drew, in order.
const std::set<std::string> kFrontPoses = {"heroine 0", "heroine 1", "heroine 4", "heroine 6",
                                           "partner 0", "partner 1", "partner 6"};
const std::set<std::string> kFrontPosesAndEnemies = {"heroine 0", "heroine 1", "heroine 4", "heroine 6", "partner 0",
                                                     "partner 1", "partner 6", "enemy"};

// Every boss blow that hurts shows the one hit (the heroine, or the partner while the
// decoy stands in front) in pose 6 on the display's first frame and in pose 1 after,
// drawn once a frame with the other one standing, for the frames each move shows it.
TEST_F(BossTurnsTest, EveryBlowShowsTheOneHitForItsWholeDisplay) {
  struct Case {
    const char* name;
    void (*move)();
    std::vector<int16_t> kinds;
    uint8_t acting;
    size_t frames;
  };
  const Case cases[] = {
      {"the crush", RunBlackBoxCrush, {kEnemyBlackBox}, 0, 30},
      {"the slash", RunGoliathSlash, {kEnemyGoliath}, 0, 40},
      {"the big doll", RunAliceBigDoll, {kEnemyAlice}, 0, 30},
      {"the rabbits", RunKaguyaRabbits, {kEnemyKaguya}, 0, 30},
      {"the punch", RunYugiPunch, {kEnemyYugi}, 0, 40},
      {"the bomb", RunAliceSpell, {kEnemyDoll, kEnemyDoll, kEnemyDoll, kEnemyAlice}, 3, 40},
      {"the ceiling", RunKaguyaCeiling, {kEnemyKaguya}, 0, 60},
  };
  std::string rows;
  for (int16_t kind : {kEnemyBlackBox, kEnemyGoliath, kEnemyAlice, kEnemyKaguya, kEnemyYugi, kEnemyDoll})
    rows += Row(kind, "Boss 1 90 5 0 0 0 0 0 0");
  for (const Case& c : cases) {
    for (bool decoy : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (decoy ? ", the decoy in front" : ""));
      technique_test::DrawnOrder drawn;
      Begin("", c.kinds, rows, [&drawn](int) { drawn.EndFrame(); });
      drawn.StandIns(playerState.partnerIndex);
      drawn.PoseStandIns(playerState.partnerIndex);
      drawn.Watch();
      partnerBattle.partnerBattleX = decoy ? 200 : 60;
      partnerBattle.partnerBattleY = 300;
      battleState.actingEnemy = c.acting;
      battleState.partnerInFront = decoy;
      battleState.shieldHp = decoy ? 20 : 0;
      c.move();
      kit::WatchDrawnPictures({});
      const std::string hit = decoy ? "partner" : "heroine", other = decoy ? "heroine 0" : "partner 0";
      std::vector<Names> shown;
      for (const Names& frame : drawn.Frames("", kFrontPoses))
        for (const std::string& name : frame)
          if (name == hit + " 6" || name == hit + " 1") {
            shown.push_back(frame);
            break;
          }
      ASSERT_EQ(shown.size(), c.frames);
      for (size_t f = 0; f < shown.size(); ++f) {
        const std::string pose = hit + (f == 0 ? " 6" : " 1");
        EXPECT_EQ(shown[f], decoy ? (Names{other, pose}) : (Names{pose, other})) << "display frame " << f;
      }
    }
  }
}

// A blow the heroine evades under F.U.V shows her white silhouette where a hit would show
// her hurt: the boss moves on their display frames, the dragon jewel on each frame a
// bullet reaches her. Never the graze pose (5), nor the hit poses (6 and 1).
TEST_F(BossTurnsTest, AnEvadedBlowShowsHerWhiteSilhouetteInsteadOfAHitPose) {
  // Every draw its highest (the evasion's draw of 20000 above 9999); the jewel's first
  // four draws its bullets' colours and aim them straight at her (25 of 50: no spread).
  const std::vector<int> highest(40, 20000);
  std::vector<int> jewel = {0, 0, 25, 25};
  jewel.insert(jewel.end(), highest.begin(), highest.end());
  struct Case {
    const char* name;
    void (*move)();
    std::vector<int> draws;
  };
  const Case cases[] = {
      {"the rabbits", RunKaguyaRabbits, highest},
      {"the ceiling", RunKaguyaCeiling, highest},
      {"the dragon jewel", RunKaguyaDragonJewel, jewel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    technique_test::DrawnOrder drawn;
    // Strike 5, and two bullets of 2.
    Begin("", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 5 2 2 0 0 0 0"), [&drawn](int) { drawn.EndFrame(); });
    drawn.StandIns(playerState.partnerIndex);
    drawn.PoseStandIns(playerState.partnerIndex);
    spriteBank.heroineWhitePicture = drawn.NamedSolid("white");
    drawn.Watch();
    partnerBattle.partnerBattleX = 60;
    partnerBattle.partnerBattleY = 300;
    battleState.actingEnemy = 0;
    battleEnemies[0].charged = 1;
    battleState.evasion = 1;
    kit::QueueRandomDraws(c.draws);
    c.move();
    drawn.Stop();
    EXPECT_EQ(playerState.hp, 50);
    EXPECT_FALSE(drawn.Frames("white", {}).empty()) << "the silhouette never showed";
    for (const char* pose : {"heroine 5", "heroine 6", "heroine 1"})
      EXPECT_EQ(drawn.Frames(pose, {}).size(), 0u) << pose;
  }
}

// The chains hold the chained one for their 100 frames in pose 1 (6 on the first frame
// when they hurt), whether they deal damage or not: the heroine, or the partner 30 pixels
// below its place while the decoy stands in front.
TEST_F(BossTurnsTest, TheChainsHoldTheChainedOneInPoseOneAndTheDecoyThirtyPixelsLower) {
  struct Case {
    const char* name;
    int defence;  // 5 takes the whole 5 of the chains
    bool decoy;
    bool hurt;
  };
  const Case cases[] = {
      {"hurt", 0, false, true},
      {"for nothing", 5, false, false},
      {"the decoy", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    technique_test::DrawnOrder drawn;
    Begin("", {kEnemySuika, kEnemySuika, kEnemyGiantSuika}, Row(kEnemyGiantSuika, "Suika 1 150 7 0 0 0 0 0 0"),
          [&drawn](int) { drawn.EndFrame(); });
    technique_test::CopyGamePictures(folder_, {"Suika-Chain5.png"});
    drawn.StandIns(playerState.partnerIndex);
    drawn.PoseStandIns(playerState.partnerIndex);
    drawn.Watch();
    partnerBattle.partnerBattleX = c.decoy ? 200 : 60;
    partnerBattle.partnerBattleY = 300;
    battleState.actingEnemy = 2;
    playerState.heroineDefence = static_cast<int16_t>(c.defence);
    battleState.partnerInFront = c.decoy;
    battleState.shieldHp = c.decoy ? 20 : 0;
    RunSuikaChains();
    kit::WatchDrawnPictures({});
    // The 100 frames: Suika as Chain5 and the chained one.
    const std::string chained = c.decoy ? "partner" : "heroine", other = c.decoy ? "heroine 0" : "partner 0";
    const auto held = drawn.Frames("Suika-Chain5.png", kFrontPoses);
    ASSERT_GE(held.size(), 100u);
    for (size_t f = 0; f < 100; ++f) {
      const std::string pose = chained + (f == 0 && c.hurt ? " 6" : " 1");
      EXPECT_EQ(held[f], c.decoy ? (Names{other, pose}) : (Names{pose, other})) << "frame " << f;
    }
    // Where the partner stands in those frames: its centre 30 lower when chained.
    const auto placed = drawn.PlacedFrames("Suika-Chain5.png");
    ASSERT_GE(placed.size(), 100u);
    for (size_t f = 0; f < 100; ++f) {
      int centre = -1;
      for (const auto& picture : placed[f])
        if (picture.name.rfind("partner ", 0) == 0) centre = (picture.y0 + picture.y1) / 2;
      EXPECT_NEAR(centre, 300 + (c.decoy ? 30 : 0), 1) << "frame " << f;
    }
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, 300);
  }
}

// Each boss move and summon draws the heroine, the partner and the enemies in its own
// order: the crush under the heroine and the partner, the slash and the punch with the
// boss under them, a summoned spirit over them, the merge with the partner over all.
// (The frames that show a blow's hit are the display's, above.)
TEST_F(BossTurnsTest, EachMoveDrawsTheHeroineThePartnerAndTheEnemiesInItsOrder) {
  struct Case {
    const char* name;
    std::string script;
    void (*move)();
    std::vector<int16_t> kinds;
    uint8_t acting;
    int absent;  // a slot made free first, or -1
    Names order;
  };
  const Case cases[] = {
      {"the crush", "", RunBlackBoxCrush, {kEnemyBlackBox}, 0, -1, {"heroine 0", "partner 0", "enemy"}},
      {"the slash", "", RunGoliathSlash, {kEnemyGoliath}, 0, -1, {"enemy", "heroine 0", "partner 0"}},
      {"the punch", "", RunYugiPunch, {kEnemyYugi}, 0, -1, {"enemy", "heroine 0", "partner 0"}},
      {"a spirit's summon", "", SummonSpirit, {kEnemySpirit, kEnemySpirit, kEnemySpirit, kEnemySpirit}, 3, 2,
       {"heroine 0", "partner 0", "enemy"}},
      {"the merge", Repeat("1 A\n5 -\n", 10) + "300 -\n", MergeSpirits, {kEnemySpirit, kEnemySpirit, kEnemySpirit, kEnemySpirit},
       3, -1, {"heroine 0", "enemy", "partner 0"}},
  };
  std::string rows;
  for (int16_t kind : {kEnemyBlackBox, kEnemyGoliath, kEnemyYugi, kEnemySpirit})
    rows += Row(kind, "Boss 1 90 5 0 0 0 0 0 0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    technique_test::DrawnOrder drawn;
    Begin(c.script, c.kinds, rows, [&drawn](int) { drawn.EndFrame(); });
    drawn.StandIns(playerState.partnerIndex);
    drawn.PoseStandIns(playerState.partnerIndex);
    for (int16_t kind : c.kinds) drawn.EnemyStandIns(kind);
    if (c.absent >= 0) MakeAbsent(c.absent);
    drawn.Watch();
    partnerBattle.partnerBattleX = 60;
    partnerBattle.partnerBattleY = 300;
    battleState.actingEnemy = c.acting;
    c.move();
    kit::WatchDrawnPictures({});
    const auto frames = drawn.Frames("enemy", kFrontPosesAndEnemies, {"heroine 1", "heroine 6", "partner 1", "partner 6"});
    ASSERT_GT(frames.size(), 10u);
    for (size_t f = 0; f < frames.size(); ++f) EXPECT_EQ(frames[f], c.order) << "frame " << f;
  }
}

// Every spell card opens with its name in the banner for 60 frames, at height 80,
// sliding in from x 820 by 40 a frame and stopping with its end at x 620 (a name longer
// than 30 bytes is measured by its first 30, so its end stands a little further right).
TEST_F(BossTurnsTest, EverySpellCardShowsItsNameSlidingInForSixtyFrames) {
  struct Case {
    void (*spell)();
    std::vector<int16_t> kinds;
    uint8_t acting;
    const char* name;
  };
  const Case cases[] = {
      {RunAliceSpell, {kEnemyDoll, kEnemyDoll, kEnemyDoll, kEnemyAlice}, 3, "魔操「リターンイナニメトネス」"},
      {RunKaguyaCeiling, {kEnemyKaguya}, 0, "新難題「金閣寺の一枚天井」"},
      {RunKaguyaDragonJewel, {kEnemyKaguya}, 0, "難題「龍の頸の玉　-五色の弾丸-」"},
      {RunKaguyaFireRobe, {kEnemyKaguya}, 0, "難題「火鼠の皮衣　-焦れぬ心-」"},
      {RunSuikaChains, {kEnemySuika, kEnemySuika, kEnemyGiantSuika}, 2, "酔夢「施餓鬼縛りの術」"},
  };
  const std::string rows = Row(kEnemyKaguya, "Kaguya 1 90 5 2 1 0 0 0 0") + Row(kEnemyAlice, "Alice 1 90 5 0 0 0 0 0 0") +
                           Row(kEnemyGiantSuika, "Suika 1 150 7 0 0 0 0 0 0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kit::DrawnText> banner;
    Begin("", c.kinds, rows);
    CreateFontTable(spriteBank);
    kit::WatchDrawnTexts([&banner, &c](const kit::DrawnText& text) {
      if (text.shown && text.text == c.name) banner.push_back(text);
    });
    battleState.actingEnemy = c.acting;
    c.spell();
    kit::WatchDrawnTexts({});
    ASSERT_EQ(banner.size(), 60u);
    const int width = banner[0].right - banner[0].x, stop = banner.back().x;
    if (std::string(c.name).size() <= 30) {
      EXPECT_EQ(stop, 620 - width);
    } else {
      EXPECT_GT(stop, 620 - width);
      EXPECT_LE(stop, 620 - width + 30);
    }
    for (size_t f = 0; f < banner.size(); ++f) {
      EXPECT_EQ(banner[f].y, 80) << "frame " << f;
      EXPECT_EQ(banner[f].x, std::max(820 - 40 * static_cast<int>(f), stop)) << "frame " << f;
    }
  }
}

TEST_F(BossTurnsTest, TheBlackBoxCrushesWithEverySlotFilledAndSummonsIntoTheHighestFree) {
  Begin("", {kEnemyGrimoire, kEnemyGrimoire, kEnemyGrimoire, kEnemyBlackBox},
        Row(kEnemyBlackBox, "Box 1 15 2 0 0 0 0 0 0"));
  for (int i = 0; i < 3; ++i) MakeAbsent(i);
  kit::QueueRandomDraws({30000});  // above 20000 with free slots: a book
  RunBlackBoxPhase();
  EXPECT_EQ(battleEnemies[2].alive, 1);
  EXPECT_EQ(battleEnemies[2].kind, kEnemyGrimoire);
  EXPECT_EQ(battleEnemies[1].alive, 0);
  EXPECT_EQ(playerState.hp, 50);
  // All four standing (the books have no attack here): the same draw crushes.
  battleEnemies[0].alive = battleEnemies[1].alive = 1;
  battleState.battlePhase = 3;
  kit::QueueRandomDraws({30000});
  RunBlackBoxPhase();
  EXPECT_EQ(playerState.hp, 48);
}

TEST_F(BossTurnsTest, TheDragonJewelFiresItsBHitsAndAFullGrazeIsClean) {
  // Six bullets of 2; nothing pressed: each that reaches her hurts.
  Begin("", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 4 2 6 0 0 0 0"));
  battleState.actingEnemy = 0;
  battleEnemies[0].charged = 1;
  RunKaguyaDragonJewel();
  EXPECT_EQ(battleEnemies[0].charged, 0);
  EXPECT_EQ(battleEnemies[0].bSpawnFrames.size(), 5u);
  EXPECT_EQ(battleState.shotBullets.size, 0);
  EXPECT_EQ((50 - playerState.hp) % 2, 0);
  EXPECT_LE(50 - playerState.hp, 12);
  // A jewel of no bullets fires nothing.
  Begin("", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 4 2 0 0 0 0 0"));
  battleState.actingEnemy = 0;
  battleEnemies[0].charged = 1;
  RunKaguyaDragonJewel();
  EXPECT_EQ(playerState.hp, 50);
  EXPECT_EQ(battleEnemies[0].charged, 0);
}

// A graze early in the jewel's volley: she hops back in the graze pose for the graze's
// 30 frames, and when it ends she is home again in her plain pose (0) for the rest of
// the volley.
TEST_F(BossTurnsTest, WhenTheJewelsGrazeEndsSheStandsHomeInHerPlainPose) {
  bool pressed = false;
  int grazePoseAtHome = 0, grazeFrames = 0;
  Begin("", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 4 2 6 0 0 0 0"));
  Start({.frameLimit = 3000, .padProvider = [&](int) {
           const ShotBullets& s = battleState.shotBullets;
           const PlayerState& p = playerState;
           if (s.size == 0) return 0;
           if (p.heroinePose == 5) {
             ++grazeFrames;
             if (p.heroX == p.homeX && p.heroY == p.homeY) ++grazePoseAtHome;
           }
           // One fresh press once the first bullet is on its way.
           if (!pressed && s.x[0] < battleEnemies[0].x - 120) {
             pressed = true;
             return kDefaultGameConfig.padA;
           }
           return 0;
         }});
  battleState.actingEnemy = 0;
  battleEnemies[0].charged = 1;
  playerState.grazeFrames = 30;
  RunKaguyaDragonJewel();
  EXPECT_EQ(KitProcessMessages(), 0);
  ASSERT_TRUE(pressed);
  EXPECT_GT(grazeFrames, 0) << "no graze";
  EXPECT_LE(grazeFrames, 31);
  EXPECT_EQ(grazePoseAtHome, 0) << "frames home in the graze pose";
}

TEST_F(BossTurnsTest, ABlindHeroinesDashStanceGrazeDoesNotHoldTheJewelForEver) {
  // Card 2's stance, blind: A does not dash, it grazes in place, and that graze never
  // runs out. The volley still ends once its bullets are gone, long before the script.
  Begin(Repeat("1 A\n1 -\n", 100) + "2000 -\n", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 4 2 6 0 0 0 0"));
  battleState.actingEnemy = 0;
  battleEnemies[0].charged = 1;
  playerState.guardStance = 1;
  battleState.blind = 1;
  RunKaguyaDragonJewel();
  EXPECT_EQ(KitProcessMessages(), 0) << "the volley waited until the window closed";
  EXPECT_LT(kit::FrameCount(), 1000);
  EXPECT_EQ(playerState.hp, 50);  // the graze let every bullet pass
  EXPECT_EQ(battleEnemies[0].charged, 0);
}

TEST_F(BossTurnsTest, CardTwosDashReachesKaguyaFromAPressLateInTheJewel) {
  // Card 2's stance; A as the jewel's one bullet (12 pixels a frame) passes x 200, about
  // 20 frames before it leaves the screen: the dash from 140 to Kaguya's x - 50 takes
  // 35, and then her blow of 2 s + 4 (skill level s) lands.
  Begin("", {kEnemyKaguya}, Row(kEnemyKaguya, "Kaguya 1 60 4 2 1 0 0 0 0"));
  Start({.frameLimit = 2000, .padProvider = [](int) {
           const ShotBullets& s = battleState.shotBullets;
           return s.size > 0 && s.x[0] > -50 && s.x[0] <= 200 ? kDefaultGameConfig.padA : 0;
         }});
  battleState.actingEnemy = 0;
  battleEnemies[0].charged = 1;
  playerState.guardStance = 1;
  playerState.skillLevel = 2;
  RecomputeSkillValues();
  ASSERT_FLOAT_EQ(battleEnemies[0].x, 540);
  RunKaguyaDragonJewel();
  EXPECT_EQ(KitProcessMessages(), 0);
  EXPECT_EQ(battleEnemies[0].hp, 60 - (2 * 2 + 4));
  EXPECT_EQ(playerState.hp, 50);
  EXPECT_DOUBLE_EQ(playerState.heroX, 140);
}

TEST_F(BossTurnsTest, TheSpiritsSummonOnlyIntoFreeSlotsAndTheMergeMakesOne) {
  Begin(Repeat("1 A\n1 -\n", 400), {kEnemySpirit, kEnemySpirit, kEnemySpirit, kEnemySpirit},
        Row(kEnemySpirit, "Rei 1 8 2 0 0 0 0 0 0"));
  MergeSpirits();
  EXPECT_EQ(battleState.enemyCount, 1);
  EXPECT_EQ(battleEnemies[0].alive, 1);
  EXPECT_EQ(battleEnemies[0].maxHp, 40);
  EXPECT_EQ(battleEnemies[0].strikePower, 10);
  EXPECT_DOUBLE_EQ(battleEnemies[0].cPower, 4);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(battleEnemies[i].alive, 0);
}

// A fallen enemy does not act: Alice beaten by a counter in her own move ends her turn
// there, and no doll flies in after her defeat.
TEST_F(BossTurnsTest, AliceFallenToACounterCallsNoDoll) {
  struct Case {
    const char* what;
    uint8_t stance;
    bool allStanding;  // three dolls and Alice: her spell; otherwise her volley
  } const cases[] = {
      {"card 4's thrown counter in her big-doll volley", 2, false},
      {"card 18's counter in her spell", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Dolls with no attack of their own; Alice with 1 HP.
    Begin(Repeat("1 A\n1 -\n", 400), {kEnemyDoll, kEnemyDoll, kEnemyDoll, kEnemyAlice},
          Row(kEnemyDoll, "Doll 1 1 0 0 0 0 0 0 0") + Row(kEnemyAlice, "Alice 1 1 3 0 0 0 0 0 0"));
    if (!c.allStanding) {
      MakeAbsent(1);
      MakeAbsent(2);
      kit::QueueRandomDraws({1});  // odd: the big doll
    }
    playerState.guardStance = c.stance;
    for (float& power : skillValues) power = 5;  // the counters' power
    RunAlicePhase();
    EXPECT_EQ(playerState.hp, 50);  // countered, not hit
    EXPECT_EQ(battleEnemies[3].alive, 0);
    for (int slot = 1; slot < 3; ++slot) EXPECT_EQ(battleEnemies[slot].alive, 0) << "slot " << slot;
  }
}

// Card 12's break is for its turns only: when it ends, the round start gives the merged
// spirit back its defence of 2, which it keeps from then on.
TEST_F(BossTurnsTest, TheMergedSpiritGetsItsDefenceBackWhenCardTwelvesBreakEnds) {
  Begin(Repeat("1 A\n1 -\n", 400), {kEnemySpirit, kEnemySpirit, kEnemySpirit, kEnemySpirit},
        Row(kEnemySpirit, "Rei 1 8 2 0 0 0 0 0 0"));
  MergeSpirits();
  BattleEnemy& merged = battleEnemies[0];
  ASSERT_EQ(merged.defence, 2);
  battleState.battlePhase = 0;
  playerState.playedCard = 12;
  ASSERT_EQ(kCardTable[12](), 0);  // aimed with A at the only target
  ASSERT_EQ(merged.defence, 0);
  ASSERT_FALSE(merged.statusEffects.empty());
  for (int round = 0; round < 6 && !merged.statusEffects.empty(); ++round) StartRound();
  EXPECT_TRUE(merged.statusEffects.empty());
  EXPECT_EQ(merged.defence, 2);
  StartRound();
  EXPECT_EQ(merged.defence, 2);
}

}  // namespace
