#include "techniques/doll_battles.h"

// Placeholders, filled in when the scripted battles land: every doll battle is won.
uint8_t RunDollBattle3(int8_t firstStrike) {
  (void)firstStrike;
  return kBattleWon;
}

uint8_t RunDollBattle2(int8_t firstStrike) {
  (void)firstStrike;
  return kBattleWon;
}
