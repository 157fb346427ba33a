// Partners whose techniques are not written yet: a plain blow of 1 on the first
// enemy in reach, or a special that only ends the turn.
#include "battle/battle_state.h"
#include "battle/first_target.h"
#include "battle/target_damage.h"
#include "battle/turn_handover.h"
#include "techniques/partner_techniques.h"

namespace {

int16_t PlainBlow(int8_t& struck) {
  struck = static_cast<int8_t>(FindFirstTarget());
  if (struck < 0) return 0;
  DamageEnemy(struck, 1);
  return 1;
}

void PlainSpecial() {
  battleState.battlePhase = 2;
  EndPartnerAction();
}

}  // namespace

int16_t RunIkuDrill(int8_t& struck) { return PlainBlow(struck); }
void ShowEnemyLore() { PlainSpecial(); }
void RunIkuSleeve() { PlainSpecial(); }
int16_t RunUdongeBomb(int8_t& struck) { return PlainBlow(struck); }
void RunUdongeFur() { PlainSpecial(); }
void RunUdongeFuv() { PlainSpecial(); }
int16_t RunMokouKick(int8_t& struck) { return PlainBlow(struck); }
void RunMokouFlame() { PlainSpecial(); }
void RunPhoenixFeather() { PlainSpecial(); }
int16_t RunYugiPunch(int8_t& struck) { return PlainBlow(struck); }
void RunYugiThrow() { PlainSpecial(); }
void RunYugiSteelFist() { PlainSpecial(); }
