// The heroine's and the partner's command choice: the two pages of four commands, the
// rules that refuse a command, L to hand the first move to the other side and R to
// rotate the hand (RotateHand, battle/card_gauge.h).
#pragma once

#include <cstdint>

// mode: a BattleMode (normal, without escape, the practice battle). Each
// returns after a command has run, after a refusal has sounded, after the acting
// order was swapped, or when the window closes.
void HeroineCommandInput(int8_t mode);
void PartnerCommandInput(int8_t mode);

// What a command button does now.
enum class CommandRule { kRun, kRefuse, kIgnore };
// The rules of the heroine's and the partner's commands (row 0 A to 3 D). The
// heroine's A and some card rows set `target` as FindFirstTarget does.
CommandRule HeroineCommandRule(bool leftPage, int row, int mode);
CommandRule PartnerCommandRule(bool leftPage, int row, int mode);
// True when the side choosing now (the partner in phase 1, else the heroine) is refused
// row of the page, in the mode of its command input: the panel crosses exactly these.
bool CommandRefused(bool leftPage, int row);

// The spirit a partner special (1 or 2) asks before it may start, without badge 26.
double PartnerSpecialCost(int partner, int special);
// The spirit the heroine's shots and cards 1 to 6 ask: 1, or 0.5 with badge 25.
double HeroineShotThreshold();

