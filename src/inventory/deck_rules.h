// The four card decks the deck tab builds: a deck holds at most deckMax cards and never
// more copies of a card than are owned; its cards stay in ascending order.
#pragma once

// A deck number 0 to 3 and a card id 1 to 25.
bool IsDeckNumber(int deck);
bool IsCardId(int card);

// Copies of card `card` owned, and in deck `deck` (0 for numbers out of range).
int OwnedCopies(int card);
int CopiesInDeck(int deck, int card);
// Cards the deck can still take (deckMax less its length, never below 0).
int DeckRoom(int deck);

// Adds a copy of the card when the deck has room and holds fewer copies than are
// owned; the deck stays sorted. Returns whether it was added.
bool AddCardToDeck(int deck, int card);
// Takes the card's first copy out of the deck when it holds one. Returns whether it
// was taken out.
bool RemoveCardFromDeck(int deck, int card);

// The deck's name ("喜", "怒", "哀", "楽") and colour.
const char* DeckName(int deck);
struct DeckColour {
  int r, g, b;
};
DeckColour DeckNameColour(int deck);
