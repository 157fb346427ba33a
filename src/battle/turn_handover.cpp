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
  // No test for a won battle: the pair is put back even by a winning blow (the
  // battle loops look for the victory before they look at the phase), so that the
  // heroine stands in front on the results screen and a battle that goes on after
  // its last enemy fell (Alice after Goliath) finds the hand-over done.
  if (b.battlePhase != 0) SwapActionOrder(0);
  b.battlePhase = b.partnerFirst == 1 ? 0 : 3;
}
