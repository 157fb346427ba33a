// The config tab's rules, apart from its drawing.
#pragma once

#include <cstdint>

#include "core/game_config.h"

constexpr int kVolumeMax = 250;
constexpr int kVolumeStep = 10;
constexpr int kKeyConfigRows = 9;  // the eight buttons, then the way back

// The button number shown for a mask: 16 is button 1, 32 button 2 ... 32768 button
// 12; no button, several buttons or a direction show 0.
int ButtonNumberOfMask(int32_t mask);

// A volume moved by `by`, held to 0 to 250.
int32_t StepVolume(int32_t volume, int by);

// The mask of key-config row `row` (0 A to 7 SELECT); nullptr for another row.
int32_t* ButtonOfRow(GameConfig& config, int row);

// Gives button row `row` the buttons newly pressed. Only one button is taken (not a
// direction, not several together): otherwise nothing changes and false is
// returned. A button another row had goes to that row in exchange, so that every
// button keeps a button of its own and the menu can always be left.
bool AssignButton(GameConfig& config, int row, int32_t pressed);

// The button assignment page; returns to the config page.
void RunKeyConfig();
