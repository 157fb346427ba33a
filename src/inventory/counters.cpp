#include "inventory/counters.h"

// Placeholders: filled in when the town's counters land.
void RestInHomeBed() {}
void RunInn() {}
void RunShopCounter() {}
void RunStatusShop() {}
void RunBadgeExchange() {}
void RunBadgeRepair() {}
