#include "story/rough_player.h"

#include <algorithm>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/player_state.h"

namespace rough_player {
namespace {

constexpr int kA = 16;
constexpr int kLatest = 12;  // frames a field press starts late at most
constexpr int kButtons = 14;

}  // namespace

RoughPlayer::RoughPlayer(uint32_t seed)
    : battle_(seed * 7919u + 1u, new_player::Timing::kRandom), random_(seed) {
  navigator_.TakeSideRoads(true);
  navigator_.SaveOnTheWay(true);
  battle_.HealWithItemsWhenLow();
  battle_.GuardOneAttackInFour();
}

int RoughPlayer::Pad() {
  ++tick_;
  int pad = 0;
  if (gameOver_) {
    presses_.clear();
    wanted_ = 0;
    pad = (last_ & kA) ? 0 : kA;  // the game over's A, then the slot she played in
  } else if (battleState.underway) {
    if (!inBattle_) presses_.clear(), wanted_ = 0;
    inBattle_ = true;
    battle_.Flee(fleeing_);
    pad = battle_.Pad();
  } else {
    inBattle_ = false;
    // Standing still a while, a window waits for her (a banner, a block's message): she
    // reads it and presses A. Not in the town, where A beside a townsperson talks to
    // her again.
    const bool still = playerState.heroX == stillX_ && playerState.heroY == stillY_;
    stillX_ = playerState.heroX;
    stillY_ = playerState.heroY;
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    int wanted = navigator_.FieldPad(tick_, inScene_);
    if (stillFrames_ > 90 && !inScene_ && !IsTown()) wanted = stillFrames_ % 8 == 0 ? kA : 0;
    pad = Late(wanted);
  }
  last_ = pad;
  return pad;
}

int RoughPlayer::Late(int wanted) {
  for (int b = 0; b < kButtons; ++b) {
    const int bit = 1 << b;
    const bool now = (wanted & bit) != 0, before = (wanted_ & bit) != 0;
    if (now && !before) {
      // Her presses keep their order (a menu's Downs before its A): a late press starts
      // no sooner than the one begun before it, and after the last of its own button.
      int start = tick_ + std::uniform_int_distribution<int>(0, kLatest)(random_);
      for (const Press& p : presses_) start = std::max(start, p.bit == bit ? p.start + 1 : p.start);
      presses_.push_back({bit, tick_, start, -1});
    } else if (!now && before) {
      for (Press& p : presses_)
        if (p.bit == bit && p.end < 0) p.end = p.start + std::max(1, tick_ - p.rise);
    }
  }
  wanted_ = wanted;
  int pad = 0;
  for (const Press& p : presses_)
    if (p.start <= tick_ && (p.end < 0 || tick_ < p.end)) pad |= p.bit;
  std::erase_if(presses_, [this](const Press& p) { return p.end >= 0 && tick_ >= p.end; });
  return pad;
}

}  // namespace rough_player
