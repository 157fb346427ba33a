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
// D: plays the front card of the Hand (techniques/card_effects.h has the cards).
void PlayHandCard();
// True when the card command refuses `card` with Bubu: the gauge is short of its
// price, its spirit is short (0.5 less with badge 25), or the number has no card
// effect (0 is let through: it is paid for and runs nothing). The command input asks
// it too, so the panel crosses exactly the card rows D refuses.
bool CardPlayRefused(int card);
void HeroineItemCommand();
void HeroinePartnerChangeWindow();
void HeroineGuard();
void HeroineFlee();
// The practice battle's left A: the two-level browser of the battle manual. It
// changes nothing and leaves battlePhase as it was.
void PracticeLessonMenu();
// The opening drop attack of a battle begun by a drop from above; returns its damage.
int16_t HeroineFirstStrike();
