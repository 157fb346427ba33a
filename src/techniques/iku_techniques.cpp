// Iku's techniques: the drill, whose hits grow with clockwise turns of the pad; her
// talk about an enemy, which makes its kind's HP shown for good; and the sleeve,
// steered onto an enemy for sparks that ignore defence.
#include <algorithm>
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_windows.h"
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
#include "kit/kit.h"
#include "techniques/enemy_lore.h"
#include "techniques/partner_frame.h"
#include "techniques/partner_techniques.h"
#include "techniques/technique_frame.h"

namespace {

// RunTurning shows the frames left in battleState.turningLeft, 150 down to 1, then sets it to 0.
constexpr int kTurnFrames = 150;
constexpr int kSteerFrames = 150;
// After the drop, both the missed and the landed sleeve subtract this again.
constexpr int kSleeveDrop = 43;
// The direction each step of a clockwise turn needs: Up, Right, Down, Left.
constexpr int32_t kTurnSteps[4] = {kPadUp, kPadRight, kPadDown, kPadLeft};

// The turning: returns the turn counter c (it starts at q; one clockwise turn adds 1).
int RunTurning(int q) {
  PartnerBattleState& pb = partnerBattle;
  const int charge = soundBank.handles[kSeDrillCharge];
  // Starts at 22050 and rises 2000 each time the turn counter reaches a multiple of q.
  int frequency = 22050;
  KitSetSoundFrequency(frequency, charge);
  PlaySlot(kSeDrillCharge);
  pb.partnerBattleY = static_cast<float>(playerState.heroY - 4);
  // turns starts at q, so turns / q is 1 before any turn; with q = 2, five full turns end at 7,
  // worth 3 hits.
  int step = 0, turns = q;
  for (int frame = 0; frame < kTurnFrames && BattleWindowOpen(); ++frame) {
    battleState.turningLeft = static_cast<int16_t>(kTurnFrames - frame);
    // Only the direction the next step needs is tested, so presses out of order are ignored; a
    // held direction advances one step a frame.
    if (ReadPad() & kTurnSteps[step % 4]) {
      if (step % 4 == 3) {
        ++turns;
        if (turns % q == 0) {
          frequency += 2000;
          KitSetSoundFrequency(frequency, charge);
          PlaySlot(kSeDrillCharge);
        }
      }
      ++step;
    }
    pb.partnerBattleY += frame % 2 == 0 ? 2 : -2;
    DrawBattleScene();
    DrawEnemies();
    DrawHeroine(playerState.heroinePose);
    DrawPartnerEffect(0, 0);
    DrawMessageBar(InstructionText(ActionCommand::kRotate), 0);
    // Capped at 127 to fit the int8_t counter.
    DrawMashCounter(static_cast<int8_t>(std::min(turns / q, 127)));
    KitFlip();
  }
  battleState.turningLeft = 0;
  KitSetSoundFrequency(-1, charge);
  return turns;
}

// One drill frame without the flip; set is the effect frame, cycled 1 to 4 while hitting and held
// at 3 after.
void DrawDrilling(int set) {
  DrawBattleScene();
  DrawEnemies();
  DrawHeroine(playerState.heroinePose);
  DrawPartnerEffect(0, static_cast<int16_t>(set));
}

// The first alive enemy under the sleeve's tip.
int SleeveTouches(double x, double y) {
  // Dead slots are skipped; the tip must lie within a twelfth of the scaled size, so a width of
  // 120 allows less than 10 pixels from the enemy's x.
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    const BattleEnemy& e = battleEnemies[slot];
    if (!e.alive) continue;
    int w = 0, h = 0;
    ScaledEnemySize(slot, {.giantFactor = 4, .bigDolls = false}, w, h);
    if (std::fabs(e.x - x) < w / 12 && std::fabs(e.y - y) <= h / 12) return slot;
  }
  return -1;
}

struct SleevePictures {
  OwnedPicture sleeve{".\\Graphic\\Sode.png"};
  OwnedPicture arm{".\\Graphic\\Iku-SodeArm.png"};
  OwnedPicture spark[2] = {OwnedPicture(".\\Graphic\\Spark1.png"), OwnedPicture(".\\Graphic\\Spark2.png")};
};

// The sleeve from its base to its tip, a band 10 pixels wide, and the arm turned
// along it; a tip on the base draws the band flat.
void DrawSleeve(const SleevePictures& pictures, double bx, double by, double tx, double ty) {
  const double dx = tx - bx, dy = ty - by;
  const double length = std::sqrt(dx * dx + dy * dy);
  // The normal is the direction turned a quarter and scaled to 10; with the starting tip 20 pixels
  // right of the base it is (0, 10), so the band hangs below the line.
  const double nx = length > 0 ? -10 * dy / length : 0, ny = length > 0 ? 10 * dx / length : 10;
  KitDrawImageQuad(static_cast<int>(bx), static_cast<int>(by), static_cast<int>(tx), static_cast<int>(ty),
                   static_cast<int>(tx + nx), static_cast<int>(ty + ny), static_cast<int>(bx + nx),
                   static_cast<int>(by + ny), pictures.sleeve.Handle(), 1);
  // From the vertical part only, so the arm turns at most a quarter either way; the clamp keeps
  // rounding inside the domain of asin.
  const double angle = length > 0 ? std::asin(std::clamp(dy / length, -1.0, 1.0)) : 0;
  DrawCentred(partnerBattle.partnerBattleX + 10, partnerBattle.partnerBattleY + 10, 0.25, pictures.arm.Handle(), 0, angle);
}

// The battle under the sleeve: the scene, the heroine and the enemies.
void DrawUnderTheSleeve() {
  DrawBattleScene();
  DrawHeroine(0);
  DrawEnemies();
}

// The sleeve, the arm and Iku in her sleeve pose, over whatever lies under them.
void DrawSleeveAndIku(const SleevePictures& pictures, double bx, double by, double tx, double ty) {
  DrawSleeve(pictures, bx, by, tx, ty);
  DrawPartner(8);
}

void DrawSleeveFrame(const SleevePictures& pictures, double bx, double by, double tx, double ty) {
  DrawUnderTheSleeve();
  DrawSleeveAndIku(pictures, bx, by, tx, ty);
}

// Steering the tip; the slot it reached, or -1 after the steering frames.
int SteerSleeve(const SleevePictures& pictures, double bx, double by, double& tx, double& ty) {
  const PartnerBattleState& pb = partnerBattle;
  for (int frame = 0; frame < kSteerFrames && BattleWindowOpen(); ++frame) {
    const int32_t held = ReadPad();
    // Each held direction moves the tip 4 pixels, diagonals included; x stays between Iku's x and
    // 640, y between 80 and 360.
    if (held & kPadRight) tx = std::min(tx + 4, 640.0);
    if (held & kPadLeft) tx = std::max<double>(tx - 4, pb.partnerBattleX);
    if (held & kPadDown) ty = std::min(ty + 4, 360.0);
    if (held & kPadUp) ty = std::max(ty - 4, 80.0);
    // Tested after the move and before drawing, so tx and ty keep the first touching point for the
    // sparks.
    const int hit = SleeveTouches(tx, ty);
    if (hit >= 0) return hit;
    if (frame % 10 == 0) PlaySlot(kSeSode);
    DrawSleeveFrame(pictures, bx, by, tx, ty);
    DrawMessageBar(InstructionText(ActionCommand::kSteer), 0);
    KitFlip();
  }
  return -1;
}

}  // namespace

int16_t RunIkuDrill(int8_t& struck) {
  PartnerBattleState& pb = partnerBattle;
  // Turns per hit: rank 1 needs 3, rank 2 needs 2, rank 3 needs 1.
  const int q = 4 - ActivePartnerRank();
  const int slot = ChoosePartnerTarget(ActionCommand::kRotate, struck);
  // A negative choice returns -1 and a slot outside the battle returns 0, both before Iku moves.
  if (slot < 0) return -1;
  if (!IsBattleSlot(slot)) return 0;
  BattleEnemy& e = battleEnemies[slot];
  pb.partnerBattleVx = 8;
  pb.partnerBattleVy = 0;
  // Iku closes in 8 pixels a frame until she is within 70 pixels left of the enemy: from x 200 to
  // an enemy at 400 that takes 17 frames and stops at 336.
  while ((e.x - 70) - pb.partnerBattleX > 0 && BattleWindowOpen()) {
    pb.partnerBattleX += 8;
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawPartner(0);
    DrawEnemies();
    DrawMessageBar(InstructionText(ActionCommand::kRotate), 0);
    KitFlip();
  }
  const int turns = RunTurning(q);
  int16_t d = PartnerBlow(PartnerPowerBonus() + ActivePartnerStats().power, e.defence);
  const int hits = std::max(1, turns / q);
  ChargeCardGauge();
  const bool hurts = d > 0;
  int total = 0, landed = 0;
  NoDamageStar star;
  // A hit lands every sixth frame from frame 0, so the number landed equals hits; the first deals
  // d and later ones 1, so d = 4 with 3 hits totals 6.
  for (int frame = 0; frame < 6 * hits && BattleWindowOpen(); ++frame) {
    pb.partnerBattleX += 1;
    DrawDrilling(frame % 4 + 1);
    // Settled by the first blow alone; a blow of 0 or less shows the no-damage star on each hit
    // instead.
    if (hurts) {
      e.pose = 1;
      if (frame % 6 == 0) {
        total += d;
        d = 1;
        ++landed;
        e.pose = 6;
        PlaySlot(kSeDrill);
      }
      ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(total), static_cast<uint8_t>(landed - 1));
    } else {
      if (frame % 6 == 0) {
        star.Start(e.x, e.y);
        PlaySlot(kSeNoDamage);
      }
      star.Step();
      star.Draw();
    }
    KitFlip();
  }
  if (landed >= 2) PlaySlot(kSeNice);
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawDrilling(3);
    if (total > 0) {
      e.pose = 1;
      ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(total), static_cast<uint8_t>(landed - 1));
    }
    KitFlip();
  }
  // Damage is applied once, as the total, after it was shown; Iku's height returns home but her x
  // stays where the drill ended.
  e.pose = 0;
  if (total > 0) DamageEnemy(static_cast<int8_t>(slot), static_cast<int16_t>(total));
  pb.partnerBattleY = pb.partnerHomeY;
  return static_cast<int16_t>(total);
}

void ShowEnemyLore() {
  BattleState& b = battleState;
  // Phase 2 while the talk runs; a cancel or a slot outside the battle sets 1 and nothing is
  // learned.
  b.battlePhase = 2;
  OwnedPicture window(".\\Graphic\\MonoshiriWindow.png");
  const uint8_t slot = SelectTarget(0, nullptr);
  if (slot == kTargetCancelled || !IsBattleSlot(slot)) {
    b.battlePhase = 1;
    return;
  }
  auto drawBattle = [] {
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawEnemies();
    DrawPartner(0);
    DrawBattleHud();
  };
  // From 640 to 184 in 24-pixel steps: 20 frames.
  for (int x = 640; x >= 184 && BattleWindowOpen(); x -= 24) {
    drawBattle();
    KitDrawImage(x, 140, window.Handle(), 1);
    KitFlip();
  }
  const int kind = battleEnemies[slot].kind;
  PadEdges pad = PadEdges::Settled();
  for (int page = 0; page < LorePages(kind) && BattleWindowOpen(); ++page) {
    DrawPartnerTalkBox(LoreLine(kind, page, 0), LoreLine(kind, page, 1), LoreLine(kind, page, 2), 1);
    while (BattleWindowOpen()) {
      drawBattle();
      DrawEnemyInfo(slot);
      DrawPartnerTalkBox(LoreLine(kind, page, 0), LoreLine(kind, page, 1), LoreLine(kind, page, 2), 0);
      const bool next = pad.Step() & gameConfig.padA;
      KitFlip();
      if (next) {
        PlaySlot(kSeSelect);
        break;
      }
    }
  }
  // Recorded even if the window closed during the pages; kinds outside the table are not recorded.
  if (kind >= 0 && kind < kEnemyKindSlots) knownEnemyKinds[kind] = 1;
  EndPartnerAction();
}

void RunIkuSleeve() {
  BattleState& b = battleState;
  PartnerBattleState& pb = partnerBattle;
  if (SelectTarget(3, InstructionText(ActionCommand::kSteer)) == kTargetCancelled) {
    b.battlePhase = 1;
    return;
  }
  b.battlePhase = 2;
  // Spirit is paid only after a target was chosen, and is kept on a miss, which also skips the
  // card gauge.
  TakePartnerSpirit(PartnerSpecialCost(kPartnerIku, 2));
  pb.partnerBattleY += kSleeveDrop;
  const double bx = pb.partnerBattleX + 5, by = pb.partnerBattleY + 5;
  double tx = bx + 20, ty = by;
  SleevePictures pictures;
  const int hit = SteerSleeve(pictures, bx, by, tx, ty);
  const int biri = soundBank.handles[kSeBiri];
  if (hit < 0) {
    pb.partnerBattleY -= kSleeveDrop;
    KitStopSound(biri);
    EndPartnerAction();
    return;
  }
  BattleEnemy& e = battleEnemies[hit];
  const int p = static_cast<int>(partnerStats[kPartnerIku].special2Power);
  NoDamageStar star;
  if (p <= 0) {
    star.Start(e.x, e.y);
    PlaySlot(kSeNoDamage);
  }
  // Each spark adds p, so the total ends at p x (sparks + 1): rank 2 without a power bonus gives 5
  // sparks, and p = 3 then gives 18.
  int total = p;
  ChargeCardGauge();
  int w = 0, h = 0;
  GetEnemyPictureSize(hit, &w, &h);
  const int sparks = PartnerPowerBonus() + ActivePartnerRank() + 3;
  int ox = 0, oy = 0;
  // The spark lies on the enemy, under the sleeve with its tip held and Iku.
  auto drawSpark = [&](int frame) {
    DrawUnderTheSleeve();
    KitDrawImageRotated(static_cast<int>(e.x) + ox, static_cast<int>(e.y) + oy, 1.0, 0.0,
                        pictures.spark[(frame / 2) % 2].Handle(), 1, 0);
    DrawSleeveAndIku(pictures, bx, by, tx, ty);
    if (p > 0) {
      ShowEnemyDamage(static_cast<uint8_t>(hit), static_cast<int16_t>(std::min(total, 32767)), 1);
    } else {
      star.Step();
      star.Draw();
    }
  };
  for (int frame = 0; frame < 4 * sparks && BattleWindowOpen(); ++frame) {
    if (frame % 4 == 0) {
      // A new offset every four frames, from KitRandom over a quarter of the picture shifted back
      // by an eighth.
      ox = KitRandom(std::max(0, w / 4)) - w / 8;
      oy = KitRandom(std::max(0, h / 4)) - h / 8;
      total += p;
      KitStopSound(biri);
      PlaySlot(kSeBiri);
    }
    // Hit pose on the spark frame, pose 1 on the three between; an enemy taking nothing keeps its
    // pose.
    if (p > 0) e.pose = frame % 4 == 0 ? 6 : 1;
    drawSpark(frame);
    KitFlip();
  }
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    drawSpark(frame);
    KitFlip();
  }
  pb.partnerBattleY -= kSleeveDrop;
  e.pose = 0;
  // Capped at 32767 to fit int16_t, matching the number shown.
  if (total > 0) DamageEnemy(static_cast<int8_t>(hit), static_cast<int16_t>(std::min(total, 32767)));
  PlayEnemyDefeats();
  KitStopSound(biri);
  EndPartnerAction();
}
