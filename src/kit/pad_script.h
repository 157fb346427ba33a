// Plays a pad script back one frame at a time.
#pragma once

#include <vector>

#include "kit/kit_host.h"

namespace kit {

class PadScriptPlayer {
 public:
  void Load(const std::vector<PadStep>& steps);
  // The pad word of the current frame; 0 once the script has ended.
  int Pad() const;
  // The mouse buttons of the current frame; 0 once the script has ended.
  int MouseButtons() const;
  // True once a step has placed the mouse; the position stays where it put it.
  bool HasMouse() const { return hasMouse_; }
  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }
  bool Ended() const { return step_ >= steps_.size(); }
  void AdvanceFrame();

 private:
  const PadStep* Current() const { return Ended() ? nullptr : &steps_[step_]; }
  void TakeMouse();

  std::vector<PadStep> steps_;
  size_t step_ = 0;
  int frameInStep_ = 0;
  bool hasMouse_ = false;
  int mouseX_ = 0;
  int mouseY_ = 0;
};

}  // namespace kit
