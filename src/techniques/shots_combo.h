// The heroine's B and C shots and the combo they make with the hammer: a landed
// blow may go on into the B shot, any B shot into the C shot, each step a quarter
// weaker per step before it. FireBShot and FireCShot are declared with the
// heroine's commands; they read comboCount to know whether they run as a command
// (0) or as a follow-up.
#pragma once

// The per-hit damage of the shots with `steps` combo steps before them: (1 - 0.25
// steps) x (0.5 attackBonus + power) - defence, at least 0.
double ShotHitDamage(int steps, int attackBonus, double power, int defence);

// One bullet of the C shot's fan: its speed and its angle in degrees (downwards
// positive).
struct FanBullet {
  double speed = 0;
  double degrees = 0;
};
constexpr int kFanBullets = 10;
extern const FanBullet kCShotFan[kFanBullets];

// The hit boxes: the B bullet hits an enemy whose x is less than W / 8 + 18 ahead
// of it and whose y is within H / 8 + 10; a C bullet one within W / 8 across and
// H / 8 up or down. W and H are the enemy's picture size, doubled for kinds 12 and
// 13 (and four times for kind 33 against the C shot).
bool BBulletHits(int slot, double x, double y);
bool CBulletHits(int slot, double x, double y);
