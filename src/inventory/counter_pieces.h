// What every counter and paid service of the town shares: the counter's talk, the
// money and coin boxes, the yes/no question, the shop-list window with its rows and
// the item box under it.
//
//   CounterVisit visit(kShopKeeper);
//   CounterSays(visit, "どれが欲しいんだい？　　　");
//   ShopList list;                       // each counter fills the rows of one form
//   list.rows.push_back({icon, name, "￥500", line1, line2});
//   const int row = RunShopList(visit, list);
//   if (row < 0) return;                 // B, or the window is closing
//   if (AskCounterYesNo(visit, quote, "買ってくかい？　", kEmptyLine, CounterBox::kMoney,
//                       false) == kYes) ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/message_step.h"
#include "core/owned_media.h"
#include "core/pad_input.h"

// The speakers: the characters of the area by list position, or the heroine.
constexpr int kShopKeeper = 0;       // the keeper of the shop, the inn, the status service
constexpr int kShopSecond = 1;       // the badge exchange and repair
constexpr int kHeroineSpeaks = -1;

// The box a step or a list shows beside the balloon.
enum class CounterBox : uint8_t { kNone, kMoney, kCoins };

// One visit of a counter: who speaks, the pad and the pictures every counter loads.
struct CounterVisit {
  explicit CounterVisit(int speaker);
  int speaker;
  PadEdges pad;
  OwnedPicture cursor;   // icon.bmp
  OwnedPicture coin;     // PeachCoin.png, for the coin box (the exchange loads it)
};

// The field behind every counter.
void DrawCounterField();
// "所持金　%d円" in a white box at (400, 350).
void DrawMoneyBox();
// The peach coin and "　 × %d" in a white box at (505, 340).
void DrawCoinBox(int coinPicture);
void DrawCounterBox(const CounterVisit& visit, CounterBox box);
// The bottom box of an item: both lines, always (an empty one shows nothing).
void ItemInfoBox(const std::string& line1, const std::string& line2);

// The tail point of a speaker of the area (or of the heroine, for kHeroineSpeaks or a
// character the area lacks).
void CounterSpeakerTail(int speaker, int& tailX, int& tailY);

// One line of the speaker's, until A (true) or the window closing (false).
bool CounterSays(CounterVisit& visit, const char* line1, const char* line2 = kEmptyLine,
                 const char* line3 = kEmptyLine, CounterBox box = CounterBox::kNone);

// The question under the lines of the step before it (its reveal goes on): kYes, kNo,
// kMenuCancelled (B, where the service allows it) or kMenuClosed.
int AskCounterYesNo(CounterVisit& visit, const char* line1, const char* line2, const char* line3,
                    CounterBox box, bool cancelAllowed);

// ---- the shop-list form that every counter's list fills ---------------------------

struct ShopRow {
  int picture = -1;       // drawn at 0.4, centred left of the name
  std::string name;
  std::string price;      // the price column, or "" for none
  std::string line1, line2;
};

enum class ShopInfo : uint8_t {
  kItemBox,     // ItemInfoBox with both lines
  kTwoLineBox,  // TwoLineBox; no box for a row without lines
};

struct ShopList {
  std::vector<ShopRow> rows;
  bool longWindow = false;  // ShopWindowL.png at (140, 10), rows from y 20
  bool scrolls = false;     // ten rows shown at once
  int priceX = 380;
  CounterBox box = CounterBox::kMoney;
  ShopInfo info = ShopInfo::kItemBox;
};

// The list window until a row is chosen (its index), B (kMenuCancelled) or the window
// closing (kMenuClosed). An empty list is cancelled at once.
int RunShopList(CounterVisit& visit, const ShopList& list);

