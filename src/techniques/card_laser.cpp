// Card 1, the laser fan: A stops a fan that opens and closes in front of the heroine,
// and seven beams run inside the fan kept, each striking every enemy it crosses.
#include <algorithm>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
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
#include "techniques/card_laser_geometry.h"
#include "techniques/card_steps.h"
#include "techniques/technique_frame.h"

namespace {

// The prompt shown in the target choice and under the fan.
constexpr const char* kLaserText = "攻撃範囲をAで決めろ！";
constexpr int kBeamFrames = 60;
constexpr int kFanOpacity = 128;

struct LaserPictures {
  OwnedPicture fan{".\\Graphic\\hanni.bmp"};
  OwnedPicture beam{".\\Graphic\\mirte-laser.bmp"};
  OwnedPicture core{".\\Graphic\\mirte-laser2.bmp"};
};

// A band from the fan's start to kLaserFarX, between two offsets below a beam's line: 0 to 5 for
// the beam, 1 to 4 for its core.
void DrawQuad(const LaserFan& fan, double startY, double farY, double startOffset, double endOffset,
              int picture) {
  const int x0 = static_cast<int>(fan.x0);
  KitDrawImageQuad(x0, static_cast<int>(startY + startOffset), kLaserFarX, static_cast<int>(farY + startOffset),
                   kLaserFarX, static_cast<int>(farY + endOffset), x0, static_cast<int>(startY + endOffset), picture, 1);
}

// The fan opens 2 pixels a frame to 100 and closes again until A stops it; the
// press is tested after the frame is drawn, so the fan kept is the one on screen.
LaserFan AimFan(int fanPicture) {
  const PlayerState& p = playerState;
  // The fan starts 50 pixels in front of the heroine and 30 pixels tall.
  LaserFan fan{p.heroX + 50, p.heroY - 15, p.heroY + 15, 0};
  int opening = 0, step = 2;
  PadEdges pad = PadEdges::Settled();
  while (BattleWindowOpen()) {
    // The value before the step is kept, so both 0 and 100 are shown: …98, 100, 98… and …2, 0, 2….
    fan.opening = opening;
    opening += step;
    if (opening >= 100) step = -step;
    if (opening <= 0) step = -step;
    DrawBattleFrame(0);
    DrawMessageBar(kLaserText, 0);
    KitSetBlendMode(1, kFanOpacity);
    KitDrawImageQuad(static_cast<int>(fan.x0), static_cast<int>(fan.top), kLaserFarX,
                     static_cast<int>(fan.FarTop()), kLaserFarX, static_cast<int>(fan.FarBottom()),
                     static_cast<int>(fan.x0), static_cast<int>(fan.bottom), fanPicture, 1);
    KitSetBlendMode(0, 0);
    if (pad.Step() & gameConfig.padA) break;
    KitFlip();
  }
  return fan;
}

void PlayFiringPose() {
  for (int frame = 0; frame < 10 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawHeroineAction(2, static_cast<int16_t>(frame < 5 ? 2 : 3));
    DrawBattleHud();
    KitFlip();
  }
}

// Beam c tested against every alive enemy: SkillValues[0] minus the defence for each
// enemy it crosses, or the no-damage sound and star.
void StrikeWithBeam(const LaserFan& fan, int beam, float* damage, RestingStar& star) {
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    const BattleEnemy& e = battleEnemies[slot];
    if (!e.alive || !BeamCrossesEnemy(fan, beam, slot)) continue;
    // Every beam that crosses the enemy adds the full amount, so one enemy can take several hits.
    const double amount = skillValues[0] - e.defence;
    if (amount > 0) {
      damage[slot] += static_cast<float>(amount);
      PlaySlot(kSeHit);
    } else {
      PlaySlot(kSeNoDamage);
      // Started once, at the first beam that does no damage.
      if (!star.started) star.Start();
    }
  }
}

void DrawBeams(const LaserFan& fan, int j, const LaserPictures& pictures) {
  KitSetScaleFilter(1);
  // Outer beam alpha rises 4 a frame to 128 (j 32); the core rises 8 a frame to 240 at j 30, then
  // is 255.
  KitSetBlendMode(1, std::min(4 * j, 128));
  for (int c = 0; c < kLaserBeams; ++c) DrawQuad(fan, fan.BeamStartY(c), fan.BeamFarY(c), 0, 5, pictures.beam.Handle());
  KitSetBlendMode(1, j <= 30 ? 8 * j : 255);
  for (int c = 0; c < kLaserBeams; ++c) DrawQuad(fan, fan.BeamStartY(c), fan.BeamFarY(c), 1, 4, pictures.core.Handle());
  KitSetBlendMode(0, 0);
  KitSetScaleFilter(0);
}

void FireBeams(const LaserFan& fan, float* damage, const LaserPictures& pictures) {
  RestingStar star;
  for (int j = 0; j < kBeamFrames && BattleWindowOpen(); ++j) {
    // Ten sounds, on the even frames below 20.
    if (j % 2 == 0 && j < 20) PlaySlot(kSeIkou);
    // Odd frames 33 to 45: (j - 33) / 2 gives beams 0 to 6, one every two frames.
    if (j % 2 == 1 && j >= 33 && j <= 45) StrikeWithBeam(fan, (j - 33) / 2, damage, star);
    DrawBattleScene();
    DrawEnemies();
    DrawBeams(fan, j, pictures);
    DrawPartner(0);
    DrawHeroineAction(2, 3);
    DrawBattleHud();
    // Running totals, so the numbers grow as each beam strikes.
    ShowHitDamage(damage, 0, 0, 0, 1, j % 3, 0);
    for (int slot = 0; IsBattleSlot(slot); ++slot)
      if (battleEnemies[slot].alive && damage[slot] <= 0) star.Draw(slot);
    star.StepFreely();
    KitFlip();
  }
}

}  // namespace

int32_t CardLaser() {
  LaserPictures pictures;
  // A cancel returns before any spirit is taken.
  if (!ChooseCardTarget(3, kLaserText)) return kCardCancelled;
  const LaserFan fan = AimFan(pictures.fan.Handle());
  PlayFiringPose();
  TakeHeroineSpirit(1);
  float damage[kBattleEnemySlots] = {};
  FireBeams(fan, damage, pictures);
  // Every pose is reset before the hit animation.
  for (BattleEnemy& e : battleEnemies) e.pose = 0;
  PlayEnemyHit(damage, 0, 2, 3, 1, 0);
  // Damage is applied only after the beams and the hit animation.
  ApplyDamageArray(damage);
  PlayEnemyDefeats();
  EndHeroineAction(0);
  return 0;
}
