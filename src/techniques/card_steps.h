// The steps the card effects share beyond the technique frame: the target choice
// that hands the command back on B, the run to the chosen enemy and the walk back, the
// rating of a mashed total and the no-damage star that rests before it drifts away.
#pragma once

#include <cstdint>

// battlePhase 2 and the target choice; on B battlePhase goes back to 0 (the
// heroine's command) and false is returned.
bool ChooseCardTarget(uint8_t mode, const char* hint);

// The enemy the target choice of mode 1 settled on, or -1 when there is none.
int CardTarget();

// The run to the target: heroVx 8, then 8 pixels a frame while the target's x - 70
// is ahead of her, dashing, with the message bar when `bar` is not null. heroX is
// not put back afterwards.
void RunToCardTarget(int slot, const char* bar);

// The end of a card that ran to its target (cards 3, 12 and 19): the target stands
// again and takes `amount`, and the heroine walks home while any enemy that fell plays
// its defeat, so the turn is handed over with her in her place.
void StrikeCardTarget(int slot, double amount);

// The rating of a mashed total: its whole part (1 Nice, 2 Good, 3 or more Great),
// never wrapping below 0 for a large total.
int MashRating(double total);

// The no-damage star of the cards: once started it rests while its x speed counts
// down from 5 by 0.5 a frame (its y speed from -7 up by 0.7), then drifts.
struct RestingStar {
  double x = 0, y = 0;    // the offset from the enemy's (x + 20, y - 20)
  double vx = 0, vy = 0;
  bool started = false;
  void Start();
  // The laser's drift: after the rest it moves by both speeds, which keep changing.
  void StepFreely();
  // The button mash's drift: once its x speed is below 0 it moves by both speeds,
  // a negative x speed and a positive y speed are then stopped, and both change again.
  void StepInSteps();
  // Drawn at the enemy of `slot` when started.
  void Draw(int slot) const;
};
