// The quake card's meter and damage.
#pragma once

// The meter: 2 a frame from 0 up past 111, then down below 1 and up again, so it
// shows 2, 4 ... 112, 110 ... 0, 2 ...
struct QuakeMeter {
  int value = 0;
  int step = 2;
  void Advance() {
    value += step;
    if (value > 111 || value < 1) step = -step;
  }
};

// A reading of 52 to 60 is the centre, a "Nice".
inline bool IsQuakeNice(int reading) { return reading >= 52 && reading <= 60; }

// What a ground enemy of `defence` takes: SkillValues[1] minus the defence in the
// centre, one less elsewhere, never below 0.
double QuakeDamage(int reading, int defence);
