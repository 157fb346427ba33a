// Animations and overlays over the battle scene.
#include "battle/battle_overlays.h"

#include <algorithm>
#include <cstdio>

#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"

namespace {

// Checked before indexing battleEnemies with a slot a caller passed in.
bool ValidSlot(int slot) { return slot >= 0 && slot < kBattleEnemySlots; }

// Action rows follow the first kHeroinePoseLists pose lists, so row 0 is list kHeroinePoseLists.
const PictureList& ActionRow(int row) { return HeroinePoseList(kHeroinePoseLists + row); }

// Row 0 is drawn slightly larger than every other row.
double ActionScale(int row) { return row == 0 ? 0.28 : 0.25; }

void DrawPillarFlash() {
  // Drawn at the home position, not the current one, and only while shieldUp is set.
  if (battleState.shieldUp)
    DrawCentred(playerState.homeX, playerState.homeY - 10, 0.25, battleScene.pillarFlashPicture);
}

// Sets the hit poses of the enemies a hit concerns: 6 while `flash`, else 1.
template <typename Each>
void ForHitEnemies(const float* damage, int slot, int mode, Each each) {
  // Mode 0 hits only slot, with damage[0]; mode 1 walks damage[i] over every counted enemy; any
  // other mode touches none. Dead enemies and zero or negative damage are skipped.
  if (mode == 0) {
    if (ValidSlot(slot) && damage[0] > 0 && battleEnemies[slot].alive) each(slot, damage[0]);
  } else if (mode == 1) {
    for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i)
      if (damage[i] > 0 && battleEnemies[i].alive) each(i, damage[i]);
  }
}

void SetHitPoses(const float* damage, int slot, int mode, bool flash) {
  // Pose 6 while flashing, pose 1 afterwards.
  ForHitEnemies(damage, slot, mode, [flash](int i, float) { battleEnemies[i].pose = flash ? 6 : 1; });
}

void ShowHitNumbers(const float* damage, int slot, int mode, int rating) {
  ForHitEnemies(damage, slot, mode, [rating](int i, float amount) {
    // Amounts below 1 show no number; 2.7 is cut to 2.
    if (static_cast<int>(amount) >= 1)
      ShowEnemyDamage(static_cast<uint8_t>(i), static_cast<int16_t>(amount), static_cast<uint8_t>(rating));
  });
}

// The damage sign with its number, the sign's top-left at (left, top).
void DrawDamageSign(int left, int top, int numberCentre, int numberY, int amount) {
  KitDrawImage(left, top, spriteBank.momoDPicture, 1);
  int width = KitMeasureTextFormatted(Font(3), "%d", amount);
  KitDrawTextFormatted(numberCentre - width / 2, numberY, KitGetColor(255, 0, 0), Font(3), "%d", amount);
}

}  // namespace

int DamageSignLeft(double enemyX, int halfWidth) {
  // With left 600, 600 + 57 passes 640, so the sign is pinned at 583 and ends exactly at the right
  // edge.
  int left = static_cast<int>(enemyX + halfWidth);
  return left + 57 > 640 ? 583 : left;
}

// Step 8 gives 255, step 20 gives 159, and from step 40 on it is 0.
int BurstFadeAlpha(int step) { return std::clamp(319 - 8 * step, 0, 255); }

void PlayHeroineAction(int32_t row) {
  const PictureList& pictures = ActionRow(row);
  const int n = static_cast<int>(pictures.size());
  // One frame per picture, showing picture f / 3: with 9 pictures, pictures 0, 1 and 2 appear for
  // three frames each.
  for (int f = 0; f < n; ++f) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    // Half transparent while shot-immune; the blend mode is reset right after so later draws are
    // opaque.
    if (battleState.shotImmune) KitSetBlendMode(1, 128);
    DrawCentred(playerState.heroX, playerState.heroY, ActionScale(row), PictureAt(pictures, f / 3));
    KitSetBlendMode(0, 0);
    DrawPillarFlash();
    KitFlip();
  }
}

void PlayEnemyHit(const float* damage, int8_t slot, int8_t row, int8_t column, int8_t mode,
                  int32_t rating) {
  for (int f = 0; f < 45; ++f) {
    if (KitProcessMessages() != 0) break;
    // Frames 0 to 3 flash, the remaining 41 show pose 1.
    SetHitPoses(damage, slot, mode, f <= 3);
    DrawBattleScene();
    DrawEnemies();
    DrawPartner(0);
    DrawHeroineAction(row, column);
    DrawBattleHud();
    ShowHitNumbers(damage, slot, mode, rating);
    KitFlip();
  }
  // Poses are put back to 0 only for the slots this mode touched.
  if (mode == 0 && ValidSlot(slot)) battleEnemies[slot].pose = 0;
  if (mode == 1)
    for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) battleEnemies[i].pose = 0;
}

void ShowEnemyDamage(uint8_t slot, int16_t amount, uint8_t rating) {
  if (!ValidSlot(slot) || !battleEnemies[slot].alive) return;
  const BattleEnemy& e = battleEnemies[slot];
  int w = 0, h = 0;
  // The size comes from the enemy's first pose-1 picture and is quartered before use.
  KitGetImageSize(PictureAt(EnemyPoseList(e.kind, 1), 0), &w, &h);
  w /= 4;
  h /= 4;
  // Rating 1, 2, or 3 and above picks the first to third rating picture, up and left of the enemy;
  // 0 draws none.
  if (rating > 0)
    DrawCentred(e.x - w / 2 - 60, e.y - h / 2 - 60, 1.0, spriteBank.ratingPictures[std::min<int>(rating, 3) - 1]);
  const int left = DamageSignLeft(e.x, w / 2);
  const int top = static_cast<int>(e.y - h / 2);
  // The sign's top is 50 above the enemy's top and its number, centred 27 right of its left edge,
  // 10 below that.
  DrawDamageSign(left, top - 50, left + 27, top - 40, amount);
}

void ShowFrontDamage(int16_t amount) {
  int w = 0, h = 0;
  // The size always comes from the heroine's pose-1 picture, even when the partner stands in
  // front.
  KitGetImageSize(PictureAt(HeroinePoseList(1), 0), &w, &h);
  const bool partner = battleState.partnerInFront != 0;
  const double cx = partner ? partnerBattle.partnerBattleX : playerState.heroX;
  const double cy = partner ? partnerBattle.partnerBattleY : playerState.heroY;
  // w / 8 is half of the quartered width, so the sign sits 40 pixels left of that edge.
  const int left = static_cast<int>(cx - w / 8 - 40);
  const int top = static_cast<int>(cy - h / 8 - 50);
  DrawDamageSign(left, top, static_cast<int>(cx - w / 8 - 13), static_cast<int>(cy - h / 8 - 40), amount);
}

void ShowHitDamage(const float* damage, uint8_t slot, int32_t, int32_t, uint8_t mode, int32_t frame,
                   int32_t rating) {
  ForHitEnemies(damage, slot, mode, [frame, rating](int i, float amount) {
    // Frames 0 and 1 flash; later frames show pose 1.
    battleEnemies[i].pose = frame < 2 ? 6 : 1;
    ShowEnemyDamage(static_cast<uint8_t>(i), static_cast<int16_t>(amount), static_cast<uint8_t>(rating));
  });
}

void DrawEnemyHit(const float* damage, int8_t slot, int8_t row, int8_t column, int8_t mode,
                  int32_t frame, int32_t rating) {
  DrawBattleScene();
  DrawPartner(0);
  // Any other mode draws only the scene and the partner.
  if (mode != 0 && mode != 1) return;
  SetHitPoses(damage, slot, mode, frame < 2);
  DrawEnemies();
  DrawHeroineAction(row, column);
  DrawBattleHud();
  ShowHitNumbers(damage, slot, mode, rating);
}

namespace {

void DrawKeystone(int32_t row, int16_t column) {
  // Only row 2, column 3 adds the extra picture beside the heroine.
  if (row == 2 && column == 3)
    DrawCentred(playerState.heroX + 50, playerState.heroY + 12, 0.25, PictureAt(HeroinePoseList(7), 0));
}

}  // namespace

void DrawHeroineAction(int32_t row, int16_t column) {
  const PictureList& pictures = ActionRow(row);
  if (column >= 0 && column < static_cast<int>(pictures.size())) {
    if (battleState.shotImmune) KitSetBlendMode(1, 128);
    DrawCentred(playerState.heroX, playerState.heroY, ActionScale(row), pictures[column]);
    KitSetBlendMode(0, 0);
    DrawKeystone(row, column);
  }
  DrawPillarFlash();
}

void DrawHeroineActionMirrored(int32_t row, int16_t column) {
  const PictureList& pictures = ActionRow(row);
  if (column < 0 || column >= static_cast<int>(pictures.size())) return;
  // No shot-immune transparency and no pillar flash here, unlike DrawHeroineAction.
  DrawCentred(playerState.heroX, playerState.heroY, ActionScale(row), pictures[column], 1);
  DrawKeystone(row, column);
}

void DrawPartnerMirrored(uint8_t) {
  int32_t& counter = battleSceneStatics.mirroredPartnerCounter;
  // Advanced once per call and reset past 100000 so it stays small; a new idle picture is chosen
  // every 8 calls.
  if (counter > 100000) counter = 0;
  ++counter;
  const int partner = playerState.partnerIndex;
  const PictureList& idle = PartnerPoseList(partner, 0);
  if (idle.empty()) return;
  // Iku is drawn 40 pixels higher than the other partners.
  const double y = partnerBattle.partnerBattleY - (partner == kPartnerIku ? 40 : 0);
  DrawCentred(partnerBattle.partnerBattleX, y, 0.25, idle[(counter / 8) % idle.size()], 1);
}

void DrawEnemyAction(uint8_t slot, int32_t set, int16_t frame) {
  if (ValidSlot(slot)) {
    const BattleEnemy& e = battleEnemies[slot];
    DrawCentred(e.x, e.y, EnemyScale(e.kind, e.cPower), PictureAt(EnemyActionSet(e.kind, set), frame));
  }
  // The blind mask is drawn even when the slot is rejected.
  DrawBlindMask();
}

void DrawPartnerEffect(int16_t set, int16_t frame) {
  const int partner = playerState.partnerIndex;
  // Guards both indexes into partnerAttacks before any read.
  if (partner < 0 || partner >= kPartnerListKinds || set < 0 || set >= kPartnerAttackLists) return;
  const PictureList& pictures = spriteBank.partnerAttacks[partner][set];
  if (pictures.empty()) return;
  // abs lets negative frames cycle too: frame -5 with 4 pictures shows picture 1.
  const int picture = pictures[std::abs(frame) % pictures.size()];
  // A zero entry in the list draws nothing.
  if (picture == 0) return;
  if (battleState.shotImmune) KitSetBlendMode(1, 128);
  const double y = partnerBattle.partnerBattleY - (partner == kPartnerIku ? 10 : 0);
  DrawCentred(partnerBattle.partnerBattleX, y, 0.25, picture);
  KitSetBlendMode(0, 0);
}

void DrawDeathSmoke(int32_t x, int32_t y, int16_t alpha) {
  KitSetBlendMode(1, std::clamp<int>(alpha, 0, 255));
  DrawCentred(x, y, 0.5, battleScene.deathSmokePicture);
  KitSetBlendMode(0, 0);
}

void DrawNoDamageStar(int32_t x, int32_t y, int32_t mirror) {
  // Only a low byte of 255 mirrors, so -1 and 255 mirror but 1 does not.
  DrawCentred(x, y, 0.6, battleScene.noDamagePicture, (mirror & 0xFF) == 255 ? 1 : 0);
}

void DrawPowerMeterFrame() { KitDrawImage(26, 76, battleScene.powerMeterPicture, 1); }

void DrawMessageBar(const char* text, uint8_t dim) {
  // Dimmed bars draw at opacity 180; the reset at the end restores opacity either way.
  if (dim) KitSetBlendMode(1, 180);
  KitDrawImage(20, 380, battleScene.menuWindowPicture, 1);
  WindowTextBox box(battleScene.menuWindowPicture, 20, 380, "the battle message bar");
  // A null text draws as an empty line.
  const char* shown = text ? text : "";
  int width = KitMeasureTextFormatted(Font(9), "%s", shown);
  KitDrawText(320 - width / 2, 408, shown, KitGetColor(0, 0, 0), Font(9));
  KitSetBlendMode(0, 0);
}

void DrawHeroineMark(int8_t mark) {
  // Marks 1 to 4 pick the rating pictures; only mark 1 is drawn at full size.
  if (mark < 1 || mark > 4) return;
  DrawCentred(playerState.heroX - 50, playerState.heroY - 120, mark == 1 ? 1.0 : 0.9,
              spriteBank.ratingPictures[mark - 1]);
}

void DrawFirstEnemyMark() {
  DrawCentred(battleEnemies[0].x - 60, battleEnemies[0].y - 120, 1.0, spriteBank.ratingPictures[0]);
}

void DrawMashCounter(int8_t count) {
  KitDrawImage(30, 80, battleScene.keyPicture, 1);
  KitDrawImage(26, 72, battleScene.drillCommandPicture, 1);
  KitDrawTextFormatted(120, 104, KitGetColor(255, 255, 0), Font(10), "%d", count);
}

void DrawBurstEffect(int32_t x, int32_t y, int32_t step) {
  if (step < 0) return;
  // Steps 0 to 7 grow the burst from scale 0 to 0.875; from step 8 the fade picture is drawn at
  // full size with BurstFadeAlpha.
  if (step < 8) {
    DrawCentred(x, y, step * 0.125, battleScene.burstPicture);
    return;
  }
  KitSetBlendMode(1, BurstFadeAlpha(step));
  DrawCentred(x, y, 1.0, battleScene.burstFadePicture);
  KitSetBlendMode(0, 0);
}

void DrawCardNameSlide(int card, int32_t x) {
  // Card numbers start at 1, so card 1 names cardNames[0].
  if (card < 1 || card > kCardIdCount) return;
  // min stops the sliding text at x 20 however large x grows.
  KitDrawText(std::min(x, 20), 80, playerState.cardNames[card - 1], KitGetColor(150, 150, 255), Font(19));
}
