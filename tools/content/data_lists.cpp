// Names, costs and description lines. Tokens are split at ASCII blanks only, so every
// name and line uses the full-width space "　" where it needs a gap, and an empty line is
// written as a lone full-width space.
#include "data_lists.h"

#include <cstdio>
#include <vector>

#include "stage_areas.h"

namespace {

struct EnemyStats {
  const char* name;
  int level, maxHp, strike;
  double bPower;
  int bHits;
  double cPower;
  int cHits, defence, altitude;
};

// One row per enemy kind 0..34. A power is non-zero only where the kind has that attack,
// and each hit count stays within what the kind's shot can release. The story's bosses
// (and the black box's books, the big dolls) have no defence: the party of each point of
// the story (a hammer of 2 or 4, Iku's drill of power 1) must be able to hurt them.
// Iku's talk about each kind (techniques/enemy_lore.cpp) is held true here: its name, what
// reaches it, what defence it has, which attacks it makes and how hard they hit.
const EnemyStats kEnemies[35] = {
    {"けだま", 1, 2, 1, 1, 1, 1, 3, 0, 0},            // 0: a three-bullet C shot; a guarded strike does nothing;
                                                      //    two blows short of full fell it, so that a pair
                                                      //    falls to a player who stops the meter at random
                                                      //    before its shots wear down her 10 HP
    {"ピクシー", 5, 4, 0, 1, 1, 0, 0, 0, 2},          // 1: high in the air, out of the hammer's and the drill's
                                                      //    reach; its level's EXP from the pixies of stage
                                                      //    0's road (the meadow's and area 5's) takes a
                                                      //    heroine who fights the road's battles to level 2
                                                      //    before the king, without the rocks' pixie or the
                                                      //    cave (of level 4 a rough player met him at level
                                                      //    1 and lost him after every load)
    {"ウィルオウィスプ", 2, 1, 1, 0, 0, 0, 0, 1, 1},  // 2: a defence that a full hammer blow beats and shots and
                                                      //    the drill do not; so one such blow fells it, and its
                                                      //    strike is light enough to wait for that blow; met
                                                      //    once Shanghai has joined (2-4), whose kamikaze
                                                      //    beats it
    {"おんみょうだまE", 3, 5, 0, 1, 3, 1, 5, 0, 1},   // 3: its last bullets leave after a first graze has ended;
                                                      //    no defence: met in stage 2 before the Super
                                                      //    Hammer, it fell only to full blows (a heroine
                                                      //    of level 3 lost 2-2's battle from 11 HP)
    {"けだまキング", 5, 3, 2, 1, 1, 1, 2, 0, 0},      // 4: more HP and a harder strike than the kedamas he
                                                      //    leads, a one-bullet B shot and a two-bullet C
                                                      //    shot; the two kedamas' three-bullet shots
                                                      //    already wear a new heroine down, so few HP and
                                                      //    bullets, that her blows stopped at random fell
                                                      //    him in time
    {"ナゾノケダマ", 4, 3, 1, 1, 1, 1, 1, 0, 0},      // 5: no pictures of its own, so in no party; Iku
                                                      //    still knows it
    {"⑨", 4, 8, 0, 2, 1, 0, 0, 0, 1},                 // 6: one fast bullet (of 4 it took a heroine of
                                                      //    level 3 from 8 HP to 0 in two rounds)
    {"くろまく", 4, 6, 0, 2, 1, 1, 5, 0, 1},          // 7: a hammer, B and C combo of a new heroine fells it
    {"ばけがさ", 4, 4, 1, 0, 0, 0, 0, 1, 0},          // 8: a defence that the hammer and the kamikaze beat,
                                                      //    so HP for two rounds of both; its strike no
                                                      //    weaker than its stage's others (of 2, 2-4's
                                                      //    two parties took heroines of level 3 from 8
                                                      //    HP to 0, again after each load)
    {"まどうしょ", 5, 4, 1, 1, 3, 1, 2, 0, 1},        // 9: the black box calls them back, so they fall to a blow or two;
                                                      //    each shot still twice the strike; three of a strike
                                                      //    of 2 and six and four bullets a shot, with the box,
                                                      //    felled a heroine of level 3 from full HP
    {"しゃんはい", 5, 1, 1, 1, 2, 0, 0, 0, 1},        // 10: Alice calls one back each turn, so any blow that
                                                      //    lands fells one (of 2 HP they took two blows of a
                                                      //    heroine who stops the meter at random, while Alice
                                                      //    called one or two a turn: three stood and her spell
                                                      //    of 10 fell); its strike (the doll bursts) light
                                                      //    for the same reason; two bullets a B shot: three
                                                      //    dolls of seven each took Shanghai's heroine from 13
                                                      //    HP to 0 in a round
    {"ﾂﾝﾃﾞﾚボックス", 3, 7, 2, 0, 0, 0, 0, 0, 0},    // 11: its strike is the crush; no defence, so that a hammer of the start hurts it;
                                                      //    of 15 HP its battle ran 10 to 15 rounds and of 10 up to 16
                                                      //    (her blows fall on the books it calls back), and a heroine
                                                      //    of level 3 who presses at random lost it from 15 HP
    {"ビッグしゃんはい", 7, 10, 0, 1, 2, 0, 0, 0, 1}, // 12: the chase's pair; of 20 HP and five bullets a shot
                                                      //    they took a heroine of level 5 from 15 HP to 0; of
                                                      //    three a shot, one from 27 HP in six rounds
    {"ゴリアテ", 8, 11, 1, 0, 0, 0, 0, 0, 0},         // 13: the chase's last, with Alice after him in the same
                                                      //    battle and no heal between: HP just above the big
                                                      //    dolls'. A heroine with the start's hammer deals 0 to
                                                      //    2 a blow as she stops the meter, Iku's drill 1 or a
                                                      //    little more: of 16 he took her ten rounds and more;
                                                      //    of 40 and a strike of 3 he felled one of level 4
    {"アリス", 10, 4, 1, 0, 0, 0, 0, 0, 0},           // 14: her dolls stand in front of her and take the blows
                                                      //    meant for her, so few HP: only a blow that finds
                                                      //    no doll standing reaches her (about one round in
                                                      //    five for a heroine who presses at random). Of 30 and
                                                      //    a strike of 2 her dolls and her spell felled a
                                                      //    heroine of level 4 with 25 HP every time; of 6 she
                                                      //    still held out 28 rounds
    {"ホタル", 6, 10, 2, 0, 0, 0, 0, 0, 1},           // 15
    {"ヤミすずめ", 6, 7, 2, 0, 0, 0, 0, 0, 1},        // 16: fewer HP than the hyper rabbit (of 10 they held
                                                      //    its HP at 11, where a heroine who presses at
                                                      //    random fought it for up to 25 rounds)
    {"うさぎ", 7, 7, 2, 1, 3, 1, 3, 0, 0},            // 17: fewer HP than the hyper rabbit
    {"どろぼう", 7, 7, 3, 0, 0, 0, 0, 1, 0},          // 18: fewer HP than the hyper rabbit
    {"ハイパーけだま", 8, 7, 2, 1, 1, 1, 6, 0, 0},    // 19: its charged shot still the stage's strongest; of
                                                      //    12 HP and eight bullets a pair took a heroine of
                                                      //    level 5 (the first hammer) from 30 HP to 0 in 11
                                                      //    to 13 rounds
    {"ハイパーうさぎ", 8, 8, 1, 1, 1, 1, 8, 1, 0},    // 20: tougher than every other enemy of its stage; its
                                                      //    charged shot releases all eight bullets; met
                                                      //    alone on the road to Eientei: with a rabbit and
                                                      //    16 HP the pair took a heroine of level 5 with the
                                                      //    Super Hammer from full HP to 0 in 12 to 23
                                                      //    rounds; alone, with 16 HP and six bullets, it
                                                      //    still felled her now and then in 15 to 22;
                                                      //    with 11 HP and a strike of 2, four heroines in
                                                      //    ten who press at random; with 11 and a strike
                                                      //    of 1 it took 6 to 25 rounds and 15 HP on
                                                      //    average, and felled one of level 6 with 15 HP
                                                      //    at most again and again
    {"ぐや", 12, 4, 1, 1, 6, 2, 1, 0, 0},             // 21: B hits are the jewel's bullets; met again
                                                      //    for her second battle by a heroine of level 5
                                                      //    or 6 who still has the first hammer: of 40 HP
                                                      //    and a strike of 2 she felled every rough
                                                      //    player (from 11 to 30 HP in 3 to 21 rounds),
                                                      //    of 14 and a strike of 1 nine in ten (in 10 to
                                                      //    15 rounds); of 6, healing 2 a turn, she held
                                                      //    out up to 30 rounds and felled one from 35 HP
    {"ヤミけだま", 6, 6, 1, 1, 2, 1, 4, 0, 0},        // 22: many HP for the cave (three times a kedama's),
                                                      //    weak hits; with 10 HP a pair, then a spectre
                                                      //    with it, wore a heroine of level 2 down
    {"スペクター", 5, 1, 1, 0, 0, 0, 0, 0, 1},        // 23: the spirit's ambush calls them, up to four
                                                      //    striking each round, and merges those left
                                                      //    standing in its fourth round; any blow fells
                                                      //    one, so that a heroine of level 2 thins them
                                                      //    before they merge (with 8 HP and a strike of 2
                                                      //    they took her from 15 HP to 0 in two or three
                                                      //    rounds; with 4 HP and a strike of 1 they merged,
                                                      //    and the merged spirit felled her)
    {"ゆうぎ", 12, 40, 4, 0, 0, 0, 0, 0, 0},          // 24: punches only, the hardest strike of all; met
                                                      //    on arrival in the underground by a heroine of
                                                      //    level 7 with Iku: of 60 HP she felled three
                                                      //    rough players in ten from 40 HP (in 21
                                                      //    rounds) who pressed only the hammer, and
                                                      //    every one from 25 to 35 (in 7 to 15); of 40
                                                      //    she takes up to 16 HP in 4 or 5 rounds from a
                                                      //    player who uses her B shot and her partner's
                                                      //    moves
    {"つちぐも", 9, 16, 1, 1, 5, 0, 0, 1, 1},         // 25: its strike no harder than the small Suikas'
                                                      //    (Iku calls theirs the heaviest of the stage)
    {"おんみょうだまN", 9, 8, 2, 1, 1, 1, 1, 1, 1},   // 26: with 4-3's small Suika (6 HP, a strike of 1),
                                                      //    a battle a heroine of level 6 with Mokou, the
                                                      //    light of the dark areas, in front wins
    {"イチモクレン", 10, 18, 0, 1, 1, 2, 3, 1, 2},    // 27: the strongest shot of its stage
    {"ちびすいか", 12, 6, 1, 1, 1, 0, 0, 0, 0},       // 28: called back by the giant, like her copies;
                                                      //    with 12 HP and a strike of 3 a pair beside
                                                      //    the giant took a heroine of level 7 from 40 HP
                                                      //    to 0 in some 22 rounds, the giant still up;
                                                      //    with 6 HP and a strike of 2, in 30 to 44 (a
                                                      //    rough player of level 7 lost four tries in ten)
    {"あかすいか", 10, 12, 3, 1, 1, 1, 1, 0, 0},      // 29
    {"みどりすいか", 10, 12, 3, 1, 1, 0, 0, 0, 0},    // 30
    {"あおすいか", 10, 12, 3, 1, 1, 0, 0, 0, 0},      // 31
    {"モノクロすいか", 10, 12, 4, 0, 0, 0, 0, 0, 0},  // 32: strikes only, harder than the other Suikas
    {"ビッグすいか", 14, 121, 1, 1, 1, 0, 0, 0, 0},   // 33: above 120 HP, so every band of her turn comes;
                                                      // she heals, so her strike is light enough
                                                      // for the story's heroine to outlast her (of 2,
                                                      // beside her first pair, it felled a heroine of
                                                      // level 7 who presses at random in some 22 rounds;
                                                      // of 1 she lasts some 40, the giant still up)
    {"ナゾノモノ", 1, 3, 1, 0, 0, 0, 0, 0, 0},        // 34
};

std::string Lines(const std::vector<const char*>& tokens) {
  std::string out;
  for (const char* t : tokens) {
    out += t;
    out += "\n";
  }
  return out;
}

struct Badge {
  const char* name;
  int cost;
  const char* line1;
  const char* line2;
};

// Badge ids 1..31.
const Badge kBadges[31] = {
    {"ガツーンバッジ", 1, "ガツーンハンマーとガツーンジャンプが", "使えるようになる"},
    {"ドカーンバッジ", 2, "ドカーンハンマーとドカーンジャンプが", "使えるようになる"},
    {"ピンチデゼッペキ", 2, "HPが少ないときにガードに成功すると、", "ダメージが無効になることがある"},
    {"HPプラス", 3, "みるての最大HPが増える", "　"},
    {"ハッピーハート", 3, "ターン開始時にHPが1回復する", "　"},
    {"ネライウチ", 2, "B射撃が敵をねらって飛ぶ", "　"},
    {"タマーニゼッペキ", 3, "みるてがガードに成功すると、", "10%の確率でダメージが無効になる"},
    {"HPミエール", 2, "いくさんのものしりをしていない敵でも", "残りHPが見えるようになる"},
    {"レイリョクプラス", 3, "みるての最大霊力が増える", "　"},
    {"パワープラス", 9, "みるてのハンマー、射撃の攻撃力が", "1段階アップする"},
    {"ナイスボウギョ", 2, "ガードしたときのダメージが", "1減る"},
    {"カッテニドロー", 3, "戦闘開始時にデッキから", "カードを1枚引く"},
    {"ツラヌキバッジ", 2, "ツラヌキハンマーとツラヌキジャンプが", "使えるようになる"},
    {"パワープラスP", 6, "なかまの攻撃力がアップする", "　"},
    {"イツーモケンコー", 3, "みるてが状態異常にかからなくなる", "　"},
    {"ショウリノイブーキ", 3, "戦闘勝利時にみるてのHPが最大の10%、", "霊力が1回復する"},
    {"ニンギョウドロー", 2, "戦闘開始時に自動でデッキから身代わり人形を引く", "デッキに入ってないと無効"},
    {"グリモワドロー", 1, "戦闘開始時に自動でデッキからグリモワールを引く", "デッキに入ってないと無効"},
    {"ウチワドロー", 1, "戦闘開始時に自動でデッキから天狗団扇を引く", "デッキに入ってないと無効"},
    {"ヒョウタンドロー", 3, "戦闘開始時に自動でデッキから伊吹瓢を引く", "デッキに入ってないと無効"},
    {"セイギョボウドロー", 2, "戦闘開始時に自動でデッキから制御棒を引く", "デッキに入ってないと無効"},
    {"テンテキドロー", 1, "戦闘開始時に自動でデッキから三粒の天滴を引く", "デッキに入ってないと無効"},
    {"スバヤクカワール", 5, "戦闘中なかまチェンジをしても", "ターンを消費しなくなる"},
    {"ナリキンバッジ", 4, "戦闘勝利時にもらえるお金が", "2倍になる"},
    {"レイリョクセツヤク", 4, "みるての射撃やワザの消費霊力が0.5減る", "　"},
    {"レイリョクセツヤクP", 4, "なかまのワザの消費霊力が0.5減る", "　"},
    {"ハンマーチャージ", 2, "ハンマーチャージが", "使えるようになる"},
    {"ボウギョプラス", 4, "みるての防御力が1アップする", "　"},
    {"ジャンプバッジ", 1, "Bコマンドでジャンプメニューが", "開くようになる"},
    {"レンゾクジャンプ", 3, "レンゾクジャンプが", "使えるようになる"},
    {"スキルバッジ", 2, "ふしぎな力がわいてくる", "　"},
};

struct Card {
  const char* name;
  const char* line1;
  const char* line2;
};

// Card ids 1..25.
const Card kCards[25] = {
    {"レーザー", "前方に複数のレーザーを発射し、範囲内の敵にダメージを与える", "当たったレーザーの数だけダメージが増える"},
    {"グレイズ突進", "使用したターンの間、敵射撃時のグレイズがカウンター突進攻撃になる", "空中の敵には発動しない"},
    {"連斬", "一定時間内にAボタンを連打した回数だけ剣で斬りつけて攻撃する", "連打に自信のある人にオススメ"},
    {"ガード突進", "使用したターンの間、敵打撃時のガードがカウンター突進攻撃になる", "スタイリッシュではない"},
    {"地震", "緋想の剣で地震を起こし、地上の敵全体にダメージを与える", "ちなみに防御力無視効果はない"},
    {"石柱", "石柱を落とし、その影に隠れて身を守る防御スキル。隠れている間は無敵",
     "石柱は次ターンになるか一定以上ダメージを受けると消滅する"},
    {"霊力回復", "霊力を全回復する", "霊力不足にお悩みのアナタに"},
    {"HP回復", "HPを最大の30%回復する。ターン消費あり", "手軽ながら貴重な回復手段であり、アイテムの節約にもなる"},
    {"時間停止", "次の敵ターンをとばす", "　"},
    {"身代わり人形", "3ターン防御力が1アップする", "効果が切れるまでに再度使った場合は残り有効ターンがリセットされる"},
    {"グリモワール", "味方ターン開始時の霊力自然回復量が1枚あたり0.25増加する", "ボス戦などの長期戦向け。ただし効果があるのは4枚まで"},
    {"防御崩し", "3ターン対象の防御力を0にする。ターン消費あり", "おカタイ敵への切り札"},
    {"伊吹瓢", "カードゲージが2増加する。ターン消費あり", "がしがしデッキを回したい人へ"},
    {"天狗団扇", "3ターングレイズ時間が2倍になる", "効果終了までに再度使った場合は残り有効ターンがリセットされる"},
    {"制御棒", "3ターン攻撃力が1アップし、防御力が1ダウンする", "効果が切れるまでに再度使った場合は残り有効ターンがリセットされる"},
    {"三粒の天滴", "3回目に使うと3ターン防御力が100アップする", "それまでは天滴Lvが上がるだけ"},
    {"岩隆起", "地面から巨大な岩を隆起させ、敵全体を攻撃する", "みるての全体攻撃の中では一番低リスク"},
    {"カウンター", "使用しておくと、2回だけ敵攻撃時にカウンターができる", "打撃でも射撃でも有効"},
    {"真・連斬", "一定時間内にAボタンを連打した回数だけ剣で斬りつけて攻撃する", "いくさんは多分関係ない。"},
    {"怪しい薬", "魔力みなぎるやや怪しい薬。", "攻撃力は緋想の剣の2倍"},
    {"予備カード１", "　", "　"},
    {"予備カード２", "　", "　"},
    {"予備カード３", "　", "　"},
    {"予備カード４", "　", "　"},
    {"予備カード５", "　", "　"},
};

}  // namespace

std::string EnemyListText() {
  std::string out = "名前 レベル HP 打撃 B射撃 B回数 C射撃 C回数 防御 高度\n";
  char line[160];
  for (const EnemyStats& e : kEnemies) {
    std::snprintf(line, sizeof line, "%s %d %d %d %.1f %d %.1f %d %d %d\n", e.name, e.level, e.maxHp, e.strike, e.bPower,
                  e.bHits, e.cPower, e.cHits, e.defence, e.altitude);
    out += line;
  }
  return out;
}

std::string ItemListText() {
  return Lines({"モモ", "オオキナモモ", "ゴクジョウモモ", "カミナリ", "レイリョクドリンク", "モドルゲート"});
}

std::string ItemExplainListText() {
  return Lines({"HPが5回復する", "おいしい桃", "HPが15回復する", "大きくておいしい桃", "HPが50回復する",
                "とびきりおいしい桃", "敵全体に雷を落とす", "戦闘中にだけ使える", "霊力が全回復する",
                "ふしぎな味の飲みもの", "町に帰ることができる", "戦闘中は使えない"});
}

std::string BadgeListText() {
  std::string out;
  for (const Badge& b : kBadges) out += std::string(b.name) + " " + std::to_string(b.cost) + "\n";
  return out;
}

std::string BadgeExplainListText() {
  std::string out;
  for (const Badge& b : kBadges) out += std::string(b.line1) + "\n" + b.line2 + "\n";
  return out;
}

std::string CardListText() {
  std::string out;
  for (const Card& c : kCards) out += std::string(c.name) + "\n";
  return out;
}

std::string CardExplainListText() {
  std::string out;
  for (const Card& c : kCards) out += std::string(c.line1) + "\n" + c.line2 + "\n";
  return out;
}

bool DataFileText(const std::string& path, std::string& text) {
  struct Named {
    const char* path;
    std::string (*make)();
  };
  static const Named kLists[] = {
      {"Data/EnemyList.txt", EnemyListText},         {"Data/ItemList.txt", ItemListText},
      {"Data/ItemExplainList.txt", ItemExplainListText}, {"Data/BadgeList.txt", BadgeListText},
      {"Data/BadgeExplainList.txt", BadgeExplainListText}, {"Data/CardList.txt", CardListText},
      {"Data/CardExplainList.txt", CardExplainListText},
  };
  for (const Named& n : kLists)
    if (path == n.path) {
      text = n.make();
      return true;
    }
  int stage = 0, area = 0;
  char rest[40] = {0};
  if (std::sscanf(path.c_str(), "Data/Stage%d-%d%39s", &stage, &area, rest) != 3) return false;
  const StageArea* a = FindStageArea(stage, area);
  if (!a) return false;
  std::string kind = rest;
  if (kind == "_Enemy.txt") text = EnemyFileText(*a);
  else if (kind == "_Item.txt") text = ItemFileText(*a);
  else if (kind == "Object.txt") text = ObjectFileText(*a);
  else if (kind == "_EnemyParty.txt") text = PartyFileText(*a);
  else return false;
  return true;
}
