// The heroine's fall in the field when her hit points run out.
#pragma once

#include <cstdint>

// The defeat sequence: 90 frames of shudder while the area music fades, the defeat
// sound, 30 frames lying down and a 60-frame fade to black. Returns at once when the
// window is closing; the caller runs the game over next.
void RunFieldDefeat();

// The area music's volume on shudder frame i (0 to 89) for a music volume v:
// v - (i * v) / 60 in whole numbers; 0 or less is silence.
int32_t DefeatMusicVolume(int32_t bgmVolume, int frame);
