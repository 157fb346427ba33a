// A player who plays the story as a person does: the story pilot's road (the route
// navigator toward the story's next goal) with every field press started up to 12
// frames late, and every battle fought by a new player who presses each action command
// at a random moment, chooses her commands as a person who has learnt them (cards, the
// partner's stronger moves, the B shot where it outdoes the hammer), uses a healing
// item she holds when low, and leaves Kaguya's first battle by a flight. She saves at
// the save blocks on her way; at a game over she loads her last save with A and goes on.
#pragma once

#include <cstdint>
#include "story/new_player.h"
#include "story/story_routes.h"
#include "support/late_presses.h"

namespace rough_player {

class RoughPlayer {
 public:
  explicit RoughPlayer(uint32_t seed);

  // What the game shows this frame, from its watched steps.
  void SetInScene(bool inScene) { inScene_ = inScene; }
  void SetGameOver(bool gameOver) { gameOver_ = gameOver; }
  // A battle that cannot be won (Kaguya's first) is on: she flees it.
  void SetFleeing(bool flee) { fleeing_ = flee; }
  void NoteSaved() { navigator_.NoteSaved(); }
  // The field's frame read the pad since her last press: no window is open.
  void SetFieldRunning(bool running) {
    fieldRunning_ = running;
    navigator_.SeesTheField(running);
  }

  int Pad();
  const story_routes::Navigator& Navigator() const { return navigator_; }

 private:
  story_routes::Navigator navigator_;
  new_player::NewPlayer battle_;
  // The navigator's presses, each started 0 to 12 frames late and held as long as the
  // navigator held it.
  mirte_test::LatePresses hands_;
  bool inScene_ = false, gameOver_ = false, fleeing_ = false, inBattle_ = false, fieldRunning_ = false;
  int tick_ = 0, last_ = 0;
  double stillX_ = 0, stillY_ = 0;  // where she stood the frame before
  int stillFrames_ = 0;
};

}  // namespace rough_player
