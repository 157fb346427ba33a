// Choosing whom an action hits, and the one place where an enemy's HP falls.
#pragma once

#include <cstdint>

constexpr uint8_t kTargetCancelled = 255;

// The blocking target choice. Modes: 0 one alive enemy under a cursor (Left and
// Right), 1 the first enemy within the hammer's reach (also stored in `target`),
// 2 every alive enemy on the ground, 3 every alive enemy, 4 the heroine, 5 the
// partner. hint, when not null, stays in the message bar. Returns the cursor slot on
// A, kTargetCancelled on B; the cursor when the window closes.
uint8_t SelectTarget(uint8_t mode, const char* hint);

// The next and previous alive slot from `cursor` for mode 0, wrapping between the
// first and the last alive slots.
int NextAliveSlot(int cursor);
int PreviousAliveSlot(int cursor);

// The slot's hp -= amount (16-bit); an enemy that reaches 0 or less while alive is
// counted as defeated once. Draws and plays nothing.
void DamageEnemy(int8_t slot, int16_t amount);
