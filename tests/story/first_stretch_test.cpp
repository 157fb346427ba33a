// The first stretch as a new player plays it: the real game from a new game (the title,
// the prologue that walks her out of her home into the meadow, Iku's talk and the
// practice battle, by the story run's first script), then a player who does not dodge:
// she holds Right, jumps only where the way is blocked (a step she cannot walk up, or a
// banner that waits for A), and in a battle does what the instruction bar says but
// never guards. The stand-in stage 0 lets her meet one kind of enemy at a time, so she
// reaches area 3's first battle with at least half her HP (a shooter on area 3's
// stairs, met after the meadow's pixie close to its arrival, left her 1 HP of 10).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_main.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kDown = 1, kLeft = 2, kRight = 4, kUp = 8, kA = 16;

std::string ReadNewGameScript() {
  std::ifstream in(std::string(MIRTE_SOURCE_DIR) + "/tests/story/new_game.pad");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The player after the new game's script. In the field: Right held, and a full jump
// where she has not got on for a while. In a battle she does what the instruction bar
// tells her and no more: A for the first command, the target and the results; the
// hammer's meter stopped at full, Iku's drill turned clockwise; on the enemies' turn
// she presses nothing, so she never guards and never hops out of a shot's way.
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
    if (b.meterReading >= 0) return b.meterReading >= 96 && b.meterReading <= 108 ? Tap() : 0;
    if (b.turningLeft > 0) {
      static constexpr int kTurn[4] = {kUp, kRight, kDown, kLeft};
      return kTurn[tick_ % 4];
    }
    if (b.battlePhase == 3 && AnEnemyStands()) return 0;
    return Tap();
  }

  static bool AnEnemyStands() {
    for (const BattleEnemy& e : battleEnemies)
      if (e.alive) return true;
    return false;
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

// Where the walk ended: at area 3's first battle, or where she fell.
struct Arrival {
  int frame = -1;
  int hp = -1, maxHp = -1;
  int fellInArea = -1;
  int battlesBefore = 0;  // the battles on the way
};

class FirstStretch : public mirte_test::HeadlessTest {};

TEST_F(FirstStretch, ANewPlayerWhoDoesNotDodgeMeetsAreaThreesFirstBattleWithHalfHerHp) {
  constexpr int kFrameLimit = 60 * 60 * 8;  // eight minutes of play
  std::vector<kit::PadStep> opening;
  std::string error;
  ASSERT_TRUE(kit::ParsePadScript(ReadNewGameScript(), opening, error)) << error;
  std::vector<int> openingPads;
  for (const kit::PadStep& step : opening)
    for (int i = 0; i < step.frames; ++i) openingPads.push_back(step.pad);

  NewPlayer player;
  Arrival arrival;
  bool wasInBattle = false;
  kit::HostOptions host{.headless = true, .dataDir = folder_.Path(), .frameLimit = kFrameLimit,
                        .seeded = true, .seed = 1};
  host.padProvider = [&](int frame) {
    if (frame < static_cast<int>(openingPads.size())) return openingPads[frame];
    const FieldState& f = fieldState;
    const bool inBattle = battleState.underway != 0;
    const bool battleBegins = inBattle && !wasInBattle;
    wasInBattle = inBattle;
    if (arrival.frame >= 0 || arrival.fellInArea >= 0) return 0;
    if (playerState.hp <= 0) {
      arrival.fellInArea = f.area;
      kit::RequestClose();
    } else if (battleBegins && f.stage == 0 && f.area == 3) {
      arrival.frame = frame;
      arrival.hp = playerState.hp;
      arrival.maxHp = playerState.maxHp;
      kit::RequestClose();
    } else if (battleBegins) {
      ++arrival.battlesBefore;
    }
    return player.Pad();
  };
  kit::Configure(host);
  ASSERT_EQ(RunGameMain(), 0);

  ASSERT_EQ(arrival.fellInArea, -1) << "she fell in area " << arrival.fellInArea;
  ASSERT_GE(arrival.frame, 0) << "she did not reach a battle in area 3 in eight minutes; she stopped in stage "
                              << fieldState.stage << " area " << fieldState.area << " at x " << playerState.heroX;
  EXPECT_GE(arrival.battlesBefore, 1) << "no enemy met on the way";
  // A new game's 10 HP, or more after a level-up on the way.
  EXPECT_GE(arrival.hp, 5) << "at frame " << arrival.frame;
  EXPECT_GE(arrival.hp * 2, arrival.maxHp) << "she met area 3's first battle with HP " << arrival.hp << "/"
                                           << arrival.maxHp;
}

}  // namespace
