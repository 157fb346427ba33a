// The battles of stage 0 as a new player fights them: the real game continued from a
// save in the meadow after the practice (level 1, 10 HP, 5 spirit, Iku beside her at
// rank 0, no items), each field enemy of stage 0 met in the order her way passes them
// and its battle handed over from the field as a plain contact, then the Kedama King's
// scene at the start of area 7. She meets each battle with what the one before left her:
// HP, spirit, experience and level go on from battle to battle, into the king's, and
// she is healed only where the world heals her: at the heal blocks she passes on her
// way (area 2's after its two battles, area 4's and area 5's between their two) and by a
// level-up.
//
// The player is new to the action commands: she gets the hammer's meter right one time
// in four and otherwise stops it at a moment of her own, short of the full stretch;
// she turns Iku's drill with directions at random; she chooses the hammer most of the
// time, now and then hands the first move to Iku (L) or lets Iku talk (B), and takes a
// shot where the hammer reaches no enemy; in the enemies' turn and between commands she
// presses A, B and directions at random moments, held a few frames. Against the king
// she also meets one enemy attack in four at the right moment: A at the end of a
// strike's wind-up, or as a shot's bullet comes near, and no press before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/battle_handover.h"
#include "field/field_events.h"
#include "field/map_objects.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "story/battle_presses.h"
#include "story/new_player.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

using new_player::NewPlayer;
using new_player::Timing;

// A field battle of stage 0: the area, and the enemy's row in its enemy file (and party
// file); and the heal block (its object row) she passes after it before the next battle,
// or -1.
struct FieldBattle {
  int area, index;
  const char* party;
  int healBlockAfter = -1;
};

// Her way through stage 0: each area walked from left to right, the cave last (its pipe
// stands in area 5, right of both its battles). Area 2's heal block stands right of its
// two battles, area 4's and area 5's between their two.
const FieldBattle kStageZeroBattles[] = {
    {1, 0, "kedama"},      {1, 1, "pixie, kedama"}, {2, 0, "kedama"},           {2, 1, "two kedamas", 2},
    {3, 0, "kedama"},      {4, 0, "two kedamas", 2}, {4, 1, "pixie"},            {5, 0, "two kedamas", 2},
    {5, 1, "kedama, pixie"},      {6, 0, "kedama, pixie"},
};
constexpr int kBattles = static_cast<int>(std::size(kStageZeroBattles));
constexpr int kKingsArea = 7;
constexpr int kPipeFieldArea = 5;
constexpr int kHealBlockBeforeTheKing = 6;  // area 5's object row: between its pipe and its right edge
constexpr int kKingsAreaEntryY = 774;  // where area 5's right edge lets her in

struct Fought {
  int hp = -1;  // as it began
  int result = -1;
  int hpAfter = -1;
};

const char* ResultName(int result) {
  return result == kBattleWon ? "won" : result == kBattleLost ? "LOST" : result == kBattleFled ? "fled" : "-";
}

// One new player's way through stage 0: each field battle, then the king's.
struct Way {
  std::vector<Fought> field;
  Fought king;
  int level = 0, maxHp = 0;  // as she meets the king
};

class FirstBattles : public mirte_test::HeadlessTest {
 protected:
  void TearDown() override {
    gameFlow.RunGameOver = realGameOver_;
    HeadlessTest::TearDown();
  }

  // One new player's way through stage 0's field battles, and on to the king with
  // `king`.
  Way Play(uint32_t seed, bool king, Timing timing) {
    EXPECT_TRUE(mirte_test::WriteNewGameSave(1, 0, 1, kStoryPracticeDone));
    NewPlayer player(seed, timing);
    bool closed = false;
    Start({.seed = seed, .frameLimit = kFrameLimit, .padProvider = [&](int) { return player.Pad(); }});
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = 1;
    fieldState.continueGame = 1;
    StartGameState();
    EXPECT_EQ(playerState.partnerIndex, kPartnerIku);
    // A lost battle's game over is left out: the loss is counted, and she goes on with
    // HP and spirit full, so that one loss does not decide the battles after it.
    gameFlow.RunGameOver = [] {};
    Way way;
    PlayerState& p = playerState;
    auto enter = [](int area) {
      if (fieldState.area == area) return;
      fieldState.area = static_cast<int16_t>(area);
      fieldServices.LoadStageData(0);
      LoadAllGraphics();
    };
    // She jumps at the heal block from the ground under it, as she passes it.
    auto heal = [&p](int block) {
      const MapObject* o = EventObject(block);
      ASSERT_NE(o, nullptr);
      ASSERT_EQ(o->kind, kHealBlock) << "area " << fieldState.area << "'s object " << block;
      p.heroX = o->x;
      p.heroY = o->y + 60;
      p.heroVx = 0;
      p.heroVy = 0;
      fieldState.airborne = 1;
      UseHealBlock(block);
    };
    for (const FieldBattle& battle : kStageZeroBattles) {
      Fought f;
      if (closed) {
        way.field.push_back(f);
        continue;
      }
      enter(battle.area);
      const FieldEnemy& e = fieldState.fieldEnemies.at(battle.index);
      p.heroX = e.x - 40;
      p.heroY = e.y;
      f.hp = p.hp;
      f.result = StartFieldBattle(battle.index, kPlainContact) == kBattleLost ? kBattleLost : kBattleWon;
      if (f.result == kBattleWon && battleState.fled) f.result = kBattleFled;
      f.hpAfter = p.hp;
      closed = KitProcessMessages() != 0;
      if (closed) f.result = -1;
      way.field.push_back(f);
      if (f.result == kBattleLost) {
        p.hp = p.maxHp;
        p.spirit = p.maxSpirit;
      }
      if (!closed && battle.healBlockAfter >= 0) heal(battle.healBlockAfter);
    }
    if (!king || closed) return way;
    // Back up the cave's pipe, past area 5's heal block between the pipe and its right
    // edge, and over that edge into the king's area; his scene starts as she arrives.
    enter(kPipeFieldArea);
    heal(kHealBlockBeforeTheKing);
    enter(kKingsArea);
    EXPECT_EQ(fieldState.fieldEnemies.at(0).kind, kEnemyKedamaKing);
    p.heroX = 60;
    p.heroY = kKingsAreaEntryY;
    way.level = p.level;
    way.maxHp = p.maxHp;
    player.GuardOneAttackInFour();
    Fought& f = way.king;
    f.hp = p.hp;
    const int lostBefore = sceneRecords.battlesLost;
    RunKedamaKingScene();
    EXPECT_EQ(battleEnemies[0].kind, kEnemyKedamaKing) << "the king's battle was not fought";
    f.hpAfter = p.hp;
    f.result = fieldState.storyProgress >= kStoryKedamaKingBeaten ? kBattleWon
               : sceneRecords.battlesLost > lostBefore     ? kBattleLost
                                                           : -1;
    if (KitProcessMessages() != 0 && f.result != kBattleWon) f.result = -1;
    return way;
  }

  // Each field battle of stage 0 in kSeeds seeded runs of the player; the runs are
  // printed, and each battle is to be won in at least kWinsNeeded of them.
  void ExpectEachFieldBattleWon(Timing timing) {
    int wins[kBattles] = {};
    std::string runs;
    char line[160];
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      const Way way = Play(seed, false, timing);
      std::snprintf(line, sizeof line, "seed %2u:", seed);
      runs += line;
      for (int i = 0; i < kBattles; ++i) {
        const Fought& f = way.field[i];
        if (f.result == kBattleWon) ++wins[i];
        std::snprintf(line, sizeof line, " %d-%d %d>%d %s;", kStageZeroBattles[i].area, kStageZeroBattles[i].index,
                      f.hp, f.hpAfter, ResultName(f.result));
        runs += line;
      }
      runs += "\n";
    }
    runs += "won of 10:";
    for (int i = 0; i < kBattles; ++i) {
      std::snprintf(line, sizeof line, " %d-%d (%s) %d;", kStageZeroBattles[i].area, kStageZeroBattles[i].index,
                    kStageZeroBattles[i].party, wins[i]);
      runs += line;
    }
    runs += "\n";
    std::printf("%s", runs.c_str());
    for (int i = 0; i < kBattles; ++i)
      EXPECT_GE(wins[i], kWinsNeeded) << "stage 0 area " << kStageZeroBattles[i].area << "'s "
                                      << kStageZeroBattles[i].party << ":\n"
                                      << runs;
  }

  // The king's battle at the end of kSeeds seeded runs of the player, guarding one
  // attack in four there; to be won in at least kWinsNeeded of them.
  void ExpectTheKingBeaten(Timing timing) {
    int wins = 0;
    std::string runs;
    char line[160];
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      const Way way = Play(seed, true, timing);
      const Fought& f = way.king;
      if (f.result == kBattleWon) ++wins;
      std::snprintf(line, sizeof line, "seed %2u: level %d, %d HP at most; the king %d>%d %s\n", seed, way.level,
                    way.maxHp, f.hp, f.hpAfter, ResultName(f.result));
      runs += line;
    }
    std::snprintf(line, sizeof line, "the king won %d of 10\n", wins);
    runs += line;
    std::printf("%s", runs.c_str());
    EXPECT_GE(wins, kWinsNeeded) << runs;
  }

  // One field battle of a later stage as a new player of that stage meets it: from a
  // save in the area with the party the story has brought there (`party`), HP and
  // spirit full, handed over from the field as a plain contact with its enemy of row
  // `index`.
  // `setUp` gives the player her choices before the battle.
  Fought PlayOne(uint32_t seed, int stage, int area, int16_t story, int index, const std::function<void()>& party,
                 const std::function<void(NewPlayer&)>& setUp = {}) {
    EXPECT_TRUE(mirte_test::WriteNewGameSave(1, stage, area, story, party));
    NewPlayer player(seed, Timing::kOneBlowInFourRight);
    Start({.seed = seed, .frameLimit = kFrameLimit, .padProvider = [&](int) { return player.Pad(); }});
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = 1;
    fieldState.continueGame = 1;
    StartGameState();
    gameFlow.RunGameOver = [] {};
    PlayerState& p = playerState;
    p.hp = p.maxHp;
    p.spirit = p.maxSpirit;
    if (setUp) setUp(player);
    Fought f;
    const FieldEnemy& e = fieldState.fieldEnemies.at(index);
    p.heroX = e.x - 40;
    p.heroY = e.y;
    f.hp = p.hp;
    f.result = StartFieldBattle(index, kPlainContact) == kBattleLost ? kBattleLost : kBattleWon;
    if (f.result == kBattleWon && battleState.fled) f.result = kBattleFled;
    f.hpAfter = p.hp;
    if (KitProcessMessages() != 0) f.result = -1;
    return f;
  }

  static constexpr int kFrameLimit = 60 * 60 * 30;  // half an hour of play
  static constexpr uint32_t kSeeds = 10;
  static constexpr int kWinsNeeded = 8;
  void (*realGameOver_)() = gameFlow.RunGameOver;
};

// A new player who gets one hammer blow in four right wins each field battle of stage 0
// in at least 8 of 10 seeded runs: no enemy she meets there wears her down before her
// blows, the few full ones among them, fell it (0-2's will-o'-wisp, which only a full
// blow hurts, took 2 of her 10 HP a turn: she fell to 2 HP before her first full blow).
TEST_F(FirstBattles, ANewPlayerWhoGetsOneBlowInFourRightWinsEachFieldBattleOfStageZero) {
  ExpectEachFieldBattleWon(Timing::kOneBlowInFourRight);
}

// A player who presses every action command at a random moment and never guards wins
// each field battle of stage 0 in at least 8 of 10 seeded runs, meeting each with what
// the one before left her. Her meter stops at 100 or more one blow in eight and at 50 or
// more about one in two: stage 0 holds no enemy that only a full blow hurts (the
// will-o'-wisp's lone battles were won in 6 and 8 of 10, the kedama and the wisp in 7),
// and a kedama falls to two blows short of full (two kedamas of 3 HP each were won in 7
// of 10). With no heal block in area 4 the rocks' two kedamas and area 5's, met after the
// climb's pair, were won in 7 and 5 of 10; with one, and the rocks' pixie with a kedama,
// area 5's two kedamas in 6 of 10. A will-o'-wisp alone in area 2's first battle was won
// in 7 of 10, and the two kedamas after it, with what it left her, in 6.
TEST_F(FirstBattles, APlayerWhoPressesAtRandomAndNeverGuardsWinsEachFieldBattleOfStageZero) {
  ExpectEachFieldBattleWon(Timing::kRandom);
}

// The same new player, with the level and experience her field battles earned, who also
// meets one enemy attack in four at the right moment, beats the Kedama King and his two
// kedamas in at least 8 of 10 seeded runs: the first boss hits harder than the field's
// enemies, not past what she can outlast (his five-bullet C shot and the kedamas' three
// bullets came to 11 HP in a round unguarded, and took her from 15 HP to 0 in three; his
// C shot has three bullets now). The EXP of stage 0's battles takes her to level 2 by area
// 5's second battle (its pixie's), and she meets him healed at the heal block between
// area 5's pipe and its right edge, which she passes on her way back from the cave (with
// what the cave's battle left her, and no heal block there, she won 7 of 10).
TEST_F(FirstBattles, ANewPlayerWhoAlsoGuardsOneAttackInFourBeatsTheKedamaKing) {
  ExpectTheKingBeaten(Timing::kOneBlowInFourRight);
}

// The random-timing player, with what her own field battles earned and left her, who
// meets one attack of the king's battle in four at the right moment, beats him in at
// least 8 of 10 seeded runs (at level 2 with 15 HP she won 5 of 10 against a king of 4 HP
// with three-bullet B and C shots, 0 of 10 with his five-bullet C shot and 10 HP). With
// her HP refilled before every battle a king of 4 HP passed this test; meeting each
// battle with what the last left her, she won 7 of 10 against a king of 4 HP, and 4 of
// 10 when the pixies were of level 2: a battle lost on the way left her short of level
// 2, and she met the king at level 1 with what the cave left her.
TEST_F(FirstBattles, APlayerWhoPressesAtRandomAndGuardsOneAttackInFourBeatsTheKedamaKing) {
  ExpectTheKingBeaten(Timing::kRandom);
}

// Stage 4 area 3's battle, the small Suika and the yin-yang orb N (kind 26: defence 1,
// a dashing strike and shots), is to be won in at least 8 of 10 seeded runs by a new
// player of that stage who gets one blow in four right: the party of the dark areas
// (five partners, the Super Hammer, the combo and the paper mode) at level 6 with 35 HP,
// as the story brings her there, with Mokou in front: in a dark area only Mokou's light
// lets the hammer, the shots and a partner's attacks be chosen, and a player there keeps
// her in front. (With Yugi in front every command but the guard was refused, and she
// lost 10 of 10 without a point of damage dealt; with Mokou and an orb of 10 HP, a
// strike of 2 and a three-bullet C shot, 3 of 10; of 10 HP and a one-bullet C shot, 8 of
// 10.)
TEST_F(FirstBattles, ANewPlayerOfStageFourWinsTheBattleWithTheOrbN) {
  const auto party = [] {
    PlayerState& p = playerState;
    p.partnerCount = 5;
    p.partnerIndex = kPartnerMokou;  // the light of the dark areas
    p.hammerGrade = 1;
    p.hammerPower += 1;  // the Super Hammer's chest
    p.comboUnlocked = 1;
    p.flatModeUnlocked = 1;
    p.level = 6;
    p.maxHp = p.hp = p.maxHp + 5 * (p.level - 1);
  };
  int wins = 0;
  std::string runs;
  char line[120];
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const Fought f = PlayOne(seed, 4, 3, kStoryDarkAreaShown, 0, party);
    EXPECT_EQ(battleEnemies[1].kind, 26) << "the orb N stands in the party";
    if (f.result == kBattleWon) ++wins;
    std::snprintf(line, sizeof line, "seed %2u: %d>%d %s\n", seed, f.hp, f.hpAfter, ResultName(f.result));
    runs += line;
  }
  std::printf("%s4-3 won %d of 10\n", runs.c_str(), wins);
  EXPECT_GE(wins, kWinsNeeded) << runs;
}

// A player who chooses as a person (the rough player of the whole story) takes HP at
// every level-up: the panel's first row, where its cursor starts. She wears no badges
// and plays the deck she was given, so BP or a bigger deck is of no use to her. (Her
// random presses on the panel once took whichever row a Left or a Right had left the
// cursor on: heroines of level 7 came to the underground's last battle with 20 or 25 HP
// at most, and lost it three to five times.)
TEST_F(FirstBattles, APersonTakesHpAtALevelUp) {
  int levelUps = 0;
  std::string runs;
  char line[120];
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const Fought f = PlayOne(seed, 0, 1, kStoryPracticeDone, 0, [] {}, [](NewPlayer& player) {
      player.ChooseAsAPerson();
      playerState.expToNext = 1;  // the kedama's EXP brings the level-up
    });
    const PlayerState& p = playerState;
    std::snprintf(line, sizeof line, "seed %2u: %s, level %d, HP %d, BP %d, deck %d\n", seed, ResultName(f.result),
                  p.level, p.maxHp, p.bpMax, p.deckMax);
    runs += line;
    if (f.result != kBattleWon) continue;
    ++levelUps;
    EXPECT_EQ(p.level, 2) << runs;
    EXPECT_EQ(p.maxHp, 15) << runs;
    EXPECT_EQ(p.bpMax, 3) << runs;
    EXPECT_EQ(p.deckMax, 2) << runs;
  }
  std::printf("%s", runs.c_str());
  EXPECT_GE(levelUps, kWinsNeeded) << runs;
}

}  // namespace
