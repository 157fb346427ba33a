/*
 * Collects what the partner's techniques share: the partner's record and rank, target choice, blow
 * arithmetic, hit-box scaling and the trip back after a blow. ReturnPartnerHome reverses the
 * partner's speed and calls StepPartnerHome each frame. If the blow felled the struck enemy, its
 * defeat animation and smoke play at the same time, using BurstPieces that Prepare filled
 * beforehand. The loop ends once the partner is home and the defeat is done. The enemy is then
 * marked removed and the speed cleared.
 */
#include "techniques/partner_frame.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "core/enemy_kinds.h"
#include "core/partner_kinds.h"
#include "kit/kit.h"
#include "techniques/technique_frame.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Any partnerIndex outside 0 to kPartnerYugi reads as the nearer end.
int FightingPartner() { return std::clamp(static_cast<int>(playerState.partnerIndex), 0, static_cast<int>(kPartnerYugi)); }

// One coordinate moved toward home by its speed, never past it.
float StepToward(float value, float speed, float home) {
  // A zero speed jumps straight home, so the walk cannot stall.
  if (speed == 0) return home;
  value += speed;
  // With value 95, speed 10 and home 100, the sum 105 passes home and 100 is returned.
  if ((speed > 0 && value > home) || (speed < 0 && value < home)) return home;
  return value;
}

}  // namespace

PartnerStats& ActivePartnerStats() { return partnerStats[FightingPartner()]; }

int PartnerRank(int partner) {
  if (partner < 0 || partner >= kPartnerKinds) return 0;
  // Ranks saved outside 0 to 2 are read as 0 or 2.
  return std::clamp(static_cast<int>(partnerStats[partner].rank), 0, 2);
}

int ActivePartnerRank() { return PartnerRank(FightingPartner()); }

int ChoosePartnerTarget(ActionCommand command, int8_t& struck) {
  BattleState& b = battleState;
  // struck holds the current target until a choice is made.
  struck = b.target;
  if (SelectTarget(1, InstructionText(command)) == kTargetCancelled) {
    // On a cancel, battlePhase 1 brings the partner's command menu back.
    b.battlePhase = 1;
    return -1;
  }
  struck = static_cast<int8_t>(b.target);
  return b.target;
}

// The result is not floored: power 5 against defence 7 gives -2.
int16_t PartnerBlow(int power, int defence) { return static_cast<int16_t>(power - defence); }

void ScaledEnemySize(int slot, const HitBoxScale& scale, int& w, int& h) {
  w = h = 0;
  if (!IsBattleSlot(slot)) return;
  GetEnemyPictureSize(slot, &w, &h);
  const BattleEnemy& e = battleEnemies[slot];
  // The doll check comes first; the giant Suika is scaled by giantFactor, which defaults to 1.
  if (scale.bigDolls && (e.kind == kEnemyBigDoll || e.kind == kEnemyGoliath)) {
    w *= 2;
    h *= 2;
  } else if (e.kind == kEnemyGiantSuika) {
    w *= scale.giantFactor;
    h *= scale.giantFactor;
  } else if (scale.spiritGrows && e.kind == kEnemySpirit) {
    // A cPower of 0 gives a factor of 1.0, and a cPower of 1 gives 0.4 * 4 = 1.6.
    const double factor = (0.25 + 0.15 * e.cPower) * 4;
    w = static_cast<int>(w * factor);
    h = static_cast<int>(h * factor);
  }
}

void BurstPieces::Prepare() {
  for (int i = 0; i < kBurstPieces; ++i) {
    // The angle is in degrees and converted to radians. vy is negated below so that a positive
    // sine moves the piece up the screen.
    const double angle = KitRandom(180) * kPi / 180.0;
    const double speed = (KitRandom(79) + 1) / 10.0;
    vx[i] = static_cast<float>(std::cos(angle) * speed);
    vy[i] = static_cast<float>(-std::sin(angle) * speed);
  }
}

bool StepPartnerHome() {
  PartnerBattleState& pb = partnerBattle;
  pb.partnerBattleX = StepToward(pb.partnerBattleX, pb.partnerBattleVx, pb.partnerHomeX);
  pb.partnerBattleY = StepToward(pb.partnerBattleY, pb.partnerBattleVy, pb.partnerHomeY);
  return pb.partnerBattleX == pb.partnerHomeX && pb.partnerBattleY == pb.partnerHomeY;
}

void ReturnPartnerHome(int struck, const BurstPieces& pieces, bool damaged, bool hud) {
  PartnerBattleState& pb = partnerBattle;
  // The partner came out with this speed, so reversing it points it home.
  pb.partnerBattleVx = -pb.partnerBattleVx;
  pb.partnerBattleVy = -pb.partnerBattleVy;
  // Felled means the struck slot is no longer alive but has not yet been removed; only then is the
  // defeat played.
  const bool felled = IsBattleSlot(struck) && !battleEnemies[struck].alive && !battleEnemies[struck].removed;
  bool home = pb.partnerBattleX == pb.partnerHomeX && pb.partnerBattleY == pb.partnerHomeY;
  bool defeatDone = !felled;
  float puffX[kBurstPieces] = {}, puffY[kBurstPieces] = {};
  // The frame count starts at 1 and is handed to StepEnemyDefeat.
  for (int frame = 1; !(home && defeatDone) && BattleWindowOpen(); ++frame) {
    if (!home) home = StepPartnerHome();
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawPartner(damaged ? 1 : 0);
    DrawEnemies();
    if (!defeatDone) {
      const BattleEnemy& e = battleEnemies[struck];
      if (frame > 50) {
        // The smoke starts after frame 50 at alpha 250 and fades by 10 a frame to 0 at frame 76.
        const int alpha = std::clamp(260 - 10 * (frame - 50), 0, 255);
        for (int i = 0; i < kBurstPieces; ++i) {
          // The offsets accumulate from the enemy's current position.
          puffX[i] += pieces.vx[i];
          puffY[i] += pieces.vy[i];
          DrawDeathSmoke(static_cast<int>(e.x + puffX[i]), static_cast<int>(e.y + puffY[i]), static_cast<int16_t>(alpha));
        }
      }
      defeatDone = StepEnemyDefeat(static_cast<uint8_t>(struck), static_cast<int16_t>(frame), pieces.vx, pieces.vy) != 0;
    }
    if (hud) DrawBattleHud();
    KitFlip();
  }
  // Marking the enemy removed keeps later drawing and felled checks from picking it up again.
  if (felled) battleEnemies[struck].removed = 1;
  // The partner is snapped home, including when the window closed mid-walk.
  pb.partnerBattleX = pb.partnerHomeX;
  pb.partnerBattleY = pb.partnerHomeY;
  pb.partnerBattleVx = pb.partnerBattleVy = 0;
}

// A nonzero partnerFirst gives the heroine's command (phase 0); zero gives the enemies' turn
// (phase 3).
void PassTurnInPlace() { battleState.battlePhase = battleState.partnerFirst ? 0 : 3; }
