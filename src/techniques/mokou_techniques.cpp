// Mokou's techniques: the kick that reaches any enemy, the flame of a button
// sequence that sets every enemy burning, the phoenix feather that arms a revival,
// and the revival itself when the heroine falls with it armed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/battle_frame.h"
#include "battle/battle_healing.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/command_input.h"
#include "battle/enemy_defeats.h"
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
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "techniques/partner_commands.h"
#include "techniques/partner_frame.h"
#include "techniques/partner_techniques.h"
#include "techniques/technique_frame.h"

namespace {

// Frames of each twinkle shower, for the feather and the revival.
constexpr int kTwinkleFrames = 75;
// Frames of the kick's dive, during which the A press is read.
constexpr int kKickFrames = 11;
constexpr int kPressWindow = 5;     // the press frame and the 4 after it
// Frame limit of the button sequence.
constexpr int kSequenceFrames = 200;
// Status effect id of the burn.
constexpr int kBurnEffect = 10;
// Cards thrown out of the Hand by the phoenix feather.
constexpr int kFeatherCards = 3;

// The twinkles that fall over the heroine: a new one every 8th frame, 3 pixels a
// frame down, gone below her feet; full size and half size in turn every 6 frames.
struct Twinkles {
  struct Point {
    double x, y;
  };
  std::vector<Point> points;
  void Step(int f) {
    const PlayerState& p = playerState;
    // New twinkles start 55 above her y, offset sideways by KitRandom(56) - 28.
    if (f % 8 == 0) points.push_back({p.heroX + KitRandom(56) - 28, p.heroY - 55});
    for (Point& point : points) point.y += 3;
    // A twinkle starts at -55 relative to her y and moves 3 per step, so it passes +55 on its 37th
    // step and is erased.
    std::erase_if(points, [&p](const Point& point) { return point.y > p.heroY + 55; });
  }
  void Draw(int f, int picture) const {
    // Frames 0 to 5 full size, 6 to 11 half, and so on.
    const double scale = (f / 6) % 2 == 0 ? 1.0 : 0.5;
    for (const Point& point : points) DrawCentred(point.x, point.y, scale, picture);
  }
};

// The heroine fallen (pose 11) with the scene, the enemies and the partner.
void DrawFallenFrame() {
  DrawBattleScene();
  DrawHeroine(11);
  DrawEnemies();
  DrawPartner(0);
}

}  // namespace

namespace {

// Mokou drawn with one of her own pictures at her battle place, a quarter of its size.
void DrawMokou(int picture) { DrawCentred(partnerBattle.partnerBattleX, partnerBattle.partnerBattleY, 0.25, picture); }

// Like the usual scene, but Mokou is drawn with the given picture in place of DrawPartner.
void DrawMokouOver(int picture) {
  DrawBattleScene();
  DrawHeroine(playerState.heroinePose);
  DrawEnemies();
  DrawMokou(picture);
}

// Indexed by button, in the same order as ButtonMask and kButtonLetters.
const int kButtonColours[4][3] = {{0, 255, 0}, {255, 0, 0}, {0, 0, 255}, {255, 100, 255}};
const char* const kButtonLetters[4] = {"A", "B", "C", "D"};

int ButtonMask(int button) {
  const int masks[4] = {gameConfig.padA, gameConfig.padB, gameConfig.padC, gameConfig.padD};
  // Out-of-range buttons are clamped to A or D.
  return masks[std::clamp(button, 0, 3)];
}

void DrawSequence(const std::vector<int>& buttons) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Each button sits 28 pixels right of the last, from x 61; buttons past x 640 are not drawn.
    const int x = 61 + 28 * static_cast<int>(i);
    if (x > 640) break;
    const int* c = kButtonColours[buttons[i]];
    KitDrawCircle(x, 72, 12, KitGetColor(c[0], c[1], c[2]), 1);
    KitDrawText(x - 7, 62, kButtonLetters[buttons[i]], KitGetColor(255, 255, 255), Font(7));
  }
}

// The button sequence: the count of buttons pressed in order before a wrong one, the
// end of the 200 frames or the window closing.
int RunButtonSequence() {
  std::vector<int> buttons{KitRandom(3)};
  // A button still held from the command does not start the sequence.
  for (int frame = 0; frame < 60 && ReadPad() != 0 && BattleWindowOpen(); ++frame) {
    // Waits up to 60 frames for the pad to read 0, showing Mokou's first pose meanwhile.
    DrawMokouOver(PictureAt(PartnerPoseList(kPartnerMokou, 0), 0));
    KitFlip();
  }
  PadEdges pad = PadEdges::Settled();
  const int anyButton = gameConfig.padA | gameConfig.padB | gameConfig.padC | gameConfig.padD;
  int count = 0;
  for (int frame = 0; frame < kSequenceFrames && BattleWindowOpen(); ++frame) {
    const int newly = pad.Step();
    // Only newly pressed buttons count: the right one scores and appends the next button, and any
    // other of A to D ends the sequence. Other pad bits are ignored.
    if (newly & ButtonMask(buttons.back())) {
      ++count;
      buttons.push_back(KitRandom(3));
      PlaySlot(kSeSelect);
    } else if (newly & anyButton) {
      break;
    }
    DrawBattleScene();
    DrawEnemies();
    DrawHeroine(playerState.heroinePose);
    DrawPartner(0);
    DrawMessageBar(InstructionText(ActionCommand::kButtonSequence), 0);
    DrawSequence(buttons);
    KitFlip();
  }
  // 0 when the first press is wrong or nothing is pressed before the end.
  return count;
}

// A burn of three rounds: an enemy already burning has its entry set back to three.
void SetBurning(BattleEnemy& e) {
  // Searches first so that an enemy already burning keeps a single burn entry.
  for (StatusEffect& effect : e.statusEffects) {
    if (EffectId(effect) == kBurnEffect) {
      effect = MakeEffect(kBurnEffect, 3);
      return;
    }
  }
  e.statusEffects.push_back(MakeEffect(kBurnEffect, 3));
}

void DrawFireOverEnemies(int picture) {
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    const BattleEnemy& e = battleEnemies[slot];
    if (e.alive) KitDrawImageRotated(static_cast<int>(e.x), static_cast<int>(e.y), 1.0, 0.0, picture, 1, 0);
  }
}

// Throws away the front card of the Hand: every card moves up one slot.
void DiscardFrontCard() {
  PlayerState& p = playerState;
  // The card count is the gauge truncated and clamped to the Hand's slots: a gauge of 2.5 moves
  // hand[1] into hand[0], clears hand[1] and leaves 1.5.
  const int cards = std::clamp(static_cast<int>(p.cardGauge), 0, kHandSlots);
  for (int i = 0; i + 1 < cards; ++i) p.hand[i] = p.hand[i + 1];
  if (cards > 0) p.hand[cards - 1] = 0;
  // Never below 0, so discarding from an empty Hand changes nothing.
  p.cardGauge = std::max(0.0, p.cardGauge - 1);
}

// The feather swinging left and right as it sinks.
struct Feather {
  double x, y, vx = -5, vy = 5, sway = 0.2;
  // Starting at vx -5 with sway 0.2, vx reaches 0 after 25 steps; the sway then flips and vx
  // becomes 5 for the swing the other way, with vy back to 5. Since vy falls 0.3 a step, late in
  // each swing the feather rises (5 - 7.5 = -2.5).
  void Step() {
    x += vx;
    y += vy;
    vx += sway;
    vy -= 0.3;
    if (std::fabs(vx) < 0.05) {
      sway = -sway;
      vx = -25 * sway;
      vy = 5;
    }
  }
};

}  // namespace

int16_t RunMokouKick(int8_t& struck) {
  BattleState& b = battleState;
  PartnerBattleState& pb = partnerBattle;
  OwnedPicture windUp(".\\Graphic\\Moko-A1.png");
  OwnedPicture kick(".\\Graphic\\Moko-A2.png");
  // On cancel, struck keeps battleState's current target.
  struck = b.target;
  const char* text = InstructionText(ActionCommand::kLastMomentPress, 2);
  const uint8_t chosen = SelectTarget(0, text);
  if (chosen == kTargetCancelled || !IsBattleSlot(chosen)) {
    // Cancel restores phase 1 and returns -1 before anything moves.
    b.battlePhase = 1;
    return -1;
  }
  BattleEnemy& e = battleEnemies[chosen];
  int w = 0, h = 0;
  GetEnemyPictureSize(chosen, &w, &h);
  // Aim point: w/8 + 40 left of and h/8 + 40 above the enemy's x and y (integer division).
  const double pointX = e.x - w / 8 - 40, pointY = e.y - h / 8 - 40;
  const double dx = pointX - pb.partnerBattleX;
  pb.partnerBattleVx = 8;
  // Vertical step chosen so she reaches pointY as x reaches pointX, at 8 across per frame: dx 200
  // with a rise of -100 gives -4. With dx 0 she does not move vertically.
  pb.partnerBattleVy = dx != 0 ? static_cast<float>(8 * (pointY - pb.partnerBattleY) / dx) : 0;
  // Moves until she is at or past pointX; a point behind her skips the approach.
  while (pointX - pb.partnerBattleX > 0 && BattleWindowOpen()) {
    pb.partnerBattleX += pb.partnerBattleVx;
    pb.partnerBattleY += pb.partnerBattleVy;
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawEnemies();
    DrawPartner(0);
    DrawMessageBar(text, 0);
    KitFlip();
  }
  OwnedSound sound;
  sound.Adopt(PlayEffectFile(".\\SE\\Kick.wav"));
  for (int frame = 0; frame < 50 && BattleWindowOpen(); ++frame) {
    // For the first 20 of the 50 wind-up frames she backs off 4 up and to the left.
    if (frame < 20) {
      pb.partnerBattleX -= 4;
      pb.partnerBattleY -= 4;
    }
    DrawMokouOver(windUp.Handle());
    DrawMessageBar(text, 0);
    KitFlip();
  }
  PadEdges pad = PadEdges::Settled();
  int pressFrame = -1;
  // Frames are numbered from 1, and only the first A press counts.
  for (int frame = 1; frame <= kKickFrames && BattleWindowOpen(); ++frame) {
    if ((pad.Step() & gameConfig.padA) && pressFrame < 0) pressFrame = frame;
    pb.partnerBattleX += 10;
    pb.partnerBattleY += 10;
    DrawBattleScene();
    DrawHeroine(0);
    DrawEnemies();
    DrawMokou(kick.Handle());
    DrawMessageBar(text, 0);
    KitFlip();
  }
  // Good when the press falls in frames 7 to 11: 11 - 7 = 4 is below 5, while frame 6 gives 5.
  const bool success = pressFrame > 0 && kKickFrames - pressFrame < kPressWindow;
  // A good press adds 1 on top of PartnerBlow's result.
  const int16_t damage = static_cast<int16_t>(
      PartnerBlow(PartnerPowerBonus() + ActivePartnerStats().power + ActivePartnerRank(), e.defence) + (success ? 1 : 0));
  NoDamageStar star;
  if (damage < 1) {
    star.Start(e.x, e.y);
    PlaySlot(kSeNoDamage);
  } else {
    PlaySlot(kSeHit);
    if (success) PlayNiceJudgement();
    e.pose = 6;
  }
  ChargeCardGauge();
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawMokouOver(kick.Handle());
    if (damage > 0) {
      // Pose 1 is held through the hit frames after the single frame of pose 6.
      e.pose = 1;
      ShowEnemyDamage(chosen, damage, success ? 1 : 0);
    } else {
      star.Step();
      star.Draw();
    }
    KitFlip();
  }
  e.pose = 0;
  // Applied after the display; the caller gets the damage floored at 0 and the slot kicked.
  if (damage > 0) DamageEnemy(static_cast<int8_t>(chosen), damage);
  pb.partnerBattleY = pb.partnerHomeY;
  pb.partnerBattleVx = 8;
  struck = static_cast<int8_t>(chosen);
  return std::max<int16_t>(damage, 0);
}

void RunMokouFlame() {
  BattleState& b = battleState;
  PartnerBattleState& pb = partnerBattle;
  // Per button: rank 1 gives 0.8, rank 2 gives 1.0, rank 3 gives 1.2.
  const double multiplier = 0.2 * ActivePartnerRank() + 0.6;
  OwnedPicture fire(".\\Graphic\\Moko-Fire1.png");
  b.battlePhase = 2;
  // Cancel returns before any spirit is spent.
  if (SelectTarget(3, InstructionText(ActionCommand::kButtonSequence)) == kTargetCancelled) {
    b.battlePhase = 1;
    return;
  }
  pb.partnerBattleX = pb.partnerHomeX;
  const int count = RunButtonSequence();
  // Spirit is taken after the sequence, whatever count it reached.
  TakePartnerSpirit(PartnerSpecialCost(kPartnerMokou, 1));
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawMokouOver(fire.Handle());
    KitFlip();
  }
  ChargeCardGauge();
  OwnedSound sound;
  sound.Adopt(PlayEffectFile(".\\SE\\Tomoshibi.wav"));
  for (int frame = 0; frame < 13 && BattleWindowOpen(); ++frame) {
    DrawMokouOver(fire.Handle());
    // frame / 4 steps through pictures 0 to 3 over the 13 frames.
    DrawFireOverEnemies(battleScene.firePictures[std::clamp(frame / 4, 0, 4)]);
    KitFlip();
  }
  // strength only decides the nice sound and mark. Each enemy's damage truncates after defence:
  // count 5 at rank 2 against defence 2 does 3, while count 3 at rank 1 against defence 2 gives
  // 0.4, truncated to 0, so no damage and no burn.
  const int strength = static_cast<int>(count * multiplier);
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    BattleEnemy& e = battleEnemies[slot];
    if (!e.alive) continue;
    const int damage = static_cast<int>(count * multiplier - e.defence);
    // actionDamage keeps each slot's damage, floored at 0, for the display loop below.
    b.actionDamage[slot] = static_cast<float>(std::max(damage, 0));
    if (damage > 0) {
      PlaySlot(kSeHit);
      e.pose = 10;
      SetBurning(e);
    } else {
      PlaySlot(kSeNoDamage);
    }
  }
  if (strength > 0) PlaySlot(kSeNice);
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    DrawMokouOver(fire.Handle());
    // Alternates pictures 3 and 4 every two frames.
    DrawFireOverEnemies(battleScene.firePictures[3 + (frame / 2) % 2]);
    for (int slot = 0; IsBattleSlot(slot); ++slot)
      if (b.actionDamage[slot] > 0)
        ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(b.actionDamage[slot]), 0);
    if (strength > 0) DrawFirstEnemyMark();
    KitFlip();
  }
  for (int slot = 0; IsBattleSlot(slot); ++slot) battleEnemies[slot].pose = 0;
  ApplyGatheredDamage();
  PlayEnemyDefeats();
  pb.partnerBattleY = pb.partnerHomeY;
  EndPartnerAction();
}

void RunPhoenixFeather() {
  BattleState& b = battleState;
  PlayerState& p = playerState;
  OwnedPicture feather(".\\Graphic\\Effect-Phoenix.png");
  OwnedPicture fire(".\\Graphic\\Moko-Fire1.png");
  OwnedPicture twinkle(".\\Graphic\\Twinkle.png");
  b.battlePhase = 2;
  // Cancel returns before the spirit cost and the cards are taken.
  if (SelectTarget(4, nullptr) == kTargetCancelled) {
    b.battlePhase = 1;
    return;
  }
  TakePartnerSpirit(PartnerSpecialCost(kPartnerMokou, 2));
  // Each discard shifts the Hand up one slot, so three calls drop the three front cards.
  for (int i = 0; i < kFeatherCards; ++i) DiscardFrontCard();
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawMokouOver(fire.Handle());
    KitFlip();
  }
  PlaySlot(kSeHealBlock);
  // Starts 40 right of and 80 above the heroine.
  Feather falling{.x = p.heroX + 40, .y = p.heroY - 80};
  Twinkles twinkles;
  for (int f = 0; f < kTwinkleFrames && BattleWindowOpen(); ++f) {
    falling.Step();
    twinkles.Step(f);
    // Mokou and her fire stand under the enemies here, the twinkles and the feather over them.
    DrawBattleScene();
    DrawHeroine(p.heroinePose);
    DrawMokou(fire.Handle());
    DrawEnemies();
    twinkles.Draw(f, twinkle.Handle());
    KitDrawImageRotated(static_cast<int>(falling.x), static_cast<int>(falling.y), 1.0, 0.0, feather.Handle(), 1, 0);
    KitFlip();
  }
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawMokouOver(fire.Handle());
    KitFlip();
  }
  // Arms the revival; PhoenixRevival ends by setting this to -1.
  b.reviveReady = 1;
  partnerBattle.partnerBattleY = partnerBattle.partnerHomeY;
  EndPartnerAction();
}

void PhoenixRevival() {
  PlayerState& p = playerState;
  OwnedPicture feather(".\\Graphic\\Effect-Phoenix.png");
  OwnedPicture twinkle(".\\Graphic\\Twinkle.png");
  for (int frame = 0; frame < 60 && BattleWindowOpen(); ++frame) {
    // She shakes 2 down and 2 up on every second frame; heroY is put back to homeY after the fall.
    if (frame % 2 == 0) p.heroY += (frame / 2) % 2 == 0 ? 2 : -2;
    DrawBattleScene();
    DrawHeroine(1);
    DrawPartner(0);
    DrawEnemies();
    KitFlip();
  }
  PlaySlot(kSePichun);
  for (int frame = 0; frame < 60 && BattleWindowOpen(); ++frame) {
    DrawFallenFrame();
    KitFlip();
  }
  p.heroY = p.homeY;
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    DrawFallenFrame();
    KitDrawImageRotated(static_cast<int>(p.heroX), static_cast<int>(p.heroY - 50), 1.0, 0.0, feather.Handle(), 1, 0);
    KitFlip();
  }
  PlaySlot(kSeHealBlock);
  Twinkles twinkles;
  for (int f = 0; f < kTwinkleFrames && BattleWindowOpen(); ++f) {
    twinkles.Step(f);
    DrawFallenFrame();
    twinkles.Draw(f, twinkle.Handle());
    KitFlip();
  }
  // Heals by her whole maxHp, clamped into int16_t's range.
  HealHeroine(static_cast<int16_t>(std::clamp(p.maxHp, 0, 32767)));
  partnerBattle.partnerBattleY = partnerBattle.partnerHomeY;
  battleState.reviveReady = -1;
}
