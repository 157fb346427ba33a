#include "trace/battle_run_support.h"

#include <gtest/gtest.h>

#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_scene.h"
#include "battle/card_gauge.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/story_points.h"
#include "support/save_text.h"
#include "trace/trace_run_support.h"

namespace trace_runs {
namespace {

int ButtonMask(int button) {
  const int masks[5] = {gameConfig.padA, gameConfig.padB, gameConfig.padC, gameConfig.padD, gameConfig.padL};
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

std::set<int> cardsPlayed;
std::set<int> kindsActed;

// The pad of a battle: the plan's command on a turn's panel; after it, Down to the
// command's menu row and A; then ActionPad.
class BattlePad {
 public:
  explicit BattlePad(const BattlePlan& plan) : plan_(plan) {}
  int operator()(int frame) {
    if (plan_.watch) plan_.watch();
    if (playerState.playedCard > 0) cardsPlayed.insert(playerState.playedCard);
    const BattleState& acting = battleState;
    if (acting.battlePhase == 3 && acting.actingEnemy < kBattleEnemySlots && battleEnemies[acting.actingEnemy].alive)
      kindsActed.insert(battleEnemies[acting.actingEnemy].kind);
    if (frame < 60) return 0;
    if (startLevel_ < 0) startLevel_ = playerState.level;  // the battle's, long since set up
    if (plan_.levelUpPad && playerState.level > startLevel_) {
      if (levelRose_ < 0) levelRose_ = frame;
      return plan_.levelUpPad(frame - levelRose_);
    }
    const BattleState& b = battleState;
    if (b.battlePhase != phase_) {
      partnerActing_ = phase_ == 1 && b.battlePhase == 2;
      phase_ = b.battlePhase;
      since_ = frame;
      // Each time a panel comes up (a new turn, or the panel again after a command was
      // left or refused) the plan's next command is taken.
      if (phase_ == 0 && !plan_.heroine.empty()) chosen_ = plan_.heroine[heroineTurns_++ % plan_.heroine.size()];
      if (phase_ == 1 && !plan_.partner_.empty()) chosen_ = plan_.partner_[partnerTurns_++ % plan_.partner_.size()];
      if (phase_ == 0 && plan_.fillGauge)
        while (playerState.cardGauge < 4 && !playerState.drawPile.empty()) ChargeCardGauge();
    }
    const int t = frame - since_;
    if (b.battlePhase == 0 && !plan_.heroine.empty()) {
      // A card refused again and again is turned to the back of the hand with R.
      if (frame - since_ > 100 && (frame - since_) % 50 == 0) return gameConfig.padR;
      return CommandPad(chosen_, frame);
    }
    if (b.battlePhase == 1 && plan_.partnerPanel) return plan_.partnerPanel(t, static_cast<int>(partnerTurns_) - 1);
    if (b.battlePhase == 1 && !plan_.partner_.empty()) return CommandPad(chosen_, frame);
    if (b.battlePhase == 2 && partnerActing_ && plan_.partnerAction)
      return plan_.partnerAction(t, static_cast<int>(partnerTurns_) - 1);
    if (b.battlePhase == 2 && chosen_.cancel && t < 30) return t >= 8 && t % 2 ? gameConfig.padB : 0;
    if (b.battlePhase == 2 && chosen_.row > 0 && t < 8 + 8 * chosen_.row) {
      if (t >= 8 && t % 8 == 0) return kPadDown;
      return 0;
    }
    if (b.battlePhase == 2 && chosen_.row > 0 && t < 12 + 8 * chosen_.row) return t % 2 ? gameConfig.padA : 0;
    if (b.battlePhase == 2 && !partnerActing_ && plan_.heroineAction)
      return plan_.heroineAction(chosen_.row > 0 ? t - 12 - 8 * chosen_.row : t, static_cast<int>(heroineTurns_) - 1);
    if (b.battlePhase == 3 && plan_.enemyTurn) return plan_.enemyTurn(t);
    return ActionPad(frame);
  }

 private:
  const BattlePlan& plan_;
  int phase_ = -9, since_ = 0;
  bool partnerActing_ = false;
  int startLevel_ = -1, levelRose_ = -1;
  size_t heroineTurns_ = 0, partnerTurns_ = 0;
  Command chosen_;
};

}  // namespace

const std::set<int>& CardsPlayed() { return cardsPlayed; }
const std::set<int>& KindsActed() { return kindsActed; }

uint8_t PlayBattle(const mirte_test::TempFolder& folder, const BattlePlan& plan) {
  folder.Write("Data/Stage4-2_EnemyParty.txt", plan.party + "\n");
  // The runs show the battle's drawing, not its balance: the party's enemy strikes as
  // hard as the runs were written for, whatever the stand-in world's tuning gives it.
  SetEnemyStrike(folder, kBigKedama, plan.strike);
  if (plan.armoured) ArmourEnemy(folder, kBigKedama);
  if (plan.toughened) ToughenEnemy(folder, kBigKedama);
  cardsPlayed.clear();
  kindsActed.clear();
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = plan.frames, .padProvider = BattlePad(plan)});
  EXPECT_TRUE(mirte_test::WriteNewGameSave(1, 4, 2, kStorySuikaBeaten, [&plan] {
    PlayerState& p = playerState;
    p.level = 18;
    p.partnerCount = 5;
    p.partnerIndex = plan.partner;
    for (int kind = 0; kind < 5; ++kind) partnerStats[kind].rank = 2;
  }));
  ContinueSavedGame(1);
  PlayerState& p = playerState;
  p.hp = p.maxHp = 99;
  p.maxSpirit = 50;
  p.spirit = 50;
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
  if (plan.setUp) plan.setUp();
  return plan.battle ? plan.battle() : RunFieldBattle(0, plan.firstStrike);
}

void ExpectRounds(int rounds) { EXPECT_GE(battleState.roundCount, rounds) << "the battle ended too early"; }

const BattleEnemy* FirstStanding() {
  for (const BattleEnemy& e : battleEnemies)
    if (e.alive) return &e;
  return nullptr;
}

int UdongeBombPress(int t, int turn) {
  if (t < 6) return t % 2 ? gameConfig.padA : 0;
  const BattleEnemy* e = FirstStanding();
  if (!e) return 0;
  const int flight = static_cast<int>((e->x - partnerBattle.partnerBattleX - 20) / 10);
  const int at = 1 + 12 + flight - 9 + 3 * (turn % 4);
  return t == at ? gameConfig.padA : 0;
}

}  // namespace trace_runs
