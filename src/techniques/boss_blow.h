// What every boss move and spell card shares: the guard window of one A press (or a
// counter of a card's guard stance), the two damage forms, the display of the blow and
// its end.
#pragma once

#include <cstdint>

#include "battle/battle_state.h"

// The boss acting now (actingEnemy, kept inside the slots) and its slot.
BattleEnemy& ActingBoss();
uint8_t ActingBossSlot();
// Every enemy slot below enemyCount but `except` (and `alsoExcept`), standing.
void DrawOtherEnemies(int except, int alsoExcept = -1);

// The star a blow for no damage shows, drifting up and to the left of the heroine.
struct MirroredStar {
  float ox = 0, oy = 0, dx = -5, dy = -7;
  bool running = false;
  void Start() { *this = MirroredStar{0, 0, -5, -7, true}; }
  // Moves the offset while dx is below 0, then speeds it up.
  void Step();
};

// The heroine's white silhouette at her place, at quarter size: a blow she evaded.
void DrawHeroineEvaded();

// The guard value of a window whose last frame read `reading`: 2 when a guard was
// open, else 1.
int GuardValueOf(int32_t reading);
// The direct form's damage before the badges: power + 1 - guard - defence.
int DirectBlowDamage(int32_t power, int guard, int defence);

class BossBlow {
 public:
  // readUnderDecoy false: while the partner stands in front the guard is not read
  // (the blow cannot be guarded).
  explicit BossBlow(bool readUnderDecoy = true) : readUnderDecoy_(readUnderDecoy) {}

  // Just before a window of `frames` frames: the guard input starts afresh (the frames
  // left are kept on battleState.windUpLeft while it is read, as a strike's wind-up's).
  void OpenWindow(int frames);
  // One frame of the window; false when the press ran a counter (the move ends at once,
  // the counter has done its own work).
  bool ReadWindow();
  // The heroine's pose in the window: 4 while a guard is open.
  int WindowPose() const { return reading_ > 0 ? 4 : 0; }
  // The window is over: the guard value from its last frame (Nice and its sound when
  // guarded, unless the full form announces it).
  void CloseWindow(bool announce);
  bool Countered() const { return countered_ != 0; }
  bool Guarded() const { return guard_ == 2; }

  // The direct form: no decoy, no evasion, only badge 3 of the guard badges; the
  // shield takes it first.
  void DirectDamage(int32_t power);
  // The full form through DamageHeroine; plainUnderDecoy: the whole power hits the
  // decoy while it stands in front.
  void FullDamage(int32_t power, bool plainUnderDecoy);
  // A damage worked out elsewhere (the chains) applied through DamageHeroine with no
  // guard.
  void UnguardedDamage(float damage);

  // The display: the heroine and the partner on display frame `frame`, then the number,
  // the star and the mark.
  void DrawFront(int frame) const;
  void DrawOverlay();
  // The damage shown so far (the sum of the blows of a move).
  int Shown() const { return shown_; }
  bool Evaded() const { return evaded_ != 0; }
  // The blow hurt the one it struck (unguarded, for more than nothing).
  bool Hurt() const { return hurt_ != 0; }

  // The end of a move: a short wait after damage, the boss home (only its height when
  // !putBackX), the heroine home and every enemy standing.
  void End(uint8_t slot, bool putBackX, bool wait = true) const;

 private:
  bool readUnderDecoy_;
  uint8_t countered_ = 0;
  int32_t reading_ = 0;
  int16_t guard_ = 1;
  uint8_t mark_ = 0, evaded_ = 0, hurt_ = 0;
  int shown_ = 0;
  int16_t windowLeft_ = 0;
  MirroredStar star_;
  bool starSounded_ = false;
};
