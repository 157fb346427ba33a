/*
 * Collects the field items near the heroine, one at a time: CollectFieldItem records what each
 * gives and returns its texts, and a banner holds the screen until A is newly pressed. When an
 * item pushes the bag over kInventoryLimit, the discard menu opens over the field. The chosen item
 * is then used (the peaches through the use pose and the heal effect, the potion refilling spirit)
 * or shown as thrown away, and only afterwards is its icon freed and its row erased. The list,
 * banner and effect drawings are shared with other screens. Every loop stops as soon as
 * KitProcessMessages reports the window closing.
 */
#include "inventory/field_pick_ups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/field_backdrop.h"
#include "core/field_pad.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/get_banner.h"
#include "core/item_data.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "inventory/counter_pieces.h"
#include "kit/kit.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct KeyItemTexts {
  const char* name;
  const char* line1;
  const char* line2;
};

// Key items 1 to 4.
const KeyItemTexts kKeyItems[4] = {
    {"たからばこのカギ", "鍵付き宝箱を開けるための鍵", ""},
    {"バッジのかけら１", "何かのバッジらしきものの欠片", "全部集めて修復してもらおう"},
    {"バッジのかけら２", "何かのバッジらしきものの欠片", "全部集めて修復してもらおう"},
    {"バッジのかけら３", "何かのバッジらしきものの欠片", "全部集めて修復してもらおう"},
};

// The field behind the banner and the discard notice.
constexpr FieldLayer kBannerField[] = {FieldLayer::kBack,    FieldLayer::kSmooth,  FieldLayer::kPartner,
                                       FieldLayer::kHeroine, FieldLayer::kEnemies, FieldLayer::kObjects,
                                       FieldLayer::kSharp};
// The field behind the discard menu.
constexpr FieldLayer kDiscardField[] = {FieldLayer::kBack,    FieldLayer::kNpcs,    FieldLayer::kEnemies,
                                        FieldLayer::kPartner, FieldLayer::kHeroine, FieldLayer::kObjects};
// The field under the heal effect and the item-use pose (the pose draws the heroine).
constexpr FieldLayer kEffectField[] = {FieldLayer::kBack, FieldLayer::kObjects, FieldLayer::kNpcs,
                                       FieldLayer::kEnemies, FieldLayer::kPartner};

unsigned DarkGrey() { return KitGetColor(32, 32, 32); }

// Shows `drawOver` over the field until A is newly pressed (the field's pad).
template <typename DrawOver>
void ShowUntilConfirmed(DrawOver&& drawOver) {
  PadEdges& pad = FieldPad();
  while (KitProcessMessages() == 0) {
    pad.Read();
    if (pad.Pressed(gameConfig.padA)) {
      pad.Roll();
      return;
    }
    DrawFieldBackdrop(kBannerField);
    drawOver();
    KitFlip();
    pad.Roll();
  }
}

// `row` places the cursor mark at y 75 + 24 × row, level with that row of DrawInventoryList, and
// picks whose lines fill the item box.
void DrawDiscardMenu(int row, int window) {
  DrawFieldBackdrop(kDiscardField);
  KitDrawImage(20, 60, window, 0);
  {
    WindowTextBox box(window, 20, 60, "the discard list");
    DrawInventoryList();
  }
  KitDrawImage(20, 75 + 24 * row, spriteBank.nextMark, 1);
  const Item& item = playerState.inventory[row];
  ItemInfoBox(item.description1, item.description2);
  // The header's second line stands at y 39 in a 20-pixel font: the box reaches the
  // window below (y 60) so that the line ends inside it.
  KitDrawBox(20, 5, 620, 60, KitGetColor(255, 255, 255), 1);
  KitTextBox header(20, 5, 620, 60, "the discard menu's header");
  KitDrawText(40, 11, "捨てるアイテムを選んでください。", DarkGrey(), Font(1));
  KitDrawText(40, 39, "回復アイテムなどを選んだ場合、この場で使用します。", DarkGrey(), Font(1));
}

// What the chosen item does before it leaves the bag.
void UseOrThrowAway(int row) {
  PlayerState& p = playerState;
  const Item& item = p.inventory[row];
  switch (item.type) {
    case kItemPeach:
    case kItemLargePeach:
    case kItemBigPeach:
      PlayItemUsePose(row);
      // Heal amounts: a peach gives 5 HP, a large peach 15 and a big peach 50.
      ShowFieldHeal(item.type == kItemPeach ? 5 : item.type == kItemLargePeach ? 15 : 50);
      break;
    case kItemPotion:
      PlayItemUsePose(row);
      PlaySlot(kSeHeal);
      p.spirit = p.maxSpirit;
      break;
    default: {
      // The name is held in a local string that the banner lambda draws on each frame until A.
      const std::string name = item.name;
      ShowUntilConfirmed([&] { DrawItemDiscarded(name.c_str()); });
      break;
    }
  }
}

}  // namespace

// An id outside its kind's range, or an unknown kind, leaves the records untouched and returns
// empty texts.
PickUpTexts CollectFieldItem(const FieldItem& item) {
  PlayerState& p = playerState;
  PickUpTexts texts;
  switch (item.kind) {
    case kFieldItemItem:
      if (item.id < 1 || item.id > kItemTypeCount) break;
      p.inventory.push_back(MakeItem(item.id));
      // The texts are read from the item just pushed, so they match what MakeItem built.
      texts = {p.inventory.back().name, p.inventory.back().description1, p.inventory.back().description2};
      break;
    case kFieldItemKey:
      if (item.id < 1 || item.id > 4) break;
      texts = {kKeyItems[item.id - 1].name, kKeyItems[item.id - 1].line1, kKeyItems[item.id - 1].line2};
      break;
    case kFieldItemBadge:
      if (item.id < 1 || item.id > kBadgeIdCount) break;
      {
        const Badge badge = MakeBadge(item.id);
        // Beyond the most badges that can be owned the badge is shown but not kept.
        if (static_cast<int>(p.badges.size()) < kBadgeLimit) p.badges.push_back(badge);
        texts = {badge.name, badge.description1, badge.description2};
      }
      break;
    case kFieldItemCard:
      if (item.id < 1 || item.id > kCardIdCount) break;
      // The card count and the coins are raised through AddHeld with their limits, kCardCountLimit
      // and kPeachCoinLimit.
      p.ownedCardCount[item.id - 1] = AddHeld(p.ownedCardCount[item.id - 1], 1, kCardCountLimit);
      texts.name = CardName(item.id);
      CardLines(item.id, texts.line1, texts.line2);
      break;
    case kFieldItemPeachCoin:
      p.peachCoins = AddHeld(p.peachCoins, 1, kPeachCoinLimit);
      texts = {"ピーチコイン", "桃をあしらったコイン。", "誰かがいいものと交換してくれるかも？"};
      break;
    default: break;
  }
  return texts;
}

// The loop index only advances past items out of reach; a collected item is erased at `i`, so the
// next one slides into that slot.
void PickUpFieldItems() {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  bool collected = false;
  for (size_t i = 0; i < f.fieldItems.size();) {
    FieldItem& item = f.fieldItems[i];
    // The item is in reach when both gaps fall under twice the field's values: with pickUpReach
    // 20, an item 39 px away counts and one 40 px away does not.
    if (std::fabs(p.heroX - item.x) >= 2.0 * f.pickUpReach || std::fabs(p.heroY - item.y) >= 2.0 * f.leftMargin) {
      ++i;
      continue;
    }
    if (!collected) FieldPad().Roll();  // what this frame holds is no new press for the banner
    collected = true;
    // The item is moved 80 px above the heroine before its banner.
    item.x = p.heroX;
    item.y = p.heroY - 80;
    const PickUpTexts texts = CollectFieldItem(item);
    // The story flag is set whenever it is in range, even when the id gave nothing.
    if (item.flag >= 0 && item.flag < kStoryFlagCount) f.storyFlags[item.flag] = 1;
    PlaySlot(kSeGetItem);
    // The kind is copied before the erase below, for the banner and the bag check.
    const int kind = item.kind;
    ShowUntilConfirmed([&] {
      DrawGetBanner(texts.name.c_str(), kind);
      TwoLineBox(texts.line1.c_str(), texts.line2.c_str());
    });
    // Only a bag item can overflow the bag, so only that kind opens the discard menu.
    if (kind == kFieldItemItem && p.inventory.size() > kInventoryLimit) RunDiscardMenu();
    f.fieldItems.erase(f.fieldItems.begin() + static_cast<std::ptrdiff_t>(i));
    if (KitProcessMessages() != 0) break;  // the game is ending: nothing more is collected
  }
}

void RunDiscardMenu() {
  PlayerState& p = playerState;
  // Does nothing while the bag is within the limit.
  if (p.inventory.size() <= kInventoryLimit) return;
  OwnedPicture window(".\\Graphic\\BattleWindow.png");
  ListMenu menu;
  // The menu spans the whole bag, the item just added included.
  menu.rows = static_cast<int>(p.inventory.size());
  menu.drawBeforeInput = [&](const ListMenu& m) { DrawDiscardMenu(m.cursor, window.Handle()); };
  int row = kMenuCancelled;
  while (row == kMenuCancelled) row = RunListMenu(menu, FieldPad());  // B stays in the menu
  if (row < 0) return;  // the window is closing: nothing is thrown away
  UseOrThrowAway(row);
  // The icon is freed only after UseOrThrowAway, whose use pose still draws it.
  KitDeleteImage(p.inventory[row].icon);
  p.inventory.erase(p.inventory.begin() + row);
}

void DrawItemDiscarded(const char* name) {
  const int font = Font(2);
  KitDrawImage(160, 43, spriteBank.getItemWindow, 1);
  WindowTextBox box(spriteBank.getItemWindow, 160, 43, "the discard banner");
  // The whole phrase is measured to centre it on x 320: a phrase 200 px wide starts at 220. The
  // name is drawn red, and the suffix follows after the name's own width.
  const int left = 320 - KitMeasureTextFormatted(font, "%sを捨てた", name) / 2;
  KitDrawText(left, 60, name, KitGetColor(255, 32, 32), font);
  KitDrawText(left + KitMeasureTextFormatted(font, "%s", name), 60, "を捨てた", DarkGrey(), font);
}

// The HP is raised before any frame is drawn, so a closing window cuts only the effect, not the
// heal.
void ShowFieldHeal(int amount) {
  PlayerState& p = playerState;
  const FieldState& f = fieldState;
  OwnedPicture sign(".\\Graphic\\MOMOD.bmp");
  PlaySlot(kSeHeal);
  p.hp = std::min<int64_t>(static_cast<int64_t>(p.hp) + static_cast<int16_t>(amount), p.maxHp);
  // The sign, drawn red and upside down (rotated by π), rises 0.8 px a frame: 56 px over the 70
  // frames. The number is centred on the heroine and stays 18 px above the sign.
  for (int i = 0; i < 70 && KitProcessMessages() == 0; ++i) {
    DrawFieldBackdrop(kEffectField);
    DrawFieldBackdrop({FieldLayer::kHeroine});
    const int x = static_cast<int>(p.heroX - f.scrollX);
    KitSetDrawBrightness(255, 0, 0);
    KitDrawImageRotated(x, static_cast<int>(p.heroY - f.scrollY - 50 - 0.8 * i), 1.0, kPi, sign.Handle(), 1, 0);
    KitSetDrawBrightness(255, 255, 255);
    const int width = KitMeasureTextFormatted(Font(3), "%d", amount);
    KitDrawTextFormatted(x - width / 2, static_cast<int>(p.heroY - f.scrollY - 68 - 0.8 * i),
                         KitGetColor(255, 255, 255), Font(3), "%d", amount);
    KitFlip();
  }
}

// A row outside the bag shows nothing.
void PlayItemUsePose(int row) {
  const PlayerState& p = playerState;
  const FieldState& f = fieldState;
  if (row < 0 || row >= static_cast<int>(p.inventory.size())) return;
  OwnedPicture pose(".\\Graphic\\Mirte-Card.png");
  PlaySlot(kSeUseItem);
  const int icon = p.inventory[row].icon;
  const int x = static_cast<int>(p.heroX - f.scrollX);
  const int y = static_cast<int>(p.heroY - f.scrollY);
  // The icon is held 35 px to the heroine's left when facing is 1 and 35 px to her right
  // otherwise. The pose picture is flipped for facing 1.
  const int iconX = static_cast<int>(f.facing == 1 ? p.heroX - 35 - f.scrollX : p.heroX + 35 - f.scrollX);
  for (int i = 0; i < 50 && KitProcessMessages() == 0; ++i) {
    DrawFieldBackdrop(kEffectField);
    KitDrawImageRotated(x, y, 0.25, 0, pose.Handle(), 1, f.facing == 1);
    KitDrawImageRotated(iconX, static_cast<int>(p.heroY - 10 - f.scrollY), 1.0, 0, icon, 1, 0);
    KitFlip();
  }
}

void DrawInventoryList() {
  const std::vector<Item>& items = playerState.inventory;
  for (size_t r = 0; r < items.size(); ++r) {
    if (items[r].type == kItemNone) continue;
    // Positions come from the bag index, not from a count of rows drawn, so an empty slot leaves
    // its 24-pixel gap.
    const int y = 24 * static_cast<int>(r);
    KitDrawImageRotated(70, 90 + y, 0.4, 0, items[r].icon, 1, 0);
    KitDrawText(90, 82 + y, items[r].name, DarkGrey(), Font(1));
  }
}
