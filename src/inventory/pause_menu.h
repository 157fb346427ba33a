// The six-tab pause menu: its record, its opening and its closing.
#pragma once

#include <cstdint>

#include "core/item_data.h"

// The tabs along the top, in their order.
enum PauseTab : int8_t {
  kTabStatus = 0,
  kTabItems = 1,
  kTabPartners = 2,
  kTabBadges = 3,
  kTabDeck = 4,
  kTabConfig = 5,
};
constexpr int kPauseTabCount = 6;

// The sub-state of a tab: 0 its tab bar, 1 and up its own pages, and this value
// (written 255 as a byte) to close the menu.
constexpr int8_t kTabClosing = -1;
constexpr int8_t kTabBar = 0;

constexpr int kCardTextSize = 80;

// The menu's record. It lives for the whole game; the sub-states start at 0 at every
// opening and are kept while the player moves between tabs.
struct PauseMenuState {
  int8_t menuTab = kTabStatus;   // a PauseTab
  uint8_t fieldReloadRequest = 0;  // 1 after the return gate replaced the area
  int8_t itemsState = 0;     // 0 tab bar, 1 item grid
  int8_t badgesState = 0;    // 0 tab bar, 1 list choice, 2 equip list
  int8_t badgeListChoice = 0;  // 0 all badges, 1 the equipped ones
  int8_t deckState = 0;      // 0 tab bar, 1 deck choice, 2 deck editor
  int8_t deckChoice = 0;     // the deck shown by the deck tab
  char cardTexts[kCardIdCount][2][kCardTextSize] = {};  // the two lines of cards 1 to 25
  int8_t partnersState = 0;  // 0 tab bar, 1 partner choice, 2 move page
  int8_t partnerCursor = 0;
  int8_t configState = 0;    // 0 tab bar, 1 config page
};

extern PauseMenuState pauseMenu;

// START in the field: the status page slides in over the field's last picture, the
// tabs run until one closes the menu (or the window closes), "Config.ini" is written
// and the pictures freed. Returns 1 when the return gate was used (the party is then
// in the town and the field must end its frame), else 0.
int32_t RunPauseMenu();

// The menu's record and pictures back to the program's start; for the game's reset.
void ResetInventoryRecords();
