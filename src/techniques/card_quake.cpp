// Card 5, the quake: A stops a meter; in its centre every enemy on the ground takes
// the full quake, elsewhere one less.
#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/enemy_defeats.h"
#include "battle/scene_drawing.h"
#include "battle/turn_handover.h"
#include "core/game_config.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/card_effects.h"
#include "techniques/card_quake_rules.h"
#include "techniques/card_steps.h"
#include "techniques/technique_frame.h"

namespace {

constexpr const char* kChoiceText = "ゲージが中心になるタイミングでAを押せ！";
constexpr const char* kMeterText = "メーターが中心に来るタイミングでAを押せ！";
constexpr int kQuakeFrames = 30;
constexpr int kAfterFrames = 30;

bool OnGround(int slot) { return battleEnemies[slot].alive && battleEnemies[slot].altitude == 0; }

// The meter runs until A; the press is tested after the frame is drawn, so the value
// kept is the one on screen.
int RunQuakeMeter() {
  PadEdges pad = PadEdges::Settled();
  QuakeMeter meter;
  for (int frame = 0; BattleWindowOpen(); ++frame) {
    meter.Advance();
    BobHeroine(frame, false);
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawMessageBar(kMeterText, 0);
    DrawPowerMeterFrame();
    KitDrawBox(30, 80, meter.value + 30, 100, KitGetColor(0, 255, 100), 1);
    KitDrawBox(82, 80, 90, 100, KitGetColor(200, 0, 0), 1);
    DrawHeroineAction(8, 0);
    if (pad.Step() & gameConfig.padA) break;
    KitFlip();
  }
  playerState.heroY = playerState.homeY;
  return meter.value;
}

struct QuakeShow {
  const float* damage;
  bool nice;
  int picture;
};

// One frame of the quake and of the wait after it; q is the shake (0 after it).
void DrawQuakeFrame(const QuakeShow& show, int q, bool withPictures) {
  const PlayerState& p = playerState;
  DrawShakenBattleScene(q);
  DrawPartner(0);
  DrawHeroineAction(8, 1);
  DrawEnemies();
  if (withPictures) {
    KitDrawImageRotated(static_cast<int>(p.heroX + 90), 310, 1.0, 0.0, show.picture, 1, 0);
    KitDrawImageRotated(static_cast<int>(p.heroX - 90), 310, 1.0, 0.0, show.picture, 1, 1);
  }
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    if (!OnGround(slot)) continue;
    const BattleEnemy& e = battleEnemies[slot];
    if (show.damage[slot] > 0)
      ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(show.damage[slot]), 0);
    else
      DrawNoDamageStar(static_cast<int>(e.x + 20), static_cast<int>(e.y - 20), 0);
  }
  if (show.nice) DrawFirstEnemyMark();
}

void ShakeEverything(int q) {
  PlayerState& p = playerState;
  for (BattleEnemy& e : battleEnemies) e.y = e.homeY + q;
  p.heroY = p.homeY + q;
  partnerBattle.partnerBattleY = static_cast<float>(partnerBattle.partnerHomeY + q);
}

void PlayQuake(const QuakeShow& show) {
  int q = 4;
  bool open = true;
  for (int f = 0; f < kQuakeFrames && (open = BattleWindowOpen()); ++f, q = -q) {
    ShakeEverything(q);
    for (int slot = 0; IsBattleSlot(slot); ++slot)
      if (battleEnemies[slot].alive && show.damage[slot] > 0) battleEnemies[slot].pose = f < 2 ? 6 : 1;
    DrawQuakeFrame(show, q, f >= 3);
    KitFlip();
  }
  ShakeEverything(0);
  for (int f = 0; open && f < kAfterFrames && BattleWindowOpen(); ++f) {
    DrawQuakeFrame(show, 0, true);
    KitFlip();
  }
}

}  // namespace

int32_t CardTimingGauge() {
  OwnedPicture quake(".\\Graphic\\Effect-Rokushin.png");
  if (!ChooseCardTarget(2, kChoiceText)) return kCardCancelled;
  const int reading = RunQuakeMeter();
  TakeHeroineSpirit(1);
  PlayHeroineAction(8);
  PlaySlot(kSeQuake);
  const bool nice = IsQuakeNice(reading);
  float damage[kBattleEnemySlots] = {};
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    if (!OnGround(slot)) continue;
    damage[slot] = static_cast<float>(QuakeDamage(reading, battleEnemies[slot].defence));
    PlayHitSound(damage[slot]);
  }
  if (nice) PlayNiceJudgement();
  PlayQuake({damage, nice, quake.Handle()});
  ApplyDamageArray(damage);
  PlayEnemyDefeats();
  PlayerState& p = playerState;
  p.heroX = p.homeX;
  p.heroY = p.homeY;
  partnerBattle.partnerBattleY = partnerBattle.partnerHomeY;
  EndHeroineAction(0);
  return 0;
}

double QuakeDamage(int reading, int defence) {
  const double power = IsQuakeNice(reading) ? skillValues[1] : skillValues[1] - 1;
  return NotBelowZero(power - defence);
}
