#include "battle/card_gauge.h"

#include "core/player_state.h"

void ChargeCardGauge() {
  PlayerState& p = playerState;
  const int before = static_cast<int>(p.cardGauge);
  if (!p.drawPile.empty()) p.cardGauge += 0.25;
  if (p.cardGauge > 5) p.cardGauge = 5;
  const int whole = static_cast<int>(p.cardGauge);
  if (whole > before && !p.drawPile.empty() && whole >= 1 && whole <= kHandSlots) {
    p.hand[whole - 1] = static_cast<int8_t>(p.drawPile.front());
    p.drawPile.erase(p.drawPile.begin());
  }
}
