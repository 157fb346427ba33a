// The battles started by name: the story scenes' boss battles, the doll chase's two
// doll battles and the practice battle. Each puts its fixed party into the enemy
// slots, plays its own music (or the caller's battle music), may hold a talk, runs the
// turn loop with its own rules and returns a BattleResult: 2 when the heroine lost
// (the caller runs the game over), else 0; the doll battles report 1 when fled. A
// battle ended by the window closing reports as not lost.
#pragma once

#include <cstdint>

#include "battle/battle_kinds.h"

// A kedama of 1000 HP; "マニュアル" opens the lessons; everything is refilled each
// round; HP and spirit are put back afterwards. showIntro 1 shows the explanation
// pages first. Always 0.
uint8_t RunBattlePractice(uint8_t showIntro);
uint8_t RunKedamaKingBattle();
// Three dolls; firstStrike kHammerStrike opens with the heroine's hammer, kDollStrike
// with the partner's shot.
uint8_t RunDollBattle3(int8_t firstStrike);
// The two big dolls; the argument is not used.
uint8_t RunDollBattle2(int8_t firstStrike);
uint8_t RunBlackBoxBattle();
// Goliath first, then Alice with her dolls.
uint8_t RunAliceBattle();
uint8_t RunSpiritBattle();
uint8_t RunKaguyaBattle1();
uint8_t RunKaguyaBattle2();
uint8_t RunYugiBattle();
uint8_t RunSuikaBattle();
