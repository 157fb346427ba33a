// The badges tab: all owned badges or the worn ones, put on and taken off within the BP
// the heroine has; a few badges change her values at once.
#include <algorithm>
#include <vector>

#include "core/list_menu.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "inventory/badge_effects.h"
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_tab_pages.h"
#include "inventory/pause_tabs.h"
#include "kit/kit.h"

namespace {

// Sub-states of badgesState beyond the tab bar: the choice between the two lists, then the list
// where badges are put on and taken off.
constexpr int kListChoice = 1;
constexpr int kEquipList = 2;
// Badge rows visible at once; rows are 45 pixels apart.
constexpr int kShownBadges = 7;
// List ids, also the index of the list's tab picture and the value kept in badgeListChoice.
constexpr int kAllBadges = 0;
constexpr int kWornBadges = 1;

int BpLeft() { return playerState.bpMax - playerState.bpUsed; }

// The rows of a list: indexes into the owned badges.
std::vector<int> ListRows(bool equippedOnly) {
  if (equippedOnly) return EquippedBadgeRows();
  std::vector<int> rows(playerState.badges.size());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  return rows;
}

void DrawListTabs(bool equippedOnly) {
  const unsigned white = KitGetColor(255, 255, 255);
  const char* const names[2] = {"すべて", "そうびちゅう"};
  for (int list = kAllBadges; list <= kWornBadges; ++list) {
    // The tab of the list being shown is drawn at full brightness; the other is dimmed to 160, and
    // brightness is restored before its text.
    const bool chosen = (list == kWornBadges) == equippedOnly;
    if (!chosen) KitSetDrawBrightness(160, 160, 160);
    KitDrawImage(20, 60 + 70 * list, pauseMenuPictures.badgeTabs[list].Handle(), 1);
    if (!chosen) KitSetDrawBrightness(255, 255, 255);
    WindowTextBox box(pauseMenuPictures.badgeTabs[list].Handle(), 20, 60 + 70 * list, "the badge list's tab");
    const int width = KitMeasureText(names[list], static_cast<int>(std::char_traits<char>::length(names[list])), Font(14));
    KitDrawText(95 - width / 2, 80 + 70 * list, names[list], white, Font(14));
  }
}

void DrawBpMarks() {
  KitDrawTextFormatted(30, 230, MenuInk(), Font(1), "BP　のこり %d", BpLeft());
  for (int k = 0; k < playerState.bpMax; ++k) {
    const OwnedPicture& mark = k < playerState.bpUsed ? pauseMenuPictures.bpTaken : pauseMenuPictures.bpFree;
    // Ten marks to a row, 15 pixels apart, and the first bpUsed marks use the taken picture. With
    // bpMax 13 and bpUsed 4 there are four taken and nine free, in rows at y 260 and 275.
    KitDrawImage(30 + 15 * (k % 10), 260 + 15 * (k / 10), mark.Handle(), 1);
  }
}

void DrawBadgeRow(const Badge& badge, int y) {
  // A badge with id 0 draws nothing, leaving its row blank.
  if (badge.id == 0) return;
  // Greyed when it is not worn and costs more than the BP left.
  const bool dimmed = badge.equipped == 0 && badge.cost > BpLeft();
  const unsigned ink = dimmed ? KitGetColor(100, 100, 100) : MenuInk();
  KitDrawImageRotated(250, y + 10, 0.8, 0, dimmed ? badge.greyIcon : badge.icon, 1);
  KitDrawText(300, y, badge.name, ink, Font(1));
  KitDrawTextFormatted(470, y, ink, Font(1), "%d", badge.cost);
  const OwnedPicture& mark = badge.equipped != 0 ? pauseMenuPictures.bpTaken : pauseMenuPictures.bpFree;
  for (int j = 0; j < badge.cost; ++j) KitDrawImage(500 + 15 * j, y + 5, mark.Handle(), 1);
}

void DrawBadgesPage() {
  DrawMenuTabs();
  const WindowTextBox frame = MenuFrameTextBox();
  DrawBadgeList(0, false);
}

bool AnyWorn() { return !EquippedBadgeRows().empty(); }

void ChooseBadgeList() {
  ListMenu menu;
  menu.rows = 2;
  menu.cursor = pauseMenu.badgeListChoice;
  menu.bothMoves = false;
  // Drawn before input from the cursor, so moving between the two tabs previews that list at once.
  menu.drawBeforeInput = [](const ListMenu& m) {
    DrawMenuTabs();
    const WindowTextBox frame = MenuFrameTextBox();
    DrawBadgeList(0, m.cursor == kWornBadges);
    DrawMenuCursor(10, 62 + 70 * m.cursor);
  };
  // The worn list is refused while no badge is worn.
  menu.answer = [](int row) { return row == kAllBadges || AnyWorn() ? RowAnswer::kChoose : RowAnswer::kRefuse; };
  PadEdges pad = PadEdges::Settled();
  const int chosen = RunListMenu(menu, pad);
  // The cursor is kept even on cancel, so the next visit starts on the same list; any other
  // negative result leaves the state as it was.
  pauseMenu.badgeListChoice = static_cast<int8_t>(menu.cursor);
  if (chosen == kMenuCancelled) pauseMenu.badgesState = kTabBar;
  if (chosen >= 0) pauseMenu.badgesState = kEquipList;
}

// A on a badge of the list: off when worn, on when it fits. In the worn list the cursor
// stays on a worn badge; false when none is left.
bool ToggleBadge(ListMenu& menu, bool equippedOnly) {
  PlaySlot(kSeSelect);
  const std::vector<int> rows = ListRows(equippedOnly);
  // A cursor past the list touches nothing and keeps the menu running.
  if (menu.cursor >= static_cast<int>(rows.size())) return true;
  Badge& badge = playerState.badges[rows[menu.cursor]];
  if (badge.equipped != 0) {
    TakeOffBadge(badge);
  } else {
    PutOnBadge(badge);
  }
  if (!equippedOnly) return true;
  // Only worn badges appear in this list, so the toggle took one off and the list is one shorter.
  // Example: eight worn, cursor 7, top 1 gives rows 7 and cursor 6, and top is clamped to 0.
  menu.rows = static_cast<int>(rows.size()) - 1;
  // An emptied list returns false, which the menu's answer turns into kChoose to end the menu.
  if (menu.rows == 0) return false;
  menu.cursor = std::min(menu.cursor, menu.rows - 1);
  menu.top = std::clamp(menu.top, 0, std::max(0, menu.rows - kShownBadges));
  menu.top = std::min(menu.top, menu.cursor);
  return true;
}

void RunBadgeEquipList() {
  const bool equippedOnly = pauseMenu.badgeListChoice == kWornBadges;
  ListMenu menu;
  // Set once here; in the worn list ToggleBadge shrinks it as badges come off.
  menu.rows = static_cast<int>(ListRows(equippedOnly).size());
  menu.shownRows = kShownBadges;
  menu.chooseSound = kNoSound;  // A plays Select itself
  menu.drawBeforeInput = [equippedOnly](const ListMenu& m) {
    DrawMenuTabs();
    const WindowTextBox frame = MenuFrameTextBox();
    DrawBadgeList(m.top, equippedOnly);
    DrawMenuCursor(185, 64 + 45 * (m.cursor - m.top));
    const std::vector<int> rows = ListRows(equippedOnly);
    if (m.cursor < static_cast<int>(rows.size())) {
      const Badge& badge = playerState.badges[rows[m.cursor]];
      DrawMenuInfoBox(badge.description1.c_str(), badge.description2.c_str());
    }
  };
  // Captures the menu by reference, so ToggleBadge can change its rows, cursor and top while
  // RunListMenu is still running it.
  menu.answer = [&menu, equippedOnly](int) {
    return ToggleBadge(menu, equippedOnly) ? RowAnswer::kStay : RowAnswer::kChoose;
  };
  PadEdges pad = PadEdges::Settled();
  const int result = RunListMenu(menu, pad);
  // Every result except closing the whole menu goes back to the list choice.
  if (result != kMenuClosed) pauseMenu.badgesState = kListChoice;
}

}  // namespace

void DrawBadgeList(int top, bool equippedOnly) {
  DrawListTabs(equippedOnly);
  DrawBpMarks();
  // The scale filter is on only while the 0.8-scaled icons are drawn.
  KitSetScaleFilter(1);
  const std::vector<int> rows = ListRows(equippedOnly);
  const int end = std::min(static_cast<int>(rows.size()), top + kShownBadges);
  for (int r = std::max(top, 0); r < end; ++r) DrawBadgeRow(playerState.badges[rows[r]], 70 + 45 * (r - top));
  KitSetScaleFilter(0);
}

bool RunBadgesTab() {
  KitSetDefaultFontSize(20);
  switch (pauseMenu.badgesState) {
    // The third argument tells the tab bar whether any badge is owned.
    case kTabBar: return RunTabBarState(pauseMenu.badgesState, DrawBadgesPage, !playerState.badges.empty());
    case kListChoice: ChooseBadgeList(); break;
    case kEquipList: RunBadgeEquipList(); break;
    default: break;
  }
  return pauseMenu.badgesState == kTabClosing;
}
