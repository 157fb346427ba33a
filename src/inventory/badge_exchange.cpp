// The badge exchange, where peach coins buy fourteen badges once each, and the badge
// repair, which turns the three fragments into a badge once.
#include <cstdio>
#include <string>
#include <vector>

#include "core/field_backdrop.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/get_banner.h"
#include "core/item_data.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/story_points.h"
#include "inventory/counter_pieces.h"
#include "inventory/counters.h"
#include "kit/kit.h"

// Rows are addressed by the index k, which also indexes fieldState.badgeExchangeBought, so the
// order of this table decides which flag marks which badge.
const ExchangeOffer kExchangeOffers[14] = {
    {7, "タマーニゼッペキ", 1, 3, "みるてがガードに成功すると、", "10%の確率でダメージが無効になる"},
    {8, "HPミエール", 2, 2, "いくさんのものしりをしていない敵でも", "残りHPが見えるようになる"},
    {17, "ニンギョウドロー", 2, 2, "戦闘開始時に自動でデッキから身代わり人形を引く", "デッキに入ってないと無効"},
    {18, "グリモワドロー", 2, 1, "戦闘開始時に自動でデッキからグリモワールを引く", "デッキに入ってないと無効"},
    {19, "ウチワドロー", 2, 1, "戦闘開始時に自動でデッキから天狗団扇を引く", "デッキに入ってないと無効"},
    {20, "ヒョウタンドロー", 2, 3, "戦闘開始時に自動でデッキから伊吹瓢を引く", "デッキに入ってないと無効"},
    {21, "セイギョボウドロー", 2, 2, "戦闘開始時に自動でデッキから制御棒を引く", "デッキに入ってないと無効"},
    {22, "テンテキドロー", 2, 1, "戦闘開始時に自動でデッキから三粒の天滴を引く", "デッキに入ってないと無効"},
    {15, "イツーモケンコー", 3, 3, "みるてが状態異常にかからなくなる", ""},
    {16, "ショウリノイブーキ", 4, 3, "戦闘勝利時にみるてのHPが最大の10%、", "霊力が1回復する"},
    {25, "レイリョクセツヤク", 5, 4, "みるての射撃やワザの消費霊力が0.5減る", ""},
    {26, "レイリョクセツヤクP", 5, 4, "なかまのワザの消費霊力が0.5減る", ""},
    {10, "パワープラス", 8, 9, "みるてのハンマー、射撃の攻撃力が", "1段階アップする"},
    {14, "パワープラスP", 8, 6, "なかまの攻撃力がアップする", ""},
};

namespace {

constexpr int kRepairedBadge = 23;

// The pictures one visit loads for its rows.
struct RowPictures {
  std::vector<int> handles;
  // The icons are freed whenever the visit returns, on every early return after a line of talk as
  // well.
  ~RowPictures() {
    for (int handle : handles) KitDeleteImage(handle);
  }
};

// The repair's talk between Alice and the heroine.
bool AliceSays(CounterVisit& visit, const char* line1, const char* line2 = kEmptyLine, const char* line3 = kEmptyLine) {
  // The speaker is set again on each line, so the balloon's tail goes back to her after any line
  // spoken by the heroine.
  visit.speaker = kShopSecond;
  return CounterSays(visit, line1, line2, line3);
}

bool HeroineSays(CounterVisit& visit, const char* line1, const char* line2 = kEmptyLine) {
  MessageStep step;
  step.line1 = line1;
  step.line2 = line2;
  CounterSpeakerTail(kHeroineSpeaks, step.tailX, step.tailY);
  // The backdrop's layers here leave out the standing heroine and partner; they are drawn through
  // fieldServices instead, the heroine turned by f.facing.
  step.drawBehind = [] {
    const FieldState& f = fieldState;
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kObjects, FieldLayer::kNpcs});
    fieldServices.DrawFieldPartner(0, 0, 0, 0, 0, 0);
    fieldServices.DrawFieldHeroine(f.facing, 0, 0, 0, 0);
    KitSetScaleFilter(0);
  };
  return RunMessageStep(step, visit.pad);
}

// The room going dark or light again: 60 frames of a black box at 9 × frame or
// 270 - 9 × frame.
void FadeRoom(bool out) {
  for (int frame = 0; frame < 60 && KitProcessMessages() == 0; ++frame) {
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kPlaceObjects, FieldLayer::kNpcs,
                       FieldLayer::kStandingPartner, FieldLayer::kStandingHeroine, FieldLayer::kSharp});
    // Fading out, the opacity goes 0, 9, 18 and so on; fading in, it starts at 270 and reaches 0
    // at frame 30.
    KitSetBlendMode(1, out ? 9 * frame : 270 - 9 * frame);
    KitDrawBox(0, 0, 640, 640, KitGetColor(0, 0, 0), 1);
    KitSetBlendMode(0, 0);
    KitFlip();
  }
}

Badge RepairedBadge() {
  Badge badge;
  badge.id = kRepairedBadge;
  CopyName(badge.name, kBadgeNameSize, "スバヤクカワール");
  badge.description1 = "戦闘中なかまチェンジをしても";
  badge.description2 = "ターンを消費しなくなる";
  badge.cost = 5;
  // The loaded icon handle travels with the returned badge, which is pushed into
  // playerState.badges.
  badge.icon = KitLoadImage(".\\Graphic\\Badge-SubayakuKawaru.png");
  return badge;
}

// The badge over the heroine's head with its banner, until A is newly pressed.
void ShowReceivedBadge(CounterVisit& visit, const Badge& badge) {
  const PlayerState& p = playerState;
  const FieldState& f = fieldState;
  while (KitProcessMessages() == 0) {
    visit.pad.Read();
    // A is read before drawing, so the frame in which it is pressed is never flipped.
    if (visit.pad.Pressed(gameConfig.padA)) break;
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kNpcs, FieldLayer::kStandingPartner,
                       FieldLayer::kStandingHeroine, FieldLayer::kEnemies, FieldLayer::kObjects});
    KitDrawImageRotated(static_cast<int>(p.heroX - f.scrollX), static_cast<int>(p.heroY - 80 - f.scrollY), 1.0, 0,
                        badge.icon, 1, 0);
    KitSetScaleFilter(0);
    DrawGetBanner(badge.name, kFieldItemBadge);
    TwoLineBox(badge.description1.c_str(), badge.description2.c_str());
    KitFlip();
    visit.pad.Roll();
  }
  visit.pad.Settle();
}

// With as many badges as can be owned, nothing more is given: she says so. True then.
bool SaysBadgesAreFull(CounterVisit& visit) {
  // Both the exchange and the repair call this before giving anything, so a player who already
  // owns kBadgeLimit badges is turned away before any coins or fragments are involved.
  if (static_cast<int>(playerState.badges.size()) < kBadgeLimit) return false;
  CounterSays(visit, "これ以上バッジは持てないみたいね　　　　　");
  return true;
}

}  // namespace

void RunBadgeExchange() {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  CounterVisit visit(kShopSecond);
  visit.coin.Load(".\\Graphic\\PeachCoin.png");
  // Maps a list row to a table row: with table row 0 bought, list row 0 is table row 1.
  std::vector<int> offers;  // rows of the exchange table still offered
  RowPictures pictures;
  ShopList list;
  list.longWindow = true;
  list.priceX = 440;
  list.box = CounterBox::kCoins;
  list.info = ShopInfo::kTwoLineBox;
  // Rows already bought are skipped, so each badge can be got once, and the list and its pictures
  // are built before the first line is spoken.
  for (int k = 0; k < kBadgeExchangeOffers; ++k) {
    if (f.badgeExchangeBought[k] != 0) continue;
    const ExchangeOffer& offer = kExchangeOffers[k];
    offers.push_back(k);
    pictures.handles.push_back(KitLoadImage(BadgeIconPath(offer.badgeId)));
    list.rows.push_back({pictures.handles.back(), offer.name, std::to_string(offer.coins), offer.line1, offer.line2});
  }
  // A false return from any line ends the visit, with nothing taken or given.
  if (!CounterSays(visit, "ピーチコインを持ってるなら私の秘蔵のバッジ　", "と交換してあげるわよ　")) return;
  if (SaysBadgesAreFull(visit)) return;
  if (offers.empty()) {
    CounterSays(visit, "もう交換できるバッジは残ってないわ　　　", "また何か手に入れたら教えてあげる　");
    return;
  }
  const int row = RunShopList(visit, list);
  if (row < 0) return;
  const int k = offers[row];
  const ExchangeOffer& offer = kExchangeOffers[k];
  char quote1[96], quote2[64];
  std::snprintf(quote1, sizeof quote1, "それはピーチコイン%d枚と交換するわ　　　　　", offer.coins);
  std::snprintf(quote2, sizeof quote2, "必要BPは%dよ　　　　", offer.bp);
  // The price is first shown over the money box; the question then repeats the same lines over the
  // coin box.
  if (!CounterSays(visit, quote1, quote2, "交換する？　", CounterBox::kMoney)) return;
  // B cannot cancel this question; only a No answer backs out.
  if (AskCounterYesNo(visit, quote1, quote2, "交換する？　", CounterBox::kCoins, false) != kYes) return;
  // The coins are checked only after a yes, so a player who is short still hears the price and the
  // question first.
  if (p.peachCoins < offer.coins) {
    CounterSays(visit, "コインが足りないようね　　　　　", "もっと集めてからまたいらっしゃいな　");
    return;
  }
  // The coins, the badge and the mark that it was exchanged go together.
  p.peachCoins -= offer.coins;
  p.badges.push_back(MakeBadge(offer.badgeId));
  f.badgeExchangeBought[k] = 1;
  CounterSays(visit, "大事に使いなさいよ　");
}

void RunBadgeRepair() {
  CounterVisit visit(kShopSecond);
  if (SaysBadgesAreFull(visit)) return;
  if (!HeroineSays(visit, "ねえ、ちょっとこれを見てほしいんだけど　　")) return;
  if (!AliceSays(visit, "なによ、それ？　　", "・・・バッジのかけらじゃない　")) return;
  if (!HeroineSays(visit, "これ、なおせないかな？　　")) return;
  if (!AliceSays(visit, "私を誰だと思ってるの？　　", "これくらい簡単よ　")) return;
  FadeRoom(true);
  // If the window closed during the fade-out, the visit ends before the one-second wait.
  if (KitProcessMessages() != 0) return;
  KitWait(1000);
  FadeRoom(false);
  if (!AliceSays(visit, "はい、できたわよ　　", "なかなかいいものを持ってきたじゃない　", "ちゃんと装備して使いなさいよ　")) {
    return;
  }
  // The badge and the repaired flag are set only after every line so far returned true; if the
  // talk is broken off, nothing is given and the flag stays clear.
  playerState.badges.push_back(RepairedBadge());
  fieldState.storyFlags[kFlagBadgeRepaired] = 1;
  PlaySlot(kSeGetItem);
  ShowReceivedBadge(visit, playerState.badges.back());
  // The return value is ignored, since the badge has already been given.
  AliceSays(visit, "本当はお代をもらうところだけど　　", "今回だけはタダにしてあげるわ　",
            "そのかわり、ピーチコインをもっと持ってきなさいよ　");
}
