// The deck tab: one of the four decks is chosen, becomes the deck used in battle, and
// takes or gives back copies of the owned cards.
#include <string>

#include "core/list_menu.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "inventory/deck_rules.h"
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_tab_pages.h"
#include "inventory/pause_tabs.h"
#include "kit/kit.h"

namespace {

// Sub-states of deckState after the tab bar: choosing a deck, then editing it.
constexpr int kDeckChoice = 1;
constexpr int kDeckEditor = 2;
// Card rows visible at once in the editor, 20 pixels apart.
constexpr int kShownCards = 12;

void DrawCardRow(int deck, int card, int y) {
  const unsigned ink = MenuInk();
  // Card ids count from 1, so the name is at card - 1; a card with no owned copy shows a hidden
  // name.
  const char* name = OwnedCopies(card) > 0 ? playerState.cardNames[card - 1] : "？？？？";
  KitDrawText(40, y, name, ink, Font(1));
  // Copies in the deck over copies owned, each given two columns.
  KitDrawTextFormatted(270, y, ink, Font(1), "%2d/%2d", CopiesInDeck(deck, card), OwnedCopies(card));
}

void DrawFirstPage() { DrawDeckPage(1); }

void ChooseDeck() {
  ListMenu menu;
  menu.rows = kDeckCount;
  menu.horizontal = true;
  menu.cursor = pauseMenu.deckChoice;
  // Writes the cursor into deckChoice after each input, so DrawDeckPage shows the deck the cursor
  // is on while choosing.
  menu.drawAfterInput = [](const ListMenu& m) {
    pauseMenu.deckChoice = static_cast<int8_t>(m.cursor);
    DrawDeckPage(1);
    DrawMenuCursor(25 + 60 * m.cursor, 55);
  };
  PadEdges pad = PadEdges::Settled();
  const int chosen = RunListMenu(menu, pad);
  pauseMenu.deckChoice = static_cast<int8_t>(menu.cursor);
  if (chosen == kMenuCancelled) pauseMenu.deckState = kTabBar;
  if (chosen >= 0) {
    pauseMenu.deckState = kDeckEditor;
    // A chosen deck also becomes the current deck, the one marked E by DrawDeckSelector.
    playerState.currentDeck = pauseMenu.deckChoice;
  }
}

void DrawEditorFrame(const ListMenu& menu) {
  const int deck = pauseMenu.deckChoice;
  // Row r of the list is card id r + 1, and the page starts at the card under top.
  const int card = menu.cursor + 1;
  DrawDeckPage(menu.top + 1);
  if (OwnedCopies(card) > 0) {
    DrawCardPicture(card - 1);
    DrawMenuInfoBox(pauseMenu.cardTexts[card - 1][0], pauseMenu.cardTexts[card - 1][1]);
  }
  DrawMenuCursor(10, 134 + 20 * (menu.cursor - menu.top));
  // Room left in the deck: with deckMax 20 and 15 cards it shows 5.
  const int left = playerState.deckMax - static_cast<int>(playerState.decks[deck].size());
  KitDrawTextFormatted(400, 80, MenuInk(), Font(1), "のこり　%d枚まで", left);
}

// Right adds a copy of the card under the cursor, Left takes one out.
void TakeCardKeys(const PadEdges& pad, int card) {
  const int deck = pauseMenu.deckChoice;
  // Both keys are read in the same frame; a refused change plays the error sound.
  if (pad.Pressed(kPadRight)) PlaySlot(AddCardToDeck(deck, card) ? kSeMoveCursor : kSeBubu);
  if (pad.Pressed(kPadLeft)) PlaySlot(RemoveCardFromDeck(deck, card) ? kSeMoveCursor : kSeBubu);
}

// The card list: the cursor over ids 1 to 25 through the list menu, twelve shown.
void EditDeck() {
  ListMenu menu;
  menu.rows = kCardIdCount;
  menu.shownRows = kShownCards;
  // Choosing a row keeps the editor open; only cancel leaves it, back to the deck choice.
  menu.answer = [](int) { return RowAnswer::kStay; };
  PadEdges pad = PadEdges::Settled();
  while (KitProcessMessages() == 0) {
    // The editor runs its own frame loop on TakeMenuInput, so Left and Right can be read between
    // the menu's input and the drawing.
    if (TakeMenuInput(menu, pad) == MenuEvent::kCancelled) {
      pauseMenu.deckState = kDeckChoice;
      pad.Settle();
      return;
    }
    TakeCardKeys(pad, menu.cursor + 1);
    DrawEditorFrame(menu);
    pad.Roll();
    KitFlip();
  }
}

}  // namespace

void DrawDeckSelector(int deck) {
  for (int d = 0; d < kDeckCount; ++d) {
    // The deck being shown is drawn at full brightness, the others at 160.
    const int level = d == deck ? 255 : 160;
    const DeckColour colour = DeckNameColour(d);
    KitSetDrawBrightness(level, level, level);
    KitDrawText(50 + 60 * d, 80, DeckName(d), KitGetColor(colour.r, colour.g, colour.b), Font(15));
  }
  KitSetDrawBrightness(255, 255, 255);
  // The E marks the current deck, which can differ from the deck being shown.
  KitDrawText(36 + 60 * playerState.currentDeck, 88, "E", KitGetColor(0, 0, 0), Font(13));
}

void DrawDeckCardIcons(int deck) {
  if (!IsDeckNumber(deck)) return;
  const Deck& cards = playerState.decks[deck];
  for (size_t k = 0; k < cards.size(); ++k) {
    if (!IsCardId(cards[k])) continue;
    // Ten icons to a row at 25 pixels, rows 45 apart; entries that are not valid card ids are
    // skipped and leave their place empty.
    const int x = 380 + 25 * static_cast<int>(k % 10);
    const int y = 160 + 45 * static_cast<int>(k / 10);
    KitDrawImageRotated(x, y, 0.6, 0, pauseMenuPictures.cards[cards[k] - 1].Handle(), 1);
  }
}

void DrawDeckPage(int first) {
  const int deck = pauseMenu.deckChoice;
  DrawMenuTabs();
  const WindowTextBox frame = MenuFrameTextBox();
  DrawDeckSelector(deck);
  DrawDeckCardIcons(deck);
  // Stops at the last card id: with first 20, only cards 20 to 25 are drawn.
  for (int r = 0; r < kShownCards && first + r <= kCardIdCount; ++r) DrawCardRow(deck, first + r, 140 + 20 * r);
}

bool RunDeckTab() {
  switch (pauseMenu.deckState) {
    case kTabBar: return RunTabBarState(pauseMenu.deckState, DrawFirstPage, true);
    case kDeckChoice: ChooseDeck(); break;
    case kDeckEditor: EditDeck(); break;
    default: break;
  }
  return pauseMenu.deckState == kTabClosing;
}
