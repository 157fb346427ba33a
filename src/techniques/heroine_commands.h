// The heroine's battle commands, called by her command input and by the field battle's
// opening strikes. Each runs as a modal sequence: battlePhase is 2 while it runs, and
// it ends with the turn hand-over (or back at 0 when the player cancelled).
#pragma once

#include <cstdint>

#include "battle/battle_kinds.h"

// openingKind: kPlainContact for the hammer command, kHammerStrike for the opening
// strike after a hammer-swing contact, kThrownHammerStrike after a thrown-hammer one.
void HammerMenu(uint8_t openingKind);
void JumpMenu(uint8_t unused);
void FireBShot();
void FireCShot();
void PlayHandCard();
void HeroineItemCommand();
void HeroinePartnerChangeWindow();
void HeroineGuard();
void HeroineFlee();
void PracticeLessonMenu();
// The opening drop attack of a battle begun by a drop from above; returns its damage.
int16_t HeroineFirstStrike();
