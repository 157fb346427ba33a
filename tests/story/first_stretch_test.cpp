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
#include <algorithm>

#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_bullets.h"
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
  // `standing`: she presses nothing in the field (a battle is still played).
  int Pad(bool standing = false) {
    ++tick_;
    const int pad = battleState.underway ? Battle() : standing ? Stand() : Field();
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

  int Stand() {
    jumpLeft_ = 0;
    stuck_ = 0;
    lastX_ = -1e9;
    return 0;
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

// A battle she met in stage 0's areas 1 to 4: where and with what HP it began.
struct BattleMet {
  int area = 0;
  int hp = 0, maxHp = 0;
};

// A stop to read the screen: once she has walked to `x` in stage 0's `area`, she stands
// still for ten seconds of field time (battles that come to her are played and not
// counted), and the HP the field takes from her meanwhile is kept.
struct Stop {
  int area = 0;
  int x = 0;
  const char* why = "";
  int hpLost = -1;  // -1: not reached
  int battles = 0;  // battles met while she stood
};

constexpr int kStandFrames = 60 * 10;
constexpr int kWalkInFrames = 40;  // an area exit's walk-in takes 30
constexpr int kLastArea = 4;

// Where she stops in an area, read off the area as it loads: spread over its width, and
// 600 and 300 pixels short of each enemy whose kind shoots (a player who has seen it and
// stops to read the screen).
std::vector<Stop> StopsOf(int area) {
  const FieldState& f = fieldState;
  std::vector<Stop> stops;
  for (int i = 1; i <= 4; ++i) stops.push_back({area, f.mapWidth * i / 5, "spread"});
  const int count = std::min<int>(f.fieldEnemyCount, static_cast<int>(f.fieldEnemies.size()));
  for (int i = 0; i < count; ++i) {
    const FieldEnemy& e = f.fieldEnemies[i];
    if (e.state == 0 || !FieldShotSpawnerFor(e.kind)) continue;
    for (int shortOf : {600, 300})
      if (e.x - shortOf > 100) stops.push_back({area, static_cast<int>(e.x) - shortOf, shortOf == 600 ? "600 short of a shooter" : "300 short of a shooter"});
  }
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.x < b.x; });
  return stops;
}

// A run of the first stretch, up to the end of the first battle of stage 0's `lastArea`,
// or, with `lastArea` 0, until she walks into area 5; or to where she fell.
struct StretchRun {
  FirstBattle first[5];  // by area, 1 to 4
  std::vector<BattleMet> battles;
  std::vector<Stop> stops;  // when she stops to read the screen
  bool wentOn[5] = {};      // she walked on out of the area, to the right
  int fellInArea = -1;
  int stage = -1, area = -1;  // where the run stopped
  double x = 0;
};

class FirstStretch : public mirte_test::HeadlessTest {
 protected:
  // Each run from a fresh copy of the game folder (a run may have saved at a save block)
  // and fresh records.
  // With `stopping`, she stops at the points of StopsOf in each of areas 1 to 4.
  StretchRun Play(uint32_t seed, int lastArea, bool stopping = false) {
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
    int areaNow = -1, lastHp = -1;
    int inAreaFor = 0;  // field frames in the area so far
    Stop* stop = nullptr;  // the stop she stands at
    int stood = 0;         // its field frames so far
    kit::HostOptions host{.headless = true, .dataDir = folder.Path(), .frameLimit = kFrameLimit,
                          .seeded = true, .seed = seed};
    host.padProvider = [&](int frame) {
      if (frame < static_cast<int>(openingPads.size())) return openingPads[frame];
      if (done) return 0;
      const FieldState& f = fieldState;
      const bool inBattle = battleState.underway != 0;
      const bool begins = inBattle && !wasInBattle, ends = !inBattle && wasInBattle;
      wasInBattle = inBattle;
      const bool inTheStretch = f.stage == 0 && f.area >= 1 && f.area <= kLastArea;
      if (f.stage == 0 && f.area != areaNow && !inBattle) {
        if (areaNow >= 1 && areaNow <= kLastArea && f.area == areaNow + 1) run.wentOn[areaNow] = true;
        areaNow = f.area;
        stop = nullptr;
        inAreaFor = 0;
      }
      // Her stops, once the area has loaded and she has walked in.
      if (!inBattle && ++inAreaFor == kWalkInFrames && stopping && inTheStretch)
        for (const Stop& s : StopsOf(f.area))
          if (s.x > playerState.heroX) run.stops.push_back(s);
      if (stop) {
        if (begins) ++stop->battles;
        if (!inBattle && !ends) stop->hpLost += std::max(0, lastHp - playerState.hp);
        if (!inBattle && ++stood >= kStandFrames) stop = nullptr;
      } else if (stopping && inTheStretch && !inBattle) {
        for (Stop& s : run.stops)
          if (s.area == f.area && s.hpLost < 0 && playerState.heroX >= s.x) {
            stop = &s;
            stop->hpLost = 0;
            stood = 0;
            break;
          }
      }
      lastHp = playerState.hp;
      if (begins && inTheStretch) run.battles.push_back({f.area, playerState.hp, playerState.maxHp});
      if (playerState.hp <= 0) {
        if (current) current->result = kBattleLost;
        run.fellInArea = f.area;
        done = true;
      } else if (lastArea == 0 && run.wentOn[kLastArea]) {
        done = true;
      } else if (ends && current) {
        current->result = BattleResultOfFlags();
        current->hpAfter = playerState.hp;
        done = lastArea > 0 && current == &run.first[lastArea];
        current = nullptr;
      } else if (begins) {
        if (inTheStretch && run.first[f.area].frame < 0) {
          current = &run.first[f.area];
          *current = {frame, playerState.hp, playerState.maxHp, battles, -1};
        }
        ++battles;
      }
      if (done) {
        kit::RequestClose();
        return 0;
      }
      return player.Pad(stop != nullptr);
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

// The end of a run's line: where it stopped.
std::string WhereItStopped(const StretchRun& run) {
  char line[80];
  std::snprintf(line, sizeof line, " stopped in %d-%d at x %.0f%s\n", run.stage, run.area, run.x,
                run.fellInArea >= 0 ? ", fallen" : "");
  return line;
}

// The runs that passed in each of areas 1 to 4, at least `needed` of `seeds` in each;
// the runs' lines are printed.
void ExpectPassesByArea(const int (&passes)[kLastArea + 1], int seeds, int needed, std::string runs,
                        const char* what) {
  char line[80];
  std::snprintf(line, sizeof line, "passed by area 1 to 4: %d %d %d %d of %d\n", passes[1], passes[2], passes[3],
                passes[4], seeds);
  runs += line;
  std::printf("%s", runs.c_str());
  for (int area = 1; area <= kLastArea; ++area)
    EXPECT_GE(passes[area], needed) << "area " << area << ", " << what << ":\n" << runs;
}

// Walked through without a dodge, stage 0's areas 1 to 4 leave her at least half her HP
// for every battle she meets on the way, in at least 8 runs of 10 seeded ones per area:
// an area's shooters and walkers do not wear her down before she reaches a battle (the
// meadow's pixie, hovering beside her way, took 3 of 10 HP from a player who held Right).
TEST_F(FirstStretch, ANewPlayerWhoWalksThroughTheFirstFourAreasMeetsEachBattleWithHalfHerHp) {
  constexpr int kSeeds = 10, kPassesNeeded = 8;
  int passes[kLastArea + 1] = {};
  std::string runs;
  char line[200];
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const StretchRun run = Play(seed, 0);
    std::snprintf(line, sizeof line, "seed %2u:", seed);
    runs += line;
    for (int area = 1; area <= kLastArea; ++area) {
      bool halfHp = true;
      std::snprintf(line, sizeof line, "  area %d:", area);
      runs += line;
      for (const BattleMet& b : run.battles) {
        if (b.area != area) continue;
        halfHp = halfHp && b.hp * 2 >= b.maxHp;
        std::snprintf(line, sizeof line, " %d/%d", b.hp, b.maxHp);
        runs += line;
      }
      runs += run.wentOn[area] ? ", went on;" : ", did not get through;";
      if (halfHp && run.wentOn[area]) ++passes[area];
    }
    runs += WhereItStopped(run);
  }
  ExpectPassesByArea(passes, kSeeds, kPassesNeeded, runs, "HP at each battle");
}

// A new player who stops to read the screen, ten seconds at a time, anywhere on her way
// through stage 0's areas 1 to 4 (spread over each area, and 600 and 300 pixels short of
// each shooter), loses at most 3 HP to the field at each stop, in at least 8 runs of 10
// seeded ones per area: no shooter keeps her in its sight where she stands (the meadow's
// pixie took 6 HP in 9 seconds from a player who stopped 600 pixels short of it).
TEST_F(FirstStretch, StandingStillTenSecondsAnywhereInTheFirstFourAreasCostsAtMostThreeHp) {
  constexpr int kSeeds = 10, kPassesNeeded = 8, kMostHpLost = 3;
  int passes[kLastArea + 1] = {};
  std::string runs;
  char line[200];
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const StretchRun run = Play(seed, 0, true);
    std::snprintf(line, sizeof line, "seed %2u:", seed);
    runs += line;
    for (int area = 1; area <= kLastArea; ++area) {
      int stops = 0;
      bool cheap = true;
      std::snprintf(line, sizeof line, "  area %d:", area);
      runs += line;
      for (const Stop& s : run.stops) {
        if (s.area != area) continue;
        ++stops;
        cheap = cheap && s.hpLost >= 0 && s.hpLost <= kMostHpLost;
        if (s.hpLost < 0)
          std::snprintf(line, sizeof line, " x %d not reached;", s.x);
        else
          std::snprintf(line, sizeof line, " x %d -%d HP%s;", s.x, s.hpLost, s.battles ? " (a battle came)" : "");
        runs += line;
      }
      if (stops == 0) runs += " not reached;";
      if (stops > 0 && cheap) ++passes[area];
    }
    runs += WhereItStopped(run);
  }
  ExpectPassesByArea(passes, kSeeds, kPassesNeeded, runs, "HP lost at each stop");
}

}  // namespace
