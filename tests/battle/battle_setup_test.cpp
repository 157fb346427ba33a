/*
 * Tests battle set-up: loading a party row from the stage's party file, reading enemy statistics
 * from the enemy list with every field held to a range, placing enemies and the partner on screen,
 * building the technique menus from owned badges, and the cards that badges deal at the start. The
 * fixture writes a 35-kind enemy list and gives every kind a 64 x 96 picture, so each test changes
 * only the kinds and files it checks. A test fills the slots either through LoadEnemyParty or
 * directly with SetParty followed by SetUpBattle. It then reads the shared globals battleEnemies,
 * battleState, playerState and partnerBattle, which SetUpBattle rewrites on every call.
 */
#include "battle/battle_setup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/enemy_list.h"
#include "core/field_state.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "support/headless_fixture.h"

namespace {

// One EnemyList row: name level hp strike bPower bHits cPower cHits defence altitude.
struct Row {
  std::string tokens;
};

// A list with a header and rows for kinds 0 to 34: kind k is "Enemy<k>" with level
// k, HP 10 + k and defence k % 3, unless `special` gives its row.
std::string EnemyListText(const std::vector<std::pair<int, std::string>>& special = {}) {
  // The header is a line of ten tokens that the reader skips:
  // AShortOrMissingListGivesZeroStatistics shows Row(0) is the line after it, so kind k sits on
  // line k + 1.
  std::string text = "name level hp strike b bHits c cHits def alt\n";
  for (int kind = 0; kind < 35; ++kind) {
    // For kind 4 this gives "Enemy4 4 14 2 1.5 3 0.5 4 1 0": strike 2, B power 1.5 with 3 hits, C
    // power 0.5 with 4 hits, defence 4 % 3 = 1 and altitude 0.
    std::string row = "Enemy" + std::to_string(kind) + " " + std::to_string(kind) + " " +
                      std::to_string(10 + kind) + " 2 1.5 3 0.5 4 " + std::to_string(kind % 3) + " 0";
    // The loop does not stop at the first match, so if `special` names a kind twice the later row
    // wins.
    for (const auto& [k, r] : special)
      if (k == kind) row = r;
    text += row + "\n";
  }
  return text;
}

class BattleSetUpTest : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Stage 1, area 2 is why the party tests write Data/Stage1-2_EnemyParty.txt.
    fieldState.stage = 1;
    fieldState.area = 2;
    folder_.Write("Data/EnemyList.txt", EnemyListText());
    // Every kind stands 64 x 96 pixels unless a test says otherwise.
    for (int kind = 0; kind < 35; ++kind) SetEnemySize(kind, 64, 96);
    // Only partner lists 0 and 2 get a 160-pixel-high picture; partner 5 has none, which
    // ThePartnerStandsBehindTheHeroine relies on.
    spriteBank.partnerLists[0][0] = {KitMakeImage(40, 160)};
    spriteBank.partnerLists[2][0] = {KitMakeImage(40, 160)};
  }

  // Replaces list 0 of the kind with one picture, whose width and height the placement reads.
  void SetEnemySize(int kind, int w, int h) { spriteBank.enemyA[kind][0] = {KitMakeImage(w, h)}; }

  // Writes kinds and the count straight into the slots, skipping the party file, for tests that
  // call SetUpBattle themselves.
  void SetParty(const std::vector<int>& kinds) {
    battleState.enemyCount = static_cast<int>(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) battleEnemies[i].kind = static_cast<int16_t>(kinds[i]);
  }

  // Each id becomes its own equipped badge, so a repeated id counts twice and Equip({}) adds
  // nothing.
  void Equip(std::initializer_list<int> ids) {
    for (int id : ids) {
      Badge badge;
      badge.id = id;
      badge.equipped = 1;
      playerState.badges.push_back(badge);
    }
  }

  // Copies only the first `count` rows, so rows past the count never reach a comparison.
  static std::vector<std::string> Names(const TechniqueMenu& menu) {
    std::vector<std::string> names;
    for (int i = 0; i < menu.count; ++i) names.push_back(menu.rows[i].name);
    return names;
  }
};

TEST_F(BattleSetUpTest, APartyRowFillsTheSlotsAndPlacesThemFromTheRight) {
  // LoadEnemyParty(1) takes the second line, "3 5 -1 -1"; each -1 is an empty place, which gives a
  // count of 2.
  folder_.Write("Data/Stage1-2_EnemyParty.txt", "0 -1 -1 -1\n3 5 -1 -1\n");
  SetEnemySize(3, 80, 96);
  SetEnemySize(5, 48, 64);
  LoadEnemyParty(1);
  ASSERT_EQ(battleState.enemyCount, 2);
  EXPECT_EQ(battleEnemies[0].kind, 3);
  EXPECT_EQ(battleEnemies[1].kind, 5);
  // The rightmost enemy stands at x 540 and each one to its left is moved by an eighth of its own
  // width, 20, and an eighth of its neighbour's: 80 / 8 + 20 + 48 / 8 = 36, so slot 0 is at 504.
  EXPECT_FLOAT_EQ(battleEnemies[1].x, 540);
  EXPECT_FLOAT_EQ(battleEnemies[0].x, 540 - (80 / 8 + 20 + 48 / 8));
  // y is 360 less an eighth of the picture height: 348 for the 96-pixel kind 3 and 352 for the
  // 64-pixel kind 5.
  EXPECT_FLOAT_EQ(battleEnemies[0].y, 360 - 96 / 8);
  EXPECT_FLOAT_EQ(battleEnemies[1].y, 360 - 64 / 8);
  EXPECT_FLOAT_EQ(battleEnemies[0].homeX, battleEnemies[0].x);
  EXPECT_FLOAT_EQ(battleEnemies[1].homeY, battleEnemies[1].y);
  // Slots past the count are left not alive and removed.
  EXPECT_FALSE(battleEnemies[2].alive);
  EXPECT_TRUE(battleEnemies[2].removed);
}

// Kind 28 is measured at half its picture width and kind 33 at four times its size; altitude 1
// lifts an enemy by 20 and altitude 2 by 100.
TEST_F(BattleSetUpTest, SmallAndGiantKindsTakeTheirOwnWidthsAndHeights) {
  SetEnemySize(28, 100, 120);
  SetEnemySize(33, 60, 40);
  folder_.Write("Data/EnemyList.txt",
                EnemyListText({{28, "Suika 5 10 1 1 1 1 1 0 1"}, {33, "BSuika 9 90 1 1 1 1 1 0 2"}}));
  SetParty({28, 28, 33});
  SetUpBattle();
  // w28 = 50 and w33 = 240, so the gaps are 50 / 8 + 20 + 240 / 8 = 6 + 20 + 30 = 56 (slot 1 at
  // 484) and 6 + 20 + 6 = 32 (slot 0 at 452).
  const int w28 = 100 / 2, w33 = 60 * 4;
  EXPECT_FLOAT_EQ(battleEnemies[2].x, 540);
  EXPECT_FLOAT_EQ(battleEnemies[1].x, 540 - (w28 / 8 + 20 + w33 / 8));
  EXPECT_FLOAT_EQ(battleEnemies[0].x, battleEnemies[1].x - (w28 / 8 + 20 + w28 / 8));
  // Kind 28 has altitude 1 and height 120: 360 - 15 - 20 = 325; kind 33 has altitude 2 and height
  // 160: 360 - 20 - 100 = 240.
  EXPECT_FLOAT_EQ(battleEnemies[0].y, 360 - 120 / 8 - 20);     // full height, low air
  EXPECT_FLOAT_EQ(battleEnemies[2].y, 360 - 40 * 4 / 8 - 100);  // four times, high air
}

TEST_F(BattleSetUpTest, StatisticsComeFromTheEnemyList) {
  folder_.Write("Data/EnemyList.txt",
                EnemyListText({{4, "ケダマキング 7 42 5 2.5 6 1.25 10 2 1"}}));
  SetParty({4});
  SetUpBattle();
  const BattleEnemy& e = battleEnemies[0];
  EXPECT_STREQ(e.name, "ケダマキング");
  EXPECT_EQ(e.level, 7);
  EXPECT_EQ(e.maxHp, 42);
  EXPECT_EQ(e.hp, 42);
  EXPECT_EQ(e.strikePower, 5);
  EXPECT_DOUBLE_EQ(e.bPower, 2.5);
  EXPECT_EQ(e.bHits, 6);
  EXPECT_DOUBLE_EQ(e.cPower, 1.25);
  EXPECT_EQ(e.cHits, 10);
  EXPECT_EQ(e.defence, 2);
  EXPECT_EQ(e.baseDefence, 2);
  EXPECT_EQ(e.altitude, 1);
  EXPECT_EQ(e.alive, 1);
  EXPECT_EQ(e.removed, 0);
  // The spawn lists come from the hit counts 6 and 10 of this row.
  EXPECT_EQ(e.bSpawnFrames, (std::vector<int16_t>{10, 20}));
  EXPECT_EQ(e.cSpawnFrames, (std::vector<int16_t>{10, 20, 30, 40}));
  // Set-up also restarts the round count at 1, the target at slot 0 and the phase at 0.
  EXPECT_EQ(battleState.roundCount, 1);
  EXPECT_EQ(battleState.target, 0);
  EXPECT_EQ(battleState.battlePhase, 0);
}

TEST_F(BattleSetUpTest, ExtraReleaseFramesOnlyAboveDifficultyOne) {
  // At the same first two arguments, difficulty 2 adds frames 5 and 6 to the difficulty-1 list,
  // while the false form gives a single frame or none.
  EXPECT_EQ(BulletSpawnFrames(7, true, 1), (std::vector<int16_t>{1, 2, 3, 4}));
  EXPECT_EQ(BulletSpawnFrames(7, true, 2), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(BulletSpawnFrames(7, false, 2), (std::vector<int16_t>{10}));
  EXPECT_TRUE(BulletSpawnFrames(2, false, 2).empty());
}

TEST_F(BattleSetUpTest, OverlongAndOutOfRangeTokensAreCheckedWhenRead) {
  // A 40-byte name, a hit count of 900 and an altitude of 7.
  const std::string longName(40, 'N');
  folder_.Write("Data/EnemyList.txt",
                EnemyListText({{1, longName + " 3 20 1 1.0 900 1.0 -5 0 7"}, {2, "名前名前名前名前名前 1 1 1 1 1 1 1 1 0"}}));
  EnemyList list;
  EnemyStats one = list.Row(1);
  // A name longer than 19 bytes is cut to 19, and the cut does not move the fields after it.
  EXPECT_EQ(std::strlen(one.name), 19u);
  EXPECT_EQ(one.level, 3);     // the next fields are read from their own tokens
  EXPECT_EQ(one.maxHp, 20);
  // Hit counts are held to 0..255 (900 becomes 255 and -5 becomes 0), and altitude is held to 0..2
  // (7 becomes 2).
  EXPECT_EQ(one.bHits, 255);
  EXPECT_EQ(one.cHits, 0);
  EXPECT_EQ(one.altitude, 2);
  // Twenty bytes of Shift-JIS are cut to the whole characters that fit in 19.
  EXPECT_EQ(std::strlen(list.Row(2).name), 18u);
  // Kinds outside the list give an empty row.
  EXPECT_EQ(list.Row(-1).maxHp, 0);
  // The list has kinds 0 to 34, so both -1 and 35 fall outside it.
  EXPECT_EQ(list.Row(35).maxHp, 0);
  EXPECT_STREQ(list.Row(99).name, "");
}

TEST_F(BattleSetUpTest, HostileNumbersAreHeldToWhatTheBattleCanUse) {
  // A strike of the lowest 32-bit number overflowed the strike damage; a B power of
  // 40000 overflowed the 16-bit damage; reals that are not finite reached the casts.
  folder_.Write("Data/EnemyList.txt",
                EnemyListText({{1, "A 70000 -5 -2147483648 40000 3 nan 300 -99999999999 9"},
                               {2, "B x 99999 2147483647 -inf 1 1e300 1 1e300 -1"}}));
  EnemyList list;
  EnemyStats one = list.Row(1);
  // Row 1 traced: level 70000 becomes 99, HP -5 becomes 0, a strike of the lowest int becomes 0, B
  // power 40000 becomes 99, a NaN C power becomes 0, 300 C hits become 255 and a very negative
  // defence becomes 0.
  EXPECT_EQ(one.level, 99);
  EXPECT_EQ(one.maxHp, 0);
  EXPECT_EQ(one.strikePower, 0);
  EXPECT_EQ(one.bPower, 99);
  EXPECT_EQ(one.bHits, 3);
  EXPECT_EQ(one.cPower, 0);
  EXPECT_EQ(one.cHits, 255);
  EXPECT_EQ(one.defence, 0);
  EXPECT_EQ(one.altitude, 2);
  EnemyStats two = list.Row(2);
  // Row 2 traced: the level token "x" reads as 0, HP 99999 becomes 9999, the highest int strike
  // becomes 99, a B power of -inf becomes 0, a C power of 1e300 becomes 99 and altitude -1 becomes
  // 0.
  EXPECT_EQ(two.level, 0);
  EXPECT_EQ(two.maxHp, 9999);
  EXPECT_EQ(two.strikePower, 99);
  EXPECT_EQ(two.bPower, 0);
  EXPECT_EQ(two.cPower, 99);
  EXPECT_EQ(two.defence, 1);  // a whole number stops at the "e", as atoi does
  EXPECT_EQ(two.altitude, 0);
}

TEST_F(BattleSetUpTest, AShortOrMissingListGivesZeroStatistics) {
  // The last row "B 2" has too few tokens and no newline.
  folder_.Write("Data/EnemyList.txt", "h h h h h h h h h h\nA 1 5 1 1 1 1 1 0 0\nB 2");
  EnemyList list;
  EXPECT_EQ(list.Row(0).maxHp, 5);
  // A short row gives an all-zero row with an empty name, not a partly filled one.
  EXPECT_EQ(list.Row(1).maxHp, 0);
  EXPECT_STREQ(list.Row(1).name, "");
  // A list that cannot be read gives zeros for every kind.
  EnemyList missing(".\\Data\\NoSuchList.txt");
  EXPECT_EQ(missing.Row(0).level, 0);
}

TEST_F(BattleSetUpTest, AnEmptyPartyLeavesEveryRecordDefined) {
  folder_.Write("Data/Stage1-2_EnemyParty.txt", "-1 -1 -1 -1\n");
  battleEnemies[0].kind = 31;  // left from an earlier battle
  battleEnemies[0].alive = 1;
  // An all-empty row resets every slot, including kind back to 0, even in the slot still alive
  // from the earlier battle.
  LoadEnemyParty(0);
  EXPECT_EQ(battleState.enemyCount, 0);
  for (const BattleEnemy& e : battleEnemies) {
    EXPECT_EQ(e.alive, 0);
    EXPECT_EQ(e.removed, 1);
    EXPECT_EQ(e.kind, 0);
  }
  // A row past the end of the file and a file kind out of range read as empty places.
  folder_.Write("Data/Stage1-2_EnemyParty.txt", "77 2 -1 -1\n");
  // 77 is past the last kind and reads as empty, so only kind 2 counts, and it takes slot 0 rather
  // than its column.
  LoadEnemyParty(0);
  EXPECT_EQ(battleState.enemyCount, 1);
  EXPECT_EQ(battleEnemies[0].kind, 2);
  // Row 5 is past the one-line file and gives an empty party.
  LoadEnemyParty(5);
  EXPECT_EQ(battleState.enemyCount, 0);
}

TEST_F(BattleSetUpTest, TechniqueMenusFollowTheOwnedBadgeOrder) {
  struct Case {
    std::vector<int> badges;
    int hammerGrade;
    std::vector<std::string> hammer, jump;
  };
  // Rows follow the owned badge order; the combined row appears only when badge 13 comes after a
  // badge 1: {1, 13} gives three rows, {13, 1} two, and {1, 1, 13} two combined rows. With hammer
  // grade 1, badges 2 and 30 give different rows.
  const std::vector<Case> cases = {
      {{27, 1}, 0, {"ハンマーチャージ", "ガツーンハンマー"}, {"ガツーンジャンプ"}},
      {{1, 13}, 0, {"ガツーンハンマー", "ツラヌキハンマー", "ツラヌキガツーンハンマー"},
       {"ガツーンジャンプ", "ツラヌキジャンプ", "ツラヌキガツーンジャンプ"}},
      {{13, 1}, 0, {"ツラヌキハンマー", "ガツーンハンマー"}, {"ツラヌキジャンプ", "ガツーンジャンプ"}},
      {{1, 1, 13}, 0,
       {"ガツーンハンマー", "ガツーンハンマー", "ツラヌキハンマー", "ツラヌキガツーンハンマー", "ツラヌキガツーンハンマー"},
       {"ガツーンジャンプ", "ガツーンジャンプ", "ツラヌキジャンプ", "ツラヌキガツーンジャンプ", "ツラヌキガツーンジャンプ"}},
      {{}, 0, {}, {}},
      {{2, 30}, 1, {"ドカーンハンマー", "ハンマーブーメラン"}, {"ドカーンジャンプ", "レンゾクジャンプ"}},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh player, so badges and menus from the case before do not carry
    // over.
    playerState = PlayerState{};
    Equip({});
    for (int id : c.badges) Equip({id});
    playerState.hammerGrade = static_cast<uint8_t>(c.hammerGrade);
    ApplyEquippedBadges();
    EXPECT_EQ(Names(playerState.hammerTechniques), c.hammer);
    EXPECT_EQ(Names(playerState.jumpTechniques), c.jump);
  }
  // Technique ids and lines come with the names (the last case).
  EXPECT_EQ(playerState.hammerTechniques.rows[1].techniqueId, 4);
  EXPECT_EQ(playerState.jumpTechniques.rows[1].techniqueId, 6);
  EXPECT_EQ(playerState.jumpTechniques.rows[1].line2, "連続で敵を踏み続ける。消費霊力は2");
}

TEST_F(BattleSetUpTest, BadgesSetFlagsDefenceAndTheJumpMenu) {
  Badge unequipped;
  unequipped.id = 8;
  playerState.badges.push_back(unequipped);
  Equip({14, 14, 28, 29, 25, 3});
  SetParty({0});
  SetUpBattle();
  // Badge 8 is owned but not equipped, so it sets no flag.
  EXPECT_EQ(BadgeFlag(8), 0);
  // The two copies of badge 14 add up to a bonus of 2.
  EXPECT_EQ(PartnerPowerBonus(), 2);
  EXPECT_EQ(playerState.heroineDefence, 1);
  EXPECT_EQ(playerState.jumpMenuUnlocked, 1);
  EXPECT_EQ(BadgeFlag(25), 1);
  EXPECT_EQ(BadgeFlag(3), 1);
  EXPECT_STREQ(battleScene.commandNames[1], "ジャンプ");
  // The next battle without the Jump badge has the B shot again.
  playerState.badges.clear();
  // SetUpBattle works the flags, menu and command name out again from the badges, so clearing the
  // badges undoes all three.
  SetUpBattle();
  EXPECT_EQ(playerState.jumpMenuUnlocked, 0);
  EXPECT_STREQ(battleScene.commandNames[1], "B射撃");
  EXPECT_EQ(PartnerPowerBonus(), 0);
}

TEST_F(BattleSetUpTest, AMenuKeepsAtMostEightRows) {
  // Six badge-1 rows plus badge 13's rows at grade 1 give more than fit, and the menu stops at
  // kTechniqueRows.
  for (int i = 0; i < 6; ++i) Equip({1});
  Equip({13});
  playerState.hammerGrade = 1;
  ApplyEquippedBadges();
  EXPECT_EQ(playerState.hammerTechniques.count, kTechniqueRows);
  EXPECT_EQ(playerState.jumpTechniques.count, kTechniqueRows);
}

TEST_F(BattleSetUpTest, CardBadgesDealTheirCardWhenItIsInTheDeck) {
  struct Case {
    std::vector<int> badges;
    std::vector<int8_t> deck;
    double gauge;
    int firstCard;  // -1: any card of the deck
    int flag17;
  };
  // Badge 17 deals card 10 only when the deck holds it, raising the gauge to 1; badge 12 deals
  // whatever card is at the front of the shuffled pile.
  const std::vector<Case> cases = {
      {{17}, {1, 2, 10, 3}, 1.0, 10, 1},
      {{17}, {1, 2, 3}, 0.0, 0, 0},   // card 10 missing: switched off, nothing dealt
      {{12}, {1, 2, 3}, 1.0, -1, 0},  // the shuffled pile's front card
      {{17, 12}, {1, 10, 3}, 2.0, 10, 1},
      {{17, 12}, {}, 0.0, 0, 0},      // an empty deck deals nothing
  };
  for (const Case& c : cases) {
    playerState = PlayerState{};
    for (int id : c.badges) Equip({id});
    playerState.decks[0] = c.deck;
    SetParty({0});
    SetUpBattle();
    EXPECT_DOUBLE_EQ(playerState.cardGauge, c.gauge);
    if (c.firstCard >= 0) {
      EXPECT_EQ(playerState.hand[0], c.firstCard);
    } else {
      // Every deck in these cases holds only non-zero cards, so any dealt card is non-zero.
      EXPECT_NE(playerState.hand[0], 0);
    }
    EXPECT_EQ(BadgeFlag(17), c.flag17);
    // Each dealt card leaves the draw pile: the deck {1, 2, 10, 3} leaves 3 cards in the pile plus
    // 1 gauge unit.
    EXPECT_EQ(playerState.drawPile.size() + static_cast<size_t>(c.gauge), c.deck.size());
  }
}

TEST_F(BattleSetUpTest, OfTwoCardBadgesExactlyOneDeals) {
  // Six seeds are tried so that the check holds whichever of the two badges is chosen.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    Start({.seed = seed});
    playerState = PlayerState{};
    Equip({17, 18});
    playerState.decks[0] = {10, 11, 1, 2};
    SetParty({0});
    SetUpBattle();
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 1.0);
    EXPECT_EQ(BadgeFlag(17) + BadgeFlag(18), 1);
    // The dealt card matches the badge whose flag stayed on: 10 for badge 17 and 11 for badge 18.
    EXPECT_EQ(playerState.hand[0], BadgeFlag(17) ? 10 : 11);
  }
}

TEST_F(BattleSetUpTest, ThePartnerStandsBehindTheHeroine) {
  struct Case {
    int partner;
    float y;
  };
  // Partner 0 (picture height 160) stands at 360 - 20 - 40 = 300, partner 2 at 360 - 20 = 340, and
  // partner 5, with no picture, at 360.
  for (Case c : {Case{0, 360 - 160 / 8 - 40}, Case{2, 360 - 160 / 8}, Case{5, 360}}) {
    playerState.partnerIndex = c.partner;
    SetParty({0});
    SetUpBattle();
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, 60);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, c.y) << c.partner;
    EXPECT_EQ(partnerBattle.partnerHomeX, 60);
    // The home position is the placed position stored as an int16.
    EXPECT_EQ(partnerBattle.partnerHomeY, static_cast<int16_t>(c.y));
  }
  // The heroine is placed at (140, 314) whatever the partner.
  EXPECT_DOUBLE_EQ(playerState.heroX, 140);
  EXPECT_DOUBLE_EQ(playerState.heroY, 314);
  EXPECT_EQ(playerState.homeX, 140);
}

}  // namespace
