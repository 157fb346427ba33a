/*
 * Answers the partners tab from a fixed table of six partner pages, indexed by partner kind. Each
 * lookup by kind or row is range-checked and falls back to "" or an empty row. Null text fields
 * are turned into "" before they leave, so callers can draw any result directly. The rank from
 * PartnerRank picks both the rank label and how many moves are shown. The roster size, read from
 * playerState, drives the cursor's jump between the two roster rows.
 */
#include "inventory/partner_pages.h"

#include <algorithm>

#include "core/player_state.h"
#include "techniques/partner_frame.h"

namespace {

// One partner's page: the roster name, the two menu lines, the field ability row and the move
// rows; a null text means nothing is shown there.
struct PartnerPage {
  const char* name;
  const char* lines[2];
  PartnerPageRow ability;
  PartnerPageRow moves[kPartnerMoveRows];
};

constexpr const char* kBlank = "　";  // a full-width space: a blank info box

// Indexed by partner kind. A null cost means the row shows no cost; the last partner's rows are
// left zeroed, so every field of them is null.
const PartnerPage kPages[kPartnerKinds] = {
    {"いくさん",
     {"龍宮の使い。みるてのお目付け役らしい", "ものしりな他、袖と電気を使った攻撃が得意"},
     {"フィールド能力　そで", nullptr, "近くの丸太っぽいものに捕まりその上に移動する",
      "選択されている丸太の上には赤い！が表示される"},
     {{"ドリル", nullptr, "羽衣をドリル状に変形させて敵1体を掘る", "防御力のある敵や空中の敵には無力"},
      {"実はものしり", "0", "敵1体の特徴やステータスを教えてくれる", "以降その種類の敵は残りHPも見えるようになる"},
      {"ビリビリそで", "2", "敵1体に袖ごしに強力な電気ショックを加える", "敵の防御力を無視したダメージを与える"},
      {"雷電フィーバー", nullptr, kBlank, kBlank}}},
    {"しゃんはい",
     {"自律・会話機能を持つ特製の上海人形", "バクハツ、レーザーとなかなかの高性能"},
     {"フィールド能力　バクハツ", nullptr, "前方にしゃんはいをけしかける", "岩を壊したりスイッチを押したりできる"},
     {{"カミカゼ", nullptr, "敵1体に特攻してバクハツする", ""},
      {"レーザー", "1.5", "レーザーで直線上の敵をまとめて攻撃する", "防御力のある敵には無力"},
      {"みがわり", "1", "1ターンの間、みるての代わりに攻撃を受ける", "次ターンはなかま行動不可。全体攻撃は防げない"},
      {"上海ばくはつ劇場", nullptr, kBlank, kBlank}}},
    {"めんるい",
     {"永遠亭に住む月の兎。麺打ち修行中", "波長を操り、サポートをメインに行う"},
     {"フィールド能力　F.U.R", nullptr, "Cを押している間、敵射撃に当たらなくなる＆敵に気付かれなくなる",
      "ただし、1秒ごとに霊力を0.25消費する"},
     {{"座薬爆弾", nullptr, "敵1体にでかい座薬弾を発射し、バクハツさせる", "アクションコマンド失敗すると不発に終わる"},
      {"F.U.R", "1", "赤外波長を展開する", "1ターンの間、敵の射撃を完全無効化する"},
      {"F.U.V", "3", "紫外波長を展開し、敵に幻影を見せる", "2ターンの間、50%の確率で敵の攻撃を無効化する"},
      {"", nullptr, kBlank, kBlank}}},
    {"もこう",
     {"薬の力で不老不死になった人。何度でも蘇るさ！", "炎を使った攻撃や蘇生スペルを覚える"},
     {"フィールド能力　ともしび", nullptr, "手元に火を灯し、明かりにする", "めくれた紙を燃やすこともできる"},
     {{"もこーキック", nullptr, "敵1体に空中から蹴りを入れる", "どの敵にも攻撃できる唯一の通常攻撃"},
      {"不死のともしび", "2", "敵全体に火を点けて攻撃する", "貴重な全体攻撃手段"},
      {"フェニックスの羽", "3", "使用しておくと、1度だけみるてのHPが0になってもHP全快で復活する",
       "ただし、1度の戦闘で1回しか使えない"},
      {"ゴッドバード", nullptr, kBlank, kBlank}}},
    {"ゆうぎ",
     {"山の四天王と呼ばれる鬼のうちの一人", "そのでたらめな怪力が持ち味"},
     {"フィールド能力　かいりき", nullptr, "特定のブロックをつかむことができる", "Cを押しながら左右でブロックを動かせる"},
     {{"パンチ", nullptr, "敵1体に強力なパンチをお見舞いする", "なかまの通常攻撃で一番攻撃力が高い"},
      {"天人投げ", "1", "みるてを投げて敵1体を攻撃する", "うまく狙うにはある程度慣れが必要"},
      {"はがねのコブシ", "1", "次回攻撃時の攻撃力を2アップさせる", "重ねがけ可能"},
      {"三歩必殺", nullptr, "敵1体に三連パンチをお見舞いする", ""}}},
    // Yuuka has no field ability and no moves.
    {"ゆうか", {"幻想郷最強クラスの妖怪。Sっ気のかたまり", "花を操るなんて造作もありません"}, {}, {}},
};

const char* const kRankLabels[3] = {"ランク　ノーマル", "ランク　スーパー", "ランク　ウルトラ"};

bool IsKind(int kind) { return kind >= 0 && kind < kPartnerKinds; }

// Turns null into "" so any field can be drawn as text.
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

// For example, a partnerCount of 9 gives 6 and -1 gives 0.
int RosterSize() { return std::clamp<int>(playerState.partnerCount, 0, kPartnerKinds); }

const char* PartnerRosterName(int kind) { return IsKind(kind) ? kPages[kind].name : ""; }

const char* PartnerMenuLine(int kind, int line) {
  return IsKind(kind) && (line == 0 || line == 1) ? kPages[kind].lines[line] : "";
}

const char* PartnerRankLabel(int kind) { return kRankLabels[PartnerRank(kind)]; }

// Rank 0 shows two moves; rank 2 shows all four.
int ShownMoveCount(int kind) { return PartnerRank(kind) + 2; }

PartnerPageRow PartnerRow(int kind, int row) {
  PartnerPageRow shown{"", nullptr, "", ""};
  if (!IsKind(kind) || row < -1 || row >= kPartnerMoveRows) return shown;
  const PartnerPageRow& source = row < 0 ? kPages[kind].ability : kPages[kind].moves[row];
  shown.name = OrEmpty(source.name);
  // The cost keeps its null, since null is what marks a row without a cost.
  shown.cost = source.cost;
  shown.line1 = OrEmpty(source.line1);
  shown.line2 = OrEmpty(source.line2);
  return shown;
}

int RosterOtherRow(int cursor) {
  const int size = RosterSize();
  if (size <= 3) return cursor;
  // Slots 0..2 are the top row and 3..5 the bottom. With five partners, cursor 1 goes to 4 and
  // cursor 4 back to 1, while cursor 2 stays because slot 5 is empty.
  const int other = cursor < 3 ? cursor + 3 : cursor - 3;
  return other < size ? other : cursor;
}
