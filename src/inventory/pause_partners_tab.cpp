// The partners tab: the roster of those who joined, a partner's two lines, and the page
// of their rank, field ability and the moves the rank allows. It changes nothing.
#include <algorithm>
#include <string>

#include "core/game_config.h"
#include "core/list_menu.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "inventory/partner_pages.h"
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_tab_pages.h"
#include "inventory/pause_tabs.h"
#include "kit/kit.h"

PartnersTabRecord partnersTab;

namespace {

// The sub-states after kTabBar. The tab bar's A sets the state to 1, which is kPartnerChoice, and
// choosing a partner there moves on to kMovePage.
constexpr int kPartnerChoice = 1;
constexpr int kMovePage = 2;
constexpr int kCounterWrap = 1000000;

// The roster has two rows of three slots. i % 3 picks the column and i / 3 the row, so partner 4
// sits at (180, 260).
int SlotX(int i) { return 80 + 100 * (i % 3); }
int SlotY(int i) { return 100 + 160 * (i / 3); }

void DrawRosterFigure(int kind, bool chosen) {
  const PictureList& frames = spriteBank.partnerLists[kind][0];
  if (frames.empty()) return;
  const int n = static_cast<int>(frames.size());
  // The chosen figure steps one picture every 8 counter ticks: a counter of 20 with 4 pictures
  // shows picture (20 / 8) % 4 = 2. Figures that are not chosen hold their first picture.
  const int picture = chosen ? frames[(partnersTab.rosterCounter / 8) % n] : frames[0];
  if (chosen) {
    KitSetDrawBrightness(255, 255, 255);
  } else {
    KitSetDrawBrightness(160, 160, 160);
  }
  KitDrawImageRotated(SlotX(kind), SlotY(kind), 0.2, 0, picture, 1);
}

void DrawRosterPage() {
  DrawMenuTabs();
  // The frame's text box is kept alive while the roster's texts are drawn inside it.
  const WindowTextBox frame = MenuFrameTextBox();
  DrawPartnersTabRoster(playerState.partnerIndex);
}

void DrawCostedMove(int kind, int row, int y) {
  const PartnerPageRow move = PartnerRow(kind, row);
  KitDrawText(380, y, move.name, MenuInk(), Font(1));
  // A move without a cost shows its name alone. A costed move adds a full spirit icon and the cost
  // to the right of the name.
  if (move.cost == nullptr) return;
  KitDrawImageRotated(560, y + 10, 1, 0, pauseMenuPictures.spirit[4].Handle(), 1);
  KitDrawText(580, y, move.cost, MenuInk(), Font(1));
}

void DrawChoiceFrame(int c) {
  DrawMenuTabs();
  const WindowTextBox frame = MenuFrameTextBox();
  DrawPartnersTabRoster(c);
  DrawMenuInfoBox(PartnerMenuLine(c, 0), PartnerMenuLine(c, 1));
  DrawPartnerMoves(c);
  // The cursor sits 60 pixels left of and 10 pixels above the partner's slot, as placed by SlotX
  // and SlotY.
  DrawMenuCursor(20 + 100 * (c % 3), 90 + 160 * (c / 3));
}

// The roster cursor: Right and Left through the list menu, Up and Down to the other
// row of three.
void ChoosePartner() {
  ListMenu menu;
  menu.rows = RosterSize();
  menu.horizontal = true;
  menu.cursor = playerState.partnerIndex;
  // The clamp is guarded because std::clamp needs its upper bound at or above its lower bound, and
  // an empty roster would give 0 and -1.
  if (menu.rows > 0) menu.cursor = std::clamp(menu.cursor, 0, menu.rows - 1);
  // With nobody on the roster there is no page to open.
  menu.answer = [&menu](int) { return menu.rows > 0 ? RowAnswer::kChoose : RowAnswer::kStay; };
  PadEdges pad = PadEdges::Settled();
  while (KitProcessMessages() == 0) {
    const MenuEvent event = TakeMenuInput(menu, pad);
    // This is stored every frame so that ShowPartnerMoves reads the partner the cursor was on when
    // A chose it.
    pauseMenu.partnerCursor = static_cast<int8_t>(menu.cursor);
    if (event == MenuEvent::kCancelled || event == MenuEvent::kChosen) {
      // When the window closes, the loop ends with partnersState unchanged, so the next call
      // resumes the roster choice.
      pauseMenu.partnersState = event == MenuEvent::kChosen ? kMovePage : kTabBar;
      pad.Settle();
      return;
    }
    if (pad.Pressed(kPadUp | kPadDown)) {
      PlaySlot(kSeMoveCursor);
      // Up and Down are handled outside the list menu and jump to the slot in the other row
      // through RosterOtherRow.
      menu.cursor = RosterOtherRow(menu.cursor);
      pauseMenu.partnerCursor = static_cast<int8_t>(menu.cursor);
    }
    DrawChoiceFrame(menu.cursor);
    pad.Roll();
    KitFlip();
  }
}

// The move page: row 0 is the field ability, row m + 1 move m; A does nothing.
void ShowPartnerMoves() {
  const int kind = pauseMenu.partnerCursor;
  ListMenu menu;
  // There is one row more than the moves shown, because row 0 is the field ability.
  menu.rows = ShownMoveCount(kind) + 1;
  menu.wrap = false;
  menu.answer = [](int) { return RowAnswer::kStay; };
  menu.drawAfterInput = [kind](const ListMenu& m) {
    // For row 0, n is -1, so PartnerRow gives the field ability. This is the same row
    // DrawPartnerMoves prints at y 160.
    const int n = m.cursor - 1;
    const PartnerPageRow row = PartnerRow(kind, n);
    DrawMenuTabs();
    const WindowTextBox frame = MenuFrameTextBox();
    DrawPartnersTabRoster(kind);
    DrawMenuInfoBox(row.line1, row.line2);
    DrawPartnerMoves(kind);
    if (n < 0) {
      DrawMenuCursor(330, 155);
    } else {
      DrawMenuCursor(350, 235 + 30 * n);
    }
  };
  PadEdges pad = PadEdges::Settled();
  // Only a cancel leads back to the roster. A closed window leaves the state on the move page.
  if (RunListMenu(menu, pad) == kMenuCancelled) pauseMenu.partnersState = kPartnerChoice;
}

}  // namespace

void DrawPartnersTabRoster(int chosen) {
  // The counter goes back to 0 on the call after it reaches 1,000,000, so the animation index
  // stays non-negative and bounded.
  partnersTab.rosterCounter = partnersTab.rosterCounter >= kCounterWrap ? 0 : partnersTab.rosterCounter + 1;
  const int size = RosterSize();
  for (int i = 0; i < size; ++i) DrawRosterFigure(i, i == chosen);
  // Full brightness is restored so the name and anything drawn later are not dimmed by the last
  // figure drawn.
  KitSetDrawBrightness(255, 255, 255);
  if (chosen < 0 || chosen >= size) return;
  const char* name = PartnerRosterName(chosen);
  const int width = KitMeasureText(name, static_cast<int>(std::string(name).size()), Font(1));
  // The name is centred under its slot: a width of 60 for partner 1 gives x = 180 - 30 = 150. The
  // top row's name goes at y 160 and the bottom row's at 320.
  KitDrawText(SlotX(chosen) - width / 2, chosen < 3 ? 160 : 320, name, MenuInk(), Font(1));
}

void DrawPartnerMoves(int kind) {
  const unsigned ink = MenuInk();
  KitDrawText(360, 90, PartnerRankLabel(kind), ink, Font(1));
  KitDrawText(435, 200, "ワザ一覧", ink, Font(1));
  KitDrawImage(350, 220, pauseMenuPictures.window2.Handle(), 1);
  // Kinds outside this range get only the rank label, the heading and the empty move window.
  if (kind < kPartnerIku || kind > kPartnerYugi) return;
  KitDrawText(360, 160, PartnerRow(kind, -1).name, ink, Font(1));
  WindowTextBox box(pauseMenuPictures.window2.Handle(), 350, 220, "the partner's move window");
  const int shown = ShownMoveCount(kind);
  const int moveY[kPartnerMoveRows] = {240, 270, 300, 350};
  // The loop is capped both by ShownMoveCount and by the four y positions in moveY.
  for (int m = 0; m < shown && m < kPartnerMoveRows; ++m) {
    if (m == 1 || m == 2) {
      DrawCostedMove(kind, m, moveY[m]);
    } else {
      KitDrawText(380, moveY[m], PartnerRow(kind, m).name, ink, Font(1));
    }
  }
}

bool RunPartnersTab() {
  switch (pauseMenu.partnersState) {
    // aEnters is true here, so A on the bar sets the state to kPartnerChoice.
    case kTabBar: return RunTabBarState(pauseMenu.partnersState, DrawRosterPage, true);
    case kPartnerChoice: ChoosePartner(); break;
    case kMovePage: ShowPartnerMoves(); break;
    default: break;
  }
  // Only kTabClosing closes the menu. Any other state returns false, and the next call resumes
  // that state.
  return pauseMenu.partnersState == kTabClosing;
}

void ResetPartnersTab() { partnersTab = PartnersTabRecord{}; }
