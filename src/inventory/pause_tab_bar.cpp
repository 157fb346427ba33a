// The tab bar every tab of the pause menu shares, and the handler table.
#include "core/game_config.h"
#include "core/sound_bank.h"
#include "inventory/pause_tabs.h"
#include "kit/kit.h"

// The table is indexed by menuTab. Each handler returns true when the whole menu is to close.
const PauseTabHandler PauseTabHandlers[kPauseTabCount] = {
    RunStatusTab, RunItemsTab, RunPartnersTab, RunBadgesTab, RunDeckTab, RunConfigTab};

namespace {

void MoveTab(int by) {
  // Adding kPauseTabCount before the modulo keeps the result non-negative. With six tabs, tab 0
  // moved by -1 gives (0 - 1 + 6) % 6 = 5.
  pauseMenu.menuTab = static_cast<int8_t>((pauseMenu.menuTab + by + kPauseTabCount) % kPauseTabCount);
}

// What a key does when it is newly pressed; false when it does nothing here.
bool TakeKey(TabBarKey key, const PadEdges& pad, bool aEnters, TabBarResult& result) {
  switch (key) {
    case TabBarKey::kB:
      if (!pad.Pressed(gameConfig.padB)) return false;
      PlaySlot(kSeCancel);
      result = TabBarResult::kClose;
      return true;
    case TabBarKey::kRight:
    case TabBarKey::kLeft: {
      const bool right = key == TabBarKey::kRight;
      if (!pad.Pressed(right ? kPadRight : kPadLeft)) return false;
      PlaySlot(kSeMoveCursor);
      MoveTab(right ? 1 : -1);
      result = TabBarResult::kTabChanged;
      return true;
    }
    case TabBarKey::kA:
      if (!aEnters || !pad.Pressed(gameConfig.padA)) return false;
      PlaySlot(kSeSelect);
      result = TabBarResult::kEntered;
      return true;
  }
  // This is reached only for a key value outside the four cases.
  return false;
}

}  // namespace

TabBarResult RunTabBar(void (*drawPage)(), bool aEnters, const TabBarKey (&order)[4]) {
  PadEdges pad = PadEdges::Settled();
  while (KitProcessMessages() == 0) {
    pad.Read();
    TabBarResult result = TabBarResult::kWindowClosed;
    // The first key in the order that acts wins and returns before that frame is drawn. In the
    // default order, B and Right pressed together close the menu.
    for (TabBarKey key : order)
      if (TakeKey(key, pad, aEnters, result)) return result;
    drawPage();
    KitFlip();
    pad.Roll();
  }
  return TabBarResult::kWindowClosed;
}

bool RunTabBarState(int8_t& subState, void (*drawPage)(), bool aEnters,
                    const TabBarKey (&order)[4]) {
  // kTabChanged and kWindowClosed leave subState as it is; for a tab change, menuTab has already
  // moved.
  switch (RunTabBar(drawPage, aEnters, order)) {
    case TabBarResult::kClose:
      subState = kTabClosing;
      break;
    case TabBarResult::kEntered:
      subState = 1;
      break;
    default:
      break;
  }
  return subState == kTabClosing;
}
