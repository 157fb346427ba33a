#include "inventory/counters.h"

// Placeholders: filled in when the town's services land.
void RestInHomeBed() {}
void RunInn() {}
void RunStatusShop() {}
void RunBadgeExchange() {}
void RunBadgeRepair() {}
const ExchangeOffer kExchangeOffers[14] = {};
