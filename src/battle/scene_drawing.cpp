// A battle frame keeps nothing between passes: each pass draws the whole scene from
// the records. The backdrop variants share the steps below and differ in a few.
#include "battle/scene_drawing.h"

#include <algorithm>
#include <cstdio>

#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

// Packed colours from KitGetColor, fetched again on each call.
unsigned White() { return KitGetColor(255, 255, 255); }
unsigned Black() { return KitGetColor(0, 0, 0); }

const PlayerState& P() { return playerState; }

// Each call drifts the cloud 0.5 to the right and wraps it from past 800 back to -160, with y
// pinned at 100; each backdrop variant passes its own CloudPosition, so their clouds drift
// independently.
void MoveClouds(CloudPosition& cloud) {
  cloud.x += 0.5f;
  if (cloud.x > 800) cloud.x = -160;
  cloud.y = 100;
}

void DrawSkyAndClouds(const CloudPosition& cloud) {
  KitDrawImage(0, 0, spriteBank.skyPicture, 1);
  DrawCentred(cloud.x, cloud.y, 0.5, spriteBank.cloudPictures[0]);
  // The second cloud sits 320 to the right of the first and 60 below it.
  DrawCentred(cloud.x + 320, cloud.y + 60, 0.5, spriteBank.cloudPictures[1]);
}

// The ground shadows; the heroine's and the partner's at characterY.
void DrawShadows(int characterY) {
  // Shadows are half transparent (blend 128). An enemy's shadow radius follows its height: a
  // shadow height of 64 gives 10. Removed enemies get no shadow, but dead ones still do.
  KitSetBlendMode(1, 128);
  KitDrawEllipse(static_cast<int>(P().heroX), characterY, 28, 6, Black(), 1);
  KitDrawEllipse(static_cast<int>(partnerBattle.partnerBattleX), characterY, 28, 6, Black(), 1);
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
    const BattleEnemy& e = battleEnemies[i];
    if (e.removed) continue;
    KitDrawEllipse(static_cast<int>(e.x), 358, EnemyShadowHeight(i) / 8 + 2, 6, Black(), 1);
  }
  KitSetBlendMode(0, 0);
}

// Step 5: the strip.
void DrawStrip() { KitDrawBox(0, 0, 640, 48, KitGetColor(255, 150, 50), 1); }

// Step 6: the frames.
void DrawFrames() {
  if (battleState.shotImmune) DrawRedFrame();
  if (battleState.evasion) DrawPurpleFrame();
}

// Step 7: HP and the pinch.
void DrawHp() {
  KitTextBox band(0, 0, 640, 48, "the battle HUD's strip");
  KitDrawTextFormatted(30, 16, White(), Font(5), "HP %d/%d", ShownHp(P().hp), P().maxHp);
  // The pinch mark appears beside the HP only when IsPinch holds.
  if (IsPinch(P().hp, P().maxHp)) KitDrawText(120, 16, "ピンチ！", KitGetColor(255, 255, 0), Font(13));
}

// Step 8: the spirit icons.
void DrawSpirit() {
  int w = 0, h = 0;
  KitGetImageSize(spriteBank.rpPictures[0], &w, &h);
  // At most 64 icons, spaced by the first icon's width plus 2.
  for (int i = 0; i < P().maxSpirit && i < 64; ++i)
    KitDrawImage(190 + i * (w + 2), 10, spriteBank.rpPictures[SpiritIconIndex(P().spirit, i)], 1);
}

int CardPicture(int card) {
  // -1 for an id outside the picture table.
  return card >= 0 && card < kCardPictures ? spriteBank.cardPictures[card] : -1;
}

// Step 9: the hand and the gauge.
void DrawHand() {
  // The front card sits at (20, 390) at full size; the hand slots are then laid out from HandSlot
  // views, sized by the first card picture.
  KitDrawImage(20, 390, CardPicture(FrontCard()), 1);
  int w = 0, h = 0;
  KitGetImageSize(spriteBank.cardPictures[0], &w, &h);
  for (int k = 1; k <= kHandSlots; ++k) {
    HandSlotView view = HandSlot(k, P().cardGauge);
    int picture = view.card ? CardPicture(view.picture) : spriteBank.cardGaugePictures[view.picture];
    SlotRect r = HandSlotRect(k, w, h);
    KitDrawImageStretched(r.x1, r.y1, r.x2, r.y2, picture, 1);
  }
}

// Step 10: the hints.
void DrawHints() {
  const BattleState& b = battleState;
  // The replace hint shows in phase 0 when the partner does not go first, or in phase 1 when she
  // does.
  if ((b.battlePhase == 0 && !b.partnerFirst) || (b.battlePhase == 1 && b.partnerFirst))
    KitDrawImage(55, 360, battleScene.replacePicture, 1);
  // The rotate hint needs a card gauge of 2 or more.
  if (P().cardGauge >= 2) KitDrawImage(180, 400, battleScene.cardRotatePicture, 1);
}

// Step 11: NEXT.
void DrawNext() {
  KitTextBox band(0, 0, 640, 48, "the battle HUD's strip");
  KitDrawTextFormatted(420, 16, White(), Font(5), "NEXT：%d EXP", static_cast<int>(P().expToNext));
}

constexpr int kScreenWide = 640;

// A floating label centred on cx by the width the default font gives it, kept whole on
// the screen where a fighter stands at its edge (a failed flight tumbles her to the left
// of her home).
void CentredLabel(double cx, double y, const char* text) {
  // Centred by the width the kit's default font gives the text; kept whole on the screen
  // by the width it is drawn with, whatever the default font is at the time.
  const int centring = KitMeasureTextFormattedDefault("%s", text);
  const int drawn = KitMeasureTextFormatted(Font(12), "%s", text);
  // Example: a 60-wide label at cx 10 would start at -20 and is moved to 0; at cx 630 it stops at
  // 580.
  const int x = std::clamp(static_cast<int>(cx) - centring / 2, 0, std::max(0, kScreenWide - drawn));
  KitDrawText(x, static_cast<int>(y), text, White(), Font(12));
}

// The signed turn count held in the second byte of a StatusEffect.
int Turns(StatusEffect effect) { return static_cast<int8_t>(effect >> 8); }

// Which labels a variant shows in step 12.
enum class HpHeight { kFull, kNo23, kRaw };
// The defaults are the full set DrawBattleScene uses; the other variants switch parts off.
struct LabelRules {
  // Shows enemy HP even for kinds not yet known.
  bool hpAlways = false;
  HpHeight height = HpHeight::kFull;
  bool allEnemyLabels = true;   // else the id 4 label only
  // The heroine effect ids given a label, as an array and its length.
  const int* heroineIds = nullptr;
  int heroineIdCount = 0;
  bool yugiLine = true;
  bool hammerLine = true;
  bool enemyLabels = true;
};

// An id gets a label only if it is listed here and HeroineLabel has a text for it.
const int kAllHeroineIds[] = {1, 2, 3, 5, 6, 7, 9, 11};
const int kShakenHeroineIds[] = {1, 2, 3, 5, 6, 7};
const int kDarkHeroineIds[] = {1, 2, 3};

const char* HeroineLabel(int id) {
  switch (id) {
    case 1: return "人形　%d";
    case 2: return "制御棒　%d";
    case 3: return "無敵　%d";
    case 5: return "暗闇　%d";
    case 6: return "毒　%d";
    case 7: return "分身　%d";
    case 9: return "団扇　%d";
    case 11: return "衰弱　%d";
    default: return nullptr;
  }
}

void DrawEnemyLabels(const LabelRules& rules) {
  char text[64];
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
    const BattleEnemy& e = battleEnemies[i];
    if (!e.alive) continue;
    int h = EnemyShadowHeight(i);
    // kRaw measures the picture itself, without the size doubling in EnemyShadowHeight.
    if (rules.height == HpHeight::kRaw) {
      int w = 0;
      GetEnemyPictureSize(i, &w, &h);
    } else if (rules.height == HpHeight::kFull && e.kind == kEnemySpirit) {
      // A spirit enemy's height scales with its cPower: at cPower 5 the factor is (0.75 + 0.25) ×
      // 4 = 4.
      h = static_cast<int>((e.cPower * 0.15 + 0.25) * 4 * h);
    }
    const bool known = e.kind >= 0 && e.kind < kEnemyKindSlots && knownEnemyKinds[e.kind];
    // HP is shown for an already known kind, with badge 8, or when the rules force it.
    if (rules.hpAlways || known || BadgeFlag(8))
      KitDrawTextFormatted(static_cast<int>(e.x - 14), static_cast<int>(e.y + 10 + h / 8),
                           KitGetColor(255, 0, 0), Font(11), "%d", ShownHp(e.hp));
    for (size_t n = 0; n < e.statusEffects.size(); ++n) {
      const int id = e.statusEffects[n] & 0xFF;
      const char* format = id == 4 ? "パリン　%d" : id == 8 ? "火鼠　%d" : id == 10 ? "ほのお　%d" : nullptr;
      if (!format || (!rules.allEnemyLabels && id != 4)) continue;
      std::snprintf(text, sizeof text, format, Turns(e.statusEffects[n]));
      // Labels stack 18 apart upward by the entry's place in the list, so a skipped entry leaves a
      // gap.
      CentredLabel(e.x, e.y - h / 8 - 30 - 18.0 * n, text);
      if (id == 8) {
        // The id 8 label adds a line below the enemy with its defence above base.
        std::snprintf(text, sizeof text, "DEF +%d", e.defence - e.baseDefence);
        CentredLabel(e.x, e.y + h / 8 + 30, text);
      }
    }
    if (rules.allEnemyLabels && e.kind == kEnemyHina && e.charged)
      DrawCentred(e.x, e.y - 80, 1.0, battleScene.yenPicture);
  }
}

void DrawHeroineLabels(const LabelRules& rules) {
  char text[64];
  const PlayerState& p = P();
  const auto& effects = p.statusEffects;
  for (size_t n = 0; n < effects.size(); ++n) {
    const int id = effects[n] & 0xFF;
    bool listed = false;
    // An id is listed when any entry of rules.heroineIds matches it.
    for (int k = 0; k < rules.heroineIdCount; ++k) listed |= rules.heroineIds[k] == id;
    const char* format = HeroineLabel(id);
    if (!listed || !format) continue;
    std::snprintf(text, sizeof text, format, Turns(effects[n]));
    CentredLabel(p.heroX, p.heroY - 70 - 18.0 * n, text);
  }
  if (p.attackBonus != 0) {
    // Positive bonuses get a plus sign; negative ones carry their own minus.
    std::snprintf(text, sizeof text, p.attackBonus > 0 ? "POW +%d" : "POW %d", p.attackBonus);
    CentredLabel(p.heroX, p.heroY + 50, text);
  }
  if (p.defenceBonus != 0) {
    std::snprintf(text, sizeof text, p.defenceBonus > 0 ? "DEF +%d" : "DEF %d", p.defenceBonus);
    CentredLabel(p.heroX, p.heroY + 70, text);
  }
  if (rules.yugiLine && partnerBattle.chargeBonus > 0 && p.partnerIndex == kPartnerYugi) {
    std::snprintf(text, sizeof text, "POW +%d", partnerBattle.chargeBonus);
    CentredLabel(partnerBattle.partnerBattleX, partnerBattle.partnerBattleY + 50, text);
  }
  if (rules.hammerLine && p.hammerCharged) {
    std::snprintf(text, sizeof text, "ハンマー×%d", 2);
    CentredLabel(p.heroX + 5, p.heroY + 50, text);
  }
  // The level lines carry the stack on above the last effect's place; the iron wall line takes the
  // next place after the spirit line, or the spirit line's place when there is none.
  size_t m = effects.size();
  if (battleState.spiritRegenStacks > 0) {
    std::snprintf(text, sizeof text, "グリモ　Lv %d", battleState.spiritRegenStacks);
    CentredLabel(p.heroX, p.heroY - 70 - 18.0 * m++, text);
  }
  if (battleState.ironWallLevel > 0) {
    std::snprintf(text, sizeof text, "天滴　Lv %d", battleState.ironWallLevel);
    CentredLabel(p.heroX, p.heroY - 70 - 18.0 * m, text);
  }
}

// Step 12, only while a command is being chosen.
void DrawLabels(const LabelRules& rules) {
  // Labels are drawn only in phases 0 and 1.
  if (battleState.battlePhase != 0 && battleState.battlePhase != 1) return;
  if (rules.enemyLabels) DrawEnemyLabels(rules);
  DrawHeroineLabels(rules);
}

// Step 13.
void DrawAlwaysMarks() {
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
    const BattleEnemy& e = battleEnemies[i];
    if (e.alive && e.kind == kEnemyHina && e.charged) DrawCentred(e.x, e.y - 80, 1.0, battleScene.yenPicture);
    // The spider's thread is a 3-wide white line from under the strip (y 49) to the ground, drawn
    // whether the spider is alive or not.
    if (e.kind == kEnemySpider) KitDrawBox(static_cast<int>(e.x) - 1, 49, static_cast<int>(e.x) + 1, 360, White(), 1);
  }
}

void AdvanceSceneFrame() {
  // Wraps past 100000 round to 1.
  if (battleScene.sceneFrame > 100000) battleScene.sceneFrame = 0;
  ++battleScene.sceneFrame;
}

LabelRules NormalRules() {
  LabelRules rules;
  rules.heroineIds = kAllHeroineIds;
  // 8 is the length of kAllHeroineIds.
  rules.heroineIdCount = 8;
  return rules;
}

}  // namespace

int SpiritIconIndex(double spirit, int i) {
  // Icon i is full (4) once spirit reaches i + 1, shows quarters while spirit lies inside it, and
  // is empty below: spirit 2.5 gives 4, 4, 2 and 0 for icons 0 to 3.
  if (spirit >= i + 1) return 4;
  if (spirit > i) return static_cast<int>(4 * (spirit - i));
  return 0;
}

HandSlotView HandSlot(int k, double cardGauge) {
  HandSlotView view;
  // Slot k holds a card once the gauge reaches k, and the slot being filled shows a gauge picture
  // of its filled quarters: gauge 2.5 gives cards in slots 1 and 2 and gauge picture 2 in slot 3.
  if (cardGauge >= k) {
    view.card = true;
    view.picture = k >= 1 && k <= kHandSlots ? playerState.hand[k - 1] : 0;
  } else if (k - 1 < cardGauge) {
    view.picture = static_cast<int>(4 * (cardGauge - (k - 1)));
  }
  return view;
}

SlotRect HandSlotRect(int k, int w, int h) {
  // Slot 1 is a full card at (20, 390); later slots are 0.6 of a card wide, laid edge to edge
  // after it and starting 0.4 of a card lower. With a 100×140 card, slot 2 spans x 120 to 180 and
  // y 446 to 530.
  if (k == 1) return {20, 390, 20 + w, 390 + h};
  return {static_cast<int>(w + 20 + (k - 2) * 0.6 * w), static_cast<int>(390 + 0.4 * h),
          static_cast<int>(w + 20 + (k - 1) * 0.6 * w), 390 + h};
}

int EnemyShadowHeight(int slot) {
  int w = 0, h = 0;
  GetEnemyPictureSize(slot, &w, &h);
  const int kind = battleEnemies[slot].kind;
  // Large kinds get their height doubled and the giant one quadrupled, so their shadows and labels
  // sit wider and further out.
  if (kind == kEnemyBigDoll || kind == kEnemyGoliath) h *= 2;
  if (kind == kEnemyGiantSuika) h *= 4;
  return h;
}

void DrawBattleScene() {
  // The steps run in order, each drawing over the ones before it: backdrop and shadows first, then
  // the HUD, the labels and the marks on top.
  AdvanceSceneFrame();
  CloudPosition& cloud = battleSceneStatics.sceneClouds;
  MoveClouds(cloud);
  DrawSkyAndClouds(cloud);
  KitDrawImage(0, 0, spriteBank.farBackground, 1);
  DrawShadows(358);
  DrawStrip();
  DrawFrames();
  DrawHp();
  DrawSpirit();
  DrawHand();
  DrawHints();
  DrawNext();
  DrawLabels(NormalRules());
  DrawAlwaysMarks();
}

void DrawBattleSceneDark() {
  AdvanceSceneFrame();
  CloudPosition& cloud = battleSceneStatics.darkClouds;
  MoveClouds(cloud);
  // A black screen with white ground from y 320, then the sky, background and shadows at
  // brightness 100; brightness is set back to full before the HUD is drawn.
  KitDrawBox(0, 0, 640, 480, Black(), 1);
  KitDrawBox(0, 320, 640, 480, White(), 1);
  KitSetDrawBrightness(100, 100, 100);
  DrawSkyAndClouds(cloud);
  KitDrawImage(0, 0, spriteBank.farBackground, 1);
  // The characters' shadows sit a little higher on the dark ground.
  KitSetBlendMode(1, 128);
  KitDrawEllipse(static_cast<int>(P().heroX), 354, 28, 6, Black(), 1);
  KitDrawEllipse(static_cast<int>(partnerBattle.partnerBattleX), 354, 28, 6, Black(), 1);
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i)
    if (!battleEnemies[i].removed)
      KitDrawEllipse(static_cast<int>(battleEnemies[i].x), 358, EnemyShadowHeight(i) / 8 + 2, 6, Black(), 1);
  KitSetBlendMode(0, 0);
  KitSetDrawBrightness(255, 255, 255);
  DrawStrip();
  DrawHp();
  DrawSpirit();
  DrawHand();
  DrawNext();
  // The dark variant always shows enemy HP, measures raw picture heights, labels only enemy id 4
  // and heroine ids 1 to 3, and draws no frames, hints or marks.
  LabelRules rules;
  rules.hpAlways = true;
  rules.height = HpHeight::kRaw;
  rules.allEnemyLabels = false;
  rules.heroineIds = kDarkHeroineIds;
  rules.heroineIdCount = 3;
  rules.yugiLine = false;
  rules.hammerLine = false;
  DrawLabels(rules);
}

void DrawShakenBattleScene(int32_t yOffset) {
  AdvanceSceneFrame();
  CloudPosition& cloud = battleSceneStatics.shakenClouds;
  MoveClouds(cloud);
  DrawSkyAndClouds(cloud);
  // Only the background moves by yOffset; sky, clouds, shadows and HUD stay put.
  KitDrawImage(0, yOffset, spriteBank.farBackground, 1);
  // The spotlight goes under the shadows and HUD, so those stay visible while she is blind.
  if (battleState.blind) DrawBlindSpotlight();
  DrawShadows(358);
  DrawStrip();
  DrawFrames();
  DrawHp();
  DrawSpirit();
  DrawHand();
  DrawNext();
  LabelRules rules;
  rules.height = HpHeight::kNo23;
  rules.allEnemyLabels = false;
  rules.heroineIds = kShakenHeroineIds;
  rules.heroineIdCount = 6;
  rules.yugiLine = false;
  rules.hammerLine = false;
  DrawLabels(rules);
}

void DrawZoomedBackdrop(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Does not advance the scene frame. Sky and background are stretched to the given box, while the
  // clouds at 0.75 scale and the larger shadows 72 below the heroine suit the zoomed view.
  CloudPosition& cloud = battleSceneStatics.zoomedClouds;
  MoveClouds(cloud);
  KitDrawImageStretched(x1, y1, x2, y2, spriteBank.skyPicture, 1);
  DrawCentred(cloud.x, cloud.y, 0.75, spriteBank.cloudPictures[0]);
  DrawCentred(cloud.x + 320, cloud.y + 60, 0.75, spriteBank.cloudPictures[1]);
  KitDrawImageStretched(x1, y1, x2, y2, spriteBank.farBackground, 1);
  KitSetBlendMode(1, 128);
  const int groundY = static_cast<int>(P().heroY + 72);
  KitDrawEllipse(static_cast<int>(P().heroX), groundY, 42, 9, Black(), 1);
  KitDrawEllipse(static_cast<int>(partnerBattle.partnerBattleX), groundY, 42, 9, Black(), 1);
  KitSetBlendMode(0, 0);
  DrawStrip();
  DrawHp();
  DrawSpirit();
  DrawHand();
  DrawNext();
}

void DrawBattleHud() {
  const bool dark = fieldState.darkMode != 0;
  // Draws nothing unless she is blind or dark mode is on; in dark mode the screen is blacked out
  // first unless the partner is kPartnerMokou, and the HUD and heroine labels are drawn back over
  // it.
  if (!battleState.blind && !dark) return;
  if (battleState.blind) DrawBlindSpotlight();
  if (dark && playerState.partnerIndex != kPartnerMokou) KitDrawBox(0, 0, 640, 480, Black(), 1);
  DrawStrip();
  DrawFrames();
  DrawHp();
  DrawSpirit();
  DrawNext();
  DrawHand();
  LabelRules rules = NormalRules();
  rules.yugiLine = false;
  rules.hammerLine = false;
  DrawHeroineLabels(rules);
}

void DrawBlindSpotlight() {
  // Runs only while the partner stands exactly at x 60. The four boxes black out all but a
  // 120-square window on the heroine: at (200, 300) they cover y below 240, y from 360, x below
  // 140 and x from 260.
  if (partnerBattle.partnerBattleX != 60.0f) return;
  const int x = static_cast<int>(P().heroX), y = static_cast<int>(P().heroY);
  DrawCentred(x, y, 1.0, spriteBank.blindPicture);
  KitDrawBox(0, 0, 640, y - 60, Black(), 1);
  KitDrawBox(0, y + 60, 640, 480, Black(), 1);
  KitDrawBox(0, 0, x - 60, 480, Black(), 1);
  KitDrawBox(x + 60, 0, 640, 480, Black(), 1);
}

void DrawBlindMask() {
  if (!battleState.blind) return;
  // Centres on the heroine once she is past x 100, otherwise on the partner; blacks out everything
  // right of fx + 60 and the band above fy - 60 to its left, starting under the strip at y 48.
  const bool heroineInFront = P().heroX > 100;
  const int fx = static_cast<int>(heroineInFront ? P().heroX : partnerBattle.partnerBattleX);
  const int fy = static_cast<int>(heroineInFront ? P().heroY : partnerBattle.partnerBattleY);
  KitDrawBox(fx + 60, 48, 640, 480, Black(), 1);
  KitDrawBox(0, 48, fx + 60, fy - 60, Black(), 1);
  DrawCentred(fx, fy, 1.0, spriteBank.blindHPicture);
}

namespace {

void DrawEdgeFrame(unsigned colour) {
  // 60 nested outlines from the screen edge inward, fading from alpha 240 down to 4, give a soft
  // coloured border; the blend mode is reset afterwards.
  for (int k = 0; k < 60; ++k) {
    KitSetBlendMode(1, 240 - 4 * k);
    KitDrawBox(k, k, 640 - k, 480 - k, colour, 0);
  }
  KitSetBlendMode(0, 0);
}

}  // namespace

void DrawRedFrame() { DrawEdgeFrame(KitGetColor(255, 0, 0)); }
void DrawPurpleFrame() { DrawEdgeFrame(KitGetColor(199, 26, 205)); }
