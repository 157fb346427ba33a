// The hand-over from a field contact into a battle and back.
#include "field/battle_handover.h"

#include "core/field_state.h"
#include "core/player_state.h"

FieldBattleLog fieldBattleLog;

void ResetFieldBattleLog() { fieldBattleLog = FieldBattleLog{}; }

// Placeholder, filled in when the battle loop lands: every battle is won at once. The
// enemy is beaten for good, any running partner ability ends and the doll is back.
int32_t StartFieldBattle(int32_t index, int firstStrike) {
  fieldBattleLog.index = index;
  fieldBattleLog.firstStrike = firstStrike;
  fieldBattleLog.count += 1;

  FieldState& f = fieldState;
  if (index >= 0 && index < static_cast<int32_t>(f.fieldEnemies.size())) {
    f.fieldEnemies[index].state = 0;
    int flag = DefeatedFlagIndex(f.stage, f.area, index);
    if (flag >= 0) f.defeatedFlags[flag] = 1;
  }
  f.partnerAbilityTimer = 0;
  f.partnerAbilityState = 0;
  if (playerState.partnerIndex < 2) {
    f.partnerVx = 0;
    f.partnerVy = 0;
    f.partnerBobStep = 0.05;
  }
  return 0;
}
