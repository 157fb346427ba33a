// The layers of the characters: the town's standing characters, the field enemies
// and then their bullets, the walking partner and the heroine. Characters are stored at
// four times their size and drawn at a quarter under the bilinear filter; turning
// ones are squashed through zero width.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "field/field_layer_common.h"
#include "kit/kit.h"

using namespace field_layers;

namespace {

void Count(int32_t& counter, int32_t limit) {
  if (++counter > limit) counter = 0;
}

// The walking bob: a step up on one frame pair out of six.
int WalkBob(int32_t walkCounter) { return WrapIndex(walkCounter / 2, 6) == 1 ? -1 : 1; }

void DrawCharacter(int picture, double x, double y, int facing, int turnCounter) {
  int w = 0, h = 0;
  PictureSize(picture, w, h);
  DrawSquashedQuad(picture, ScreenX(x), ScreenY(y), w / 4, h / 4,
                   TurnSquashFactor(facing, turnCounter));
}

// The enemies' frame step while they walk: slow walkers by 8, the Suika kinds by 10.
int EnemyFrameStep(int kind) {
  switch (kind) {
    case kEnemyDoll: case kEnemyRabbit: case kEnemyHina: case kEnemyChargingRabbit: case kEnemyIchimokuren: return 8;
    default: return IsSuikaFamily(kind) ? 10 : 4;
  }
}

// Each bullet once, mirrored when the enemy that fired it faces right.
void DrawBullets() {
  const FieldState& f = fieldState;
  for (const FieldBullet& b : f.fieldBullets) {
    // A bullet that does not move has no direction and is drawn level.
    double angle = b.vx == 0 && b.vy == 0 ? 0.0 : std::atan(double(b.vy) / b.vx);
    bool known = b.shooter >= 0 && static_cast<size_t>(b.shooter) < f.fieldEnemies.size();
    int mirror = known && f.fieldEnemies[b.shooter].facing == 1 ? 1 : 0;
    KitDrawImageRotated(ScreenX(b.x), ScreenY(b.y), 1.0, angle, b.picture, 1, mirror);
  }
}

void DrawEnemy(FieldEnemy& e, int32_t c) {
  const PictureList* set = nullptr;
  if (e.kind >= 0 && e.kind < kEnemyPictureKinds && e.state >= 1 && e.state <= kEnemyLists)
    set = &spriteBank.enemyA[e.kind][e.state - 1];
  int picture = -1;
  if (set && !set->empty()) {
    if (e.state == 1) picture = PictureAt(*set, c / EnemyFrameStep(e.kind));
    else picture = e.frameCounter > 0 ? PictureAt(*set, c / 4) : set->front();
  }
  if (e.turnCounter > 0 && ++e.turnCounter > 10) e.turnCounter = 0;
  if (picture == -1) return;

  DrawCharacter(picture, e.x, e.y, e.facing, e.turnCounter);
  if (e.reactionTimer > 0) {
    int w = 0, h = 0;
    PictureSize(picture, w, h);
    int mark = e.noticed ? spriteBank.exclamationPicture : spriteBank.questionPicture;
    KitDrawImageRotated(ScreenX(e.x), ScreenY(e.y - h / 4 / 2 - 20), 1.0, 0.0, mark, 1);
  }
}

}  // namespace

void DrawFieldNpcs() {
  int32_t& c = fieldLayerCounters.npc;
  Count(c, 100000);
  const FieldState& f = fieldState;
  // One picture set per character; a set without its character is not drawn.
  size_t count = std::min(spriteBank.npcPictures.size(), f.fieldNpcs.size());
  for (size_t j = 0; j < count; ++j) {
    const PictureList& set = spriteBank.npcPictures[j];
    if (set.empty()) continue;
    const FieldNpc& npc = f.fieldNpcs[j];
    KitDrawImageRotated(ScreenX(npc.x), ScreenY(npc.y), 0.25, 0.0, PictureAt(set, c / 8), 1,
                        npc.facing == 1 ? 1 : 0);
  }
}

void DrawFieldEnemies() {
  int32_t& c = fieldLayerCounters.enemy;
  Count(c, 3000);
  FieldState& f = fieldState;
  KitSetScaleFilter(1);
  size_t count = std::min<size_t>(f.fieldEnemyCount, f.fieldEnemies.size());
  for (size_t i = 0; i < count; ++i)
    if (f.fieldEnemies[i].state != 0) DrawEnemy(f.fieldEnemies[i], c);
  // The bullets fly on over the enemies, also after the enemy that fired them is gone.
  DrawBullets();
  KitSetScaleFilter(0);
}

void DrawFieldPartner(int set, int facing, int, int airborne, int32_t walkCounter, int turnCounter) {
  FieldState& f = fieldState;
  if (f.riding) return;  // she rides the partner
  int32_t& c = fieldLayerCounters.partner;
  Count(c, 100000);
  int p = playerState.partnerIndex;
  if (p < 0 || p >= kPartnerListKinds) return;
  const PictureList* lists = spriteBank.partnerLists[p];
  const PictureList& standing = set >= 0 && set < kPartnerLists ? lists[set] : lists[0];

  int picture;
  int d = 1;
  bool walker = p == 2 || p == 4 || p == 5;
  if (walker && walkCounter != 0) {
    picture = PictureAt(lists[kPartnerWalkSet], walkCounter);
  } else {
    picture = PictureAt(standing, c / 8);
  }
  if (walker) d = WalkBob(walkCounter);
  if (airborne == 1) {
    if (p == 2) picture = PictureAt(lists[kPartnerJumpSet], 0);
    if (p == 4) picture = ClampedPictureAt(lists[kPartnerJumpSet], f.partnerVy > 0 ? 1 : 0);
    d = 0;
  }
  if (picture == -1) return;
  KitSetScaleFilter(1);
  DrawCharacter(picture, f.partnerX, f.partnerY + d, facing, turnCounter);
  KitSetScaleFilter(0);
}

void DrawFieldHeroine(int facing, int running, int airborne, int32_t walkCounter, int turnCounter) {
  SpriteBank& bank = spriteBank;
  const PlayerState& p = playerState;
  if (walkCounter == 0) Count(fieldLayerCounters.heroineIdle, 100000);

  int picture = walkCounter == 0 ? PictureAt(bank.heroinePoses[kStandingPose], fieldLayerCounters.heroineIdle / 8)
                                 : PictureAt(bank.heroineActions[kWalkAction], walkCounter);
  int d = WalkBob(walkCounter);
  if (running) picture = PictureAt(bank.heroineActions[kDashAction], walkCounter / 6);
  if (airborne == 1) {
    d = 0;
    picture = ClampedPictureAt(bank.heroinePoses[kJumpPose], p.heroVy > 0 ? 1 : 0);
  }

  // A bullet's hit: one frame of white, then the damage picture until the count
  // passes 30.
  if (bank.hurtTimer == 1) {
    picture = PictureAt(bank.heroinePoses[kWhiteFlashPose], 0);
    bank.hurtTimer = 2;
  } else if (bank.hurtTimer > 1) {
    picture = PictureAt(bank.heroinePoses[kHitPose], 0);
    if (++bank.hurtTimer > 30) bank.hurtTimer = 0;
  }

  int w = 0, h = 0;
  PictureSize(picture, w, h);
  w /= 4;
  h /= 4;
  if (p.flatModeActive) w = std::fabs(p.heroVx) < 1 ? w / 32 : w / 4;

  KitSetScaleFilter(1);
  DrawSquashedQuad(picture, ScreenX(p.heroX), ScreenY(p.heroY + d), w, h,
                   TurnSquashFactor(facing, turnCounter));
  if (bank.hurtTimer > 0) {
    KitDrawImage(ScreenX(p.heroX - 68), ScreenY(p.heroY - 92), bank.momoDPicture, 1);
    KitDrawTextFormatted(ScreenX(p.heroX - 52), ScreenY(p.heroY - 82), KitGetColor(255, 0, 0),
                         Font(3), "%d", bank.hurtDamage);
  }
  KitSetScaleFilter(0);
}
