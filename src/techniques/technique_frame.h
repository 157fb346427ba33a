// What every battle technique of the heroine and the partner shares: the action
// command kinds with their instruction texts, spirit costs, the "Nice" judgement, the
// hit and no-damage sounds, the no-damage star, the power meter, and the damage
// gathered by an action and applied at its end. The hand-over that ends
// an action (EndHeroineAction, EndPartnerAction) lives with the battle's turn order.
#pragma once

#include <cstdint>

#include "battle/turn_handover.h"

// The kinds of action command a technique asks of the player.
enum class ActionCommand : uint8_t {
  kMeterStop,
  kLastMomentPress,
  kHoldRelease,
  kMash,
  kRotate,
  kSteer,
  kButtonSequence,
  kSwingTiming,
  kHeightPick,
  kJumpSteer,
};

// The instruction text shown in the message bar while the command runs. The
// last-moment press has three wordings: 0 a stomp, 1 a bullet, 2 a kick.
const char* InstructionText(ActionCommand kind, int wording = 0);

// Spirit costs: the heroine pays `cost` and gets 0.5 back with badge 25, the
// partner with badge 26; spirit never falls below 0. A cost of 0 (the plain jump)
// takes nothing and gives nothing back.
void TakeHeroineSpirit(double cost);
void TakePartnerSpirit(double cost);

// A command carried out well: the Nice and NiceHit sounds.
void PlayNiceJudgement();
// The sound of a hit that deals `damage`: Hit above 0, else NoDamage.
void PlayHitSound(double damage);

// The star that drifts off an enemy hit for no damage: it starts at (x + 20, y - 20)
// and moves by (dx, dy) a frame, dx from 5 falling by 0.5, dy from -7 rising by 0.7;
// the drift stops once dx is no longer positive.
struct NoDamageStar {
  double x = 0, y = 0, dx = 0, dy = 0;
  bool started = false;
  void Start(double enemyX, double enemyY);
  void Step();
  void Draw() const;
};

// The battle behind the item and partner windows: the scene, the heroine in pose 0,
// the enemies, the partner, the HUD (unless `hud` is clear), then the window picture
// at (20, 60).
void DrawBattleBehindWindow(int windowPicture, bool hud = true);

// The power meter of MeterStop: the frame, the green bar of `reading` pixels and,
// with marks, the "100%" and "200%" lines.
void DrawPowerMeter(int reading, bool marks);

// The heroine's bob while a meter runs: every fourth frame her y moves by 2,
// alternately down and up (firstDown false: up first).
void BobHeroine(int frame, bool firstDown = true);

// Damage as a technique computes it: a negative result becomes 0.
inline double NotBelowZero(double value) { return value < 0 ? 0 : value; }

// True when slot is an enemy slot of this battle (0 to enemyCount - 1).
bool IsBattleSlot(int slot);

// Applies the damage gathered in actionDamage to every slot of the battle once
// (whole part; nothing for 0, so that no hp ever rises).
void ApplyGatheredDamage();
// The same for an action's own damage array, one entry per enemy slot.
void ApplyDamageArray(const float* damage);

// After a blow or a stomp: the target goes back to its home x, or off the right edge
// (700) when it has fallen, and stands in pose 0.
void SendTargetHome(int slot);

// The hand-over the shots and the items use: nothing when every enemy is down; the
// enemies' turn when the partner acted first; else the partner's command, after
// the pair trades places when `swap` is set.
void HandOverAfterHeroine(bool swap);
