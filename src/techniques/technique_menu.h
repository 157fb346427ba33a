// The hammer and jump menus: the plain technique on top, the badge rows under it,
// each row's spirit test, and the shared walk of the heroine toward the enemies.
#pragma once

#include <cstdint>

#include "core/player_state.h"

// What a row's spirit test says: run it, refuse it with Bubu, or refuse silently.
enum class RowTest : uint8_t { kPass, kRefuse, kSilent };
using RowTestFunction = RowTest (*)(int techniqueId);

// The menu loop: plainName at (70, 80), the stored rows under it, the description
// box of the row under the cursor, Up and Down with wrap-around. A runs the row's
// test (Select when it passes, else Bubu or nothing, and the menu stays); B plays
// Cancel. Returns the menu row chosen (0 the plain technique, i + 1 stored row i),
// or -1 when B closed it or the window is closing.
int RunTechniqueMenu(const char* plainName, const TechniqueMenu& menu, int windowPicture, RowTestFunction test);

// The TechniqueId of a menu row (0 for row 0 and for a row outside the menu).
int MenuRowTechnique(const TechniqueMenu& menu, int row);

// The dash picture of the n-th frame of a run: 0, 1, 2, 1, 0, four frames each.
int DashColumn(int frame);

// Walks the heroine right by heroVx while `stopX` - heroX is above 0, drawn
// dashing under the instruction text (no message bar when it is null).
void RunHeroineTo(double stopX, const char* instruction);
