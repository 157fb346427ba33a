// The game's own rules that hold whatever the player does, checked while random play
// runs: after every frame, at each battle's set-up, after every area load and after
// every save read back. The rules are one table (play_rules.cpp); a broken rule is
// named with the frame, the seed and the case of the run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace play_rules {

// When a rule is checked.
enum class When {
  kEveryFrame,     // every frame of play
  kInBattle,       // every frame while a battle is on screen
  kOutsideBattle,  // every frame of play with no battle on screen
  kBattleSetUp,    // the first frame of each battle (its slide-in)
  kAreaLoad,       // as each area load returns
  kSaveRead,       // as a save this run wrote is read back
};

// What a save held when this run wrote it: the values the reader must give back.
struct WrittenSave {
  int32_t money = 0, level = 0, hp = 0, maxHp = 0, maxSpirit = 0, bpMax = 0, bpUsed = 0, exp = 0;
  int32_t partnerCount = 0, partnerIndex = 0;
  size_t inventory = 0, storageBox = 0, badges = 0;
  std::vector<int32_t> ownedCards;
};
WrittenSave RecordOfWrittenSave();

// What the rules compare with besides the records.
struct RuleContext {
  int setUpDefence = 0;               // the heroine's defence at this battle's set-up
  const WrittenSave* written = nullptr;  // the save being read back (kSaveRead)
};

struct PlayRule {
  const char* name;
  When when;
  // What is wrong, or "" while the rule holds.
  std::string (*broken)(const RuleContext& context);
};

const std::vector<PlayRule>& Rules();

// Follows one run: called after every frame and from the game's watched steps, checks
// the rules due then and keeps the first break of each rule.
class RuleWatch {
 public:
  explicit RuleWatch(std::string run) : run_(std::move(run)) {}

  void AfterFrame(int frame);
  void AfterAreaLoad();
  void AfterSaveWrite(bool written);
  void AfterSaveRead(bool read);
  // Play is being set up (a new game, a continued one, or after a game over) until false.
  void SettingUpPlay(bool settingUp);

  // "rule NAME broken at frame F of RUN: WHAT", one line a rule, first break only.
  const std::vector<std::string>& Breaks() const { return breaks_; }
  // The frame of the first break, -1 while none.
  int FirstBreakFrame() const { return firstBreakFrame_; }
  int BattlesStarted() const { return battles_; }
  int AreasLoaded() const { return areaLoads_; }

 private:
  void Check(When when, const RuleContext& context);

  std::string run_;
  int frame_ = 0;
  bool inBattle_ = false;
  bool settingUpPlay_ = false;
  int battles_ = 0;
  int areaLoads_ = 0;
  int firstBreakFrame_ = -1;
  RuleContext context_;
  std::map<int, WrittenSave> saves_;  // by slot
  std::map<std::string, bool> brokenRules_;
  std::vector<std::string> breaks_;
};

}  // namespace play_rules
