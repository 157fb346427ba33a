// A player's hands for scripted runs of the real game: goals played one after the
// other, each giving the pad a frame at a time until its check holds. The field frame
// tells the goals when it runs (`FieldFrame`), so a goal sees whether a window or an
// event holds the screen (`InField`) and answers it as a player does.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "kit/kit_host.h"

namespace mirte_test {

class FieldGoals {
 public:
  struct Goal {
    std::string name;
    int limit;                      // frames before the run gives up
    std::function<int(int)> pad;    // the pad, given the frames since the goal began
    std::function<bool()> done;     // checked every frame; none: the goal lasts `limit` frames
  };

  void Add(std::string name, int limit, std::function<int(int)> pad, std::function<bool()> done) {
    goals_.push_back({std::move(name), limit, std::move(pad), std::move(done)});
  }

  // A goal of a set number of frames.
  void AddFrames(std::string name, int frames, std::function<int(int)> pad) {
    goals_.push_back({std::move(name), frames, std::move(pad), nullptr});
  }

  // For the kit's pad provider. When the goals are done, or one runs out of time, the
  // window closes.
  int Pad(int frame) {
    while (step_ < goals_.size() &&
           (goals_[step_].done ? goals_[step_].done() : frame - began_ >= goals_[step_].limit)) {
      ++step_;
      began_ = frame;
    }
    if (step_ >= goals_.size() || frame - began_ > goals_[step_].limit) {
      kit::RequestClose();
      return 0;
    }
    frame_ = frame;
    return goals_[step_].pad(frame - began_);
  }
  // Called at the start of every field frame.
  void FieldFrame() { lastField_ = kit::FrameCount(); }
  // Whether the field frame runs (no window or event holds the screen).
  bool InField() const { return kit::FrameCount() - lastField_ <= 1; }

  bool AllDone() const { return step_ >= goals_.size(); }
  // The goal the run stopped at, for the failure message.
  std::string Where() const { return step_ < goals_.size() ? goals_[step_].name : "done"; }

  // Toward x on the ground, a full jump (A held) when something stops her; inside a
  // window, fresh presses of A now and then. Done when she stands within 4 pixels.
  int Toward(double x, int since) {
    const PlayerState& p = playerState;
    if (!InField()) return since % 16 < 2 ? gameConfig.padA : 0;
    const int way = x > p.heroX ? kPadRight : kPadLeft;
    if (jumpLeft_ > 0) {
      --jumpLeft_;
      return way | gameConfig.padA;
    }
    stillFrames_ = (std::fabs(p.heroX - lastX_) < 0.5 && !fieldState.airborne) ? stillFrames_ + 1 : 0;
    lastX_ = p.heroX;
    if (stillFrames_ > 6) {
      stillFrames_ = 0;
      jumpLeft_ = 24;
      return way;  // A is let go for a frame, so that the next press is a fresh one
    }
    return std::fabs(x - p.heroX) < 4 ? 0 : way;
  }
  static bool StandsAt(double x) { return std::fabs(playerState.heroX - x) < 4 && !fieldState.airborne; }

  // A full jump where she stands (A held for 30 frames), then presses of A until the
  // field runs again with `done` holding.
  int JumpAndAnswer(int since) {
    if (since < 30) return gameConfig.padA;
    if (InField()) return 0;
    return since % 16 < 2 ? gameConfig.padA : 0;
  }

 private:
  std::vector<Goal> goals_;
  size_t step_ = 0;
  int began_ = 0, frame_ = 0, lastField_ = 0;
  double lastX_ = 0;
  int stillFrames_ = 0, jumpLeft_ = 0;
};

}  // namespace mirte_test
