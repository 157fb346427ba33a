// From one round to the next: the one-round effects end, spirit comes back, status
// effects count down, burning enemies burn, the hanging enemies move and the decoy
// returns.
#pragma once

#include <cstdint>
#include <vector>

#include "core/player_state.h"

void StartRound();
// Shows the burning enemies in flames and takes 1 HP from each, once a round.
void TickEnemyBurns();

// ---- status effects ---------------------------------------------------------------------
inline int EffectId(StatusEffect e) { return e & 0xFF; }
inline int EffectTurns(StatusEffect e) { return static_cast<int8_t>(e >> 8); }
inline StatusEffect MakeEffect(int id, int turns) {
  return static_cast<StatusEffect>((id & 0xFF) | ((turns & 0xFF) << 8));
}
// Puts an effect into a status list for `turns` turns: an entry of the same id only
// has its turns set again (false); otherwise the entry is added (true), and the
// caller makes the effect's change once.
bool AddOrRefreshEffect(std::vector<StatusEffect>& list, int id, int turns);
// Counts every entry of the heroine's list down once (id 0 skipped; id 11 drains 2
// spirit first) and undoes and removes the ones that end.
void CountDownHeroineEffects();
// The same for an enemy slot's list; ids 4 and 8 put the defence back when they end.
void CountDownEnemyEffects(int slot);
// Undoes a heroine effect that ends.
void UndoHeroineEffect(int id);
// The end of a battle: what lasts a round or a battle ends with it. The heroine's
// running effects are undone as their last turn would undo them and the guard's +1 is
// taken back, so that her defence and bonuses are what the set-up gave; the guard,
// the guard stance and the round's and battle's marks (the skip of the enemies' turn,
// the shield, the shot immunity, evasion, the decoy, blindness, card 11's and card
// 16's counts) are cleared. The field shows and keeps none of them.
void EndBattleEffects();
