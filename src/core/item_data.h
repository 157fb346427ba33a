// Items, badges and cards the heroine carries and owns, and the data lists they
// take their names, costs and description lines from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kItemNameSize = 30;   // 29 bytes of Shift-JIS and the terminator
constexpr int kBadgeNameSize = 30;
constexpr int kCardNameSize = 30;
constexpr int kCardIdCount = 25;    // card ids 1 to 25
constexpr int kBadgeIdCount = 31;   // badge ids 1 to 31
constexpr int kItemTypeCount = 6;   // item types 1 to 6
// The lists the heroine owns, each with the most it holds. The save writes and reads
// each list within its limit, and whatever adds to a list refuses beyond it.
constexpr int kInventoryLimit = 10;      // items carried at most
constexpr int kStorageBoxLimit = 999;    // items left at the deposit counter at most
constexpr int kBadgeLimit = 999;         // badges owned at most
constexpr int32_t kCardCountLimit = 99;  // copies of one card owned at most

// ItemType: 1 peach (5 HP), 2 large peach (15 HP), 3 (50 HP), 4 thunder (battle
// only), 5 potion (spirit to maximum), 6 return gate (back to the town).
enum ItemType : int32_t {
  kItemNone = 0,
  kItemPeach = 1,
  kItemLargePeach = 2,
  kItemBigPeach = 3,
  kItemThunder = 4,
  kItemPotion = 5,
  kItemReturnGate = 6,
};

// One carried or stored item.
struct Item {
  int32_t type = 0;   // ItemType; an item of type 0 is skipped by the list drawings
  int icon = 0;       // picture handle, set by LoadItemIcon from the type
  char name[kItemNameSize] = {};
  std::string description1;
  std::string description2;
};

// One owned badge. Several badges of the same id may be owned.
struct Badge {
  int32_t id = 0;     // 1 to 31
  int icon = 0;       // set by LoadBadgeIcon when the pause menu opens
  int greyIcon = 0;   // set by LoadBadgePicture; 0 in a new badge
  char name[kBadgeNameSize] = {};
  std::string description1;
  std::string description2;
  int8_t cost = 0;    // BP cost
  int32_t equipped = 0;
};

// The ordered list of carried items (at most kInventoryLimit) and the ordered list of
// items left at the deposit counter (at most kStorageBoxLimit).
using Inventory = std::vector<Item>;
using StorageBox = std::vector<Item>;

// FieldItemKind: what a pick-up lying in the field is.
enum FieldItemKind : uint8_t {
  kFieldItemItem = 0,
  kFieldItemKey = 1,
  kFieldItemBadge = 2,
  kFieldItemCard = 3,
  kFieldItemPeachCoin = 4,
};

struct FieldItem;

// ---- the data lists ---------------------------------------------------------------
// Each reader opens the list afresh, skips to the entry and reads it. A missing list
// or an entry past its end gives empty texts (and cost 0); a token longer than the
// field it goes into is cut.

// Token n (counted from 1) of a whitespace-separated list, or "" when the list is
// missing or shorter.
std::string ReadListToken(const char* path, int n);

// The name of item type t from "ItemList.txt" and its two lines from
// "ItemExplainList.txt".
Item MakeItem(int type);
// A new badge of id b: name and cost (0 to 99) from "BadgeList.txt", lines from
// "BadgeExplainList.txt", no pictures, not equipped.
Badge MakeBadge(int id);
// Card id k's name (token k of "CardList.txt") and its two lines from
// "CardExplainList.txt".
std::string CardName(int id);
void CardLines(int id, std::string& line1, std::string& line2);
// Reads "CardList.txt" into 25 names of at most 29 bytes; stops after 25 names,
// cuts longer ones; names the file lacks are left empty.
void ReadCardNames(char names[kCardIdCount][kCardNameSize]);

// Copies text into a fixed name field, cut to fit with its terminator.
void CopyName(char* field, int fieldSize, const std::string& text);

// ---- icons ----------------------------------------------------------------------------
// Picture paths by number; nullptr when the number has none.
const char* ItemIconPath(int type);
const char* BadgeIconPath(int id);
// The card picture ".\Graphic\WS000%d.png" of a card id.
std::string CardPicturePath(int id);

// Sets item.icon by its type; any other type leaves it as it was.
void LoadItemIcon(Item& item);
// Sets badge.icon by its id; another id leaves it as it was.
void LoadBadgeIcon(Badge& badge);
// A key item of id 1 gets the hammer key picture; an item gets LoadItemIcon's picture.
void LoadFieldItemIcon(FieldItem& item);
// A badge pick-up gets its badge's picture; another id leaves the handle as it was.
void LoadFieldBadgeIcon(FieldItem& item);
