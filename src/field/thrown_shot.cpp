// The thrown Super Hammer flies out like a boomerang and homes back to the heroine;
// partner 1's doll is launched from her, rolls and hops, bursts and falls back onto
// her from above. Both start battles with a first strike when they reach an enemy.
#include "field/thrown_shot.h"

#include <cmath>
#include <cstdlib>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/battle_handover.h"
#include "field/breakable_blocks.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "field/map_collision.h"
#include "field/switches.h"
#include "kit/kit.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFetchReach = 25;
constexpr int kDollSet = 8;        // the doll's ability frames: 0 to 3 roll, 4 the burst
constexpr int kDollBurstFrame = 4;
constexpr double kDollRiseSpeed = -12;
constexpr double kDollRiseHeight = 640;
constexpr double kDollCarryDrop = 13;  // the doll rides this far below her centre

FieldState& F() { return fieldState; }
PlayerState& P() { return playerState; }

int DollPicture() {
  const PictureList& standing = spriteBank.partnerLists[kPartnerShanghai][0];
  return standing.empty() ? 0 : standing[0];
}

// An object index reported by CollideWithMap (r = index + 1), or -1.
int StruckObject(int r) {
  if (r <= 0 || r == kCollisionWall || r > static_cast<int>(F().mapObjects.size())) return -1;
  return r - 1;
}

// Starts a battle with every enemy the thing at (x, y) reaches. false when a battle
// was lost: the game has started again and nothing of this frame's area is left.
bool StrikeEnemies(double x, double y, int reach, int firstStrike) {
  FieldState& f = F();
  for (int i = 0; i < f.fieldEnemyCount && i < static_cast<int>(f.fieldEnemies.size()); ++i) {
    const FieldEnemy& e = f.fieldEnemies[i];
    int ew = 0, eh = 0;
    EnemyHalfExtents(e, ew, eh);
    if (ReachesEnemy(x, y, e.x, e.y, ew, eh, reach) && e.state > 0 && f.graceTimer == 0) {
      if (StartFieldBattle(i, firstStrike) == kBattleLost) return false;
    }
  }
  return true;
}

void BurstDoll() {
  FieldState& f = F();
  DrawPartnerFrame(kDollSet, f.partnerFacing, kDollBurstFrame);
  f.abilityFrame = 0;
  f.partnerAbilityState = 2;
  f.partnerVy = kDollRiseSpeed;
  f.splashX = static_cast<int32_t>(f.partnerX);
  f.splashY = static_cast<int32_t>(f.partnerY);
  KitPlaySound(soundBank.handles[kSeBom], 1, 1);
}

}  // namespace

bool ReachesEnemy(double x, double y, double ex, double ey, int ew, int eh, int reach) {
  return std::fabs(ex - x) < ew + reach && std::fabs(ey - y) < eh + reach;
}

void UpdateThrownShot() {
  FieldState& f = F();
  PlayerState& p = P();
  const bool thrownRight = f.shotFacing == 0;
  const int picture = spriteBank.thrownHammerPicture;

  // 1. Out with map collision; back in a straight line to her, through everything.
  int r = 0;
  bool outbound = thrownRight ? f.shotVx >= 0 : f.shotVx <= 0;
  if (outbound) {
    uint8_t scratch = 0;
    r = CollideWithMap(f.shotX, f.shotY, f.shotVx, f.shotVy, 0, picture, scratch, kLayoutCharacter,
                       kModeThrown);
  } else {
    f.shotX += f.shotVx;
    f.shotY += f.shotVy;
    // On her column it is caught below; no slope to keep.
    double run = f.shotX - p.heroX;
    f.shotVy = run != 0 ? (f.shotY - p.heroY) * f.shotVx / run : 0;
  }

  // 2. It slows down and turns back after 20 frames (at once after a wall).
  f.shotVx += thrownRight ? -1 : 1;

  // 3. Caught once it is back at her column.
  if (thrownRight ? f.shotX <= p.heroX : f.shotX >= p.heroX) {
    f.shotX = p.heroX;
    f.shotY = p.heroY;
    f.shotAlive = 0;
  }

  // 4. It carries the pick-ups it passes.
  for (FieldItem& item : f.fieldItems) {
    if (std::fabs(item.x - f.shotX) < kFetchReach && std::fabs(item.y - f.shotY) < kFetchReach) {
      item.x = f.shotX;
      item.y = f.shotY;
    }
  }

  // 5. Enemies it reaches.
  if (!StrikeEnemies(f.shotX, f.shotY, kThrownHammerReach, kThrownHammerStrike)) return;

  // 6. Spin and draw.
  f.shotAngle += kPi / 6;
  KitDrawImageRotated(static_cast<int>(f.shotX - f.scrollX), static_cast<int>(f.shotY - f.scrollY), 0.25,
                      f.shotAngle, picture, 1, f.facing);

  // 7. Switches struck on the way out; a blast rock does not mind the hammer.
  int object = StruckObject(r);
  if (object < 0) return;
  if (f.mapObjects[object].kind == kSwitch) {
    PressFieldSwitch(object);
  } else if (f.mapObjects[object].kind == kColourSwitch) {
    ToggleColourSwitch(object);
  }
}

void LaunchDoll() {
  FieldState& f = F();
  const PlayerState& p = P();
  f.partnerX = p.heroX;
  f.partnerY = p.heroY + kDollCarryDrop;
  f.partnerVx = f.facing == 1 ? -4 : 4;
  f.partnerVy = 0;
  f.partnerFacing = f.facing;
  f.partnerAbilityState = 1;
}

void StepDollFlight() {
  FieldState& f = F();
  int r = CollideWithMap(f.partnerX, f.partnerY, f.partnerVx, f.partnerVy, -1, DollPicture(),
                         f.partnerAirborne, kLayoutCharacter, kModeThrown);
  f.partnerVy += 1;  // the doll's own gravity

  if (!StrikeEnemies(f.partnerX, f.partnerY, kDollReach, kDollStrike)) return;

  // A battle may have changed the partner.
  if (P().partnerIndex != kPartnerShanghai) {
    f.partnerAbilityState = 0;
    f.partnerVy = 0;
    f.abilityFrame = 0;
    return;
  }

  const bool leftWindow =
      f.partnerY > f.scrollY + 480 || f.partnerX < f.scrollX || f.partnerX > f.scrollX + 640;
  if (r == kCollisionWall || leftWindow) {
    BurstDoll();
    return;
  }
  if (r == 0) {
    DrawPartnerFrame(kDollSet, f.partnerFacing, (f.abilityFrame / 8) % 4);
    f.abilityFrame += 1;
    return;
  }
  int object = StruckObject(r);
  if (object < 0) {
    BurstDoll();
    return;
  }
  int kind = f.mapObjects[object].kind;
  if (kind == kSwitch) {
    BurstDoll();
    PressFieldSwitch(object);
  } else if (kind == kColourSwitch) {
    BurstDoll();
    ToggleColourSwitch(object);
  } else {
    ShatterBlock(object, 1, 1);  // a blast rock
    f.fragmentsLive = 1;
    BurstDoll();
  }
}

void StepDollReturn() {
  FieldState& f = F();
  const PlayerState& p = P();
  f.partnerY += f.partnerVy;
  if (f.partnerY < p.heroY - kDollRiseHeight) {
    f.partnerVy = -f.partnerVy;
    f.partnerX = p.heroX;
  }
  if (f.partnerY > p.heroY + kDollCarryDrop && f.partnerVy > 0) {
    f.partnerVy = 0;
    f.partnerAbilityState = 0;
    f.abilityFrame = 0;
  }
  DrawPartnerFrame(kDollSet, f.partnerFacing, kDollBurstFrame);
  SplashEffect(f.splashX, f.splashY, f.abilityFrame);
  f.abilityFrame += 1;
}
