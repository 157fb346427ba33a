// The stage data files of an area: field enemies, pick-ups and stage objects.
#pragma once

#include <cstdint>

// Reads the current stage and area's three files into the FieldState lists, applies
// what storyFlags, objectFlags and defeatedFlags say, adds what the game places by
// code and resets the per-area state; atSaveBlock puts the heroine at the x of the
// area's save block. The caller loads the pictures and the grid afterwards.
//
// Indexes read from the files are checked: an enemy of a kind the game does not
// have stays away (state 0) and keeps its row; a pick-up with a flag outside
// storyFlags, a kind outside 0 to 4 or an id its kind does not have is left out; an
// object of an unknown kind loads as the inert kind 6; a flag index outside its
// table reads as clear; a pipe linked to anything but another pipe of the area is
// an ordinary pipe (id 0). fieldEnemyCount is the number of enemy rows read.
void LoadStageData(int atSaveBlock);

// The flag tests of the area load, clear for an index outside the table.
bool StoryFlagSet(int index);
bool ObjectFlagSet(int index);
