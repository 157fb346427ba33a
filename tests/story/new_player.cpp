#include "story/new_player.h"

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "story/battle_presses.h"

namespace new_player {
namespace {

constexpr int kDown = 1, kLeft = 2, kRight = 4, kUp = 8, kA = 16, kB = 32, kC = 64, kD = 128, kL = 1024;

}  // namespace

bool AnEnemyInTheHammersReach() {
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i)
    if (battleEnemies[i].alive && battleEnemies[i].altitude < 2) return true;
  return false;
}

int NewPlayer::Pad() {
  const int pad = Choose();
  last_ = pad;
  return pad;
}

int NewPlayer::Tap() const { return (last_ & kA) ? 0 : kA; }

int NewPlayer::Choose() {
  const BattleState& b = battleState;
  if (b.meterReading >= 0) return Meter();
  meterFrame_ = 0;
  if (flee_ && battle_presses::AnEnemyStands()) {
    // The left page's D on either turn, then A mashed into the flight's bar.
    if (b.battlePhase == 2) return Tap();
    if (b.battlePhase == 0 || b.battlePhase == 1) return (last_ & kD) ? kLeft : kLeft | kD;
  }
  if (guards_ && GuardsThisAttack()) return battle_presses::DefencePress(last_);
  const bool attack = b.windUpLeft > 0 || b.shotBullets.size > 0;
  quietFrames_ = b.battlePhase == 3 && !attack ? quietFrames_ + 1 : 0;
  if (b.turningLeft > 0) return Wander(true);
  const bool commands = (b.battlePhase == 0 || b.battlePhase == 1) && battle_presses::AnEnemyStands();
  if (!commands) {
    phase_ = -9;
    return Wander(false);
  }
  if (b.battlePhase != phase_) {
    phase_ = b.battlePhase;
    Plan();
  }
  return Command();
}

// The meter: one blow in four stopped in the middle of its full stretch; the others
// stopped where she presses, on the way up short of the full stretch (a reading of
// 100 or more). The meter rises by 4 a frame and a press is read a frame later, so a
// press on meter frame n (1 to 21) stops it at 4n + 4, at most 88.
// At random, the press falls on any frame of the meter's first swing, 1 to 56 (the
// meter's top, 112, is read on frame 28, and 0 again on frame 56): 7 of the 56 stop it
// at 100 or more.
int NewPlayer::Meter() {
  if (meterFrame_++ == 0) {
    nice_ = timing_ == Timing::kOneBlowInFourRight && Chance(4);
    pressAt_ = timing_ == Timing::kRandom ? Between(1, 56) : Between(1, 21);
  }
  if (nice_) return battle_presses::MeterPress(last_);
  return meterFrame_ >= pressAt_ ? Tap() : 0;
}

// An enemy attack (a strike's wind-up, a shot in flight): one in four, chosen as it
// begins, is met at the right moment.
bool NewPlayer::GuardsThisAttack() {
  const bool attack = battleState.windUpLeft > 0 || battleState.shotBullets.size > 0;
  if (attack && !attack_) guardThis_ = Chance(4);
  attack_ = attack;
  return attack && guardThis_;
}

int NewPlayer::HealingItemRow() const {
  const PlayerState& p = playerState;
  if (!items_ || p.hp * 3 > p.maxHp) return -1;
  for (size_t row = 0; row < p.inventory.size(); ++row) {
    const int type = p.inventory[row].type;
    if (type == kItemPeach || type == kItemLargePeach || type == kItemBigPeach) return static_cast<int>(row);
  }
  return -1;
}

// The command of a turn, chosen as the turn opens: the hammer (Iku's drill) mostly;
// now and then the first move handed to Iku, or Iku's talk; a shot when no enemy stands
// within the hammer's reach; in her own turn, low on HP, a healing item she holds.
void NewPlayer::Plan() {
  const bool heroine = battleState.battlePhase == 0;
  const bool reach = AnEnemyInTheHammersReach();
  itemRow_ = heroine ? HealingItemRow() : -1;
  if (itemRow_ >= 0)
    button_ = kLeft;
  else if (heroine)
    button_ = !reach ? kB : (!battleState.partnerFirst && Chance(5)) ? kL : kA;
  else
    button_ = !reach || Chance(7) ? kB : kA;
  presses_ = 0;
  wait_ = Between(10, 30);  // she reads the panel
  held_ = 0;
}

// The chosen button, then A taps for the target and whatever the command asks, held
// three frames with a pause between. A turn that will not go on after many presses
// (every command refused) is given up with a guard, from the left page. An item is
// taken from the left page (Left held, then A with it) and its row chosen with Down.
int NewPlayer::Command() {
  if (held_ > 0) {
    --held_;
    return current_;
  }
  const bool item = itemRow_ >= 0 && presses_ <= itemRow_ + 2;
  if (wait_ > 0 && !(item && presses_ == 1)) {
    --wait_;
    return presses_ > 12 ? kLeft : 0;
  }
  ++presses_;
  if (item) {
    current_ = presses_ == 1 ? kLeft : presses_ == 2 ? kLeft | kA : presses_ <= itemRow_ + 2 ? kDown : kA;
  } else {
    current_ = presses_ == 1 ? button_ : presses_ > 12 ? kLeft | kC : kA;
  }
  held_ = 2;
  wait_ = Between(6, 16);
  return current_;
}

// Presses at random moments, held two to six frames; while Iku turns her drill, a
// direction at a time. The random-timing player presses no A in the enemies' turn.
int NewPlayer::Wander(bool turning) {
  if (held_ > 0) {
    --held_;
    return current_;
  }
  if (!Chance(turning ? 2 : 12)) return 0;
  static constexpr int kAny[] = {kA, kA, kA, kB, kUp, kDown, kLeft, kRight};
  static constexpr int kTurns[] = {kUp, kRight, kDown, kLeft};
  // In the enemies' turn she holds A back while they attack; long with no attack, they
  // talk (a boss's words before the battle), and she presses on.
  const bool enemies = battleState.battlePhase == 3 && battle_presses::AnEnemyStands() && quietFrames_ <= 200;
  const int first = timing_ == Timing::kRandom && enemies ? 3 : 0;
  current_ = turning ? kTurns[Between(0, 3)] : kAny[Between(first, 7)];
  held_ = Between(1, 5);
  return current_;
}

}  // namespace new_player
