// What the scripted battle entries share: the boss's own music, the turn loop with
// the entry's own order of end tests, victory test, enemy turn and reward, and the
// end of an entry with its result.
#pragma once

#include <cstdint>

// The entry's own music, looped from the start at the music volume; stopped before
// the victory music and freed on every way out.
class BossMusic {
 public:
  BossMusic() = default;  // no music of its own
  explicit BossMusic(const char* file, bool stopAreaMusic);
  ~BossMusic();
  BossMusic(const BossMusic&) = delete;
  BossMusic& operator=(const BossMusic&) = delete;
  // Stops and frees the track held and plays another.
  void Change(const char* file);
  void Stop() const;

 private:
  int handle_ = -1;
};

// The order of the end tests in each pass of the loop.
enum class EndTests : uint8_t {
  kVictoryFledLost,  // V F L
  kLostVictoryFled,  // L V F
};

struct EntryPlan {
  int8_t mode = 1;                  // BattleMode of both command inputs
  EndTests order = EndTests::kVictoryFledLost;
  bool bySlots = false;             // victory when slots 0 to 3 are all down (summons refill them)
  bool badge16Heal = false;         // the victory heal of badge 16
  uint8_t rewardMode = 1;
  void (*enemyTurn)() = nullptr;    // battlePhase 3, with what follows it; nullptr: the field battle's (skipped by card 9)
  void (*beforeCommand)() = nullptr;  // battlePhase 0, before the heroine's command
};

// The loop of an entry until victory, flight, defeat or the window closing.
void RunEntryLoop(const EntryPlan& plan, const BossMusic& music);

// What the music does when an entry that was not lost ends.
enum class EndMusic : uint8_t { kNone, kAreaMusic, kReload };

// The end of an entry: the battle's pictures freed and the victory music stopped
// (unless keepVictoryMusic); then the result: 2 when lost (1 first when fledFirst and
// the party fled), else the end music and 0.
uint8_t FinishEntry(EndMusic endMusic, bool fledFirst = false, bool keepVictoryMusic = false);

// True when none of slots 0 to 3 stands.
bool AllSlotsDown();
