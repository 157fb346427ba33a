// The heroine's field input: walking, running, jumping, her three actions, the
// partners' abilities, the menus and confirming next to things.
#include "field/field_input.h"

#include <cmath>
#include <cstdlib>

#include "core/field_backdrop.h"
#include "core/field_pad.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/collision_grid.h"
#include "field/doors.h"
#include "field/field_drawing.h"
#include "field/map_collision.h"
#include "field/pipes.h"
#include "field/signboards_flat_water.h"
#include "field/thrown_shot.h"
#include "field/walking_partner.h"
#include "inventory/counters.h"
#include "inventory/pause_menu.h"
#include "kit/kit.h"
#include "scenes/story_triggers.h"

FieldInputStatics fieldInputStatics;

namespace {

FieldState& F() { return fieldState; }
PlayerState& P() { return playerState; }
// The field's pad for this frame's questions: taken back after a loop inside the frame.
PadEdges& Pad() { return FieldPad(); }

void Play(int slot) { KitPlaySound(soundBank.handles[slot], 1, 1); }

// Speed toward 0 by 0.2 a frame, 0 once it is below 0.1 in size.
void SlowDown(double& v) {
  if (v > 0) {
    v -= 0.2;
  } else if (v < 0) {
    v += 0.2;
  }
  if (std::fabs(v) < 0.1) v = 0;
}

int FirstPicture(const MapObject& object) { return object.pictures.empty() ? 0 : object.pictures[0]; }

// A pipe is entered through the link of its id: 0 leads to another place.
void EnterPipe(int index) {
  if (F().mapObjects[index].id == 0) {
    TakePipeToArea(index);
  } else {
    TakeLinkedPipe(index);
  }
}

// Moves the held block d pixels (pushed or pulled), its cells with it, and the
// heroine and the partner beside it.
void PushHeldBlock(int index, int d) {
  FieldState& f = F();
  MapObject& block = f.mapObjects[index];
  double vx = d, vy = 0;
  uint8_t scratch = 0;
  CollideWithMap(block.x, block.y, vx, vy, static_cast<int8_t>(index), FirstPicture(block), scratch,
                 kLayoutPushedBlock, kModeHeroine);
  int moved = static_cast<int>(vx);
  if (moved != 0) {
    int X = static_cast<int>(block.x), Y = static_cast<int>(block.y);
    int hw = block.halfWidth, hh = block.halfHeight;
    for (int r = -hh; r < hh; ++r) {
      if (moved > 0) {
        SetMapCell(X - hw - 2, Y + r, 0);
        SetMapCell(X - hw - 1, Y + r, 0);
        SetMapCell(X + hw - 2, Y + r, 1);
        SetMapCell(X + hw - 1, Y + r, 1);
      } else {
        SetMapCell(X - hw, Y + r, 1);
        SetMapCell(X - hw + 1, Y + r, 1);
        SetMapCell(X + hw, Y + r, 0);
        SetMapCell(X + hw + 1, Y + r, 0);
      }
    }
  }
  P().heroVx = 0;
  P().heroX += moved;
  f.partnerX += moved;
  if (f.pushCounter % 31 == 30) Play(kSeZuruzuru);
}

// Walking toward `dir` (+1 right, -1 left) while its button is held.
void Walk(int dir) {
  FieldState& f = F();
  PlayerState& p = P();
  const uint8_t facing = dir > 0 ? 0 : 1;
  p.heroVx += 0.4 * dir;
  f.walkCounter += 1;
  f.facing = facing;
  if (f.prevFacing != facing) f.turnCounter += 1;
  if (f.airborne && p.heroVy > 4) p.heroVx += 0.6 * dir;
  double cap = 4;
  if (f.running) {
    p.heroVx += 0.2 * dir;
    cap = 6;
  } else if (p.flatModeActive) {
    cap = 2;
  }
  if (p.heroVx * dir > cap) p.heroVx = cap * dir;

  const int8_t sidePipe = dir > 0 ? 2 : 3;
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& object = f.mapObjects[i];
    if (object.kind == kPipe && object.param == sidePipe &&
        std::fabs(p.heroX - object.x) < object.halfWidth + 18 && (object.x - p.heroX) * dir > 0 &&
        std::fabs(p.heroY - object.y) < 12) {
      EnterPipe(static_cast<int>(i));
      return;
    }
    if (object.kind == kPushBlock && f.grabbedBlock != 0) {
      f.pushCounter += 1;
      if (f.pushCounter <= 30) {
        p.heroVx = 0;
      } else if (static_cast<size_t>(f.grabbedBlock) == i + 1) {
        PushHeldBlock(static_cast<int>(i), 2 * dir);
      }
    }
  }
}

// The double tap: a press less than 300 ms after the last one starts a run.
void TapDirection(int32_t& lastPress) {
  int32_t now = KitGetMilliseconds();
  if (lastPress != 0 && now - lastPress < kDoubleTapMs && !P().flatModeActive && !F().riding) {
    F().running = 1;
  }
  lastPress = now;
}

// Up on the ground at a door: the door's place decides where it leads.
void UseDoor() {
  FieldState& f = F();
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& object = f.mapObjects[i];
    if (object.kind != kDoor || std::fabs(P().heroX - object.x) >= 25 ||
        std::fabs(P().heroY - object.y) >= 70) {
      continue;
    }
    int door = static_cast<int>(i);
    if (f.stage == 0 && f.area == 0) {
      RestInHomeBed();
    } else if (IsTown()) {
      if (f.room == 0) {
        EnterTownBuilding(door);
      } else {
        LeaveTownBuilding(door);
      }
    } else if (f.stage == 3 && (f.area == 6 || f.area == 12)) {
      TakeLinkedDoor(door);
    }
    return;
  }
}

// The first pipe of `param` whose mouth the heroine's feet or head reach.
void EnterVerticalPipe(int8_t param, double mouthOffset, double pipeOffset) {
  FieldState& f = F();
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& object = f.mapObjects[i];
    if (object.kind == kPipe && object.param == param && std::fabs(P().heroX - object.x) < 25 &&
        std::fabs((P().heroY + mouthOffset) - (object.y + pipeOffset)) < 10) {
      EnterPipe(static_cast<int>(i));
      return;
    }
  }
}

// The character in reach: its list position + 1, the last one in reach; 0 for none.
int NearbyNpc() {
  FieldState& f = F();
  int npc = 0;
  for (size_t j = 0; j < f.fieldNpcs.size(); ++j) {
    int w = 0, h = 0;
    if (j < spriteBank.npcPictures.size() && !spriteBank.npcPictures[j].empty()) {
      KitGetImageSize(spriteBank.npcPictures[j][0], &w, &h);
    }
    if (std::fabs(P().heroX - f.fieldNpcs[j].x) < w / 8 + 14) npc = static_cast<int>(j) + 1;
  }
  return npc;
}

// A signboard, or an object whose story trigger holds (the black box, a closed chest),
// in reach takes the A press. True when one did.
bool ConfirmAtObject() {
  FieldState& f = F();
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& object = f.mapObjects[i];
    if (std::fabs(P().heroX - object.x) >= 25 || std::fabs(P().heroY - object.y) >= 70) continue;
    if (object.kind == kSignboard) {
      ReadSignboard(static_cast<int>(i));
      return true;
    }
    if (IsOpenedChest(object)) continue;  // an opened chest takes no A press: she jumps
    if (RunStoryTrigger(TriggerPlace::kObjectConfirmed, object.kind)) return true;
  }
  return false;
}

void TurnToward(const FieldNpc& npc) { F().facing = P().heroX >= npc.x ? 1 : 0; }

// The character's talk, when it has one.
bool TalkTo(const FieldNpc& npc) {
  TurnToward(npc);
  return RunStoryTrigger(TriggerPlace::kCharacterConfirmed);
}

// A pressed on the ground: a jump, or a talk with the character in reach.
void ConfirmOrJump(int npc) {
  FieldState& f = F();
  const bool town = IsTown();
  if (npc == 0) {
    f.falling = 0;
    f.airborne = 1;
    P().heroVy = -12;
    Play(kSeJump);
  } else if (npc == 1) {
    if (TalkTo(f.fieldNpcs[0])) return;
    if (town && f.room == 1) {
      RunInn();
    } else if (town && f.room == 2) {
      RunShopCounter();
    } else if (f.stage == 3 && f.area == 15) {
      RunStatusShop();
    }
  } else if (npc == 2) {
    if (TalkTo(f.fieldNpcs[1])) return;
    if (town && f.room == 1) {
      RunInn();
    } else if (town && f.room == 2) {
      const bool fragmentsFound =
          f.storyFlags[kFlagBadgeFragment1] && f.storyFlags[kFlagBadgeFragment2] && f.storyFlags[kFlagBadgeFragment3];
      if (f.storyFlags[kFlagBadgeRepaired] == 0 && fragmentsFound) {
        RunBadgeRepair();
      } else {
        RunBadgeExchange();
      }
    }
  }
}

// Grabs the push block beside the heroine in the direction she faces.
void GrabPushBlock() {
  FieldState& f = F();
  PlayerState& p = P();
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& block = f.mapObjects[i];
    if (block.kind != kPushBlock) continue;
    if (f.facing == 0 && std::fabs((block.x - block.halfWidth) - (p.heroX + 14)) < 2) {
      p.heroX = block.x - block.halfWidth - 14;
      f.partnerX = block.x - block.halfWidth - 22;
    } else if (f.facing == 1 && std::fabs((block.x + block.halfWidth) - (p.heroX - 14)) < 2) {
      p.heroX = block.x + block.halfWidth + 14;
      f.partnerX = block.x + block.halfWidth + 22;
    } else {
      continue;
    }
    f.grabbedBlock = static_cast<uint8_t>(i + 1);
    f.partnerFacing = f.facing;
    f.partnerY = p.heroY;
    return;
  }
}

// C pressed: the walking partner's field ability.
void UsePartnerAbility() {
  FieldState& f = F();
  PlayerState& p = P();
  const bool onGround = f.airborne == 0;
  switch (p.partnerIndex) {
    case 0: {
      int bar = FindNearestSleeveBar();
      if (bar >= 0) {
        RunSleeveGrapple(bar, f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter);
        PassFieldPadThroughAction();
      }
      break;
    }
    case 1:
      if (f.partnerAbilityState == 0 && onGround) {
        LaunchDoll();
      } else if (f.partnerAbilityState == 1 && !f.partnerAirborne) {
        f.partnerVy = -15;
        f.partnerAirborne = 1;
        Play(kSeJump);
      }
      break;
    case 2:
      if (p.spirit < 0.25) {
        Play(kSeBubu);
      } else if (f.partnerAbilityState == 0 && onGround) {
        f.partnerAbilityState = 1;
        f.hudShown = 1;
        f.partnerAbilityTimer = 1;
        Play(kSeFur);
      }
      break;
    case 3:
      if (f.actionTimer == 0 && onGround) SetRidingSprites(f.riding ? 0 : 1);
      break;
    case 4:
      if (f.actionTimer == 0 && onGround && f.grabbedBlock == 0) GrabPushBlock();
      break;
    default:
      break;
  }
}

void EndHiding() {
  F().partnerAbilityState = 0;
  F().hudShown = 0;
  F().partnerAbilityTimer = 0;
}

// Partner 2's hiding: true on every frame it runs (the heroine cannot act then).
bool RunHiding() {
  FieldState& f = F();
  PlayerState& p = P();
  if (p.partnerIndex != kPartnerUdonge || f.partnerAbilityState != 1) return false;
  if (!Pad().Held(gameConfig.padC)) {
    EndHiding();
    return false;
  }
  SlowDown(p.heroVx);
  f.partnerAbilityTimer += 1;
  if (f.partnerAbilityTimer % 60 == 59) {
    p.spirit -= 0.25;
    if (p.spirit < 0.25) EndHiding();
  }
  return true;
}

// START: the pause menu over the frame's picture. True when it used the return gate.
bool OpenPauseMenu() {
  FieldState& f = F();
  Play(kSeMenu);
  DrawFieldBackdrop(kFieldBehindMenu);
  f.pad.Settle();
  return RunPauseMenu() == 1;
}

// Starts an action on its button: the swing, the throw or the drop.
bool StartAction(HeroAction action) {
  FieldState& f = F();
  PlayerState& p = P();
  f.actionTimer = 1;
  p.heroAction = action;
  Pad().Roll();
  p.heroVx = 0;
  if (action == kDropAttack) p.heroVy = 0;
  return true;
}

bool TryStartAction() {
  FieldState& f = F();
  PlayerState& p = P();
  const bool free = !p.flatModeActive && !f.shotAlive && !f.riding;
  const bool onGround = f.airborne == 0;
  if (Pad().Pressed(gameConfig.padB) && onGround && free && f.grabbedBlock == 0) {
    return StartAction(kHammerSwing);
  }
  if (Pad().Pressed(gameConfig.padD) && onGround && free && f.grabbedBlock == 0 && p.hammerGrade > 0) {
    return StartAction(kThrownHammer);
  }
  if (Pad().Held(kPadDown) && Pad().Pressed(gameConfig.padA) && !onGround && free && p.superBoots > 0) {
    return StartAction(kDropAttack);
  }
  return false;
}

// R let go on the ground while flat: she stands up when the box around her is free.
void TryStandUp() {
  PlayerState& p = P();
  p.flatModeActive = 0;
  for (int dy = -45; dy <= 43; ++dy) {
    for (int dx = -15; dx <= 13; ++dx) {
      float x = static_cast<float>(p.heroX) + static_cast<float>(dx);
      float y = static_cast<float>(p.heroY) + static_cast<float>(dy);
      if (IsMapCellSolid(x, y)) p.flatModeActive = 1;
    }
  }
}

}  // namespace

int32_t ReadFieldInput() {
  FieldState& f = F();
  PlayerState& p = P();
  const GameConfig& keys = gameConfig;

  // An action runs on its own: no pad is read meanwhile.
  if (p.heroAction != kDropAttack && f.actionTimer >= kActionEndFrame) {
    p.heroAction = kNoAction;
    f.actionTimer = 0;
  }
  if (f.actionTimer > 0) {
    f.actionTimer += 1;
    RollFieldPad();
    p.heroVx = 0;
    return 0;
  }

  ReadFieldPad();
  if (RunHiding()) return 0;
  if (spriteBank.hurtTimer > 0) return 0;

  if (Pad().Pressed(keys.padStart) && OpenPauseMenu()) return 1;
  if (TryStartAction()) return 0;

  if (Pad().Held(keys.padB) && !p.flatModeActive && !f.riding) f.running = 1;

  // Walking: Right before Left, a fresh press before a held button.
  if (Pad().Pressed(kPadRight)) {
    TapDirection(fieldInputStatics.lastRightPress);
  } else if (Pad().Held(kPadRight)) {
    Walk(+1);
  } else if (Pad().Pressed(kPadLeft)) {
    TapDirection(fieldInputStatics.lastLeftPress);
  } else if (Pad().Held(kPadLeft)) {
    Walk(-1);
  } else {
    SlowDown(p.heroVx);
  }
  if (Pad().Released(kPadLeft) || Pad().Released(kPadRight)) {
    f.walkCounter = 0;
    f.running = 0;
  }

  // Pipes below and above, doors.
  if (Pad().Pressed(kPadDown)) EnterVerticalPipe(0, 50, -100);
  if (Pad().Pressed(kPadUp) && f.airborne == 0) {
    UseDoor();
  } else if (Pad().Held(kPadUp)) {
    EnterVerticalPipe(1, -50, 100);
  }

  int npc = NearbyNpc();
  if (Pad().Pressed(keys.padA) && f.airborne == 0 && spriteBank.hurtTimer == 0 && f.grabbedBlock == 0) {
    if (ConfirmAtObject()) return 0;
    ConfirmOrJump(npc);
  }

  // The jump rises higher while A is held.
  if (Pad().Held(keys.padA) && f.falling == 0) {
    p.heroVy -= 1;
    const int partner = p.partnerIndex;
    if (partner == kPartnerUdonge || partner == kPartnerYugi || partner == kPartnerYuuka) f.partnerVy -= 1;
    if (p.heroVy > 0) f.falling = 1;
  }
  if (Pad().Released(keys.padA)) f.falling = 1;

  if (Pad().Pressed(keys.padC) && p.partnerIndex <= kPartnerYugi) UsePartnerAbility();
  if (!Pad().Held(keys.padC)) {
    f.grabbedBlock = 0;
    f.pushCounter = 0;
  }
  if (Pad().Pressed(keys.padL) && !f.riding && f.grabbedBlock == 0) RunPartnerSwitchWindow();

  // The flat form and the status strip.
  if (Pad().Held(keys.padR) || f.airborne || !p.flatModeActive) {
    if (Pad().Pressed(keys.padR) && p.flatModeUnlocked) {
      EnterFlatMode();
      Pad().Roll();
      return 0;
    }
    if (Pad().Pressed(keys.padSelect)) f.hudShown = f.hudShown ? 0 : 1;
    Pad().Roll();
    return 0;
  }
  TryStandUp();
  Pad().Roll();
  return 0;
}
