// The battle's windows: the enemy information of Iku's 実はものしり, the two
// revealing talk balloons, the description box, the item list and the partner list.
// Each draws one frame; the caller loops, reads the pad and flips.
#pragma once

#include <cstdint>

void DrawEnemyInfo(uint8_t slot);
// The top balloon with its tail on the partner; reset restarts the reveal.
void DrawPartnerTalkBox(const char* line1, const char* line2, const char* line3, uint8_t reset);
// The same balloon with its tail toward (speakerX, speakerY - 75); big shows line1
// alone in the big font.
void DrawBattleBalloon(const char* line1, const char* line2, const char* line3, uint8_t reset,
                       int32_t speakerX, int32_t speakerY, uint8_t big);
// The bottom box with two description lines, each shown whole.
void DrawDescriptionBox(const char* line1, const char* line2);
void DrawBattleItemList();
// The icon of Inventory item `index` centred at (x, y); nothing outside the list.
void DrawInventoryIcon(int32_t x, int32_t y, uint8_t index);
void DrawPartnerList(uint8_t row);

// The partner names of the list, by PartnerKind; "" outside 0 to 5.
const char* PartnerListName(int partner);
