// A new player's presses in a battle, read off the game's records of the battle on
// screen: the action commands met with a new player's timing (one hammer blow in four
// right, or every command at a random moment), her commands chosen as a person chooses
// them. Shared by the stage-0 battle tests and the rough player of the whole story.
#pragma once

#include <cstdint>
#include <random>

namespace new_player {

// How she meets the action commands: one hammer blow in four stopped in the middle of
// its full stretch and the others short of it; or every command at a random moment, the
// meter stopped anywhere in its first swing up and down, and no A in the enemies' turn
// (no guard, no graze).
enum class Timing { kOneBlowInFourRight, kRandom };

// Whether an enemy of the battle stands within the hammer's reach (on the ground or
// low in the air).
bool AnEnemyInTheHammersReach();

class NewPlayer {
 public:
  NewPlayer(uint32_t seed, Timing timing) : random_(seed), timing_(timing) {}

  // From now on one enemy attack in four is met at the right moment.
  void GuardOneAttackInFour() { guards_ = true; }
  // From now on, low on HP in her turn (a third of her most or less), she uses a healing
  // item she holds, from the left page's item window.
  void HealWithItemsWhenLow() { items_ = true; }
  // From now on she leaves a battle she cannot win by a flight: the left page's D,
  // then A mashed into the flight's bar.
  void Flee(bool flee) { flee_ = flee; }
  // From now on she chooses her commands as a person who has learnt them does: a card
  // from her hand when it helps, the B shot when it outdoes the hammer, the partner's
  // stronger move when there is spirit for it, and any healing item she holds (a peach
  // when low on HP, a potion when out of spirit); at a level-up, HP. Her timing stays
  // random.
  void ChooseAsAPerson() { person_ = true; }

  int Pad();

 private:
  bool Chance(int in) { return std::uniform_int_distribution<int>(1, in)(random_) == 1; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  int Tap() const;

  int Choose();
  int Meter();
  bool GuardsThisAttack();
  void Plan();
  int Command();
  int Wander(bool turning);
  // The row of the healing item she would use now, or -1.
  int HealingItemRow() const;
  // A person's command for the heroine's or the partner's turn (the button on the main page).
  int HeroineCommand(bool reach) const;
  int PartnerCommand(bool reach);

  std::mt19937 random_;
  Timing timing_;
  int last_ = 0;
  int meterFrame_ = 0, pressAt_ = 0;
  bool nice_ = false;
  int phase_ = -9;
  int button_ = 0, current_ = 0, presses_ = 0, wait_ = 0, held_ = 0;
  int itemRow_ = -1;  // the item row she goes to in this turn's item window, or -1
  bool guards_ = false, attack_ = false, guardThis_ = false;
  bool items_ = false, flee_ = false, person_ = false;
  // Yugi's punch: A held from the target's choice into the meter, let go at a random
  // moment of it.
  bool holdsMeter_ = false;
  double gaugeAtPlan_ = 0;  // the card gauge as the turn's command was chosen
  int quietFrames_ = 0;  // of the enemies' turn with no attack under way
};

}  // namespace new_player
