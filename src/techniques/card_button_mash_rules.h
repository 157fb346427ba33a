// The button mash card's gauges, curtains and judgement.
#pragma once

#include <algorithm>

#include "battle/battle_state.h"
#include "techniques/card_steps.h"

constexpr int kMashFramesPerEnemy = 80;
constexpr int kMashGaugeStart = 1;
constexpr int kMashGaugeStep = 5;   // a press
constexpr int kMashGaugeFull = 60;
constexpr int kCurtainStartTop = 360;
constexpr int kCurtainJudgeTop = 200;
constexpr int kCurtainSpeed = 40;
constexpr int kCurtainFade = 8;

// The curtain falling on one enemy: its top, its opacity, and the judgement.
struct Curtain {
  int top = kCurtainStartTop;
  int opacity = 255;
  bool judged = false;
  int rating = 0;
  RestingStar star;
  void Fall(int lowest) { top = std::max(top - kCurtainSpeed, lowest); }
  bool AtLowest(int lowest) const { return top == lowest; }
  // Once at its lowest the curtain fades 8 a frame.
  void Fade() { opacity -= kCurtainFade; }
  // The judgement comes when the top reaches 200, or where it stops above 200 (a
  // curtain picture shorter than 164 pixels).
  bool ReadyToJudge(int lowest) const { return top <= kCurtainJudgeTop || top == lowest; }
};

struct ButtonMash {
  int gauge[kBattleEnemySlots];
  Curtain curtains[kBattleEnemySlots];
  float damage[kBattleEnemySlots] = {};

  ButtonMash() { std::fill(std::begin(gauge), std::end(gauge), kMashGaugeStart); }
  // A press of slot k's button: 5 more, at most 60.
  void Press(int k) {
    if (k >= 0 && k < kBattleEnemySlots) gauge[k] = std::min(gauge[k] + kMashGaugeStep, kMashGaugeFull);
  }
  // The judgement of a slot: r = (gauge - 1) / 10 (0 to 5) is its rating, and it
  // takes r + 1 minus its defence, never below 0.
  void Judge(int slot, int defence) {
    Curtain& c = curtains[slot];
    c.rating = (gauge[slot] - 1) / 10;
    damage[slot] = static_cast<float>(std::max(c.rating + 1 - defence, 0));
    c.judged = true;
  }
};
