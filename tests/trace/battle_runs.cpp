// The battles' runs: a saved game continued and one of its area's battles set up
// directly (two big kedama, so that it lasts), the pad chosen from the battle's phase:
// on the heroine's turn the command of the run's plan for the round, on the partner's
// hers, and in an action or the enemies' turn A every other frame with the arrows turned
// clockwise (the mashes, the turns and the timed presses land now and then, and are
// missed as often). Each partner's moves, the heroine's hammer, jumps, shots and cards,
// and the first strikes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/battle_loop.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "kit/kit.h"
#include "support/save_text.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

// A command: its page (the left page while Left is held) and its button.
struct Command {
  bool left = false;
  int button = 0;  // 0 A, 1 B, 2 C, 3 D
};
constexpr Command kHammer{false, 0}, kSecond{false, 1}, kShot{false, 2}, kCard{false, 3};
constexpr Command kItem{true, 0}, kChange{true, 1}, kGuard{true, 2};

struct BattlePlan {
  int partner = kPartnerIku;
  std::vector<Command> heroine;  // by round, cycled
  std::vector<Command> partner_;  // by round, cycled
  int8_t firstStrike = 0;
  int frames = 3000;
  std::string party = "33 33 -1 -1";
  std::vector<int> deck;  // the cards of the deck in use, in order (empty: the save's)
};

int ButtonMask(int button) {
  const int masks[4] = {gameConfig.padA, gameConfig.padB, gameConfig.padC, gameConfig.padD};
  return masks[button];
}

int CommandPad(const Command& command, int frame) {
  const int page = command.left ? kPadLeft : 0;
  return frame % 2 ? page | ButtonMask(command.button) : page;
}

// The action's and the enemies' pad: A every other frame, the arrows turning clockwise.
int ActionPad(int frame) {
  const int turn[4] = {kPadUp, kPadRight, kPadDown, kPadLeft};
  return (frame % 2 ? gameConfig.padA : 0) | turn[(frame / 3) % 4];
}

// Stage 4 area 2 saved after Suika with the whole party at its highest rank, spirit
// and cards to spare; the area's first party row is the plan's.
uint8_t PlayBattle(const mirte_test::TempFolder& folder, const BattlePlan& plan) {
  folder.Write("Data/Stage4-2_EnemyParty.txt", plan.party + "\n");
  const int frames = plan.frames;
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = frames, .padProvider = [&plan](int frame) {
                               if (frame < 60) return 0;
                               const BattleState& b = battleState;
                               const size_t round = b.roundCount > 0 ? b.roundCount - 1u : 0u;
                               if (b.battlePhase == 0 && !plan.heroine.empty())
                                 return CommandPad(plan.heroine[round % plan.heroine.size()], frame);
                               if (b.battlePhase == 1 && !plan.partner_.empty())
                                 return CommandPad(plan.partner_[round % plan.partner_.size()], frame);
                               return ActionPad(frame);
                             }});
  EXPECT_TRUE(mirte_test::WriteNewGameSave(1, 4, 2, kStorySuikaBeaten, [&plan] {
    PlayerState& p = playerState;
    p.level = 18;
    p.partnerCount = 5;
    p.partnerIndex = plan.partner;
    for (int kind = 0; kind < 5; ++kind) partnerStats[kind].rank = 2;
  }));
  mirte_test::ContinueSavedGame(1);
  PlayerState& p = playerState;
  p.hp = p.maxHp = 99;
  p.maxSpirit = 50;
  p.spirit = 50;
  p.cardGauge = 5;
  if (!plan.deck.empty()) {
    Deck& deck = p.decks[p.currentDeck];
    deck.clear();
    for (int32_t& count : p.deckCardCount[p.currentDeck]) count = 0;
    for (int card : plan.deck) {
      deck.push_back(static_cast<int8_t>(card));
      p.deckCardCount[p.currentDeck][card - 1] += 1;
      p.ownedCardCount[card - 1] += 1;
    }
    p.deckSize[p.currentDeck] = static_cast<uint8_t>(plan.deck.size());
    p.deckMax = static_cast<int32_t>(plan.deck.size());
  }
  return RunFieldBattle(0, plan.firstStrike);
}

// The rounds a battle ran, at least: each run is there for several of them.
void ExpectRounds(int rounds) { EXPECT_GE(battleState.roundCount, rounds) << "the battle ended too early"; }

void PlayPartnerMoves(const mirte_test::TempFolder& folder, int partner) {
  BattlePlan plan;
  plan.partner = partner;
  plan.heroine = {kGuard};
  plan.partner_ = {kHammer, kSecond, kShot};
  PlayBattle(folder, plan);
  ExpectRounds(3);
}

void PlayIkusMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerIku); }
void PlayShanghaisMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerShanghai); }
void PlayUdongesMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerUdonge); }
void PlayMokousMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerMokou); }
void PlayYugisMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerYugi); }

// The heroine's commands round by round: the hammer, the second command, the shot and
// a card, the partner guarding.
void PlayHeroinesCommands(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {kHammer, kSecond, kShot, kCard, kItem};
  plan.partner_ = {kGuard};
  plan.frames = 4000;
  PlayBattle(folder, plan);
  ExpectRounds(4);
}

// The heroine plays the front card of her hand each round while the partner guards
// (which fills the gauge again), the deck's cards in order.
void PlayCards(const mirte_test::TempFolder& folder, std::vector<int> deck) {
  BattlePlan plan;
  plan.heroine = {kCard};
  plan.partner_ = {kGuard};
  plan.deck = std::move(deck);
  plan.frames = 5000;
  PlayBattle(folder, plan);
  EXPECT_GE(battleState.roundCount, static_cast<int>(plan.deck.size())) << "not every card had its round";
}

void PlayAttackCards(const mirte_test::TempFolder& folder) { PlayCards(folder, {1, 3, 5, 17, 19, 13}); }
void PlayGuardCards(const mirte_test::TempFolder& folder) { PlayCards(folder, {2, 4, 18, 6, 15, 16}); }
void PlaySupportCards(const mirte_test::TempFolder& folder) { PlayCards(folder, {7, 8, 9, 10, 11, 12, 14}); }

const mirte_trace::TraceRunList kBattleRuns{
    {"battle_attack_cards", PlayAttackCards},
    {"battle_guard_cards", PlayGuardCards},
    {"battle_support_cards", PlaySupportCards},
    {"battle_iku_moves", PlayIkusMoves},
    {"battle_shanghai_moves", PlayShanghaisMoves},
    {"battle_udonge_moves", PlayUdongesMoves},
    {"battle_mokou_moves", PlayMokousMoves},
    {"battle_yugi_moves", PlayYugisMoves},
    {"battle_heroine_commands", PlayHeroinesCommands},
};

}  // namespace
