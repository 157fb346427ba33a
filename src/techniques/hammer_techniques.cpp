#include "techniques/hammer_techniques.h"

#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_defeats.h"
#include "battle/first_target.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "core/game_config.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "techniques/heroine_commands.h"
#include "techniques/opening_strikes.h"
#include "techniques/technique_frame.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kComboWindowFrames = 30;
constexpr int kNoDamageFrames = 20;

const char* MeterText() { return InstructionText(ActionCommand::kMeterStop); }

const char* AngryPicturePath() {
  switch (playerState.hammerGrade) {
    case 0: return ".\\Graphic\\Mirte-Angry2.png";
    case 1: return ".\\Graphic\\Mirte-AngryS2.png";
    default: return ".\\Graphic\\Mirte-AngryU2.png";
  }
}

// The heroine as a meter frame shows her: an action picture or a picture of her own.
struct HeroineLook {
  int row = 0;
  int column = 0;
  int picture = -1;  // drawn at a quarter size when not -1
};

void DrawLook(const HeroineLook& look) {
  const PlayerState& p = playerState;
  if (look.picture != -1)
    DrawCentred(p.heroX, p.heroY, 0.25, look.picture);
  else
    DrawHeroineAction(look.row, static_cast<int16_t>(look.column));
}

void DrawMeterFrame(const HeroineLook& look, int reading) {
  DrawBattleScene();
  DrawPartner(0);
  DrawEnemies();
  DrawLook(look);
  DrawBattleHud();
  DrawPowerMeter(reading, true);
  DrawMessageBar(MeterText(), 0);
}

// The meter of the plain, power and piercing blows: A stops it, tested after the
// frame's drawing.
int RunMeterAfterStep(const MeterRule& rule, const HeroineLook& look) {
  PadEdges pad = PadEdges::Settled();
  int reading = 0, step = rule.step;
  for (int frame = 0; BattleWindowOpen(); ++frame) {
    StepMeter(rule, reading, step);
    battleState.meterReading = static_cast<int16_t>(reading);
    BobHeroine(frame);
    DrawMeterFrame(look, reading);
    if (pad.Step() & gameConfig.padA) break;
    KitFlip();
  }
  battleState.meterReading = -1;
  playerState.heroY = playerState.homeY;
  return reading;
}

// The leap of the power and piercing blows onto the target: 31 frames.
void LeapToTarget(int slot, int shakeFrom) {
  PlayerState& p = playerState;
  BattleEnemy& e = battleEnemies[slot];
  PlaySlot(kSeJump);
  const double startX = p.heroX;
  const double dx = (e.x - 70 - startX) / 30;
  double v = -15;
  for (int frame = 0; frame < 31 && BattleWindowOpen(); ++frame) {
    p.heroX += dx;
    p.heroY += v;
    v += 1;
    if (e.pose == 1 && (shakeFrom + frame) % 2 == 0) e.y += ((shakeFrom + frame) / 2) % 2 == 0 ? 2 : -2;
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawHeroineAction(0, 0);
    DrawBattleHud();
    KitFlip();
  }
  p.heroY = p.homeY;
}

// ---- the blow's damage, hit display and end ----------------------------------------------

// Computes the blow, stores it in actionDamage and sounds it; returns the rating.
int StrikeTarget(int slot, int techniqueId, int reading, double cost) {
  PlayerState& p = playerState;
  BattleEnemy& e = battleEnemies[slot];
  e.x += 20;
  const int m = reading > 100 ? 100 : reading;
  const bool charged = p.hammerCharged != 0;
  const double damage = HammerBlowDamage(techniqueId, m, p.attackBonus, p.hammerPower, e.defence, charged);
  if (cost > 0) TakeHeroineSpirit(cost);
  p.hammerCharged = 0;
  battleState.actionDamage[slot] = static_cast<float>(damage);
  ChargeCardGauge();
  int rating = 0;
  if (m == 100) {
    PlayNiceJudgement();
    rating = 1;
  }
  PlayHitSound(damage);
  return rating;
}

// Up to 30 frames of the hit, in which B may go on into the B shot.
void ShowBlowAndComboWindow(int slot, int rating) {
  PlayerState& p = playerState;
  BattleEnemy& e = battleEnemies[slot];
  const float damage = battleState.actionDamage[slot];
  NoDamageStar star;
  if (damage <= 0) star.Start(e.x, e.y);
  PadEdges pad = PadEdges::Settled();
  for (int frame = 0; frame < kComboWindowFrames && BattleWindowOpen(); ++frame) {
    const int newly = pad.Step();
    if ((newly & gameConfig.padB) && p.spirit >= 1 && p.comboUnlocked) {
      ++p.comboCount;
      FireBShot();
      return;
    }
    if (damage > 0) {
      DrawEnemyHit(&battleState.actionDamage[slot], static_cast<int8_t>(slot), 0, 1, 0, frame, rating);
    } else {
      if (frame >= kNoDamageFrames) return;
      DrawBattleScene();
      DrawPartner(0);
      DrawEnemies();
      DrawHeroineAction(0, 1);
      DrawBattleHud();
      star.Draw();
      star.Step();
    }
    KitFlip();
  }
}

// The end of a blow: the gathered damage (unless a two-step combo applied it), the
// defeats, the target home, and the hand-over.
void EndBlow(int slot, bool opening) {
  battleEnemies[slot].pose = 0;
  if (playerState.comboCount < 2) ApplyGatheredDamage();
  PlayEnemyDefeats();
  SendTargetHome(slot);
  if (opening) {
    if (!AllEnemiesDown()) battleState.battlePhase = 0;
    return;
  }
  EndHeroineAction(0);
}

void RunBlow(int slot, int techniqueId, int reading, bool opening) {
  const int rating = StrikeTarget(slot, techniqueId, reading, opening ? 0 : HammerRowOf(techniqueId).cost);
  ShowBlowAndComboWindow(slot, rating);
  EndBlow(slot, opening);
}

// The opening blow after a field swing: a held swing of 30 frames and a blow read
// at 50, so it deals attackBonus + hammerPower; the B shot may follow.
void RunSwingOpening() {
  PlayerState& p = playerState;
  const int slot = battleState.target >= 0 ? battleState.target : FindFirstTarget();
  if (!IsBattleSlot(slot)) {
    battleState.battlePhase = 0;
    return;
  }
  // No command input ran before this blow: nothing of an earlier action is gathered.
  p.comboCount = 0;
  for (float& damage : battleState.actionDamage) damage = 0;
  PlaySlot(kSeSasen);
  p.heroX = battleEnemies[slot].x - 70;
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    BobHeroine(frame, false);
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawHeroineAction(0, 0);
    DrawBattleHud();
    KitFlip();
  }
  p.heroY = p.homeY;
  RunBlow(slot, 0, 50, true);
}

}  // namespace

// ---- rows and rules -----------------------------------------------------------------------

HammerRow HammerRowOf(int techniqueId) {
  switch (techniqueId) {
    case 0: return {0, 0, 0, false, true};
    case 1: return {1.5, 1.5, 2, false, true};
    // ドカーンハンマー: the power hammer's blow with 5 more, asking the 3 it costs.
    case 2: return {3, 3, 5, false, true};
    case 3: return {2, 2, 0, true, true};
    case 4: return {2, 2, 0, false, true};
    case 5: return {3, 3, 2, true, true};
    case 7: return {1, 1, 0, false, true};
    default: return {};
  }
}

RowTest HammerRowTest(int techniqueId) {
  const HammerRow row = HammerRowOf(techniqueId);
  if (!row.known) return RowTest::kRefuse;
  if (playerState.spirit >= row.spiritTest) return RowTest::kPass;
  if (techniqueId == 7 && !playerState.hammerCharged) return RowTest::kSilent;
  return RowTest::kRefuse;
}

void StepMeter(const MeterRule& rule, int& reading, int& step) {
  reading += step;
  const bool top = rule.turnAbove ? reading > rule.top : reading >= rule.top;
  if (top || reading <= 0) step = -step;
}

double HammerBlowDamage(int techniqueId, int reading, int attackBonus, int hammerPower, int defence, bool charged) {
  const HammerRow row = HammerRowOf(techniqueId);
  const int m = reading > 100 ? 100 : (reading < 0 ? 0 : reading);
  const double k = std::trunc((attackBonus + hammerPower) * m * 2 / 100.0);
  double value = k + row.bonus;
  if (charged) value *= 2;
  if (!row.ignoresDefence) value -= defence;
  return NotBelowZero(value);
}

int BoomerangTotal(int total, int hammerPower, int reading, int defence, bool charged) {
  const double per = (hammerPower - 1) * reading * (charged ? 2 : 1) / 100.0;
  const int next = static_cast<int>(std::trunc(total + per - defence));
  return next > 0 ? next : 0;
}

// ---- the routines -------------------------------------------------------------------------

int RunPlainHammer() {
  const int slot = battleState.target;
  RunHeroineTo(battleEnemies[slot].x - 70, MeterText());
  PlaySlot(kSeSasen);
  const int reading = RunMeterAfterStep(kPlainMeter, {0, 0, -1});
  PlayHeroineAction(0);
  return reading;
}

int RunPowerHammer() {
  OwnedPicture angry(AngryPicturePath());
  PlaySlot(kSeSasen);
  const int reading = RunMeterAfterStep(kPowerMeter, {0, 0, angry.Handle()});
  LeapToTarget(battleState.target, 0);
  return reading;
}

int RunPiercingHammer() {
  PlayerState& p = playerState;
  const int slot = battleState.target;
  BattleEnemy& e = battleEnemies[slot];
  OwnedPicture windUp(".\\Graphic\\Mirte-Tsuranuki1.png");
  OwnedPicture thrust(".\\Graphic\\Mirte-Tsuranuki2.png");
  OwnedPicture wave(".\\Graphic\\Hiken.png");
  PlaySlot(kSeSasen);
  const int reading = RunMeterAfterStep(kPowerMeter, {0, 0, windUp.Handle()});
  PlaySlot(kSeThrow);
  const float targetY = e.y;
  double waveX = p.heroX + 20;
  int shake = 0;
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame, ++shake) {
    waveX += 28;
    if (e.pose == 6) e.pose = 1;
    if (waveX > e.x && e.alive && e.pose != 1 && e.pose != 6) {
      e.pose = 6;
      PlaySlot(kSeParin);
    }
    if (e.pose == 1 && shake % 2 == 0) e.y += (shake / 2) % 2 == 0 ? 2 : -2;
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawCentred(p.heroX, p.heroY, 0.25, thrust.Handle());
    DrawCentred(waveX, p.heroY, 0.25, wave.Handle());
    DrawBattleHud();
    KitFlip();
  }
  if (e.pose == 6) e.pose = 1;
  LeapToTarget(slot, shake);
  e.y = targetY;
  return reading;
}

int RunHammerBoomerang() {
  PlayerState& p = playerState;
  PadEdges pad = PadEdges::Settled();
  // The meter, opened with Sasen as every hammer's: A is tested before the frame's step.
  PlaySlot(kSeSasen);
  int reading = 0, step = kBoomerangMeter.step;
  for (int frame = 0; BattleWindowOpen(); ++frame) {
    if (pad.Step() & gameConfig.padA) break;
    StepMeter(kBoomerangMeter, reading, step);
    BobHeroine(frame);
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawHeroineAction(12, 0);
    DrawBattleHud();
    DrawPowerMeter(reading, true);
    DrawMessageBar(MeterText(), 0);
    KitFlip();
  }
  p.heroY = p.homeY;
  const int m = reading > 100 ? 100 : reading;
  PlaySlot(kSeThrow);
  TakeHeroineSpirit(HammerRowOf(4).cost);

  const bool charged = p.hammerCharged != 0;
  int totals[kBattleEnemySlots] = {};
  int hitFrame[kBattleEnemySlots];
  bool hitOut[kBattleEnemySlots] = {}, hitBack[kBattleEnemySlots] = {};
  for (int& f : hitFrame) f = -1;
  int hammerX = static_cast<int>(p.heroX + 20);
  int speed = 30;
  double angle = 0;
  bool niceShown = false;
  for (int frame = 0; frame < 60 && BattleWindowOpen(); ++frame) {
    hammerX += speed;
    const int reach = speed;
    speed -= 1;
    angle += kPi / 6;
    for (int slot = 0; IsBattleSlot(slot); ++slot) {
      BattleEnemy& e = battleEnemies[slot];
      if (hitFrame[slot] >= 0 && frame > hitFrame[slot]) e.pose = 1;
      bool& passed = reach > 0 ? hitOut[slot] : hitBack[slot];
      if (!e.alive || e.altitude >= 2 || passed) continue;
      if (std::fabs(e.x - hammerX) >= std::fabs(reach * 0.5)) continue;
      passed = true;
      totals[slot] = BoomerangTotal(totals[slot], p.hammerPower, m, e.defence, charged);
      if (totals[slot] > 0) {
        e.pose = 6;
        hitFrame[slot] = frame;
        PlaySlot(kSeHit);
      } else {
        PlaySlot(kSeNoDamage);
      }
    }
    if (frame == 30 && m == 100) {
      PlaySlot(kSeNice);
      niceShown = true;
    }
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawHeroineAction(12, 1);
    DrawCentred(hammerX, p.heroY, 0.25, spriteBank.thrownHammerPicture, 0, angle);
    for (int slot = 0; IsBattleSlot(slot); ++slot)
      if (totals[slot] > 0) ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(totals[slot]), 0);
    if (niceShown) DrawFirstEnemyMark();
    DrawBattleHud();
    KitFlip();
  }
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawHeroineAction(12, 0);
    for (int slot = 0; IsBattleSlot(slot); ++slot)
      if (totals[slot] > 0) ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(totals[slot]), 0);
    if (niceShown) DrawFirstEnemyMark();
    DrawBattleHud();
    KitFlip();
  }
  p.heroY = p.homeY;
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    battleEnemies[slot].pose = 0;
    if (totals[slot] > 0) DamageEnemy(static_cast<int8_t>(slot), static_cast<int16_t>(totals[slot]));
  }
  PlayEnemyDefeats();
  p.hammerCharged = 0;
  EndHeroineAction(0);
  return reading;
}

void RunHammerCharge() {
  PlayerState& p = playerState;
  battleState.battlePhase = 2;
  OwnedPicture angry(AngryPicturePath());
  OwnedPicture aura(".\\Graphic\\Effect-FUR.png");
  const int sound = PlayEffectFile(".\\SE\\Charge.wav");
  TakeHeroineSpirit(HammerRowOf(7).cost);
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawPartner(0);
    DrawCentred(p.heroX, p.heroY, 0.25, angry.Handle());
    DrawEnemies();
    KitSetDrawBrightness(0, 0, 0);
    DrawCentred(p.heroX, p.heroY, 2.4 - 0.06 * frame, aura.Handle());
    KitSetDrawBrightness(255, 255, 255);
    DrawBattleHud();
    KitFlip();
  }
  double v = -15;
  for (int frame = 0; frame < 16 && BattleWindowOpen(); ++frame) {
    p.heroY += v;
    v += 2;
    DrawBattleFrame(0);
    KitFlip();
  }
  p.heroY = p.homeY;
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawBattleFrame(0);
    KitFlip();
  }
  KitDeleteSound(sound);
}

// ---- the menu -----------------------------------------------------------------------------

void HammerMenu(uint8_t openingKind) {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  p.heroVx = 8;
  b.battlePhase = 2;
  OwnedPicture window(".\\Graphic\\BattleWindow.png");
  if (openingKind == kThrownHammerStrike) {
    RunThrownHammerStrike();
    return;
  }
  if (openingKind == kHammerStrike) {
    RunSwingOpening();
    return;
  }

  int techniqueId = 0;
  if (p.hammerTechniques.count > 0) {
    const int row = RunTechniqueMenu("ハンマー", p.hammerTechniques, window.Handle(), HammerRowTest);
    if (row < 0) {
      b.battlePhase = 0;
      return;
    }
    techniqueId = MenuRowTechnique(p.hammerTechniques, row);
  }

  const bool charge = techniqueId == 7;
  const uint8_t chosen = charge ? SelectTarget(4, "") : SelectTarget(1, MeterText());
  if (chosen == kTargetCancelled) {
    b.battlePhase = 0;
    return;
  }
  if (!charge && FindFirstTarget() < 0) {
    b.battlePhase = 0;
    return;
  }
  const int slot = b.target;
  int reading = 0;
  switch (techniqueId) {
    case 0: reading = RunPlainHammer(); break;
    case 1:
    case 2: reading = RunPowerHammer(); break;
    case 3:
    case 5: reading = RunPiercingHammer(); break;
    case 4:
      RunHammerBoomerang();
      return;
    case 7:
      RunHammerCharge();
      p.hammerCharged = 1;
      if (p.comboCount < 2) ApplyGatheredDamage();
      PlayEnemyDefeats();
      EndHeroineAction(0);
      return;
    default:
      b.battlePhase = 0;
      return;
  }
  RunBlow(slot, techniqueId, reading, false);
}
