// The pause menu's tabs. Each handler runs its tab until something changes (another
// tab, another page of its own, a request to close) and returns true when the menu
// is to close.
#pragma once

#include <cstdint>

#include "core/pad_input.h"
#include "inventory/pause_menu.h"

bool RunStatusTab();
bool RunItemsTab();
bool RunPartnersTab();
bool RunBadgesTab();
bool RunDeckTab();
bool RunConfigTab();

using PauseTabHandler = bool (*)();
// The handlers by PauseTab.
extern const PauseTabHandler PauseTabHandlers[kPauseTabCount];

// What a press in a tab's bar did.
enum class TabBarResult : uint8_t {
  kClose,         // B: the menu is to close
  kTabChanged,    // Right or Left: menuTab is another tab
  kEntered,       // A: the tab's own page
  kWindowClosed,  // the window is closing
};

// The keys of the tab bar, in the order a tab tests them.
enum class TabBarKey : uint8_t { kB, kRight, kLeft, kA };
inline constexpr TabBarKey kTabKeysInOrder[] = {TabBarKey::kB, TabBarKey::kRight,
                                                TabBarKey::kLeft, TabBarKey::kA};
// The config tab asks for A before the arrows.
inline constexpr TabBarKey kConfigTabKeys[] = {TabBarKey::kB, TabBarKey::kA, TabBarKey::kRight,
                                               TabBarKey::kLeft};

// The tab bar every tab shares: draws the tab's page (`drawPage`, no flip) each frame
// until B (Cancel sound), Right or Left (MoveCursor sound, menuTab moved with
// wrap-around) or, where `aEnters`, A (Select sound) is newly pressed.
TabBarResult RunTabBar(void (*drawPage)(), bool aEnters,
                       const TabBarKey (&order)[4] = kTabKeysInOrder);

// A tab's sub-state after its bar: B closes (kTabClosing), A enters page 1. Returns
// whether the menu is to close.
bool RunTabBarState(int8_t& subState, void (*drawPage)(), bool aEnters,
                    const TabBarKey (&order)[4] = kTabKeysInOrder);

// The status page; `slideIn` is the picture of the opening (defence shown, no coins).
void DrawStatusPage(bool slideIn);

// The config tab's page with its cursor (sub-state 1).
void RunConfigPage();
