// The partners, badges and deck tabs until their pages are written: the tab bar alone,
// and A does nothing.
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_tabs.h"

bool RunPartnersTab() { return RunTabBarState(pauseMenu.partnersState, DrawMenuTabs, false); }
bool RunBadgesTab() { return RunTabBarState(pauseMenu.badgesState, DrawMenuTabs, false); }
bool RunDeckTab() { return RunTabBarState(pauseMenu.deckState, DrawMenuTabs, false); }
