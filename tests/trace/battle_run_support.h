// What the battle runs share: a saved game continued and one of its area's battles set
// up directly (two big kedama by default, so that it lasts), the pad chosen from the
// battle's phase: on the heroine's panel the next command of the run's plan, on the
// partner's hers, and in an action or the enemies' turn A every other frame with the
// arrows turned clockwise (the mashes, the turns and the timed presses land now and
// then, and are missed as often), unless the plan times the partner's action itself.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/partner_kinds.h"
#include "support/headless_fixture.h"

namespace trace_runs {

// A command: its page (the left page while Left is held), its button and, for a
// command that opens a technique menu, the row chosen there (0 the plain one).
struct Command {
  bool left = false;
  int button = 0;  // 0 A, 1 B, 2 C, 3 D, 4 L
  int row = 0;
  bool cancel = false;  // B as soon as the command's menu or target choice is up
};
inline constexpr Command kHammer{false, 0}, kSecond{false, 1}, kShot{false, 2}, kCard{false, 3};
inline constexpr Command kItem{true, 0}, kGuard{true, 2};
inline constexpr Command kHandOver{false, 4};
inline Command Row(Command command, int row) { return {command.left, command.button, row}; }
inline Command Cancelled(Command command) { return {command.left, command.button, 0, true}; }

struct BattlePlan {
  int partner = kPartnerIku;
  std::vector<Command> heroine;  // one a panel, cycled
  std::vector<Command> partner_;  // one a panel, cycled
  int8_t firstStrike = 0;
  int frames = 3000;
  std::string party = "33 33 -1 -1";
  std::vector<int> deck;  // the cards of the deck in use, in order (empty: the save's)
  bool armoured = false;  // the big kedama's defence above every blow
  bool toughened = false;  // the big kedama's HP at 999
  int strike = 2;  // the big kedama's strike (0: it only shoots)
  // At each of the heroine's turns the gauge is charged, as her guards charge it, until
  // it holds four cards (or the draw pile is empty).
  bool fillGauge = false;
  // Once her level has risen: the pad of each frame counted from then (the level-up
  // page's own presses), instead of ActionPad.
  std::function<int(int)> levelUpPad;
  std::function<void()> setUp;  // on the continued game's records
  std::function<void()> watch;  // called every frame, before the pad is chosen
  // The pad of the partner's action, when it is not ActionPad: `t` the frames since her
  // command was chosen, `turn` her turns before this one.
  std::function<int(int t, int turn)> partnerAction;
  // The pad of the partner's panel, when it is not her command pressed every other
  // frame: `t` the frames since the panel came up, `turn` her turns before this one. (A
  // technique that asks for its target before the action starts does so with the panel's
  // phase still set.)
  std::function<int(int t, int turn)> partnerPanel;
  // The pad of the heroine's action once her command (and its menu row) is chosen, when
  // it is not ActionPad: `t` the frames since then, `turn` her turns before this one.
  std::function<int(int t, int turn)> heroineAction;
  // The pad while the enemies act, when it is not ActionPad: `t` the frames since their
  // phase began.
  std::function<int(int t)> enemyTurn;
  // The battle played (empty: the area's battle of the party row above).
  std::function<uint8_t()> battle;
};

inline constexpr int kBigKedama = 33;  // the enemy list's row of the big kedama

// Stage 4 area 2 saved after Suika with the whole party at its highest rank, spirit
// and cards to spare, the sounds loaded; the area's first party row is the plan's. The
// battle's outcome.
uint8_t PlayBattle(const mirte_test::TempFolder& folder, const BattlePlan& plan);

// The cards the heroine played in the last battle run, and the enemy kinds seen acting.
const std::set<int>& CardsPlayed();
const std::set<int>& KindsActed();

// The rounds a battle ran, at least: each run is there for several of them.
void ExpectRounds(int rounds);

// The first enemy standing, or null.
const BattleEnemy* FirstStanding();

// The pad of Udonge's bomb timed: A once for the target, then A once as the bullet (12
// frames of aim, then 10 pixels a frame) nears the enemy; the press moves three frames
// later each turn so that one of them falls in the last frames of the flight.
int UdongeBombPress(int t, int turn);

}  // namespace trace_runs
