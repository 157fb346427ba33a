#include "battle/scene_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/round_start.h"
#include "battle/battle_test_support.h"
#include "core/font_table.h"
#include "core/game_records.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/text_fit_watch.h"

namespace {

using battle_test::Colour;
using battle_test::PixelAt;
using battle_test::SolidPicture;

TEST(BattleHud, SpiritIconsFillInQuarters) {
  struct Case {
    double spirit;
    std::vector<int> icons;
  };
  const Case cases[] = {
      {2.75, {4, 4, 3, 0, 0}},
      {3.0, {4, 4, 4, 0, 0}},
      {0.2, {0, 0, 0, 0, 0}},  // below a quarter still shows the empty icon
      {0.5, {2, 0, 0, 0, 0}},
      {5.0, {4, 4, 4, 4, 4}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SpiritIconIndex(c.spirit, i), c.icons[i]) << c.spirit << " " << i;
}

TEST(BattleHud, HandSlotsShowCardsThenTheGaugeQuarter) {
  ResetGameRecords();
  for (int k = 0; k < kHandSlots; ++k) playerState.hand[k] = static_cast<int8_t>(11 + k);
  HandSlotView one = HandSlot(1, 1.5), two = HandSlot(2, 1.5), three = HandSlot(3, 1.5);
  EXPECT_TRUE(one.card);
  EXPECT_EQ(one.picture, 11);  // slot 1 is Hand[0], the card played next
  EXPECT_FALSE(two.card);
  EXPECT_EQ(two.picture, 2);
  EXPECT_FALSE(three.card);
  EXPECT_EQ(three.picture, 0);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(HandSlot(k, 5.0).card);
    EXPECT_EQ(HandSlot(k, 5.0).picture, 10 + k);
  }
  EXPECT_EQ(HandSlot(1, 0.25).picture, 1);
  EXPECT_EQ(HandSlot(1, 0.75).picture, 3);
  SlotRect first = HandSlotRect(1, 60, 80), second = HandSlotRect(2, 60, 80), fifth = HandSlotRect(5, 60, 80);
  EXPECT_EQ(first.x1, 20);
  EXPECT_EQ(first.y2, 470);
  EXPECT_EQ(second.x1, 80);
  EXPECT_EQ(second.x2, 116);
  EXPECT_EQ(second.y1, 422);
  EXPECT_EQ(fifth.x2, 80 + 36 * 4);
}

TEST(BattleHud, PinchAtThirtyPercentOrLess) {
  EXPECT_TRUE(IsPinch(3, 10));
  EXPECT_FALSE(IsPinch(4, 10));
  EXPECT_TRUE(IsPinch(9, 30));
  EXPECT_FALSE(IsPinch(10, 30));
  EXPECT_TRUE(IsPinch(0, 10));
}

// The HUD drawn with pictures of known colours.
class BattleHudDrawing : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateFontTable(spriteBank);
    spriteBank.skyPicture = SolidPicture(640, 480, 0, 0, 160);
    spriteBank.farBackground = -1;
    for (int k = 0; k < 5; ++k) spriteBank.rpPictures[k] = SolidPicture(16, 16, 40 * k, 200, 0);
    for (int k = 0; k < 4; ++k) spriteBank.cardGaugePictures[k] = SolidPicture(60, 80, 200, 40 * k, 0);
    for (int n = 0; n < kCardPictures; ++n) spriteBank.cardPictures[n] = SolidPicture(60, 80, 8 * n, 0, 200);
    PlayerState& p = playerState;
    p.hp = 10;
    p.maxHp = 30;
    p.maxSpirit = 5;
    p.spirit = 2.75;
    p.cardGauge = 1.5;
    p.hand[0] = 7;
    p.heroX = 140;
    p.heroY = 314;
    battleState.battlePhase = 3;  // no command labels
  }

  std::vector<uint16_t> Render() {
    KitClearScreen();
    DrawBattleScene();
    DrawBattleHud();
    const uint16_t* buffer = kit::BackBuffer();
    return std::vector<uint16_t>(buffer, buffer + 640 * 480);
  }
};

TEST_F(BattleHudDrawing, StripIconsAndHand) {
  Render();
  EXPECT_EQ(PixelAt(635, 40), Colour(255, 150, 50));  // the strip
  EXPECT_EQ(PixelAt(320, 200), Colour(0, 0, 160));    // the sky under it all
  const int icons[5] = {4, 4, 3, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PixelAt(190 + i * 18 + 8, 18), Colour(40 * icons[i], 200, 0)) << i;
  EXPECT_EQ(PixelAt(20 + 30, 390 + 40), Colour(8 * 7, 0, 200));  // slot 1: card 7
  SlotRect two = HandSlotRect(2, 60, 80), three = HandSlotRect(3, 60, 80);
  EXPECT_EQ(PixelAt((two.x1 + two.x2) / 2, (two.y1 + two.y2) / 2), Colour(200, 80, 0));    // half gauge
  EXPECT_EQ(PixelAt((three.x1 + three.x2) / 2, (three.y1 + three.y2) / 2), Colour(200, 0, 0));  // empty
}

TEST_F(BattleHudDrawing, HpNumbersAndThePinch) {
  std::vector<uint16_t> tenOfThirty = Render();
  playerState.hp = 9;
  std::vector<uint16_t> nineOfThirty = Render();
  // "HP %d/%d" at (30, 16) changes with the number; "ピンチ！" at (120, 16) appears.
  EXPECT_GT(battle_test::CountDifferences(tenOfThirty.data(), nineOfThirty.data(), 30, 14, 118, 40), 10);
  EXPECT_GT(battle_test::CountDifferences(tenOfThirty.data(), nineOfThirty.data(), 120, 14, 186, 40), 10);
  int strip = 0;
  for (int x = 120; x < 186; ++x)
    for (int y = 14; y < 40; ++y) strip += tenOfThirty[y * 640 + x] == Colour(255, 150, 50);
  EXPECT_EQ(strip, 66 * 26);  // no pinch at 10 of 30
}

TEST_F(BattleHudDrawing, TheHpShownNeverGoesBelowZero) {
  // "HP %d/%d" at (30, 16).
  auto hpDifferences = [](const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    return battle_test::CountDifferences(a.data(), b.data(), 30, 14, 118, 40);
  };
  playerState.hp = 0;
  const std::vector<uint16_t> zero = Render();
  playerState.hp = -2;  // an overkill
  EXPECT_EQ(hpDifferences(Render(), zero), 0);
  playerState.hp = 1;
  EXPECT_GT(hpDifferences(Render(), zero), 10);
}

TEST_F(BattleHudDrawing, DarknessCoversAllButTheHud) {
  fieldState.darkMode = 1;
  Render();
  EXPECT_EQ(PixelAt(320, 200), Colour(0, 0, 0));
  EXPECT_EQ(PixelAt(635, 40), Colour(255, 150, 50));
  EXPECT_EQ(PixelAt(50, 430), Colour(8 * 7, 0, 200));
  playerState.partnerIndex = 3;  // Mokou's fire lights the dark
  Render();
  EXPECT_EQ(PixelAt(320, 200), Colour(0, 0, 160));
}

TEST_F(BattleHudDrawing, SceneFrameAndCloudsWrap) {
  battleScene.sceneFrame = 100000;
  DrawBattleScene();
  EXPECT_EQ(battleScene.sceneFrame, 100001);
  DrawBattleScene();
  EXPECT_EQ(battleScene.sceneFrame, 1);
  battleSceneStatics.sceneClouds.x = 799.5f;
  DrawBattleScene();
  EXPECT_FLOAT_EQ(battleSceneStatics.sceneClouds.x, 800.0f);
  DrawBattleScene();
  EXPECT_FLOAT_EQ(battleSceneStatics.sceneClouds.x, -160.0f);
  EXPECT_FLOAT_EQ(battleSceneStatics.darkClouds.x, 0.0f);  // each variant keeps its own
}

// The labels over and under the heroine stay whole on the screen when she stands at
// either edge (after a failed flight she tumbles far to the left of her home).
TEST_F(BattleHudDrawing, TheHeroinesLabelsStayOnTheScreenAtItsEdges) {
  battleState.battlePhase = 0;  // choosing a command: the labels show
  battleState.spiritRegenStacks = 1;
  battleState.ironWallLevel = 1;
  playerState.defenceBonus = 1;
  for (double x : {2.0, 140.0, 638.0}) {
    SCOPED_TRACE("the heroine at x " + std::to_string(x));
    playerState.heroX = x;
    std::vector<kit::DrawnText> labels;
    kit::WatchDrawnTexts([&labels](const kit::DrawnText& t) {
      if (t.y > 200) labels.push_back(t);  // hers, not the strip's
    });
    Render();
    kit::WatchDrawnTexts(nullptr);
    ASSERT_EQ(labels.size(), 3u);
    for (const kit::DrawnText& t : labels) {
      EXPECT_GE(t.x, 0);
      EXPECT_LE(t.right, 640);
      if (x == 140.0) {
        EXPECT_NEAR((t.x + t.right) / 2.0, x, 8);  // away from the edges, centred on her
      }
    }
  }
}

// What the battle scene writes over the fighters while a command is chosen, by backdrop
// variant: the enemy's HP once its kind is known (Iku's lore) or with the HP badge
// (always on the dark backdrop, never otherwise), each status effect's own label with
// its turns left, stacked 18 pixels apart above the enemy and the heroine, the fire
// robe's DEF line under the enemy, her POW and DEF lines, the level lines above her
// status lines, and on the plain backdrop only Yugi's charge and the charged hammer.
// Outside the command phases none of it shows.
TEST_F(BattleHudDrawing, EachVariantShowsTheEnemysHpAndEveryEffectsOwnLabel) {
  struct Label {
    std::string text;
    int y;
    bool operator<(const Label& o) const { return y != o.y ? y < o.y : text < o.text; }
    bool operator==(const Label& o) const { return y == o.y && text == o.text; }
  };
  enum Variant { kScene, kDark, kShaken };
  struct Case {
    Variant variant;
    bool known, badge;
    int phase;
  };
  const Case cases[] = {
      {kScene, false, false, 0}, {kScene, true, false, 0},  {kScene, false, true, 1}, {kScene, true, false, 2},
      {kDark, false, false, 0},  {kDark, true, false, 1},   {kDark, false, false, 3},
      {kShaken, false, false, 0}, {kShaken, true, false, 0}, {kShaken, false, true, 1}, {kShaken, true, true, 2},
  };
  // The enemy (kind 3, a 160-pixel picture: h / 8 = 20) at (420, 250), the heroine at (140, 314).
  const int kind = 3;
  spriteBank.enemyA[kind][0] = {SolidPicture(160, 160, 90, 90, 90)};
  const std::string heroineTexts[] = {"人形　1", "制御棒　2", "無敵　3", "暗闇　1", "毒　2",
                                      "分身　3", "団扇　1", "衰弱　2"};
  const int heroineIds[] = {1, 2, 3, 5, 6, 7, 9, 11};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant << ", known " << c.known << ", badge " << c.badge
                                    << ", phase " << c.phase);
    battleState.enemyCount = 1;
    BattleEnemy& e = battleEnemies[0];
    e = BattleEnemy{};
    e.alive = 1;
    e.kind = kind;
    e.hp = 37;
    e.x = 420;
    e.y = 250;
    e.defence = 3;
    e.baseDefence = 1;
    e.statusEffects = {MakeEffect(4, 2), MakeEffect(8, 1), MakeEffect(10, 3)};
    playerState.statusEffects.clear();
    for (int n = 0; n < 8; ++n) playerState.statusEffects.push_back(MakeEffect(heroineIds[n], n % 3 + 1));
    knownEnemyKinds[kind] = c.known ? 1 : 0;
    SetBadgeFlag(8, c.badge ? 1 : 0);
    battleState.battlePhase = c.phase;
    // Her bonuses, the level lines above her eight status lines, Yugi's charge and the
    // charged hammer.
    playerState.attackBonus = 2;
    playerState.defenceBonus = -1;
    battleState.spiritRegenStacks = 1;
    battleState.ironWallLevel = 2;
    playerState.partnerIndex = kPartnerYugi;
    partnerBattle.chargeBonus = 3;
    partnerBattle.partnerBattleX = 60;
    partnerBattle.partnerBattleY = 300;
    playerState.hammerCharged = 1;

    std::vector<Label> expected;
    if (c.phase <= 1) {
      if (c.variant == kDark || c.known || c.badge) expected.push_back({"37", 250 + 10 + 20});
      expected.push_back({"パリン　2", 250 - 20 - 30});
      if (c.variant == kScene) {
        expected.push_back({"火鼠　1", 250 - 20 - 30 - 18});
        expected.push_back({"DEF +2", 250 + 20 + 30});
        expected.push_back({"ほのお　3", 250 - 20 - 30 - 36});
      }
      const int shownIds = c.variant == kScene ? 8 : c.variant == kShaken ? 6 : 3;
      for (int n = 0; n < shownIds; ++n) expected.push_back({heroineTexts[n], 314 - 70 - 18 * n});
      expected.push_back({"POW +2", 314 + 50});
      expected.push_back({"DEF -1", 314 + 70});
      expected.push_back({"グリモ　Lv 1", 314 - 70 - 18 * 8});  // above all eight entries, shown or not
      expected.push_back({"天滴　Lv 2", 314 - 70 - 18 * 9});
      if (c.variant == kScene) {
        expected.push_back({"POW +3", 300 + 50});  // Yugi's
        expected.push_back({"ハンマー×2", 314 + 50});
      }
    }
    std::vector<Label> drawn;
    int hpX = -1;
    kit::WatchDrawnTexts([&](const kit::DrawnText& t) {
      if (t.y < 48) return;  // the strip's
      drawn.push_back({t.text, t.y});
      if (t.text == "37") hpX = t.x;
    });
    KitClearScreen();
    if (c.variant == kScene) DrawBattleScene();
    if (c.variant == kDark) DrawBattleSceneDark();
    if (c.variant == kShaken) DrawShakenBattleScene(4);
    kit::WatchDrawnTexts(nullptr);
    std::sort(expected.begin(), expected.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < std::max(drawn.size(), expected.size()); ++i) {
      const std::string want = i < expected.size() ? expected[i].text + " at y " + std::to_string(expected[i].y) : "-";
      const std::string got = i < drawn.size() ? drawn[i].text + " at y " + std::to_string(drawn[i].y) : "-";
      EXPECT_EQ(got, want) << "label " << i;
    }
    if (hpX >= 0) {
      EXPECT_EQ(hpX, 420 - 14);
    }
  }
  knownEnemyKinds[kind] = 0;
  SetBadgeFlag(8, 0);
  playerState.partnerIndex = 0;
}

// Every floating label of the fighters stays whole on the screen wherever the fighter
// stands and whatever the kit's default font is at the time (the pause menu's tabs set
// its size to 20, the puzzle its face and sizes 16 and 32): the labels are drawn with
// their own font, whatever width the default font gives them.
TEST_F(BattleHudDrawing, EveryFloatingLabelStaysOnTheScreenWhateverTheDefaultFont) {
  struct DefaultFont {
    const char* name;
    const char* face;  // nullptr: as the kit starts
    int type;
    int size;
  };
  const DefaultFont fonts[] = {
      {"the kit's own", nullptr, 0, 0},
      {"the pause menu's", nullptr, 0, 20},
      {"the puzzle's small", "HGP創英角ﾎﾟｯﾌﾟ体", 2, 16},
      {"the puzzle's large", "HGP創英角ﾎﾟｯﾌﾟ体", 2, 32},
  };
  PlayerState& p = playerState;
  battleState.battlePhase = 0;  // choosing a command: the labels show
  battleState.spiritRegenStacks = 3;
  battleState.ironWallLevel = 2;
  p.attackBonus = 1;
  p.defenceBonus = -1;
  p.hammerCharged = 1;
  p.partnerIndex = kPartnerYugi;
  partnerBattle.chargeBonus = 1;
  partnerBattle.partnerBattleY = 320;
  for (const DefaultFont& font : fonts) {
    if (font.face) {
      KitSetDefaultFontFace(font.face);
      KitSetDefaultFontType(font.type);
    }
    if (font.size) KitSetDefaultFontSize(font.size);
    for (int x = 0; x <= 640; x += 4) {
      p.heroX = x;
      partnerBattle.partnerBattleX = static_cast<float>(640 - x);
      std::vector<kit::DrawnText> labels;
      kit::WatchDrawnTexts([&labels](const kit::DrawnText& t) {
        if (t.y > 200) labels.push_back(t);  // the fighters', not the strip's
      });
      Render();
      kit::WatchDrawnTexts(nullptr);
      ASSERT_EQ(labels.size(), 6u) << font.name;
      for (const kit::DrawnText& t : labels)
        EXPECT_TRUE(t.x >= 0 && t.right <= 640)
            << "\"" << mirte_test::ReadableText(t.text) << "\" from x " << t.x << " to " << t.right << " with the heroine at x "
            << x << " and " << font.name << " default font";
    }
  }
}

}  // namespace
