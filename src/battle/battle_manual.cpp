/*
 * Holds the practice battle's manual as a fixed table of topics, each with named items and their
 * page lines, and draws it. BattleManualPage turns a level, a topic and an item into the lines to
 * show; DrawBattleManual draws the list window and the page window with those lines, leaving the
 * flip to its caller. A topic or item out of range gives empty lists instead of failing.
 */
#include "battle/battle_manual.h"

#include "battle/battle_scene.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"

namespace {

struct ManualItem {
  const char* name;
  std::vector<const char*> lines;
};

struct ManualTopic {
  const char* name;
  std::vector<ManualItem> items;
};

// A function-local static, built on first use and then returned by reference for the rest of the
// program.
const std::vector<ManualTopic>& Topics() {
  static const std::vector<ManualTopic> kTopics = {
      {"基本事項",
       {{"HP・ダメージ計算",
         {"みるてのHPが0になるとゲームオーバー", "ダメージは(攻撃力－防御力)×ヒット数", "なかまがダメージを受けた場合は",
          "受けたダメージのターン数行動不能になる"}},
        {"霊力",
         {"HPの右に5つある6角形のやつ", "1つで霊力1を表す", "射撃、スキルカードの使用で1消費", "スペルカードの使用でコスト分消費",
          "その他ガツーンハンマーなどの特殊攻撃", "で対応した量消費", "デフォルトの状態で1ターン経過につき", "1回復する"}},
        {"カードゲージ・手札",
         {"画面左下に5つ並んでるやつ", "攻撃1回、被ダメ1ヒットにつき0.25", "溜まる（限界5)", "1溜まるごとに装備デッキからカード",
          "をランダムに1枚ドローする"}}}},
      {"コマンド",
       {{"ハンマー",
         {"1Hitだがアクションコマンドにより", "攻撃力が最大2倍になる", "空中の敵には使用できない", "ガツーンハンマーなどの特殊攻撃の",
          "使用もここから"}},
        {"B射撃", {"単発6Hitの射撃", "総合ダメージではハンマーより上だが", "防御力のある敵の前には無力", "空中の敵に安定した効果を発揮"}},
        {"C射撃",
         {"拡散するレーザーっぽい射撃　全10発", "全ヒットすれば強力だがそれなりの", "大きさの敵じゃないとむなしい",
          "発射する高さをうまく調整することで", "複数の敵を同時に攻撃できる"}},
        {"カード",
         {"手札の一番左のカードを使用する", "効果はゲーム内のカード説明参照", "スキルカードは霊力を1消費", "スペルカードは対応したコスト分の",
          "カードゲージと霊力を消費"}}}},
      {"左コマンド",
       {{"アイテム", {"アイテムを選んで使用する"}},
        {"なかまチェンジ", {"なかまを変更する"}},
        {"ぼうぎょ", {"そのターンの間防御力が1アップする", "さらにカードゲージが0.5溜まる"}},
        {"にげる", {"戦闘から逃走を試みる", "成功するかは運と連打力次第"}}}},
      {"防御アクションコマンド",
       {{"ガード", {"敵の打撃が当たる直前にＡを押すことで", "受けるダメージが1減少する"}},
        {"グレイズ", {"敵の射撃時にＡを押すことで", "一定時間射撃を回避できる", "これができないと基本死にます"}}}},
      {"その他操作",
       {{"行動順番入れ替え", {"Lボタンで使用", "みるてとなかまの行動順番を入れ替える"}},
        {"カード送り", {"Rボタンで使用", "手札の順番を入れ替える"}}}},
  };
  return kTopics;
}

}  // namespace

ManualPage BattleManualPage(int level, int topic, int item) {
  ManualPage page;
  const auto& topics = Topics();
  // Level 0 lists the topic names with no page; level 1 lists the items of topic and, when item is
  // in range, that item's lines. Any other level, or a topic out of range, gives two empty lists;
  // for example level 1, topic 4 lists two items, and item 2 leaves the page empty.
  if (level == 0) {
    for (const ManualTopic& t : topics) page.list.push_back(t.name);
  } else if (level == 1 && topic >= 0 && topic < static_cast<int>(topics.size())) {
    const auto& items = topics[topic].items;
    for (const ManualItem& i : items) page.list.push_back(i.name);
    if (item >= 0 && item < static_cast<int>(items.size())) page.page = items[item].lines;
  }
  return page;
}

void DrawBattleManual(uint8_t level, uint8_t topic, uint8_t item) {
  KitDrawImage(20, 60, battleScene.battleWindowPicture, 0);
  KitDrawImage(240, 140, battleScene.loreWindowPicture, 0);
  // The braces end the list box's lifetime before the page box is made.
  const ManualPage page = BattleManualPage(level, topic, item);
  {
    // The list's lower rows end where the page window covers the list.
    WindowTextBox box(battleScene.battleWindowPicture, 20, 60, "the manual's topic list", kWindowFrame, 240);
    // At most six rows, 24 pixels apart from y 82; longer lists are cut off.
    for (size_t n = 0; n < page.list.size() && n < 6; ++n)
      KitDrawText(50, 82 + 24 * static_cast<int>(n), page.list[n], KitGetColor(0, 0, 0), Font(1));
  }
  WindowTextBox box(battleScene.loreWindowPicture, 240, 140, "the manual's page window");
  // At most ten page lines, 30 pixels apart from y 160.
  for (size_t n = 0; n < page.page.size() && n < 10; ++n)
    KitDrawText(260, 160 + 30 * static_cast<int>(n), page.page[n], KitGetColor(48, 48, 48), Font(4));
  // The marker row follows item alone, 7 pixels above that row's text, at level 0 as well.
  KitDrawImage(20, 75 + 24 * item, spriteBank.nextMark, 1);
}
