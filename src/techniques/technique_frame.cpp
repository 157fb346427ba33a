/*
 * Shared helpers for battle techniques: instruction text by command kind, spirit deduction with a
 * badge refund, the judgement and hit sounds, the no-damage star, the scene behind a menu window,
 * the power meter, the heroine's bob, and damage applied per enemy slot. A technique gathers its
 * damage in battleState.actionDamage and calls ApplyGatheredDamage at its end, and IsBattleSlot
 * bounds every slot loop. NoDamageStar does nothing until Start is called; after that, Step
 * advances it once per frame and Draw shows it.
 */
#include "techniques/technique_frame.h"

#include <algorithm>
#include <cstring>

#include "battle/battle_frame.h"
#include "battle/battle_loop.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

// Indexed by the ActionCommand value, so the entries must stay in the enum's order, one per kind.
const char* const kInstructionTexts[] = {
    "メーターが最大になるタイミングでAを押せ！",
    "敵を踏む直前にAを押せ！",
    "Aを押してメーターが最大になる直前で放せ！",
    "Aを連打しろ！",
    "十字キーを時計回りにぐりぐりしろ！",
    "方向キーで袖の先を目当ての敵に重ねろ！",
    "表示されるボタンを順番に押せ！",
    "投げる角度が合ったタイミングでAを押せ！",
    "発射位置をAで決めろ！",
    "Aでジャンプさせつつ目当ての敵にしゃんはいをぶつけろ！",
};
// Used only for kLastMomentPress, and the bound 3 in InstructionText has to match this entry
// count.
const char* const kLastMomentWordings[] = {
    "敵を踏む直前にAを押せ！",
    "弾が当たる直前にAを押せ！",
    "キックが当たる直前にAを押せ！",
};

// The clamp to 0 runs after the refund. For example, spirit 1 with cost 2 and the badge gives 1 -
// 2 + 0.5 = -0.5, which is stored as 0.
void TakeSpirit(double cost, int savingBadge) {
  PlayerState& p = playerState;
  if (cost <= 0) return;  // only a technique with a cost gets the badge's 0.5 back
  p.spirit -= cost;
  if (BadgeFlag(savingBadge)) p.spirit += 0.5;
  if (p.spirit < 0) p.spirit = 0;
}

}  // namespace

const char* InstructionText(ActionCommand kind, int wording) {
  // A wording outside 0 to 2 falls back to the general table's stomp text.
  if (kind == ActionCommand::kLastMomentPress && wording >= 0 && wording < 3) return kLastMomentWordings[wording];
  const int index = static_cast<int>(kind);
  if (index < 0 || index >= static_cast<int>(sizeof kInstructionTexts / sizeof kInstructionTexts[0])) return "";
  return kInstructionTexts[index];
}

void TakeHeroineSpirit(double cost) { TakeSpirit(cost, 25); }
void TakePartnerSpirit(double cost) { TakeSpirit(cost, 26); }

void PlayNiceJudgement() {
  PlaySlot(kSeNice);
  PlaySlot(kSeNiceHit);
}

void PlayHitSound(double damage) { PlaySlot(damage > 0 ? kSeHit : kSeNoDamage); }

void NoDamageStar::Start(double enemyX, double enemyY) {
  x = enemyX + 20;
  y = enemyY - 20;
  dx = 5;
  dy = -7;
  started = true;
}

// Starting from dx 5, the drift lasts 10 steps and moves the star 27.5 right and 38.5 up in all.
// After that, Step does nothing and Draw keeps showing the star where it stopped.
void NoDamageStar::Step() {
  if (!started || dx <= 0) return;
  x += dx;
  y += dy;
  dx -= 0.5;
  dy += 0.7;
}

void NoDamageStar::Draw() const {
  if (started) DrawNoDamageStar(static_cast<int>(x), static_cast<int>(y), 0);
}

void DrawBattleBehindWindow(int windowPicture, bool hud) {
  DrawBattleScene();
  DrawHeroine(0);
  DrawEnemies();
  DrawPartner(0);
  if (hud) DrawBattleHud();
  KitDrawImage(20, 60, windowPicture, 1);
}

void DrawPowerMeter(int reading, bool marks) {
  DrawPowerMeterFrame();
  KitDrawBox(30, 80, 30 + reading, 100, KitGetColor(0, 255, 100), 1);
  if (!marks) return;
  const unsigned yellow = KitGetColor(255, 255, 0);
  KitDrawLine(80, 80, 80, 100, yellow, 1);
  KitDrawLine(130, 80, 130, 100, yellow, 1);
  const int font = Font(8);
  const int w100 = KitMeasureText("100%", static_cast<int>(std::strlen("100%")), font);
  const int w200 = KitMeasureText("200%", static_cast<int>(std::strlen("200%")), font);
  KitDrawText(80 - w100 / 2, 63, "100%", KitGetColor(0, 200, 50), font);
  KitDrawText(130 - w200 / 2, 63, "200%", KitGetColor(200, 0, 0), font);
}

// With firstDown, frame 0 moves her down 2 and frame 4 moves her up 2, so she is back at her start
// every 8 frames.
void BobHeroine(int frame, bool firstDown) {
  if (frame % 4 != 0) return;
  const bool down = ((frame / 4) % 2 == 0) == firstDown;
  playerState.heroY += down ? 2 : -2;
}

bool IsBattleSlot(int slot) {
  return slot >= 0 && slot < kBattleEnemySlots && slot < battleState.enemyCount;
}

void ApplyGatheredDamage() { ApplyDamageArray(battleState.actionDamage); }

// The array needs an entry for every battle slot. A value of 2.9 applies as 2, and amounts above
// 32767 are capped to fit int16_t.
void ApplyDamageArray(const float* damage) {
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    const int amount = static_cast<int>(damage[slot]);
    if (amount > 0) DamageEnemy(static_cast<int8_t>(slot), static_cast<int16_t>(std::min(amount, 32767)));
  }
}

void SendTargetHome(int slot) {
  if (slot < 0 || slot >= kBattleEnemySlots) return;
  BattleEnemy& e = battleEnemies[slot];
  e.pose = 0;
  e.x = e.alive ? e.homeX : 700;
}

void HandOverAfterHeroine(bool swap) {
  BattleState& b = battleState;
  if (AllEnemiesDown()) return;
  if (b.partnerFirst == 1) {
    b.battlePhase = 3;
    return;
  }
  b.battlePhase = 0;
  if (swap) SwapActionOrder(0);
  b.battlePhase = 1;
}
