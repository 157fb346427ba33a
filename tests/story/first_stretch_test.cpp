// The first stretch as a new player plays it: the real game from a new game (the title,
// the prologue that walks her out of her home into the meadow, Iku's talk and the
// practice battle, by the story run's first script), then a player who does not dodge:
// she holds Right, jumps only where the way is blocked (a step she cannot walk up, or a
// banner that waits for A), and in a battle does what the instruction bar says but
// never guards: A for the first command (the hammer, Iku's drill), the target and the
// results; the hammer's meter stopped in the middle of its full stretch, Iku's drill
// turned clockwise; on the enemies' turn she presses nothing, so she never guards and
// never hops out of a shot's way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/connect_layers.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "story/battle_presses.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kRight = 4, kA = 16;

std::vector<int> NewGamePads() {
  std::ifstream in(std::string(MIRTE_SOURCE_DIR) + "/tests/story/new_game.pad");
  std::stringstream text;
  text << in.rdbuf();
  return mirte_test::ScriptFramePads(text.str());
}

// The player after the new game's script. In the field: Right held, and a full jump
// where she has not got on for a while.
class NewPlayer {
 public:
  int Pad() {
    ++tick_;
    const int pad = battleState.underway ? Battle() : Field();
    last_ = pad;
    return pad;
  }

 private:
  int Tap() const { return (last_ & kA) ? 0 : kA; }

  int Battle() {
    jumpLeft_ = 0;
    stuck_ = 0;
    const BattleState& b = battleState;
    if (b.meterReading >= 0) return battle_presses::MeterPress(last_);
    if (b.turningLeft > 0) return battle_presses::TurningPad(tick_);
    if (b.battlePhase == 3 && battle_presses::AnEnemyStands()) return 0;
    return Tap();
  }

  int Field() {
    if (jumpLeft_ > 0) {
      --jumpLeft_;
      return jumpLeft_ > 2 ? kRight | kA : kRight;  // A let go before the next jump
    }
    const double x = playerState.heroX;
    const bool hurt = spriteBank.hurtTimer > 0;
    stuck_ = !hurt && x < lastX_ + 0.5 ? stuck_ + 1 : 0;
    lastX_ = x;
    if (stuck_ >= 8) {
      stuck_ = 0;
      jumpLeft_ = 18;
      return kRight | kA;
    }
    return kRight;
  }

  int tick_ = 0;
  int last_ = 0;
  int jumpLeft_ = 0;
  int stuck_ = 0;
  double lastX_ = -1e9;
};

// The first battle she met in an area of stage 0.
struct FirstBattle {
  int frame = -1;           // the pad frame it began on; -1: not met
  int hp = -1, maxHp = -1;  // her HP as it began
  int battlesBefore = 0;    // the battles she met on the way to it
  int result = -1;          // a BattleResult once it has ended
  int hpAfter = -1;         // her HP as it ended
};

// A run of the first stretch, up to the end of the first battle of stage 0's `lastArea`,
// or to where she fell.
struct StretchRun {
  FirstBattle first[5];  // by area, 1 to 4
  int fellInArea = -1;
  int stage = -1, area = -1;  // where the run stopped
  double x = 0;
};

class FirstStretch : public mirte_test::HeadlessTest {
 protected:
  // Each run from a fresh copy of the game folder (a run may have saved at a save block)
  // and fresh records.
  StretchRun Play(uint32_t seed, int lastArea) {
    constexpr int kFrameLimit = 60 * 60 * 10;  // ten minutes of play
    const mirte_test::TempFolder folder = mirte_test::TempFolder::CopyOf();
    ConnectLayers();
    ResetGameRecords();
    const std::vector<int> openingPads = NewGamePads();
    NewPlayer player;
    StretchRun run;
    FirstBattle* current = nullptr;  // the first battle of an area, while it is on
    bool wasInBattle = false, done = false;
    int battles = 0;
    kit::HostOptions host{.headless = true, .dataDir = folder.Path(), .frameLimit = kFrameLimit,
                          .seeded = true, .seed = seed};
    host.padProvider = [&](int frame) {
      if (frame < static_cast<int>(openingPads.size())) return openingPads[frame];
      if (done) return 0;
      const FieldState& f = fieldState;
      const bool inBattle = battleState.underway != 0;
      const bool begins = inBattle && !wasInBattle, ends = !inBattle && wasInBattle;
      wasInBattle = inBattle;
      if (playerState.hp <= 0) {
        if (current) current->result = kBattleLost;
        run.fellInArea = f.area;
        done = true;
      } else if (ends && current) {
        current->result = BattleResultOfFlags();
        current->hpAfter = playerState.hp;
        done = current == &run.first[lastArea];
        current = nullptr;
      } else if (begins) {
        if (f.stage == 0 && f.area >= 1 && f.area <= 4 && run.first[f.area].frame < 0) {
          current = &run.first[f.area];
          *current = {frame, playerState.hp, playerState.maxHp, battles, -1};
        }
        ++battles;
      }
      if (done) {
        kit::RequestClose();
        return 0;
      }
      return player.Pad();
    };
    kit::Configure(host);
    EXPECT_EQ(RunGameMain(), 0);
    run.stage = fieldState.stage;
    run.area = fieldState.area;
    run.x = playerState.heroX;
    return run;
  }
};

// Met without a dodge, the first stretch leaves her half her HP for area 3's first
// battle (a shooter on area 3's stairs, met after the meadow's pixie close to its
// arrival, left her 1 HP of 10): the stand-in stage 0 lets her meet one kind of enemy at
// a time.
TEST_F(FirstStretch, ANewPlayerWhoDoesNotDodgeMeetsAreaThreesFirstBattleWithHalfHerHp) {
  const StretchRun run = Play(1, 3);
  const FirstBattle& third = run.first[3];
  ASSERT_GE(third.frame, 0) << "she did not reach a battle in area 3 (she fell in area " << run.fellInArea
                            << "); she stopped in stage " << run.stage << " area " << run.area << " at x " << run.x;
  EXPECT_GE(third.battlesBefore, 1) << "no enemy met on the way";
  // A new game's 10 HP, or more after a level-up on the way.
  EXPECT_GE(third.hp, 5) << "at frame " << third.frame;
  EXPECT_GE(third.hp * 2, third.maxHp) << "she met area 3's first battle with HP " << third.hp << "/" << third.maxHp;
}

// A player who times every blow but never guards wins the first battle of each of the
// first four areas with the HP she arrives with, in at least 8 runs of 10 seeded ones:
// stage 0 heals her on the way and puts no more enemies in a first battle than she can
// beat before they wear her down.
TEST_F(FirstStretch, APlayerWhoTimesHerBlowsButNeverGuardsWinsEachOfTheFirstFourAreasFirstBattle) {
  constexpr int kSeeds = 10, kWinsNeeded = 8;
  int wins[5] = {};
  std::string runs;
  char line[200];
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const StretchRun run = Play(seed, 4);
    std::snprintf(line, sizeof line, "seed %2u:", seed);
    runs += line;
    for (int area = 1; area <= 4; ++area) {
      const FirstBattle& b = run.first[area];
      if (b.result == kBattleWon) ++wins[area];
      const char* result = b.frame < 0                  ? "not met"
                           : b.result == kBattleWon     ? "won"
                           : b.result == kBattleLost    ? "lost"
                           : b.result == kBattleFled    ? "fled"
                                                        : "not ended";
      std::snprintf(line, sizeof line, "  area %d: from %d/%d HP %s, %d HP after;", area, b.hp, b.maxHp, result,
                    b.hpAfter);
      runs += line;
    }
    std::snprintf(line, sizeof line, " stopped in %d-%d at x %.0f\n", run.stage, run.area, run.x);
    runs += line;
  }
  std::snprintf(line, sizeof line, "won by area 1 to 4: %d %d %d %d of %d\n", wins[1], wins[2], wins[3], wins[4], kSeeds);
  runs += line;
  std::printf("%s", runs.c_str());
  for (int area = 1; area <= 4; ++area)
    EXPECT_GE(wins[area], kWinsNeeded) << "area " << area << "'s first battle:\n" << runs;
}

}  // namespace
