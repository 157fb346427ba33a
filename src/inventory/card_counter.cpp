// The card counter: copies of battle cards, more of them as the story goes on.
#include <cstdio>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/list_menu.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "inventory/counter_pieces.h"
#include "inventory/counters.h"
#include "kit/kit.h"

namespace {

// A price plus the two lines shown in the list's info box for the row under the cursor.
struct CardOffer {
  int32_t price;
  const char* line1;
  const char* line2;
};

// By card id - 1. Cards 9, 15 and 16 are not sold here; 21 to 25 have no lines.
const CardOffer kCardOffers[kCardIdCount] = {
    {4000, "前方に複数のレーザーを発射し、範囲内の敵にダメージを与える", "当たったレーザーの数だけダメージが増える"},
    {4000, "使用したターンの間、敵射撃時のグレイズがカウンター突進攻撃になる", "空中の敵には発動しない"},
    {4000, "一定時間内にAボタンを連打した回数だけ剣で斬りつけて攻撃する", "連打に自信のある人にオススメ"},
    {4000, "使用したターンの間、敵打撃時のガードがカウンター突進攻撃になる", "スタイリッシュではない"},
    {4000, "緋想の剣で地震を起こし、地上の敵全体にダメージを与える", "ちなみに防御力無視効果はない"},
    {4000, "石柱を落とし、その影に隠れて身を守る防御スキル。隠れている間は無敵",
     "石柱は次ターンになるか一定以上ダメージを受けると消滅する"},
    {2000, "霊力を全回復する", "霊力不足にお悩みのアナタに"},
    {4000, "HPを最大の30%回復する。ターン消費あり", "手軽ながら貴重な回復手段であり、アイテムの節約にもなる"},
    {0, "", ""},
    {5000, "3ターン防御力が1アップする", "効果が切れるまでに再度使った場合は残り有効ターンがリセットされる"},
    {3000, "味方ターン開始時の霊力自然回復量が1枚あたり0.25増加する", "ボス戦などの長期戦向け。ただし効果があるのは4枚まで"},
    {6000, "3ターン対象の防御力を0にする。ターン消費あり", "おカタイ敵への切り札"},
    {10000, "カードゲージが2増加する。ターン消費あり", "がしがしデッキを回したい人へ"},
    {4000, "3ターングレイズ時間が2倍になる", "効果終了までに再度使った場合は残り有効ターンがリセットされる"},
    {0, "", ""},
    {0, "", ""},
    {16000, "地面から巨大な岩を隆起させ、敵全体を攻撃する", "みるての全体攻撃の中では一番低リスク"},
    {25000, "使用しておくと、2回だけ敵攻撃時にカウンターができる", "打撃でも射撃でも有効"},
    {25000, "一定時間内にAボタンを連打した回数だけ剣で斬りつけて攻撃する", "いくさんは多分関係ない。"},
    {30000, "魔力みなぎるやや怪しい薬。", "攻撃力は緋想の剣の2倍"},
    {30000, "", ""},
    {30000, "", ""},
    {30000, "", ""},
    {30000, "", ""},
    {30000, "", ""},
};

// Counts are indexed by id - 1, like kCardOffers and the player's card names.
bool Owned(const int32_t owned[], int id) { return owned[id - 1] > 0; }

// The card pictures of one visit's offers.
struct CardPictures {
  std::vector<int> handles;
  ~CardPictures() {
    for (int handle : handles) KitDeleteImage(handle);
  }
};

}  // namespace

// Owned cards 1 to 6 come first, then the cards unlocked by story progress, then owned cards 17
// and up; cards 9, 15 and 16 are never listed. Example: owning cards 2 and 18, with progress above
// kStoryStart and at least kStoryAliceBeaten but below kStoryKaguyaBeaten and kStorySuikaBeaten,
// gives 2, 7, 8, 10, 11, 14, 18.
std::vector<int> CardShopOffers(int storyProgress, const int32_t owned[]) {
  std::vector<int> offers;
  for (int id = 1; id <= 6; ++id)
    if (Owned(owned, id)) offers.push_back(id);
  if (storyProgress > kStoryStart) offers.insert(offers.end(), {7, 8});
  if (storyProgress >= kStoryAliceBeaten) offers.insert(offers.end(), {10, 11, 14});
  if (storyProgress >= kStoryKaguyaBeaten) offers.push_back(12);
  if (storyProgress >= kStorySuikaBeaten) offers.push_back(13);
  for (int id = 17; id <= kCardIdCount; ++id)
    if (Owned(owned, id)) offers.push_back(id);
  return offers;
}

// An id outside 1 to kCardIdCount costs 0.
int32_t CardShopPrice(int id) { return (id >= 1 && id <= kCardIdCount) ? kCardOffers[id - 1].price : 0; }

void CardShopLines(int id, const char*& line1, const char*& line2) {
  line1 = line2 = "";
  // An id outside the table leaves both lines empty, so no info box is drawn for its row.
  if (id < 1 || id > kCardIdCount) return;
  line1 = kCardOffers[id - 1].line1;
  line2 = kCardOffers[id - 1].line2;
}

void RunCardShop() {
  PlayerState& p = playerState;
  // The offers are worked out once, from the counts at the start of the visit.
  const std::vector<int> offers = CardShopOffers(fieldState.storyProgress, p.ownedCardCount);
  CardPictures pictures;
  ShopList list;
  list.scrolls = true;
  list.priceX = 390;
  list.info = ShopInfo::kTwoLineBox;
  for (int id : offers) {
    pictures.handles.push_back(KitLoadImage(CardPicturePath(id).c_str()));
    ShopRow row;
    row.picture = pictures.handles.back();
    row.name = p.cardNames[id - 1];
    // For card 7 this gives "￥2000".
    row.price = "￥" + std::to_string(CardShopPrice(id));
    const char* line1 = "";
    const char* line2 = "";
    CardShopLines(id, line1, line2);
    row.line1 = line1;
    row.line2 = line2;
    list.rows.push_back(row);
  }
  CounterVisit visit(kShopKeeper);
  // An empty list is answered before the greeting, so the list menu never opens.
  if (offers.empty()) {
    CounterSays(visit, "今は売れるカードがないみたいだね　　　　　");
    return;
  }
  if (!CounterSays(visit, "どれが欲しいんだい？　　　")) return;
  const int row = RunShopList(visit, list);
  if (row < 0) return;
  const int id = offers[row];
  // The limit is checked right after the choice, before the price is named.
  if (p.ownedCardCount[id - 1] >= kCardCountLimit) {
    CounterSays(visit, "そのカードはもう持ちきれないみたいだね　　　　　");
    return;
  }
  const int32_t price = CardShopPrice(id);
  char quote[64];
  std::snprintf(quote, sizeof quote, "それは%d円だよ！　　", price);
  if (!CounterSays(visit, quote, "買ってくかい？　", kEmptyLine, CounterBox::kMoney)) return;
  if (AskCounterYesNo(visit, quote, "買ってくかい？　", kEmptyLine, CounterBox::kMoney, false) != kYes) return;
  // Money is checked only after a yes, so a player who cannot pay still hears the price.
  if (p.money < price) {
    CounterSays(visit, "お金が足りないみたいだね　　　　　", "もっと稼いでからまた来てね！　");
    return;
  }
  // The payment and the extra copy go together, only when every step before has passed.
  p.money -= price;
  p.ownedCardCount[id - 1] += 1;
  CounterSays(visit, "まいどあり～", kEmptyLine, kEmptyLine, CounterBox::kMoney);
}
