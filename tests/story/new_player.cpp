#include "story/new_player.h"

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/item_data.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "story/battle_presses.h"

namespace new_player {
namespace {

constexpr int kDown = 1, kLeft = 2, kRight = 4, kUp = 8, kA = 16, kB = 32, kC = 64, kD = 128, kL = 1024;
// Long enough for Yugi's walk to the farthest enemy, short of her 120 frames' wait.
constexpr int kPunchHoldFrames = 100;

// When a card, an item or a partner's move helps her, as a person judges it.
enum class Need {
  kAlways,
  kReach,       // an enemy stands within the hammer's reach
  kTwoEnemies,  // two enemies or more stand (a move that strikes them all)
  kHalfHp,      // her HP at half her most or less
  kThirdHp,     // at a third or less
  kNoSpirit,    // spirit below 1, what a shot or a special needs
  kDefended,    // the first enemy in reach has defence
};

// The cards she plays from the front of her hand, with the spirit and the card gauge
// each needs; the guard stances (2, 4, 18), the longer graze (14) and the iron wall
// (16, of use only from its third play) she leaves, as she neither guards nor grazes
// much.
struct CardUse {
  int card;
  Need need;
  double spirit, gauge;
};
constexpr CardUse kCards[] = {
    {1, Need::kAlways, 1, 1},    {3, Need::kReach, 1, 1},     {5, Need::kReach, 1, 1},
    {6, Need::kAlways, 1, 1},    {7, Need::kNoSpirit, 0, 1},  {8, Need::kHalfHp, 0, 1},
    {9, Need::kAlways, 0, 1},    {10, Need::kAlways, 0, 1},   {11, Need::kAlways, 0, 1},
    {12, Need::kDefended, 0, 1}, {13, Need::kAlways, 0, 1},   {15, Need::kAlways, 0, 1},
    {17, Need::kAlways, 2, 2},   {19, Need::kReach, 3, 3},
};

// The healing items she uses in her turn.
struct ItemUse {
  int type;
  Need need;
};
constexpr ItemUse kItems[] = {
    {kItemPeach, Need::kThirdHp},
    {kItemLargePeach, Need::kThirdHp},
    {kItemBigPeach, Need::kThirdHp},
    {kItemPotion, Need::kNoSpirit},
};

// The level-up panel's row she takes: HP, its first row, where the cursor stands as the
// panel opens. She wears no badges and plays the deck she was given, so more BP or a
// bigger deck would be of no use to her, and the panel itself recommends HP to one not
// sure of her battles. Random presses on the panel took whichever row a Left or a Right
// had left the cursor on: a heroine of level 7 came to the underground's last battle
// with 20 or 25 HP at most (the pilot, who takes HP, with 35 at level 6).
constexpr int kLevelUpRow = 0;

// What the heroine's B shot costs: the partner's specials leave her that much.
constexpr double kShotSpirit = 1;

// The partners' moves she prefers to the basic attack when there is spirit for them and
// for the heroine's next shot: Shanghai's laser and Mokou's flame strike every enemy (at
// the laser's height), Yugi's throw lands at her full power.
struct PartnerMove {
  int partner, button;
  double spirit;
  Need need;
};
constexpr PartnerMove kPartnerMoves[] = {
    {kPartnerShanghai, kB, 1.5, Need::kTwoEnemies},
    {kPartnerMokou, kB, 2, Need::kTwoEnemies},
    {kPartnerYugi, kB, 1, Need::kAlways},
};

int EnemiesStanding() {
  int count = 0;
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) count += battleEnemies[i].alive != 0;
  return count;
}

bool Holds(Need need) {
  const PlayerState& p = playerState;
  switch (need) {
    case Need::kAlways:
      return true;
    case Need::kReach:
      return AnEnemyInTheHammersReach();
    case Need::kTwoEnemies:
      return EnemiesStanding() >= 2;
    case Need::kHalfHp:
      return p.hp * 2 <= p.maxHp;
    case Need::kThirdHp:
      return p.hp * 3 <= p.maxHp;
    case Need::kNoSpirit:
      return p.spirit < 1;
    case Need::kDefended:
      for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i)
        if (battleEnemies[i].alive && battleEnemies[i].altitude < 2) return battleEnemies[i].defence > 0;
      return false;
  }
  return false;
}

// The front card of her hand, when playing it helps and she can pay for it.
bool FrontCardHelps() {
  const PlayerState& p = playerState;
  for (const CardUse& use : kCards)
    if (use.card == p.hand[0]) return p.cardGauge >= use.gauge && p.spirit >= use.spirit && Holds(use.need);
  return false;
}

// Whether the B shot's six hits on the first enemy standing come to more than a full
// hammer blow on it: the shot pays no heed to timing, and only defence stops it.
bool TheShotOutdoesTheHammer() {
  const PlayerState& p = playerState;
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
    if (!battleEnemies[i].alive) continue;
    const double perHit = 0.5 * p.attackBonus + p.bShotPower - battleEnemies[i].defence;
    return 6 * perHit > 2 * (p.attackBonus + p.hammerPower) - battleEnemies[i].defence;
  }
  return false;
}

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
  if (meterFrame_ > 0) holdsMeter_ = false;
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
  // A card that keeps the turn (a refill, a skip of the enemies' turn) has been played:
  // she chooses again.
  const bool cardPlayed = button_ == kD && playerState.cardGauge < gaugeAtPlan_;
  if (b.battlePhase != phase_ || cardPlayed) {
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
// at 100 or more. Yugi's punch fills its meter by 2 a frame while A is held: she lets
// go on any frame of 1 to 56 (readings 2 to 112; 100 to 110 is a full punch, above 110
// held too long).
int NewPlayer::Meter() {
  if (meterFrame_++ == 0) {
    nice_ = timing_ == Timing::kOneBlowInFourRight && Chance(4);
    pressAt_ = timing_ == Timing::kRandom || holdsMeter_ ? Between(1, 56) : Between(1, 21);
    if (holdsMeter_) held_ = 0;  // the A held into the meter is hers to let go now
  }
  if (holdsMeter_) return meterFrame_ < pressAt_ ? kA : 0;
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
  if (!items_) return -1;
  for (size_t row = 0; row < p.inventory.size(); ++row)
    for (const ItemUse& use : kItems)
      if (p.inventory[row].type == use.type && Holds(use.need)) return static_cast<int>(row);
  return -1;
}

// The heroine's command as a person chooses it: a card that helps; the B shot when
// she has the spirit and it outdoes the hammer (or nothing stands within its reach);
// else the hammer.
int NewPlayer::HeroineCommand(bool reach) const {
  if (FrontCardHelps()) return kD;
  if (!reach || (playerState.spirit >= 1 && TheShotOutdoesTheHammer())) return kB;
  return kA;
}

// The partner's: the stronger move of the table when it helps and the spirit is there;
// else the basic attack (Iku's talk when no enemy is within her reach). Yugi's punch is
// held from the target's choice into its meter.
int NewPlayer::PartnerCommand(bool reach) {
  const int partner = playerState.partnerIndex;
  for (const PartnerMove& move : kPartnerMoves)
    if (move.partner == partner && playerState.spirit >= move.spirit + kShotSpirit && Holds(move.need))
      return move.button;
  if (partner == kPartnerIku) return !reach || Chance(7) ? kB : kA;
  holdsMeter_ = partner == kPartnerYugi;
  return kA;
}

// The command of a turn, chosen as the turn opens: the hammer (Iku's drill) mostly;
// now and then the first move handed to Iku, or Iku's talk; a shot when no enemy stands
// within the hammer's reach; in her own turn, low on HP, a healing item she holds. As a
// person she chooses by the tables above instead (the first move still handed over now
// and then).
void NewPlayer::Plan() {
  const bool heroine = battleState.battlePhase == 0;
  const bool reach = AnEnemyInTheHammersReach();
  itemRow_ = heroine ? HealingItemRow() : -1;
  holdsMeter_ = false;
  gaugeAtPlan_ = playerState.cardGauge;
  if (itemRow_ >= 0)
    button_ = kLeft;
  else if (person_)
    button_ = heroine ? (!battleState.partnerFirst && Chance(5) ? kL : HeroineCommand(reach)) : PartnerCommand(reach);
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
  // Yugi's punch: the A that chooses the target stays held while she walks up to it, into
  // the meter.
  if (holdsMeter_ && presses_ == 2) held_ = kPunchHoldFrames;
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
  // The battle won (its results, the level-up panel): as a person she moves the panel's
  // cursor to the row she takes, and no further; with the cursor on it, A takes it.
  if (person_ && !turning && !battle_presses::AnEnemyStands() && (current_ & (kLeft | kRight))) {
    static_assert(kLevelUpRow == 0, "the cursor starts on the first row: she leaves it there");
    current_ = 0;
  }
  return current_;
}

}  // namespace new_player
