// Udonge's techniques: the bullet at any enemy, with a second hit and an explosion
// for A pressed just before it lands; F.U.R, which keeps the enemies' bullets off
// until the next round; F.U.V, which lets the heroine evade for three rounds.
#include <algorithm>
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/command_input.h"
#include "battle/round_start.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "battle/turn_handover.h"
#include "core/game_config.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/partner_frame.h"
#include "techniques/partner_techniques.h"
#include "techniques/technique_frame.h"

namespace {

constexpr int kPressWindow = 5;  // the press frame and the 4 after it

// The first alive enemy the bullet reaches (it counts from the enemy's left side on).
int BulletReaches(double x, double y) {
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    const BattleEnemy& e = battleEnemies[slot];
    if (!e.alive) continue;
    int w = 0, h = 0;
    GetEnemyPictureSize(slot, &w, &h);
    if (e.x - x < w / 8 + 20 && std::fabs(e.y - y) <= h / 8 + 15) return slot;
  }
  return -1;
}

void DrawFiring(int set) {
  DrawBattleScene();
  DrawHeroine(0);
  DrawPartnerEffect(0, static_cast<int16_t>(set));
  DrawEnemies();
}

// The hit enemy while the bomb's number shows: pose 1 with the amount, else the star.
void ShowBombHit(int slot, int16_t shown, bool hurt, uint8_t rating, NoDamageStar& star) {
  if (hurt) {
    battleEnemies[slot].pose = 1;
    ShowEnemyDamage(static_cast<uint8_t>(slot), shown, rating);
  } else {
    star.Step();
    star.Draw();
  }
}

int ExplosionRadius(int k) { return k < 8 ? 10 * k : (k <= 51 ? 80 : 600 - 10 * k); }

// The flight of the bullet; returns the slot hit (or -1 once it left the screen) and
// whether A opened its window in time.
int FlyBullet(int chosen, int picture, bool& success) {
  const PartnerBattleState& pb = partnerBattle;
  double x = pb.partnerBattleX + 20, y = pb.partnerBattleY;
  const double dx = battleEnemies[chosen].x - x;
  const double vy = dx != 0 ? 10 * (battleEnemies[chosen].y - y) / dx : 0;
  const double angle = std::atan(vy / 10);
  PadEdges pad = PadEdges::Settled();
  for (int frame = 0; frame < 12 && BattleWindowOpen(); ++frame) {
    pad.Step();
    DrawFiring(0);
    DrawMessageBar(InstructionText(ActionCommand::kLastMomentPress, 1), 0);
    KitFlip();
  }
  PlaySlot(kSeShot);
  int pressFrame = -1;
  for (int frame = 0; BattleWindowOpen(); ++frame) {
    x += 10;
    y += vy;
    if ((pad.Step() & gameConfig.padA) && pressFrame < 0) pressFrame = frame;
    const int hit = BulletReaches(x, y);
    if (hit >= 0) {
      success = pressFrame >= 0 && frame - pressFrame < kPressWindow;
      return hit;
    }
    if (x > 700 || y < -200 || y > 700) return -1;
    DrawFiring(1);
    DrawCentred(x, y, 0.75, picture, 0, angle);
    DrawMessageBar(InstructionText(ActionCommand::kLastMomentPress, 1), 0);
    KitFlip();
  }
  return -1;
}

// F.U.R and F.U.V: the ability pose, the effect growing over Udonge, then the
// screen's frame; `halfPair` draws the heroine and Udonge half transparent.
void PlayAura(int picture, bool halfPair, void (*frameDraw)()) {
  auto drawPair = [halfPair](bool half) {
    if (half) KitSetBlendMode(1, 128);
    DrawHeroine(playerState.heroinePose);
    DrawPartner(8);
    KitSetBlendMode(0, 0);
  };
  for (int frame = 0; frame < 20 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    drawPair(false);
    DrawEnemies();
    if (halfPair) DrawBattleHud();
    KitFlip();
  }
  PlaySlot(kSeFur);
  for (int k = 0; k < 40 && BattleWindowOpen(); ++k) {
    DrawBattleScene();
    drawPair(halfPair);
    DrawEnemies();
    if (halfPair) DrawBattleHud();
    DrawCentred(partnerBattle.partnerBattleX, partnerBattle.partnerBattleY, 0.06 * k, picture);
    KitFlip();
  }
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    drawPair(halfPair);
    DrawEnemies();
    if (halfPair) DrawBattleHud();
    frameDraw();
    KitFlip();
  }
}

// The start of a special on the heroine: phase 2 and her mark; false on B.
bool ChooseHeroine() {
  battleState.battlePhase = 2;
  if (SelectTarget(4, nullptr) != kTargetCancelled) return true;
  battleState.battlePhase = 1;
  return false;
}

}  // namespace

int16_t RunUdongeBomb(int8_t& struck) {
  struck = -1;
  OwnedPicture bullet(".\\Graphic\\Udon-Zayaku.png");
  const uint8_t chosen = SelectTarget(0, InstructionText(ActionCommand::kLastMomentPress, 1));
  if (chosen == kTargetCancelled || !IsBattleSlot(chosen)) {
    battleState.battlePhase = 1;
    return -1;
  }
  bool success = false;
  const int hit = FlyBullet(chosen, bullet.Handle(), success);
  if (hit < 0) return 0;

  BattleEnemy& e = battleEnemies[hit];
  const int16_t d = PartnerBlow(PartnerPowerBonus() + ActivePartnerStats().power + ActivePartnerRank(), e.defence);
  NoDamageStar star;
  if (d <= 0) {
    star.Start(e.x, e.y);
    PlaySlot(kSeNoDamage);
  } else {
    PlaySlot(kSeHit);
  }
  const int16_t first = std::max<int16_t>(d, 0);
  const int cx = static_cast<int>(e.x), cy = static_cast<int>(e.y);
  ChargeCardGauge();
  for (int frame = 0; frame < 20 && BattleWindowOpen(); ++frame) {
    DrawFiring(1);
    ShowBombHit(hit, first, d > 0, 0, star);
    KitFlip();
  }
  int total = first;
  if (success) {
    const int d2 = d + 1;
    total = first + d2;
    if (d2 <= 0) {
      star.Start(e.x, e.y);
      PlaySlot(kSeNoDamage);
    } else {
      PlaySlot(kSeHit);
      PlayNiceJudgement();
    }
    PlaySlot(kSeBom);
    for (int k = 0; k < 60 && BattleWindowOpen(); ++k) {
      DrawFiring(1);
      const int r = ExplosionRadius(k);
      KitDrawCircle(cx, cy, r, KitGetColor(230, 0, 0), 1);
      KitDrawCircle(cx, cy, r, KitGetColor(255, 255, 255), 0);
      ShowBombHit(hit, static_cast<int16_t>(std::max(total, 0)), d2 > 0, 1, star);
      KitFlip();
    }
    total = std::max(total, 0);
  }
  e.pose = 0;
  if (total > 0) DamageEnemy(static_cast<int8_t>(hit), static_cast<int16_t>(total));
  struck = static_cast<int8_t>(hit);
  return static_cast<int16_t>(total);
}

void RunUdongeFur() {
  OwnedPicture aura(".\\Graphic\\Effect-FUR.png");
  if (!ChooseHeroine()) return;
  TakePartnerSpirit(PartnerSpecialCost(kPartnerUdonge, 1));
  PlayAura(aura.Handle(), true, DrawRedFrame);
  battleState.shotImmune = 1;
  partnerBattle.partnerBattleY = partnerBattle.partnerHomeY;
  EndPartnerAction();
}

void RunUdongeFuv() {
  OwnedPicture aura(".\\Graphic\\Effect-FUV.png");
  if (!ChooseHeroine()) return;
  TakePartnerSpirit(PartnerSpecialCost(kPartnerUdonge, 2));
  PlayAura(aura.Handle(), false, DrawPurpleFrame);
  battleState.evasion = 1;
  playerState.statusEffects.push_back(MakeEffect(7, 3));
  partnerBattle.partnerBattleY = partnerBattle.partnerHomeY;
  EndPartnerAction();
}
