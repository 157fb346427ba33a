#include "techniques/scripted_battles.h"

// Placeholders, filled in when the scripted battles land: every entry is won at once
// (the doll battles are in doll_battles.cpp).
uint8_t RunBattlePractice(uint8_t showIntro) {
  (void)showIntro;
  return kBattleWon;
}
uint8_t RunKedamaKingBattle() { return kBattleWon; }
uint8_t RunBlackBoxBattle() { return kBattleWon; }
uint8_t RunSpiritBattle() { return kBattleWon; }
uint8_t RunAliceBattle() { return kBattleWon; }
uint8_t RunKaguyaBattle1() { return kBattleWon; }
uint8_t RunKaguyaBattle2() { return kBattleWon; }
uint8_t RunYugiBattle() { return kBattleWon; }
uint8_t RunSuikaBattle() { return kBattleWon; }
