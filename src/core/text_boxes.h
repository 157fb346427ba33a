// The boxes the game's texts stand in, named for the checks that measure what is
// drawn (KitBeginTextBox). A plain rectangle is a KitTextBox; these are the boxes the
// game's own windows make.
#pragma once

// A window's frame: a line keeps this far from the picture's edge.
constexpr int kWindowFrame = 4;
// A tab's frame is thin: its name runs nearly its whole height.
constexpr int kTabFrame = 1;

// The inside of a window picture drawn with its top-left at (x, y), for the life of the
// scope: the picture less its frame, and left of `clipRight` where another window
// covers it. A picture not loaded names the whole screen.
class WindowTextBox {
 public:
  WindowTextBox(int picture, int x, int y, const char* name, int frame = kWindowFrame, int clipRight = 640);
  ~WindowTextBox();
  WindowTextBox(const WindowTextBox&) = delete;
  WindowTextBox& operator=(const WindowTextBox&) = delete;
};
