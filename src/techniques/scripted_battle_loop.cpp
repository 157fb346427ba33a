/*
 * Drives the turn loop of scripted battles from an EntryPlan, and owns the boss music that plays
 * over them. RunEntryLoop checks the end conditions each pass in the plan's order. It then
 * dispatches on battlePhase to the heroine's command, the partner's command or the enemy turn, and
 * recomputes the first target. FinishEntry releases the graphics afterwards, maps fled, lost and
 * won to a result, and restores area music on a win when asked. BossMusic stops and deletes its
 * one handle in its destructor.
 */
#include "techniques/scripted_battle_loop.h"

#include <string>

#include "battle/battle_frame.h"
#include "battle/battle_healing.h"
#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_results.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/command_input.h"
#include "battle/first_target.h"
#include "battle/round_start.h"
#include "core/field_services.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"

BossMusic::BossMusic(const char* file, bool stopAreaMusic) {
  // Area music is stopped only on request, before the boss track loads.
  if (stopAreaMusic) KitStopSound(soundBank.handles[kAreaBgm]);
  Change(file);
}

BossMusic::~BossMusic() {
  KitStopSound(handle_);
  KitDeleteSound(handle_);
}

void BossMusic::Change(const char* file) {
  // The previous track is stopped and deleted before the new one is loaded into the same handle.
  KitStopSound(handle_);
  KitDeleteSound(handle_);
  handle_ = LoadGroupSound(SoundGroup::kMusic, (std::string(".\\BGM\\") + file).c_str());
  KitPlaySound(handle_, 3, 1);
}

void BossMusic::Stop() const { KitStopSound(handle_); }

bool AllSlotsDown() {
  // Only the first four slots are checked.
  for (int i = 0; i < 4; ++i)
    if (battleEnemies[i].alive) return false;
  return true;
}

namespace {

bool Victory(const EntryPlan& plan) {
  const BattleState& b = battleState;
  // bySlots tests the alive flags; otherwise the defeated count is compared with enemyCount.
  return plan.bySlots ? AllSlotsDown() : b.defeatedCount >= b.enemyCount;
}

void Celebrate(const EntryPlan& plan, const BossMusic& music) {
  // The victory heal runs only when the plan asks for it, and before the music stops.
  if (plan.badge16Heal) HealAtVictory();
  music.Stop();
  RunVictoryResults(plan.rewardMode);
}

void Dispatch(const EntryPlan& plan) {
  BattleState& b = battleState;
  switch (b.battlePhase) {
    case 0:
      // The hook runs first, and the window is checked again so a close inside the hook skips the
      // command input.
      if (plan.beforeCommand) plan.beforeCommand();
      if (BattleWindowOpen()) HeroineCommandInput(plan.mode);
      break;
    case 1: PartnerCommandInput(plan.mode); break;
    case 3:
      if (plan.enemyTurn)
        plan.enemyTurn();
      else
        RunBattlePhase(plan.mode);
      break;
    // Phase 2 and any other value do nothing, and the loop passes again.
    default: break;
  }
}

}  // namespace

void RunEntryLoop(const EntryPlan& plan, const BossMusic& music) {
  BattleState& b = battleState;
  while (BattleWindowOpen()) {
    // Only in this order is a loss checked before victory; in the others victory comes first.
    if (plan.order == EndTests::kLostVictoryFled && b.lost) break;
    if (Victory(plan)) {
      Celebrate(plan, music);
      break;
    }
    // With bySlots the counter is cleared each pass, so victory rests on the alive flags alone.
    if (plan.bySlots) b.defeatedCount = 0;
    if (b.fled == 1) break;
    if (b.lost) break;
    Dispatch(plan);
    FindFirstTarget();
  }
}

uint8_t FinishEntry(EndMusic endMusic, bool fledFirst, bool keepVictoryMusic) {
  const BattleState& b = battleState;
  ReleaseBattleGraphics();
  if (!keepVictoryMusic) KitStopSound(soundBank.handles[kVictoryBgm]);
  // Without fledFirst a fled battle skips this return and is reported by the tests below.
  if (fledFirst && b.fled) return kBattleFled;
  if (b.lost) return kBattleLost;
  // Area music restarts only on a win; kReload asks the field services to pick the track.
  if (endMusic == EndMusic::kAreaMusic) KitPlaySound(soundBank.handles[kAreaBgm], 3, 1);
  if (endMusic == EndMusic::kReload) fieldServices.PlayAreaMusic();
  return kBattleWon;
}
