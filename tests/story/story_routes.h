// The story pilot's field navigation: the next story target from the story-trigger
// table and the records, the route to its area over the travel tables, and the pad of
// each field frame that walks, jumps, goes down pipes, through doors and menus to it.
#pragma once

#include <string>
#include <vector>

#include "story/travel_graph.h"

namespace story_routes {

// What the story waits for next.
enum class GoalKind {
  kNone,         // nothing the table knows (the story's end, or a row not on the road)
  kCrossEdge,    // walk out of `where` by an edge (exit `exitCode`)
  kArrive,       // come into `where` (by a pipe)
  kObject,       // press A at the object of `objectKind` in `where`
  kDestination,  // take the destination menu's row `row` in the town
  kLeaveBuilding,  // out of the town building she stands in
};

struct Goal {
  GoalKind kind = GoalKind::kNone;
  travel_graph::Place where;
  int exitCode = 0;
  bool rightEdge = true;
  int objectKind = 0;
  int row = 0;
  bool battle = false;  // the scene fights a battle
};

// The next goal at this story point, from the trigger table's main road; with
// `sideRoads`, an optional scene not yet played (its side value below the row's) comes
// first, once the party has reached the town.
Goal NextGoal(int storyProgress, int sideProgress = 0, bool sideRoads = false);
// The next way to take from `at` toward the goal's area; `found` false when there is
// none (already in the goal's area, or cut off).
travel_graph::Way NextWay(const Goal& goal, travel_graph::Place at, int storyProgress, bool& found);

std::string Describe(const Goal& goal);

// Whether the heroine stands where A would confirm a treasure box already opened (and
// so ask the other chest's row, whose lock talk is a scene of its own).
bool NextToOpenChest();

// Chooses the pad of each field frame toward the story's next goal, with a stuck
// detector (a higher jump, then the other way).
class Navigator {
 public:
  // Takes the optional scenes on the way (the spirit ambush), each once.
  void TakeSideRoads(bool take) { sideRoads_ = take; }
  // Saves at the save block of each area she comes through (once a visit), as a player
  // does who means to go on from there after a game over; `NoteSaved` says a save was
  // written.
  void SaveOnTheWay(bool save) { saveOnTheWay_ = save; }
  void NoteSaved() { savedIn_ = visiting_; }
  // Whether the field's own frame read the pad since her last press: when it did, no
  // window holds her, and an A would jump (under the lever, into it again). A driver
  // that does not say so leaves the window to her standing still.
  void SeesTheField(bool running) { fieldSeen_ = true, fieldRunning_ = running; }
  // At walking pace: she jumps only where something stops her (a step, a wall) or the
  // way crosses a gap, not as she goes.
  void JumpOnlyWhereNeeded(bool only) { jumpOnlyWhereNeeded_ = only; }
  // The pad of a field frame that takes `way` out of the area she stands in: its edge
  // (by the exit `way.exitCode`, 0 any exit to `way.to`), its pipe, door or menu row.
  int WayPad(const travel_graph::Way& way, int tick);
  // The pad of a field frame; with `inScene`, of a frame that a scene, a journey or
  // a menu started from the field frame runs (A every other frame, the menu's row).
  int FieldPad(int tick, bool inScene = false);
  // Frames without progress toward the current target, for the stuck report.
  int StuckFrames() const { return stuckFrames_; }
  std::string Where() const;

 private:
  int Toward(double targetX, int tick);
  // The A of a walk that jumps only where she is stopped: pressed from the ground once
  // she has stood still a moment (not held by a shot's hurt), held while she rises.
  int JumpWhereStopped();
  int TakeWay(const travel_graph::Way& way, int tick);
  int ToPipe(int pipe, int tick);
  // Yugi's lid (a push block on the pipe's mouth) pushed off it.
  int OffTheLid(int lid, int tick);
  int ToDoor(int door, int tick);
  // The town's way into the third building and down its pipe (to the cave of stage 1).
  int ToTownPipe(int pipe, int tick);
  int ToObject(int kind, int tick);
  int PipeUpTo(double y) const;
  int ToPaperWall(int tick);
  int HealBlock() const;  // the area's heal block on her road, or -1
  int SaveBlock() const;  // the area's save block on her road not saved at in this visit, or -1
  // Under a block and up into it (a heal block, a lever block).
  int ToHealBlock(int block, int tick);
  int WithoutConfirm(int pad) const;
  int ArriveAgain(int tick);
  int UnderTheLever(int pad);
  static bool WantsTheWaterUp(const Goal& goal);
  static bool WaterLeverHere();
  static bool NearWaterLever();
  bool ReachableAgain(int object) const;
  static bool UnderHealBlock();  // she stands under a heal block, in its bump's reach
  int ToMenuRow(int row, int tick);
  // To the edge, by the road whose exit is `exitCode` (0: any exit to `to`; `to` -1: any).
  int ToEdge(bool right, int tick, travel_graph::Place to, int exitCode);
  int OverGaps(int pad, int side, bool drop);
  bool ChooseSwitch(double targetX);
  int ToSwitch(int tick);
  // Under the chosen lever and one jump into it (a second would turn it back).
  int ToLever(int tick);
  void NoteProgress();

  double bestDistance_ = 1e9;
  double lastTarget_ = -1;
  int stuckFrames_ = 0;
  int windowFrames_ = 0;
  int reverseLeft_ = 0;
  int groundFrames_ = 0;  // walking on the ground, jumping only where stopped
  bool groundWalk_ = false;  // the last turn back was followed by a walk on the ground
  int menuFrames_ = 0;
  int lastPad_ = 0;
  int gapJump_ = 0;
  int switch_ = -1;  // the switch she goes to strike, by its place in the area's objects
  int switchFrames_ = 0;
  bool leverJumped_ = false;  // the jump into the chosen lever has left the ground
  // The switches tried in this visit of the area, by their place in its objects (a game
  // over that loads a save from before the strike puts the raised gate down again).
  std::vector<int> triedSwitches_;
  // A switch given up before she stood at its side (out of her reach from where she
  // was stuck, 3-10's from the colour switch's ledge), and where she gave it up: from
  // elsewhere it is tried again.
  struct Unreached {
    int object = -1;
    double x = 0, y = 0;
  };
  std::vector<Unreached> unreachedSwitches_;
  bool switchReached_ = false;  // she has stood at the chosen switch's side
  travel_graph::Place visiting_{-1, -1};
  double distance_ = 0;
  bool sideRoads_ = false;
  bool saveOnTheWay_ = false;
  travel_graph::Place savedIn_{-1, -1};  // the area of the last save written
  bool jumpOnlyWhereNeeded_ = false;
  int stoppedFrames_ = 0;  // on the ground without getting on, not held by a hurt
  double stoppedX_ = 0;
  double stillX_ = 0, stillY_ = 0;  // where she stood the frame before (a window waits)
  int stillFrames_ = 0;
  bool fieldSeen_ = false, fieldRunning_ = false;
  double rowX_ = 0;     // where she stood on a row of blocks the frame before
  int rowStillFrames_ = 0;
  int rowWay_ = 0;      // the way she walks off the row (0: not chosen yet)
};

}  // namespace story_routes
