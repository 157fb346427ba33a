// From a field contact into a battle and back: the frozen field picture, the battle
// transition, the battle itself and its result in the field.
#pragma once

#include <cstdint>

#include "battle/battle_kinds.h"

// Runs the battle with field enemy `index` (its row in the area's enemy file, which
// also picks its party); firstStrike is how it began (a FirstStrike). kBattleLost when
// the battle was lost (game over has then run and restarted the game), else
// kBattleWon (also after a flight). A won battle keeps the enemy away for good, a fled one gives the heroine
// her grace time.
int32_t StartFieldBattle(int32_t index, int firstStrike);

// She leaves her mount for a battle (the field's, the pause menu's practice): she fights
// in her own pictures, not her mount's. True when she was riding.
bool DismountForBattle();

// The field after a battle that was not lost (won or fled), for the field's enemies, the
// chase's dolls and the pause menu's practice alike: the place's music (the area's, or
// the room's she stands in) goes on from where it stopped,
// fading in from silence (the frame raises it, bgmFadeStep); the heroine stands at
// (heroX, heroY) again, where the battle found her, and is on her mount again when she
// `rode` into it (DismountForBattle) and Mokou is still her partner; a won battle takes
// enemy `index` out of play (state 0), a fled one starts her grace time.
void ReturnFromBattle(uint8_t result, int32_t index, double heroX, double heroY, bool rode);

// The one-second transition into a battle: the picture in the back buffer closes on
// the heroine inside the peach mask while the battle music fades in; firstStrike above
// 0 shows the first-strike banner; playMusic starts the battle music from its start.
void PlayBattleTransition(int8_t firstStrike, uint8_t playMusic);

// In stage 4 area 6, beating the enemy a wrong party ball let out (kind 32) brings the
// prize into reach while story flag 48 is clear.
void ReleaseBallPrize(int8_t index);

// The battle music's volume at transition frame n: trunc(bgmVolume / 60 * n).
int TransitionMusicVolume(int bgmVolume, int n);

// The last battle handed over from the field: the enemy's index and the first
// strike, and how many were handed over since the reset.
struct FieldBattleLog {
  int32_t index = -1;
  int firstStrike = -1;
  int32_t count = 0;
};
extern FieldBattleLog fieldBattleLog;
// Clears the log; part of the records reset.
void ResetFieldBattleLog();
