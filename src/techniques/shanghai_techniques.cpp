// Shanghai's techniques: the kamikaze run (A jumps, the first enemy touched takes the
// blast), the laser at a height picked with A, the decoy in front of the heroine, and
// the opening blow of a battle begun by the doll's field projectile.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/command_input.h"
#include "battle/enemy_defeats.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "battle/turn_handover.h"
#include "core/game_config.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "techniques/partner_commands.h"
#include "techniques/partner_techniques.h"
#include "techniques/technique_frame.h"

namespace {

// The blast lasts 40 frames: explosion pictures 0 to 8 are shown in turn, and the last one is held
// from frame 8 on while DrawBlastFrame fades it.
constexpr int kBlastFrames = 40;
// The laser lasts 40 frames, and damage is dealt on the frames where f % period is 4.
constexpr int kBeamFrames = 40;
// There are five beam pictures: steps[i] is loaded from file number 5 - i, so steps[0] holds
// Laser5.
constexpr int kBeamSteps = 5;

const PartnerStats& Doll() { return partnerStats[kPartnerShanghai]; }

// This power is passed, with the enemy's defence, to PartnerBlow by both the kamikaze run and the
// opening blow.
int DollBlowPower() { return PartnerPowerBonus() + Doll().power + PartnerRank(kPartnerShanghai); }

// The first alive enemy the running doll touches, or -1.
int DollTouches(double x, double y) {
  // The first alive slot in slot order wins, so when two enemies overlap the doll, the lower slot
  // is struck.
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    const BattleEnemy& e = battleEnemies[slot];
    if (!e.alive) continue;
    int w = 0, h = 0;
    ScaledEnemySize(slot, {.giantFactor = 4}, w, h);
    // The box is a quarter of the scaled size, plus a margin: an enemy 160 pixels wide is touched
    // within 160 / 8 + 10 = 30 pixels to either side.
    if (std::fabs(x - e.x) < w / 8 + 10 && std::fabs(y - e.y) < h / 8 + 20) return slot;
  }
  return -1;
}

// One frame k of a blast at (cx, cy): the doll thrown up, drawn damaged, over the scene,
// the heroine and the enemies; the explosion picture sinking half a pixel a frame,
// opaque up to frame 8, then fading.
void DrawBlastFrame(int k, int cx, int cy, int picture) {
  // This has no gravity: with the Vy of -12 that the callers set, the doll rises a steady 12
  // pixels each frame of the blast.
  partnerBattle.partnerBattleY += partnerBattle.partnerBattleVy;
  DrawBattleScene();
  DrawHeroine(playerState.heroinePose);
  DrawEnemies();
  DrawPartner(1);
  // Opacity is 242 at k = 9, 154 at k = 20 and 2 at k = 39; the clamp keeps it within 0 to 255.
  if (k > 8) KitSetBlendMode(1, std::clamp(250 - 8 * (k - 8), 0, 255));
  KitDrawImageRotated(cx, cy + k / 2, 1.0, 0.0, picture, 1, 0);
  KitSetBlendMode(0, 0);
}

// The struck enemy during a blast: pose 10 with its damage while it is hurt, else the star.
void ShowBlastOn(int slot, int16_t damage, NoDamageStar& star) {
  // A miss (-1) shows nothing on any enemy.
  if (!IsBattleSlot(slot)) return;
  if (damage > 0) {
    battleEnemies[slot].pose = 10;
    ShowEnemyDamage(static_cast<uint8_t>(slot), damage, 1);
  } else {
    // For 0 damage only the star is stepped and drawn; JudgeBlast started it at the touch.
    star.Step();
    star.Draw();
  }
}

// The judgement of a blast on `slot`: the star and NoDamage below 1, else Hit and Nice.
void JudgeBlast(int slot, int16_t damage, NoDamageStar& star) {
  if (damage < 1) {
    star.Start(battleEnemies[slot].x, battleEnemies[slot].y);
    PlaySlot(kSeNoDamage);
  } else {
    PlaySlot(kSeHit);
    PlayNiceJudgement();
  }
}

// The kamikaze run until the doll touches an enemy or passes the right edge.
int RunDoll() {
  PartnerBattleState& pb = partnerBattle;
  // The doll starts at heroY + 15, two pixels below this floor, so the first frame snaps her onto
  // it with vy 0.
  const double floor = playerState.heroY + 13;
  double x = pb.partnerHomeX, y = playerState.heroY + 15, vx = 4, vy = 0;
  PadEdges pad = PadEdges::Settled();
  for (int frame = 0; BattleWindowOpen(); ++frame) {
    x += vx;
    y += vy;
    if (y > floor) {
      y = floor;
      vy = 0;
    } else if (y < floor) {
      vy += 1;
    }
    // pad.Step() is the left operand, so it runs every frame, even in the air. A only starts a
    // jump from the floor: vy -15 with gravity 1 carries her about 30 frames and 120 pixels
    // forward at vx 4.
    if ((pad.Step() & gameConfig.padA) && y >= floor) {
      vy = -15;
      PlaySlot(kSeJump);
    }
    pb.partnerBattleX = static_cast<float>(x);
    pb.partnerBattleY = static_cast<float>(y);
    // The touch test comes before drawing, so the frame of the touch is not shown. Passing x 640,
    // or the window closing, returns -1.
    const int hit = DollTouches(x, y);
    if (hit >= 0) return hit;
    if (x > 640) return -1;
    DrawBattleScene();
    DrawEnemies();
    DrawHeroine(playerState.heroinePose);
    // The doll's effect picture changes every 8 frames.
    DrawPartnerEffect(0, static_cast<int16_t>(frame / 8));
    DrawMessageBar(InstructionText(ActionCommand::kJumpSteer), 0);
    KitFlip();
  }
  return -1;
}

// Where the laser fires from: the doll hops until A fixes her height.
void PickBeamHeight() {
  PartnerBattleState& pb = partnerBattle;
  const double floor = playerState.heroY + 13;
  pb.partnerBattleX = pb.partnerHomeX;
  // The doll moves a constant 3 pixels a frame with no gravity. She bounces between the floor and
  // 150 above partnerHomeY until A leaves her height in partnerBattleY, which RunShanghaiLaser
  // reads as the beam's y.
  double y = floor, vy = -3;
  PadEdges pad = PadEdges::Settled();
  while (BattleWindowOpen()) {
    y += vy;
    if (y > floor) {
      y = floor;
      vy = -vy;
    }
    if (y < pb.partnerHomeY - 150) vy = -vy;
    pb.partnerBattleY = static_cast<float>(y);
    if (pad.Step() & gameConfig.padA) return;
    DrawBattleScene();
    DrawEnemies();
    DrawHeroine(playerState.heroinePose);
    DrawPartner(0);
    DrawMessageBar(InstructionText(ActionCommand::kHeightPick), 0);
    KitFlip();
  }
}

// The beam test is vertical only: every alive enemy whose y is near the beam is struck, wherever
// it stands across the screen. The + 5 matches the y at which DrawBeam draws the beam.
bool InBeam(int slot, double beamY) {
  const BattleEnemy& e = battleEnemies[slot];
  if (!e.alive) return false;
  int w = 0, h = 0;
  ScaledEnemySize(slot, {.giantFactor = 4, .spiritGrows = false}, w, h);
  return std::fabs(e.y - beamY - 5) < h / 8 + 15;
}

// The beam's picture step at a frame: 0, 1, 2, then 3 and 4 in turn every 4 frames.
int BeamStep(int f) { return f < 12 ? f / 4 : 3 + ((f - 12) / 4) % 2; }

struct BeamPictures {
  OwnedPicture muzzle[2];
  OwnedPicture steps[kBeamSteps];
  OwnedPicture heads[kBeamSteps];  // the left 80 x 30 of each step
  BeamPictures() {
    muzzle[0].LoadKeyed(".\\Graphic\\Shanhai-Raser1.png", 237, 157, 189);
    muzzle[1].LoadKeyed(".\\Graphic\\Shanhai-Raser2.png", 237, 157, 189);
    for (int i = 0; i < kBeamSteps; ++i) {
      char path[64];
      std::snprintf(path, sizeof path, ".\\Graphic\\Shanhai-Laser%d.png", kBeamSteps - i);
      steps[i].Load(path);
      // A head is cut only from a step that loaded; a failed step leaves its head at -1.
      heads[i].Adopt(steps[i].Handle() == -1 ? -1 : KitDeriveImage(0, 0, 80, 30, steps[i].Handle()));
    }
  }
};

// Each frame draws the previous step at x + 100 at alpha 200, its head at x + 220 at alpha 141,
// then six copies of the current step 80 pixels apart from x + 260 to x + 660. Last comes the
// opaque muzzle, which alternates every 4 frames.
void DrawBeam(const BeamPictures& pictures, int f) {
  const PartnerBattleState& pb = partnerBattle;
  const double x = pb.partnerBattleX, y = pb.partnerBattleY + 5;
  const int previous = f == 0 ? 0 : BeamStep(f - 1), step = BeamStep(f);
  auto at = [y](double px, int picture) { KitDrawImageRotated(static_cast<int>(px), static_cast<int>(y), 1.0, 0.0, picture, 1, 0); };
  KitSetBlendMode(1, 200);
  at(x + 100, pictures.steps[previous].Handle());
  KitSetBlendMode(1, 141);
  at(x + 220, pictures.heads[previous].Handle());
  for (int i = 0; i < 6; ++i) at(x + 260 + 80 * i, pictures.steps[step].Handle());
  KitSetBlendMode(0, 0);
  at(x + 20, pictures.muzzle[(f / 4) % 2].Handle());
}

}  // namespace

// The result is the damage dealt (0 on a miss or a blow of no damage), or -1 when the target
// choice is cancelled, which sends battlePhase back to 1. struck receives the slot touched or -1.
// The nine explosion pictures are loaded before the choice.
int16_t RunShanghaiKamikaze(int8_t& struck) {
  struck = -1;
  OwnedPicture blast[9];
  for (int i = 0; i < 9; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, ".\\Graphic\\Bakuhatsu%d.png", i + 1);
    blast[i].Load(path);
  }
  if (SelectTarget(3, InstructionText(ActionCommand::kJumpSteer)) == kTargetCancelled) {
    battleState.battlePhase = 1;
    return -1;
  }
  PartnerBattleState& pb = partnerBattle;
  const int hit = RunDoll();
  NoDamageStar star;
  int16_t damage = 0;
  if (hit >= 0) {
    damage = PartnerBlow(DollBlowPower(), battleEnemies[hit].defence);
    JudgeBlast(hit, damage, star);
  }
  // The blast is centred where the run ended: the touch point, the right edge, or wherever the
  // window closed.
  const int cx = static_cast<int>(pb.partnerBattleX), cy = static_cast<int>(pb.partnerBattleY);
  ChargeCardGauge();
  PlaySlot(kSeBom);
  pb.partnerBattleVy = -12;
  for (int k = 0; k < kBlastFrames && BattleWindowOpen(); ++k) {
    DrawBlastFrame(k, cx, cy, blast[std::min(k, 8)].Handle());
    ShowBlastOn(hit, damage, star);
    KitFlip();
  }
  if (hit >= 0) {
    battleEnemies[hit].pose = 0;
    // Damage is applied only after the whole animation, and never for a blow of 0.
    if (damage > 0) DamageEnemy(static_cast<int8_t>(hit), damage);
  }
  pb.partnerBattleVx = 0;
  // Only X is put back home; Y keeps the height the doll rose to.
  pb.partnerBattleX = pb.partnerHomeX;
  struck = static_cast<int8_t>(hit);
  return hit >= 0 && damage > 0 ? damage : 0;
}

void RunShanghaiLaser() {
  BattleState& b = battleState;
  BeamPictures pictures;
  // A cancelled choice returns to phase 1 before any spirit is taken.
  b.battlePhase = 2;
  if (SelectTarget(3, InstructionText(ActionCommand::kHeightPick)) == kTargetCancelled) {
    b.battlePhase = 1;
    return;
  }
  PickBeamHeight();
  PlaySlot(kSeRaser);
  TakePartnerSpirit(PartnerSpecialCost(kPartnerShanghai, 1));
  ChargeCardGauge();

  const double beamY = partnerBattle.partnerBattleY;
  // The tick period falls with rank: rank 0 gives 20 (frames 4 and 24), rank 1 gives 13 (4, 17,
  // 30) and rank 2 gives 10 (4, 14, 24, 34).
  const int period = 40 / (PartnerRank(kPartnerShanghai) + 2);
  NoDamageStar stars[kBattleEnemySlots];
  for (int f = 0; f < kBeamFrames && BattleWindowOpen(); ++f) {
    if (f % period == 4) {
      for (int slot = 0; IsBattleSlot(slot); ++slot) {
        if (!InBeam(slot, beamY)) continue;
        const int v = std::max(0, static_cast<int>(PartnerPowerBonus() + Doll().special1Power - battleEnemies[slot].defence));
        float& damage = b.actionDamage[slot];
        // The first tick sets each slot's damage to v, replacing anything gathered before. Each
        // later tick adds 1, and only when that damage is already positive: v = 5 at rank 1 ends
        // at 7.
        if (f == 4)
          damage = static_cast<float>(v);
        else if (damage > 0)
          damage += 1;
        if (v > 0) {
          PlaySlot(kSeHit);
        } else {
          PlaySlot(kSeNoDamage);
          stars[slot].Start(battleEnemies[slot].x, battleEnemies[slot].y);
        }
      }
    }
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawEnemies();
    DrawPartnerEffect(1, 0);
    DrawBeam(pictures, f);
    for (int slot = 0; IsBattleSlot(slot); ++slot) {
      // Hurt enemies hold pose 6 during the beam, then pose 1 through the 30 frames that follow.
      if (b.actionDamage[slot] > 0) {
        battleEnemies[slot].pose = 6;
        ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(b.actionDamage[slot]), 0);
      }
      stars[slot].Step();
      stars[slot].Draw();
    }
    KitFlip();
  }
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawEnemies();
    DrawPartnerEffect(1, 0);
    for (int slot = 0; IsBattleSlot(slot); ++slot) {
      if (b.actionDamage[slot] <= 0) continue;
      battleEnemies[slot].pose = 1;
      ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(b.actionDamage[slot]), 0);
    }
    KitFlip();
  }
  for (int slot = 0; IsBattleSlot(slot); ++slot) battleEnemies[slot].pose = 0;
  // ApplyGatheredDamage runs only after every pose has been reset to 0, using the totals left in
  // actionDamage.
  ApplyGatheredDamage();
  PlayEnemyDefeats();
  partnerBattle.partnerBattleX = partnerBattle.partnerHomeX;
  partnerBattle.partnerBattleY = partnerBattle.partnerHomeY;
  EndPartnerAction();
}

void RunShanghaiDecoy() {
  BattleState& b = battleState;
  b.battlePhase = 2;
  // Cancelling returns to phase 1 before any spirit is taken.
  if (SelectTarget(4, nullptr) == kTargetCancelled) {
    b.battlePhase = 1;
    return;
  }
  TakePartnerSpirit(PartnerSpecialCost(kPartnerShanghai, 2));
  // This sets partnerInFront, and the turn is passed in place with no animation.
  b.partnerInFront = 1;
  PassTurnInPlace();
}

void PartnerFirstStrike() {
  BattleState& b = battleState;
  PartnerBattleState& pb = partnerBattle;
  // The burst pieces are prepared first, even when the target proves invalid.
  BurstPieces pieces;
  pieces.Prepare();
  b.battlePhase = 2;
  // No target is chosen here: the slot already in battleState.target is struck, and a slot that is
  // not a battle slot ends at phase 0 with no blow.
  const int slot = b.target;
  if (!IsBattleSlot(slot)) {
    b.battlePhase = 0;
    return;
  }
  BattleEnemy& e = battleEnemies[slot];
  NoDamageStar star;
  const int16_t damage = PartnerBlow(DollBlowPower(), e.defence);
  if (damage < 1) {
    star.Start(e.x, e.y);
    PlaySlot(kSeNoDamage);
  } else {
    PlaySlot(kSeHit);
    PlaySlot(kSeNice);
  }
  // The doll is put on the enemy, so the blast centres there and she rises from it. The explosions
  // come from spriteBank rather than being loaded.
  pb.partnerBattleX = e.x;
  pb.partnerBattleY = e.y;
  pb.partnerBattleVy = -12;
  const int cx = static_cast<int>(e.x), cy = static_cast<int>(e.y);
  ChargeCardGauge();
  PlaySlot(kSeBom);
  const PictureList& explosions = spriteBank.explosions;
  for (int k = 0; k < kBlastFrames && BattleWindowOpen(); ++k) {
    DrawBlastFrame(k, cx, cy, PictureAt(explosions, std::min(k, 8)));
    DrawBattleHud();
    ShowBlastOn(slot, damage, star);
    KitFlip();
  }
  e.pose = 0;
  if (damage > 0) DamageEnemy(static_cast<int8_t>(slot), damage);
  pb.partnerBattleX = pb.partnerHomeX;
  pb.partnerBattleVx = 0;
  ReturnPartnerHome(slot, pieces, true, true);
  // Ending at phase 0 gives the heroine her command after the opening blow.
  b.battlePhase = 0;
}
