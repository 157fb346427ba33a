// The town's counters and paid services.
#pragma once

void RestInHomeBed();
void RunInn();
void RunShopCounter();
void RunStatusShop();
void RunBadgeExchange();
void RunBadgeRepair();
