// The practice battle's manual: a list of topics, each with its items, and a page
// of up to ten lines for every item.
#pragma once

#include <cstdint>
#include <vector>

// The lines the manual shows at a level (0 the topics, 1 the items of `topic`):
// up to six list lines and up to ten page lines (empty at level 0).
struct ManualPage {
  std::vector<const char*> list;
  std::vector<const char*> page;
};
ManualPage BattleManualPage(int level, int topic, int item);

void DrawBattleManual(uint8_t level, uint8_t topic, uint8_t item);
