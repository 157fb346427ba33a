#include "battle/turn_handover.h"

#include "battle/battle_loop.h"
#include "battle/battle_state.h"

bool AllEnemiesDown() { return battleState.defeatedCount >= battleState.enemyCount; }

void EndHeroineAction(uint8_t skipSwap) {
  BattleState& b = battleState;
  if (AllEnemiesDown()) return;
  if (b.partnerFirst == 1) {
    b.battlePhase = 3;
    return;
  }
  // SwapActionOrder takes its direction from phase 0: the heroine steps back.
  b.battlePhase = 0;
  if (!skipSwap) SwapActionOrder(0);
  b.battlePhase = 1;
}

void EndPartnerAction() {
  BattleState& b = battleState;
  if (AllEnemiesDown()) return;
  if (b.battlePhase != 0) SwapActionOrder(0);
  b.battlePhase = b.partnerFirst == 1 ? 0 : 3;
}
