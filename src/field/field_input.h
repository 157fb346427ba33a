// The pad turned into the heroine's movement and actions, once per field frame.
#pragma once

#include <cstdint>

// The two double-tap times: the millisecond clock at the last press of Right and of
// Left, 0 when there was none. Program-wide.
struct FieldInputStatics {
  int32_t lastRightPress = 0;
  int32_t lastLeftPress = 0;
};
extern FieldInputStatics fieldInputStatics;

// Reads the pad and carries out the heroine's input for one frame: walking, running,
// jumping, the hammer swing, the throw and the drop, the partners' abilities, the
// pause menu, the flat form and confirming at doors, pipes, signs and characters.
// 1 when the pause menu used the return gate (the field has been reloaded), else 0.
int32_t ReadFieldInput();

// Two taps of a direction count as a dash when they are less than this apart.
constexpr int32_t kDoubleTapMs = 300;

// The heroine's field actions (heroAction).
enum HeroAction : uint8_t {
  kNoAction = 0,
  kHammerSwing = 1,
  kThrownHammer = 2,
  kDropAttack = 3,
};

// A swing or a throw ends when its timer reaches this.
constexpr int kActionEndFrame = 17;
