// The game's own rules that hold whatever the player does, checked while random play
// runs: after every frame, at each battle's set-up, after every area load, after every
// save read back, at every start of play (against a fresh program's start from the
// same slot), at every field frame's read of the pad and at its end, at every start of
// an enemy's action and at every speech balloon; the music and the effects as each
// frame ends. The rules are one table
// (play_rules.cpp); a broken rule is named with the frame, the seed and the case of the
// run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/game_entry_watch.h"

namespace play_rules {

// When a rule is checked.
enum class When {
  kEveryFrame,     // every frame of play
  kInBattle,       // every frame while a battle is on screen
  kOutsideBattle,  // every frame of play with no battle on screen
  kBattleSetUp,    // the first frame of each battle (its slide-in)
  kAreaLoad,       // as each area load returns
  kSaveRead,       // as a save this run wrote is read back
  kGameStart,      // a new or a continued game was set up (StartGameState returned)
  kFieldPad,       // the field's input read the pad for its frame
  kEnemyAction,    // an enemy starts an action, a summon or a spell in the enemies' phase
  kBackFromBattle,  // the first frame after a battle that returns to the field (not lost)
  kBalloon,         // a speech balloon is drawn
  kPartnerUnseen,   // a field frame ended with the partner not yet seen beside her
  kFieldFrameEnd,   // a field frame returned (each frame of the chase too)
};

// Every value of the player's and the field's records and of their companions, by
// name ("fieldState.waterFlag"), but for the field's pad and the handles of pictures.
using GameValues = std::map<std::string, std::string>;
GameValues RecordOfTheGame();

// One start of play: what the run had when its set-up was done (StartGameState, the
// pictures and the camera), and what a fresh program starting play from the same slot
// file has then (filled in after the run).
struct GameStart {
  int frame = 0;
  int slot = 0;
  bool slotFileThere = false;
  std::string slotFile;  // the slot's file as StartGameState found it
  GameValues seen;
  GameValues fresh;
};

// What a save held when this run wrote it: the values the reader must give back.
struct WrittenSave {
  int32_t money = 0, level = 0, hp = 0, maxHp = 0, maxSpirit = 0, bpMax = 0, bpUsed = 0, exp = 0;
  int32_t partnerCount = 0, partnerIndex = 0;
  size_t inventory = 0, storageBox = 0, badges = 0;
  std::vector<int32_t> ownedCards;
};
WrittenSave RecordOfWrittenSave();

// One tune (a sound the game loaded from its BGM folder) or one effect (from its SE
// folder) as the frame ended, from the kit's audio state.
struct HeardTune {
  int handle = 0;
  std::string file;
  int volume = 0;
  bool playing = false;
  bool started = false;  // a play began in the frame (a blocking play that has ended too)
  int lastVolume = -1;   // its volume as the last frame ended, when it played on through
  int heldFrames = 1;    // the frames it has played on at this volume, this one counted
};

// What the rules compare with besides the records.
struct RuleContext {
  int setUpDefence = 0;               // the heroine's defence at this battle's set-up
  const WrittenSave* written = nullptr;  // the save being read back (kSaveRead)
  const GameStart* start = nullptr;      // the start of play (kGameStart)
  bool settingUpPlay = false;            // between StartGameState's start and the set-up's end
  // kFieldPad: the buttons new to the field (now and not prev), those newly pressed on
  // the pad since the field's last frame, and the frames of both.
  int32_t newToField = 0, pressedOnPad = 0;
  int padFrame = 0, lastFieldFrame = -1;
  // kEnemyAction: what starts and the slot of the enemy that starts it.
  const char* enemyAction = "";
  int enemySlot = 0;
  // Every frame: the tunes loaded, and the effects.
  const std::vector<HeardTune>* tunes = nullptr;
  const std::vector<HeardTune>* effects = nullptr;
  // kBackFromBattle: the place's tune (the area's, or the room's), nullptr when the place
  // has none loaded, and the battles' tune, nullptr when none is loaded.
  const HeardTune* placeTune = nullptr;
  const HeardTune* battleTune = nullptr;
  // kBalloon: the balloon's first line and the screen point its tail points at.
  const char* balloonLine = "";
  int tailX = 0, tailY = 0;
  // kPartnerUnseen: the field frames since the last area load or change of partner in which
  // the partner has not been seen beside the heroine; -1 once she has been.
  int framesWithoutPartner = -1;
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
  // A start of play: StartGameState about to run (the slot file as it finds it) and
  // returned (what the run has).
  void BeforeGameStart(const std::string& gameFolder);
  void AfterGameStart();
  // The starts of this run, whose fresh values the run fills in at its end before it
  // checks them (CheckGameStarts).
  std::vector<GameStart>& GameStarts() { return starts_; }
  void CheckGameStarts();
  // The field's frames and its reads of the pad (the pads the run gave come from
  // kit::ProvidedPads).
  void AfterStartPlay();
  void BeforeFieldFrame();
  // `ownFlips`: the frame's own flips counted so far (the chase's frames end in one).
  void AfterFieldFrame(int ownFlips = 0);
  // The chase's next frame: its last one ended with its own flip.
  void NextChaseFrame();
  // An action of the heroine's showed `frames` frames of its own inside a field frame
  // (the sleeve's throw and pull): they are the field's, as a swing's are.
  void FieldActionFrames(int frames);
  void FieldPadRead(int32_t now, int32_t prev);
  void PadRead();
  void EnemyActs(const char* what, int slot);
  // A scene's battle (a SceneBattle) starts (open) and ends: only its practice battle
  // returns to the field's music.
  void SceneBattle(int battle, bool open);
  void Balloon(const char* line1, int tailX, int tailY);

  // "rule NAME broken at frame F of RUN: WHAT", one line a rule, first break only.
  const std::vector<std::string>& Breaks() const { return breaks_; }
  // The frame of the first break, -1 while none.
  int FirstBreakFrame() const { return firstBreakFrame_; }
  int BattlesStarted() const { return battles_; }
  int AreasLoaded() const { return areaLoads_; }
  int FieldFrames() const { return fieldFrames_; }
  // The frames in which each tune was heard, by file name ("Battle.mp3").
  const std::map<std::string, int>& TuneFrames() const { return tuneFrames_; }

 private:
  void Check(When when, const RuleContext& context);
  void BackFromBattle();
  int PadIndex() const;
  void HearTunes();
  void WatchThePartner();

  std::string run_;
  int frame_ = 0;
  bool inBattle_ = false;
  int sceneBattle_ = -1;          // the scene's battle running, -1 none
  bool battleReturnsToField_ = false;  // the battle on screen ends with the place's tune fading in
  int battles_ = 0;
  int areaLoads_ = 0;
  int fieldFrames_ = 0;
  // The pad of the frame the field's last frame ended in: a frame that took the pad (read
  // it and kept it as its previous word; the pad of its read), or in which another loop
  // showed frames (a battle, a window, a scene, a walk: the pad of the frame it ended
  // in, whatever that loop read). The frames of an action that runs on its own read no
  // pad (a swing, or the sleeve's throw and pull inside a field frame), and those in
  // which she is hurt or hiding keep the old previous word: a press made meanwhile is
  // the field's at its next read.
  int lastFieldPad_ = -1;
  int lastPadRead_ = -1;  // the pad of the frame in which the game last read the pad
  // The field frames since the last area load or change of partner without the partner
  // beside her (-1 once seen), and the party as the last field frame ended.
  int framesWithoutPartner_ = -1;
  int lastPartner_ = -1, lastPartnerCount_ = -1;
  int fieldFrameStartPad_ = -1;
  bool fieldReadThePad_ = false;
  int firstBreakFrame_ = -1;
  RuleContext context_;
  std::map<int, WrittenSave> saves_;  // by slot
  // The tunes as the frame ended, and what each was at the end of the frame before:
  // its plays begun, its volume and whether it played.
  struct TuneMemory {
    int plays = 0, volume = 0, held = 1;
    bool playing = false;
  };
  std::vector<HeardTune> tunes_, effects_;
  std::map<int, TuneMemory> tuneMemory_;
  std::map<std::string, int> tuneFrames_;
  std::vector<GameStart> starts_;
  std::map<std::string, bool> brokenRules_;
  std::vector<std::string> breaks_;
};

// A RuleWatch told of the game's watched steps (mirte_test::GameEntries) while this
// lives; the steps are let go at its end. `also` holds a run's own observers of the
// same steps (its counts, its pads' state), each called after the rules' own. The run
// calls AfterFrame itself each frame (from its pad provider), and at its end checks the
// starts of play when it can fill in a fresh program's (CheckGameStarts).
class RulesOnTheGame {
 public:
  RulesOnTheGame(RuleWatch& rules, const std::string& gameFolder, mirte_test::GameEntryWatch also = {});
  ~RulesOnTheGame();
  RulesOnTheGame(const RulesOnTheGame&) = delete;
  RulesOnTheGame& operator=(const RulesOnTheGame&) = delete;
};

}  // namespace play_rules
