#include "inventory/pause_menu.h"

#include "core/config_file.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_tab_pages.h"
#include "inventory/pause_tabs.h"
#include "kit/kit.h"

PauseMenuState pauseMenu;

namespace {

// The status page slides in from the right over the field's picture: x falls from 640
// by a step that starts at 64 and grows by 4, and the slide ends once x is below 0.
void SlideInStatusPage() {
  const int field = CaptureScreenPicture();
  KitClearScreen();
  DrawStatusPage(true);
  const int status = CaptureSecondScreenPicture();
  KitClearScreen();
  int x = 640;
  int step = 64;
  while (KitProcessMessages() == 0) {
    KitClearScreen();
    KitDrawImage(0, 0, field, 0);
    x -= step;
    step += 4;
    KitDrawImage(x, 0, status, 0);
    if (x < 0) break;
    KitFlip();
  }
}

void OpenPauseMenu() {
  pauseMenu.menuTab = kTabStatus;
  LoadPauseMenuGraphics();
  SlideInStatusPage();
}

void StartTabs() {
  PauseMenuState& m = pauseMenu;
  m.fieldReloadRequest = 0;
  m.itemsState = m.badgesState = m.badgeListChoice = m.deckState = 0;
  m.partnersState = m.partnerCursor = m.configState = 0;
  m.deckChoice = static_cast<int8_t>(playerState.currentDeck);
}

}  // namespace

int32_t RunPauseMenu() {
  OpenPauseMenu();
  StartTabs();
  while (KitProcessMessages() == 0) {
    const int tab = pauseMenu.menuTab;
    if (tab < 0 || tab >= kPauseTabCount) pauseMenu.menuTab = kTabStatus;
    if (PauseTabHandlers[pauseMenu.menuTab]()) break;
  }
  // Every closing keeps the settings, also when nothing changed; a failed write leaves
  // the old file whole.
  WriteConfigFile(gameConfig);
  ClosePauseMenu();
  return pauseMenu.fieldReloadRequest != 0 ? 1 : 0;
}

void ResetInventoryRecords() {
  ClosePauseMenu();
  pauseMenu = PauseMenuState{};
  ResetPartnersTab();
}
