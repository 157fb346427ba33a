/*
 * Sells a trade of the heroine's level-up values at the shop counter. It needs a story point and
 * enough money; she picks one value to raise, then one of the other two to lower, confirms, and
 * pays. StatusVisit holds one CounterVisit whose pad and cursor picture serve every balloon, list
 * and yes/no box of the visit, and it works out the balloon's tail position once. RowTexts shows
 * each row's value now and after the trade from StatusValue and StatusStep, and MayLowerStatus
 * decides which rows the lowering menu refuses. TradeStatus applies the change, and PlaySparkles
 * plays the effect afterwards.
 */
#include "inventory/status_shop.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/field_backdrop.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "inventory/badge_effects.h"
#include "inventory/counter_pieces.h"
#include "inventory/counters.h"
#include "kit/kit.h"

namespace {

// Each format takes two numbers: the value now and the value after the trade.
const char* const kRowFormats[kStatusRows] = {"HP           %2d → %2d", "BP           %2d → %2d",
                                               "デッキ枚数 %2d → %2d"};
// A new sparkle comes every 8 frames of the 120, at frames 0 to 112, which gives exactly 15.
constexpr int kSparkles = 15;

void EmptyDecksOverLimit() {
  PlayerState& p = playerState;
  for (int d = 0; d < kDeckCount; ++d) {
    // A deck larger than the new limit is emptied entirely, not trimmed down to the limit.
    if (p.deckSize[d] <= p.deckMax) continue;
    p.decks[d].clear();
    std::fill(std::begin(p.deckCardCount[d]), std::end(p.deckCardCount[d]), 0);
    p.deckSize[d] = 0;
  }
}

// The rows of a menu: each row's text with the value now and after `sign` steps.
std::vector<std::string> RowTexts(const std::vector<int>& rows, int sign) {
  std::vector<std::string> texts;
  for (int row : rows) {
    char text[64];
    // For example, maxHp 30 on the raise menu (sign +1) reads "30 → 35", and on the lower menu
    // (sign -1) "30 → 25".
    std::snprintf(text, sizeof text, kRowFormats[row], StatusValue(row), StatusValue(row) + sign * StatusStep(row));
    texts.push_back(text);
  }
  return texts;
}

struct StatusVisit {
  CounterVisit counter{kShopKeeper};
  int tailX = 0, tailY = 0;
  // The tail position is computed once, and every balloon of the visit reuses it.
  StatusVisit() { CounterSpeakerTail(kShopKeeper, tailX, tailY); }

  void DrawBalloon(const char* line1, const char* line2) const {
    DrawCounterField();
    SpeechBalloon(line1, line2, kEmptyLine, 0, tailX, tailY, 0);
  }

  // A menu of status rows under the balloon: the row chosen, or below 0 on B or a
  // closing window.
  int Choose(const char* line1, const char* line2, const std::vector<int>& rows, int sign, bool refuseUnlowerable) {
    const std::vector<std::string> texts = RowTexts(rows, sign);
    ListMenu menu;
    menu.rows = static_cast<int>(rows.size());
    menu.drawBeforeInput = [&](const ListMenu&) { DrawBalloon(line1, line2); };
    menu.drawAfterInput = [&](const ListMenu& m) {
      KitDrawBox(200, 200, 460, 320, KitGetColor(255, 255, 255), 1);
      KitTextBox box(200, 200, 460, 320, "the status counter's menu");
      for (size_t r = 0; r < texts.size(); ++r) {
        KitDrawText(260, 220 + 30 * static_cast<int>(r), texts[r].c_str(), KitGetColor(0, 0, 0), Font(4));
      }
      KitDrawImage(210, 215 + 30 * m.cursor, counter.cursor.Handle(), 1);
    };
    if (refuseUnlowerable) {
      // Without this answer every row can be chosen. With it, a row whose value would not stay
      // above its step is refused.
      menu.answer = [&](int r) { return MayLowerStatus(rows[r]) ? RowAnswer::kChoose : RowAnswer::kRefuse; };
    }
    const int row = RunListMenu(menu, counter.pad);
    // The cursor is kept for the final confirmation box, which starts its own cursor at this
    // index.
    lastCursor = menu.cursor;
    return row;
  }

  // はい (true) or いいえ, B or a closing window (false); only はい has a sound.
  bool Agree(const char* line1, const char* line2, int cursor) {
    ListMenu menu;
    menu.rows = 2;
    menu.cursor = cursor;
    // The menu's own sounds are silenced, so B and いいえ make no sound, and only はい plays Select
    // below.
    menu.chooseSound = kNoSound;
    menu.cancelSound = kNoSound;
    menu.drawBeforeInput = [&](const ListMenu& m) {
      DrawBalloon(line1, line2);
      DrawYesNoBox(m.cursor, counter.cursor.Handle());
    };
    if (RunListMenu(menu, counter.pad) != kYes) return false;
    PlaySlot(kSeSelect);
    return true;
  }

  int lastCursor = 0;
};

// The heroine turned to stone under a fall of sparkles, 120 frames.
void PlaySparkles() {
  const PlayerState& p = playerState;
  const FieldState& f = fieldState;
  OwnedPicture twinkle(".\\Graphic\\Twinkle.png");
  OwnedPicture stone(".\\Graphic\\Mirte-Sekichu.png");
  PlaySlot(kSeHealBlock);
  struct Sparkle {
    int x, y;
  };
  std::vector<Sparkle> sparkles;
  // The screen position is fixed once, so the stone and the sparkles do not follow a scroll during
  // the effect.
  const int x = static_cast<int>(p.heroX - f.scrollX);
  const int y = static_cast<int>(p.heroY - f.scrollY);
  for (int i = 0; i < 120 && KitProcessMessages() == 0; ++i) {
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kNpcs, FieldLayer::kEnemies,
                       FieldLayer::kStandingPartner});
    // The stone picture is mirrored when facing is 1.
    KitDrawImageRotated(x, y, 0.25, 0, stone.Handle(), 1, f.facing == 1);
    if (i % 8 == 0 && static_cast<int>(sparkles.size()) < kSparkles) {
      // Each sparkle starts 55 pixels above the heroine, within about 28 pixels to either side,
      // and is kept in screen coordinates.
      sparkles.push_back({static_cast<int>(p.heroX + KitRandom(56) - 28 - f.scrollX),
                          static_cast<int>(p.heroY - 55 - f.scrollY)});
    }
    for (Sparkle& s : sparkles) {
      // This test works in world y. A sparkle falls 3 pixels a frame from 55 above the heroine to
      // 55 below, about 110 pixels or 37 frames, and is skipped after that.
      if (s.y + f.scrollY > p.heroY + 55) continue;  // finished
      s.y += 3;
      // Sparkles at x 0 or left of it are not drawn.
      if (s.y + f.scrollY <= p.heroY + 55 && s.x > 0) KitDrawImageRotated(s.x, s.y, 1.0, 0, twinkle.Handle(), 1, 0);
    }
    KitSetScaleFilter(0);
    KitFlip();
  }
}

}  // namespace

int StatusStep(int row) {
  static const int kSteps[kStatusRows] = {5, 3, 2};
  // A row outside 0 to 2 has a step of 0.
  return (row >= 0 && row < kStatusRows) ? kSteps[row] : 0;
}

int32_t StatusValue(int row) {
  const PlayerState& p = playerState;
  switch (row) {
    case kStatusHp: return p.maxHp;
    case kStatusBp: return p.bpMax;
    case kStatusDeck: return p.deckMax;
    default: return 0;
  }
}

bool MayLowerStatus(int row) {
  // HP is judged without the badges' bonus, so that share cannot be traded away. For example, a
  // deck limit of 2 with step 2 is refused, while 4 is allowed and drops to 2.
  const int32_t value = row == kStatusHp ? MaxHpWithoutBadges() : StatusValue(row);
  return value > StatusStep(row);
}

void TradeStatus(int raise, int lower) {
  PlayerState& p = playerState;
  switch (raise) {
    case kStatusHp:
      // The steps are written out here and match StatusStep's 5, 3 and 2. Raising max HP raises
      // current HP by the same amount.
      p.maxHp += 5;
      p.hp += 5;
      break;
    case kStatusBp: p.bpMax += 3; break;
    case kStatusDeck: p.deckMax += 2; break;
    default: break;
  }
  switch (lower) {
    case kStatusHp:
      p.maxHp -= 5;
      // Current HP is clamped so it never exceeds the lowered maximum.
      p.hp = std::min(p.hp, p.maxHp);
      break;
    case kStatusBp:
      p.bpMax -= 3;
      // When the BP in use exceeds the new maximum, every badge is taken off, not only enough to
      // fit.
      if (p.bpUsed > p.bpMax) TakeOffAllBadges();
      break;
    case kStatusDeck:
      p.deckMax -= 2;
      EmptyDecksOverLimit();
      break;
    default: break;
  }
}

void RunStatusShop() {
  playerState.heroVx = 0;
  // Before this story point the counter says nothing at all.
  if (fieldState.storyProgress < kStoryKaguyaBeaten) return;
  StatusVisit visit;
  CounterVisit& counter = visit.counter;
  if (!CounterSays(counter, "あら、いらっしゃい　　")) return;
  const char* const offer1 = "ステータスの調整していく？　　";
  const char* const offer2 = "今ならたったの29800円よ　　　";
  if (!CounterSays(counter, offer1, offer2)) return;
  if (!visit.Agree(offer1, offer2, kYes)) return;
  // Money is checked once, before any menu is shown.
  const bool canPay = playerState.money >= kStatusTradePrice;
  if (!CounterSays(counter, canPay ? "どの能力を上げるの？　　" : "お金が足りないわねぇ　　　",
                   canPay ? kEmptyLine : "もっと稼いでからいらっしゃい　　　")) {
    return;
  }
  if (!canPay) return;
  // false: no row is refused when choosing what to raise.
  const int raise = visit.Choose("どの能力を上げるの？　　　", kEmptyLine, {kStatusHp, kStatusBp, kStatusDeck}, +1, false);
  if (raise < 0) return;
  std::vector<int> lowerable;
  // lowerable holds the other two rows in order, and lowerRow indexes it. Raising BP gives {HP,
  // deck}, so a lowerRow of 1 means the deck limit.
  for (int row = 0; row < kStatusRows; ++row)
    if (row != raise) lowerable.push_back(row);
  const char* const lower1 = "代わりにどの能力を下げるの？　　";
  const char* const lower2 = "ただし、0になってしまうものは選択できないわよ　";
  if (!CounterSays(counter, lower1, lower2)) return;
  const int lowerRow = visit.Choose("代わりにどの能力を下げるの？　　　", lower2, lowerable, -1, true);
  if (lowerRow < 0) return;
  if (!CounterSays(counter, "それでいいのね？　　　")) return;
  if (!visit.Agree("それでいいのね？　　　", kEmptyLine, visit.lastCursor)) return;
  // The trade and its price go together.
  TradeStatus(raise, lowerable[lowerRow]);
  // The money is taken before the closing lines, so a window that closes afterwards keeps both the
  // trade and the payment.
  playerState.money -= kStatusTradePrice;
  if (!CounterSays(counter, "そりゃ！　　　")) return;
  PlaySparkles();
  CounterSays(counter, "へへっ　　　", "まいどあり　　　");
}
