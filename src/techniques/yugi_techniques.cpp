// Yugi's techniques: the punch of a held and released meter, the throw of the
// heroine at the angle where A stops the swing, and the steel fist that stores two
// more power for her next punch or throw.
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
#include "techniques/partner_frame.h"
#include "techniques/partner_techniques.h"
#include "techniques/technique_frame.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The number of frames the player has to start holding A before the punch falls back to the missed
// share.
constexpr int kWaitFrames = 120;
constexpr int kMeterTop = 110;     // a release above this is held too long
constexpr int kMissedShare = 25;   // per cent

// Yugi-A1 to A4 (charging), A5 (the punch landed) and the throw.
struct YugiPictures {
  OwnedPicture charge[4];
  OwnedPicture landed;
  OwnedPicture thrower;
  // A punch loads only the landed picture and a throw only the thrower picture; the other member
  // stays unloaded.
  explicit YugiPictures(bool punch) {
    for (int i = 0; i < 4; ++i) {
      char path[48];
      std::snprintf(path, sizeof path, ".\\Graphic\\Yugi-A%d.png", i + 1);
      charge[i].Load(path);
    }
    if (punch)
      landed.Load(".\\Graphic\\Yugi-A5.png");
    else
      thrower.Load(".\\Graphic\\Yugi-Throw.png");
  }
};

void DrawYugi(int picture) {
  DrawCentred(partnerBattle.partnerBattleX, partnerBattle.partnerBattleY, 0.25, picture);
}

// The charging picture for a meter reading.
int ChargePicture(const YugiPictures& pictures, int meter) {
  // A reading of 0 to 29 picks A1, 30 to 59 picks A2, 60 to 89 picks A3, and 90 or more picks A4.
  return pictures.charge[std::clamp(meter / 30, 0, 3)].Handle();
}

// Runs after a punch or a throw has added chargeBonus to its power, so the steel fist's stored
// power lasts for one blow.
void UseUpChargeBonus() {
  if (partnerBattle.chargeBonus > 0) partnerBattle.chargeBonus = 0;
}

// The share of the punch: 25 without A held in time or held too long, the reading on
// release, 100 and "Nice" for a release at 100 to 110. While A holds the meter its
// reading stands in the battle's record, as the hammer's does.
int ReadPunchMeter(const YugiPictures& pictures, bool& nice) {
  PadEdges pad = PadEdges::Settled();
  const char* text = InstructionText(ActionCommand::kHoldRelease);
  bool held = false;
  for (int frame = 0; frame < kWaitFrames && BattleWindowOpen() && !held; ++frame) {
    pad.Step();
    held = pad.Held(gameConfig.padA);
    if (held) break;
    DrawBattleScene();
    DrawEnemies();
    DrawHeroine(playerState.heroinePose);
    DrawPartner(0);
    DrawMessageBar(text, 0);
    KitFlip();
  }
  if (!held) return kMissedShare;
  PlaySlot(kSeSasen);
  int meter = 0;
  bool tooLong = false;
  // The meter rises by 2 for each held frame. Releasing at 98 gives 98, releasing at 100 to 110
  // gives 100 with Nice, and the 56th held frame reaches 112, which ends the hold as too long and
  // gives 25.
  while (BattleWindowOpen() && !tooLong) {
    pad.Step();
    DrawBattleScene();
    DrawEnemies();
    DrawHeroine(playerState.heroinePose);
    DrawYugi(ChargePicture(pictures, meter));
    DrawMessageBar(text, 0);
    // The release is checked before the increment, so the value returned is the reading of the
    // last held frame.
    if (!pad.Held(gameConfig.padA)) break;
    meter += 2;
    battleState.meterReading = static_cast<int16_t>(meter);
    DrawPowerMeter(meter, false);
    KitFlip();
    tooLong = meter > kMeterTop;
  }
  // The recorded reading is reset to -1 whatever the outcome of the hold.
  battleState.meterReading = -1;
  if (tooLong) return kMissedShare;
  if (meter >= 100) {
    nice = true;
    return 100;
  }
  return meter;
}

// The first alive slot whose centre lies within w / 8 + 20 horizontally and h / 8 + 20 vertically
// of the point wins.
int ThrowHit(double x, double y) {
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    const BattleEnemy& e = battleEnemies[slot];
    if (!e.alive) continue;
    int w = 0, h = 0;
    ScaledEnemySize(slot, {}, w, h);
    if (std::fabs(x - e.x) < w / 8 + 20 && std::fabs(y - e.y) < h / 8 + 20) return slot;
  }
  return -1;
}

// The heroine as Yugi holds and throws her: her Tendo-counter picture, turned.
void DrawThrownHeroine(double angle) {
  DrawCentred(playerState.heroX, playerState.heroY, 0.25, PictureAt(HeroinePoseList(12 + 7), 1), 0, angle);
}

// The swing until A: the angle moves by pi / 60 a frame between 0 and pi / 2.
double SwingAngle(const YugiPictures& pictures) {
  // At pi / 60 a frame the swing takes 30 frames to go from 0 to pi / 2 and then reverses, while
  // Yugi bobs 2 px every second frame. A press on a frame breaks before that frame's step, so the
  // angle returned is the one on screen.
  double angle = 0, step = kPi / 60;
  PadEdges pad = PadEdges::Settled();
  for (int frame = 0; BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawEnemies();
    DrawYugi(pictures.charge[1].Handle());
    DrawThrownHeroine(-angle);
    DrawMessageBar(InstructionText(ActionCommand::kSwingTiming), 0);
    if (pad.Step() & gameConfig.padA) break;
    angle += step;
    if (frame % 2 == 0) partnerBattle.partnerBattleY += (frame / 2) % 2 == 0 ? 2 : -2;
    if (angle >= kPi / 2 || angle <= 0) step = -step;
    KitFlip();
  }
  return angle;
}

// A zero vx would divide by zero, so that case gives straight up or straight down.
double FlightAngle(double vx, double vy) {
  if (vx == 0) return vy < 0 ? -kPi / 2 : kPi / 2;
  return std::atan(vy / vx);
}

// The heroine's flight; the slot she hits, or -1 once she reaches the floor.
int FlyHeroine(double angle, const YugiPictures& pictures, double& lastAngle) {
  PlayerState& p = playerState;
  // The launch speed is 18.9, and vy is negated because screen y grows downward. At pi / 4 both
  // parts are about 13.36, and the gravity of 0.7 per frame brings her to the top of the arc after
  // about 19 frames.
  double vx = 18.9 * std::cos(angle), vy = -18.9 * std::sin(angle);
  lastAngle = FlightAngle(vx, vy);
  PlaySlot(kSeThrow);
  while (BattleWindowOpen()) {
    lastAngle = FlightAngle(vx, vy);
    p.heroX += vx;
    p.heroY += vy;
    vy += 0.7;
    const int hit = ThrowHit(p.heroX, p.heroY);
    if (hit >= 0) return hit;
    // The floor test comes after the hit test, so an enemy touched on the landing frame still
    // counts as hit.
    if (p.heroY >= 360) return -1;
    DrawBattleScene();
    DrawEnemies();
    DrawYugi(pictures.thrower.Handle());
    DrawThrownHeroine(lastAngle);
    KitFlip();
  }
  return -1;
}

// 30 frames after a blow: Yugi's picture, the enemy in pose 1 with the damage while it
// is hurt, else the star.
void HoldAfterBlow(int slot, int16_t damage, bool nice, NoDamageStar& star, int yugiPicture, double heroAngle,
                   bool thrown) {
  // With slot -1 (a missed throw) only the scene, the heroine and Yugi are drawn.
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawEnemies();
    if (thrown)
      DrawThrownHeroine(heroAngle);
    else
      DrawHeroine(playerState.heroinePose);
    DrawYugi(yugiPicture);
    if (slot >= 0 && damage > 0) {
      battleEnemies[slot].pose = 1;
      ShowEnemyDamage(static_cast<uint8_t>(slot), damage, nice ? 1 : 0);
    } else if (slot >= 0) {
      star.Step();
      star.Draw();
    }
    KitFlip();
  }
}

}  // namespace

// A cancelled choice returns -1. A slot outside the battle returns 0 with nothing shown.
int16_t RunYugiPunch(int8_t& struck) {
  PartnerBattleState& pb = partnerBattle;
  const int slot = ChoosePartnerTarget(ActionCommand::kHoldRelease, struck);
  if (slot < 0) return -1;
  if (!IsBattleSlot(slot)) return 0;
  BattleEnemy& e = battleEnemies[slot];
  YugiPictures pictures(true);
  pb.partnerBattleVx = 8;
  pb.partnerBattleVy = 0;
  // Yugi runs 8 px a frame until she is 70 px left of the target. Her run picture changes every 2
  // frames, and max(1, size) keeps the modulo away from an empty pose list.
  for (int frame = 0; (e.x - 70) - pb.partnerBattleX > 0 && BattleWindowOpen(); ++frame) {
    pb.partnerBattleX += 8;
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawYugi(PictureAt(PartnerPoseList(kPartnerYugi, 4), (frame / 2) % std::max<int>(1, PartnerPoseList(kPartnerYugi, 4).size())));
    DrawEnemies();
    DrawMessageBar(InstructionText(ActionCommand::kHoldRelease), 0);
    KitFlip();
  }
  bool nice = false;
  const int share = ReadPunchMeter(pictures, nice);
  for (int frame = 0; frame < 4 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawEnemies();
    DrawHeroine(playerState.heroinePose);
    DrawYugi(pictures.charge[0].Handle());
    KitFlip();
  }
  ChargeCardGauge();
  pb.partnerBattleX += 40;
  e.x += 20;
  // For example, rank 2, power 3, no power bonus and chargeBonus 2 give 3 + 3 + 0 + 2 = 8. A share
  // of 100 against defence 2 deals 6, while a share of 25 deals 2 - 2 = 0 and shows the star. The
  // cast truncates, so a share of 98 gives 7.84 - 2 = 5.84, which becomes 5.
  const double power = 1.5 * ActivePartnerRank() + ActivePartnerStats().power + PartnerPowerBonus() + pb.chargeBonus;
  const int16_t damage = static_cast<int16_t>(power * share / 100 - e.defence);
  NoDamageStar star;
  if (damage <= 0) {
    star.Start(e.x, e.y);
    PlaySlot(kSeNoDamage);
  } else {
    PlaySlot(kSeHit);
  }
  // NiceHit plays only when the blow dealt damage.
  if (nice) {
    PlaySlot(kSeNice);
    if (damage > 0) PlaySlot(kSeNiceHit);
  }
  HoldAfterBlow(slot, damage, nice, star, pictures.landed.Handle(), 0, false);
  e.pose = 0;
  // The damage reaches the enemy only after the 30 frames that show its number.
  if (damage > 0) DamageEnemy(static_cast<int8_t>(slot), damage);
  pb.partnerBattleY = pb.partnerHomeY;
  UseUpChargeBonus();
  // Zero or negative damage is reported as 0, which keeps it apart from the cancel result of -1.
  return std::max<int16_t>(damage, 0);
}

void RunYugiThrow() {
  BattleState& b = battleState;
  PlayerState& p = playerState;
  PartnerBattleState& pb = partnerBattle;
  b.battlePhase = 2;
  // The spirit cost is taken only once the target mark has been confirmed; cancelling costs
  // nothing.
  if (SelectTarget(3, InstructionText(ActionCommand::kSwingTiming)) == kTargetCancelled) {
    b.battlePhase = 1;
    return;
  }
  YugiPictures pictures(false);
  TakePartnerSpirit(PartnerSpecialCost(kPartnerYugi, 1));
  // The heroine is placed in Yugi's hands, 15 px right of her and 20 px above.
  p.heroX = pb.partnerBattleX + 15;
  p.heroY = pb.partnerBattleY - 20;
  PlaySlot(kSeSasen);
  const double angle = SwingAngle(pictures);
  double lastAngle = 0;
  const int hit = FlyHeroine(angle, pictures, lastAngle);
  NoDamageStar star;
  int16_t damage = 0;
  if (hit >= 0) {
    BattleEnemy& e = battleEnemies[hit];
    ChargeCardGauge();
    // Power is the bonuses plus rank plus 4. Every throw that lands counts as Nice, whatever the
    // angle was.
    damage = PartnerBlow(PartnerPowerBonus() + pb.chargeBonus + ActivePartnerRank() + 4, e.defence);
    if (damage < 1) {
      star.Start(e.x, e.y);
      PlaySlot(kSeNoDamage);
    } else {
      PlaySlot(kSeHit);
    }
    PlaySlot(kSeNice);
    if (damage > 0) PlaySlot(kSeNiceHit);
  } else {
    // A missed throw leaves her on the floor line for the 30-frame hold.
    p.heroY = 360;
  }
  HoldAfterBlow(hit, damage, true, star, pictures.thrower.Handle(), lastAngle, true);
  if (hit >= 0) {
    battleEnemies[hit].pose = 0;
    if (damage > 0) DamageEnemy(static_cast<int8_t>(hit), damage);
  }
  // Her y and walking speed go back to their defaults before the defeats play and the turn is
  // handed over.
  p.heroY = p.homeY;
  p.heroVx = 8;
  PlayEnemyDefeats();
  pb.partnerBattleY = pb.partnerHomeY;
  UseUpChargeBonus();
  EndPartnerAction();
}

void RunYugiSteelFist() {
  BattleState& b = battleState;
  PartnerBattleState& pb = partnerBattle;
  OwnedPicture aura(".\\Graphic\\Effect-FUR.png");
  b.battlePhase = 2;
  if (SelectTarget(5, nullptr) == kTargetCancelled) {
    b.battlePhase = 1;
    return;
  }
  OwnedSound charge;
  charge.Adopt(PlayEffectFile(".\\SE\\Charge.wav"));
  TakePartnerSpirit(PartnerSpecialCost(kPartnerYugi, 2));
  const PictureList& victory = spriteBank.partnerVictory[kPartnerYugi];
  auto draw = [&victory](int index) {
    DrawBattleScene();
    DrawHeroine(0);
    DrawYugi(PictureAt(victory, index));
    DrawEnemies();
  };
  // The aura is drawn black and shrinks from scale 2.4 to 0.06 over 40 frames, while Yugi's
  // victory picture switches from 0 to 1 at k = 20.
  for (int k = 0; k < 40 && BattleWindowOpen(); ++k) {
    draw(k < 20 ? 0 : 1);
    KitSetDrawBrightness(0, 0, 0);
    DrawCentred(pb.partnerBattleX, pb.partnerBattleY, 2.4 - 0.06 * k, aura.Handle());
    KitSetDrawBrightness(255, 255, 255);
    KitFlip();
  }
  // The odd steps from -15 to 15 sum to 0 over 16 frames: she rises 64 px by v = -1 and comes back
  // down.
  for (int v = -15; v <= 15 && BattleWindowOpen(); v += 2) {
    pb.partnerBattleY += v;
    draw(1);
    KitFlip();
  }
  // Resetting here still puts her home when a closing window cuts the hop short.
  pb.partnerBattleY = pb.partnerHomeY;
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    draw(1);
    KitFlip();
  }
  // The bonus builds up with each use until UseUpChargeBonus clears it after her next punch or
  // throw.
  pb.chargeBonus += 2;
  EndPartnerAction();
}
