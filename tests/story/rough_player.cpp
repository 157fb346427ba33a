#include "story/rough_player.h"

#include <cmath>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/player_state.h"

namespace rough_player {
namespace {

constexpr int kA = 16;
constexpr int kLatest = 12;  // frames a field press starts late at most
// Standing still this long, she reads a window and presses A for a while, and again
// after each further stretch standing still.
constexpr int kReadFrames = 90, kReadingFrames = 24, kReadAgainFrames = 150;
// Nearer a townsperson than this, A talks to her again.
constexpr double kTalkReach = 150;

// In the town beside a townsperson.
bool BesideTownsperson() {
  if (!IsTown() || fieldState.room != 0) return false;
  for (const FieldNpc& npc : fieldState.fieldNpcs)
    if (std::fabs(npc.x - playerState.heroX) < kTalkReach) return true;
  return false;
}

}  // namespace

RoughPlayer::RoughPlayer(uint32_t seed)
    : battle_(seed * 7919u + 1u, new_player::Timing::kRandom), hands_(seed, kLatest) {
  navigator_.TakeSideRoads(true);
  navigator_.SaveOnTheWay(true);
  battle_.HealWithItemsWhenLow();
  battle_.ChooseAsAPerson();
  battle_.GuardOneAttackInFour();
}

int RoughPlayer::Pad() {
  ++tick_;
  int pad = 0;
  if (gameOver_) {
    hands_.Clear();
    pad = (last_ & kA) ? 0 : kA;  // the game over's A, then the slot she played in
  } else if (battleState.underway) {
    if (!inBattle_) hands_.Clear();
    inBattle_ = true;
    battle_.Flee(fleeing_);
    pad = battle_.Pad();
  } else {
    inBattle_ = false;
    // Standing still a while, a window waits for her (a banner, a block's message): she
    // reads it and presses A. Not beside a townsperson, where A talks to her again (by
    // the town's save block its closing window waits for A as anywhere). Held still by a wall she walks into, no window waits: after a few
    // presses she goes on as the navigator says (it turns her back, or to a switch).
    // She reads only while a window is up: with the field running again, an A under
    // the block she bumped (a heal block's pose, the lever's narration) bumped it again,
    // and again after each pose or narration, for good.
    const bool still = playerState.heroX == stillX_ && playerState.heroY == stillY_;
    stillX_ = playerState.heroX;
    stillY_ = playerState.heroY;
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    int wanted = navigator_.FieldPad(tick_, inScene_);
    const bool reading = stillFrames_ > kReadFrames && (stillFrames_ - kReadFrames) % kReadAgainFrames < kReadingFrames;
    if (reading && !fieldRunning_ && !inScene_ && !BesideTownsperson()) wanted = stillFrames_ % 8 == 0 ? kA : 0;
    pad = hands_.Pad(wanted);
  }
  last_ = pad;
  return pad;
}

}  // namespace rough_player
