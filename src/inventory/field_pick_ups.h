// Field pick-ups and the discard menu, with the drawings other screens reuse.
#pragma once

#include <string>

// Collects every FieldItem within the heroine's reach, in list order, each with its
// banner; an item that makes the bag hold eleven opens the discard menu.
void PickUpFieldItems();

// The discard menu over the field while the bag holds more than ten items: the item
// chosen is used on the spot (a peach, a potion) or thrown away. B does not leave it.
void RunDiscardMenu();

// "%sを捨てた" in the banner's window, for one frame (no flip).
void DrawItemDiscarded(const char* name);
// Heals `amount` HP (held at maxHp) with the 70-frame heal effect over the heroine.
void ShowFieldHeal(int amount);
// The 50-frame item-use pose with the icon of the bag's row `row`.
void PlayItemUsePose(int row);
// The bag as a list at (70, 90), one row of 24 pixels an item, for one frame.
void DrawInventoryList();

// What a pick-up gives: its banner's name and the box's two lines.
struct PickUpTexts {
  std::string name;
  std::string line1, line2;
};

struct FieldItem;
// Adds what the pick-up gives to the records (the bag, the owned badges, the card
// counts or the coins; a key item adds nothing) and returns its texts. An id outside
// its kind's range gives nothing.
PickUpTexts CollectFieldItem(const FieldItem& item);
