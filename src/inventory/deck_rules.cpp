/*
 * Keeps three records of each deck in step: the sorted card list `decks[deck]`, the per-card
 * counts `deckCardCount[deck]` and `deckSize[deck]`. Adding and removing change all three
 * together. Every lookup is range-checked first, so a bad deck or card number gives 0, false, ""
 * or black instead of an index.
 */
#include "inventory/deck_rules.h"

#include <algorithm>

#include "core/player_state.h"

namespace {

const char* const kDeckNames[kDeckCount] = {"喜", "怒", "哀", "楽"};
const DeckColour kDeckColours[kDeckCount] = {{0, 255, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 0}};

}  // namespace

bool IsDeckNumber(int deck) { return deck >= 0 && deck < kDeckCount; }
bool IsCardId(int card) { return card >= 1 && card <= kCardIdCount; }

int OwnedCopies(int card) { return IsCardId(card) ? playerState.ownedCardCount[card - 1] : 0; }

int CopiesInDeck(int deck, int card) {
  return IsDeckNumber(deck) && IsCardId(card) ? playerState.deckCardCount[deck][card - 1] : 0;
}

// Reads the list's length, not `deckSize`: with deckMax 20, a list of 18 leaves 2, and a list of
// 22 gives 0 rather than -2.
int DeckRoom(int deck) {
  if (!IsDeckNumber(deck)) return 0;
  const int room = playerState.deckMax - static_cast<int>(playerState.decks[deck].size());
  return std::max(room, 0);
}

bool AddCardToDeck(int deck, int card) {
  if (!IsDeckNumber(deck) || !IsCardId(card)) return false;
  // The copies check also refuses a card that is not owned at all, since both counts are then 0.
  if (CopiesInDeck(deck, card) >= OwnedCopies(card) || DeckRoom(deck) <= 0) return false;
  PlayerState& p = playerState;
  p.deckCardCount[deck][card - 1] += 1;
  Deck& cards = p.decks[deck];
  cards.push_back(static_cast<int8_t>(card));
  // Sorting after each push keeps the list ascending, so the first copy found on removal is the
  // lowest position of that card.
  std::sort(cards.begin(), cards.end());
  p.deckSize[deck] += 1;
  return true;
}

bool RemoveCardFromDeck(int deck, int card) {
  // A bad deck or card number gives 0 copies here, so the indexing below only runs for valid
  // numbers.
  if (CopiesInDeck(deck, card) < 1) return false;
  PlayerState& p = playerState;
  Deck& cards = p.decks[deck];
  const auto copy = std::find(cards.begin(), cards.end(), static_cast<int8_t>(card));
  if (copy == cards.end()) return false;  // the counts and the list disagree: leave both
  cards.erase(copy);
  p.deckCardCount[deck][card - 1] -= 1;
  p.deckSize[deck] -= 1;
  return true;
}

const char* DeckName(int deck) { return IsDeckNumber(deck) ? kDeckNames[deck] : ""; }

DeckColour DeckNameColour(int deck) { return IsDeckNumber(deck) ? kDeckColours[deck] : DeckColour{0, 0, 0}; }
