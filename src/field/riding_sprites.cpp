// Riding partner 3: the heroine's standing, walk and jump pictures become those of
// her on her mount. Every other picture set of hers stays as it is.
#include <initializer_list>

#include "core/character_pictures.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "kit/kit.h"

namespace {

using Names = std::initializer_list<const char*>;

// Repeated names give each frame of the idle cycle its own loaded picture: 17 entries, Default1
// seven times, then rising to Default4 and back down.
const Names kStandingOnFoot = {
    "Mirte-Default1.png", "Mirte-Default1.png", "Mirte-Default1.png", "Mirte-Default1.png",
    "Mirte-Default1.png", "Mirte-Default1.png", "Mirte-Default1.png", "Mirte-Default2.png",
    "Mirte-Default3.png", "Mirte-Default4.png", "Mirte-Default4.png", "Mirte-Default4.png",
    "Mirte-Default4.png", "Mirte-Default4.png", "Mirte-Default4.png", "Mirte-Default3.png",
    "Mirte-Default2.png"};
const Names kWalkOnFoot = {"Mirte-Walk1.png", "Mirte-Walk2.png", "Mirte-Walk3.png", "Mirte-Walk4.png",
                           "Mirte-Walk5.png", "Mirte-Walk4.png", "Mirte-Walk3.png", "Mirte-Walk2.png"};
const Names kJumpOnFoot = {"Mirte-Jump1.png", "Mirte-Jump2.png"};

const Names kStandingRiding = {"Mirte-Moko3.png"};
const Names kWalkRiding = {"Mirte-Moko1.png", "Mirte-Moko2.png", "Mirte-Moko3.png", "Mirte-Moko4.png",
                           "Mirte-Moko5.png", "Mirte-Moko4.png", "Mirte-Moko3.png", "Mirte-Moko2.png"};
// Two copies of one picture keep the riding jump list the same length as the two-entry jump on
// foot.
const Names kJumpRiding = {"Mirte-Moko1.png", "Mirte-Moko1.png"};

// Empties the list after deleting its handles, so Load appends to an empty list.
void Free(PictureList& list) {
  for (int picture : list) KitDeleteImage(picture);
  list.clear();
}

// Each name is loaded on its own, repeats included.
void Load(PictureList& list, Names names) {
  for (const char* name : names) list.push_back(LoadGraphic(name));
}

}  // namespace

// Any nonzero `ride` mounts her. The three lists are freed first, so the old handles are deleted
// before the new ones go in. Mounting lifts her 3 pixels, and dismounting does not lower her back.
void SetRidingSprites(int ride) {
  SpriteBank& bank = spriteBank;
  FieldState& f = fieldState;
  PictureList& standing = bank.heroinePoses[kStandingPose];
  PictureList& walk = bank.heroineActions[kWalkAction];
  PictureList& jump = bank.heroinePoses[kJumpPose];

  f.running = 0;
  Free(walk);
  Free(jump);
  Free(standing);
  if (ride) {
    Load(standing, kStandingRiding);
    Load(walk, kWalkRiding);
    Load(jump, kJumpRiding);
    f.riding = 1;
    playerState.heroY -= 3;  // up onto her mount
  } else {
    Load(standing, kStandingOnFoot);
    Load(walk, kWalkOnFoot);
    Load(jump, kJumpOnFoot);
    f.riding = 0;
  }
}
