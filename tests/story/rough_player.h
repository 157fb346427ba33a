// A player who plays the story as a person does: the story pilot's road (the route
// navigator toward the story's next goal) with every field press started up to 12
// frames late, and every battle fought by a new player who presses each action command
// at a random moment, chooses her commands as a person who has learnt them (cards, the
// partner's stronger moves, the B shot where it outdoes the hammer), uses a healing
// item she holds when low, and leaves Kaguya's first battle by a flight. She saves at
// the save blocks on her way; at a game over she loads her last save with A and goes on.
//
// She has a person's habits too (kHabits, each a row of her choices, seeded): she walks
// up to a step or a wall and holds the direction into it as she presses jump; she stands
// still a while where the road stops her; after some saves she quits, starts the game
// again from the title and goes on from that save; now and then she walks back over the
// edge she came in by and returns.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "story/new_player.h"
#include "story/story_routes.h"
#include "support/late_presses.h"

namespace rough_player {

enum class Habit : uint8_t {
  kHoldsIntoTheJump,    // walked up to a step or wall, the direction held as she presses jump
  kStandsWhereStopped,  // stands still where the road stops her
  kRestartsAfterSave,   // quits after a save and goes on from it through the title
  kWalksBackAnArea,     // back over the edge she came in by, and in again
};

// A habit: she takes it one time in `oneIn` where it can be taken, for `least` to
// `most` frames where it lasts.
struct HabitRow {
  Habit habit;
  int oneIn;
  int least, most;
};

inline constexpr HabitRow kHabits[] = {
    // Half her jumps at a step or a wall: she walks up to it, stops against it, and
    // presses jump with the direction still held (a moment after taking it up again
    // when she had let go), the jump held 14 to 26 frames.
    {Habit::kHoldsIntoTheJump, 2, 14, 26},
    // Each place the road stops her (a wall or a step, a block her hammer breaks, a
    // switch or a lever, a save or a heal block, a scene's end), once a visit: 3 to 10
    // seconds of standing still (a shot that hits her ends it).
    {Habit::kStandsWhereStopped, 1, 180, 600},
    // One save in six: a moment after the save's window, she quits, starts the game
    // again, and from the title and the save-file selection goes on from that save.
    {Habit::kRestartsAfterSave, 6, 30, 120},
    // One area in five that she comes into over an edge (decided once she stands on its
    // ground, not in one she comes into again on her way back from a walk back): back
    // over that edge into the area she came from, given up when not there within 10 to
    // 30 seconds, and then on her way again.
    {Habit::kWalksBackAnArea, 5, 600, 1800},
};

class RoughPlayer {
 public:
  explicit RoughPlayer(uint32_t seed);

  // What the game shows this frame, from its watched steps.
  void SetInScene(bool inScene) { inScene_ = inScene; }
  void SetGameOver(bool gameOver) { gameOver_ = gameOver; }
  // A battle that cannot be won (Kaguya's first) is on: she flees it.
  void SetFleeing(bool flee) { fleeing_ = flee; }
  void NoteSaved();
  // The field's frame read the pad since her last press: no window is open.
  void SetFieldRunning(bool running) {
    fieldRunning_ = running;
    navigator_.SeesTheField(running);
  }
  // The game was started again (she quit it): the title shows until she chooses a slot.
  void StartedAgain();
  // Whether she quits the game now (to start it again from the title).
  bool Quits() const { return quitNow_; }

  int Pad();
  const story_routes::Navigator& Navigator() const { return navigator_; }

  // How often each habit was taken, for the leg's line.
  struct Counts {
    int holdJumps = 0, stands = 0, restarts = 0, walkBacks = 0;
  };
  const Counts& HabitCounts() const { return counts_; }

 private:
  // The habits over the navigator's field pad.
  int FieldHabits();
  bool Takes(Habit habit);
  int Frames(Habit habit);
  // Begins standing still at a place of `kind` about (x, y) for a while, unless she
  // came to this place already in this visit.
  bool StandHere(int kind, double x, double y);

  story_routes::Navigator navigator_;
  new_player::NewPlayer battle_;
  // The navigator's presses, each started 0 to 12 frames late and held as long as the
  // navigator held it.
  mirte_test::LatePresses hands_;
  std::mt19937 habits_;
  bool inScene_ = false, gameOver_ = false, fleeing_ = false, inBattle_ = false, fieldRunning_ = false;
  int tick_ = 0, last_ = 0;
  double stillX_ = 0, stillY_ = 0;  // where she stood the frame before
  int stillFrames_ = 0;

  // The jump she holds the direction into: walking up to it, stopped against it, the
  // direction taken up again, the jump pressed.
  enum class Jump : uint8_t { kNone, kWalkingUp, kTakingUp, kPressing };
  Jump jump_ = Jump::kNone;
  int jumpWay_ = 0, jumpFrames_ = 0, jumpHeld_ = 0, stoppedFrames_ = 0;
  double stoppedX_ = 0;
  int navigatorPad_ = 0;  // the navigator's pad the frame before

  // Standing still where the road stops her.
  int standLeft_ = 0;
  struct Spot {
    int kind;
    int x, y;
  };
  std::vector<Spot> stoodAt_;  // in this visit of the area
  bool sceneBefore_ = false, sceneEnded_ = false;

  // The area she stands in and the one she came from over an edge.
  int stage_ = -1, area_ = -1, room_ = -1;
  struct WalkBackPlan {
    bool on = false;
    int fromStage = 0, fromArea = 0;  // where she goes back to
    bool rightEdge = false;
    int frames = 0;
  };
  WalkBackPlan back_;
  // Back from a walk back (or given it up): the next area she comes into over an edge
  // is no place to turn back in.
  bool returning_ = false;
  // The area she came from over an edge into this one, until she has stood on its
  // ground a moment ({-1, -1}: none), and the frames since.
  std::pair<int, int> arrivedFrom_{-1, -1};
  int arrivedFrames_ = 0;

  // Quitting after a save: the frames she waits before it, and the title after.
  int quitIn_ = -1;
  bool quitNow_ = false, atTitle_ = false;

  Counts counts_;
};

}  // namespace rough_player
