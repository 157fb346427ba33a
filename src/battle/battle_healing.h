// Healing and item use in battle: each stores the new value at once and then shows
// it in a short blocking animation over the scene.
#pragma once

#include <cstdint>

// The heroine regains HP (at most maxHp); 70 frames of a red heal mark and the
// amount asked for rising over her. Ends early when the window closes.
void HealHeroine(int16_t amount);
// The heroine regains spirit (at most maxSpirit), shown with the full spirit icon.
void RestoreSpirit(int16_t amount, int32_t unused = 1);
// Badge 16's heal when a battle is won: a tenth of maxHp (whole) and one spirit;
// nothing without the badge.
void HealAtVictory();
// An enemy regains HP (at most its maximum), shown over it.
void HealEnemy(int16_t amount, uint8_t slot);
// 50 frames of the heroine (or the partner, while it stands in front) holding up
// Inventory item `index`.
void PlayItemUse(uint8_t index);
