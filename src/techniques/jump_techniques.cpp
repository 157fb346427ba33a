/*
 * Runs the heroine's jump command: JumpMenu picks a technique row and a target, spends the row's
 * spirit cost and hands off to one Run*Jump routine, which runs up, leaps on a computed arc and
 * stomps one or more times while a LastMomentPress reads the A button. Every stage moves
 * playerState's hero position and speeds directly, so each one starts from where the last left
 * her; FlyBack reverses the heroVx the leap set, so it must come after a leap. The damage is
 * clamped at 0 by JumpMenu, shown during FlyBack and only then applied with DamageEnemy.
 */
#include "techniques/jump_techniques.h"

#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_defeats.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "core/game_config.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/heroine_commands.h"
#include "techniques/technique_frame.h"

namespace {

// Gravity added to heroVy on each frame of the leap; ComputeJumpArc simulates the rise with this
// same value, so the two must stay equal for the arc to meet the enemy.
constexpr double kArcGravity = 0.7;
// Gravity of the bounces between stomps, gentler than the leap's.
constexpr double kBounceGravity = 0.6;
// Press window of the plain and single-stomp jumps: with 8, LastMomentPress keeps a press good for
// its own frame and the 7 after it.
constexpr int kStompWindow = 8;
// A flight that has not met its enemy after this many frames lands where it is.
constexpr int kFlightFrameCap = 300;
// Frames a bounce that shows no damage flies before it is cut off; a bounce with damage flies
// until it reaches the enemy again.
constexpr int kNoDamageBounceFrames = 20;

// The message bar text drawn on every frame of every jump.
const char* StompText() { return InstructionText(ActionCommand::kLastMomentPress, 0); }

// Only the height is used; the width from GetEnemyPictureSize is discarded.
int PictureHeight(int slot) {
  int w = 0, h = 0;
  GetEnemyPictureSize(slot, &w, &h);
  return h;
}

// Slots are walked until IsBattleSlot fails; -1 means no living enemy.
int FirstAliveSlot() {
  for (int slot = 0; IsBattleSlot(slot); ++slot)
    if (battleEnemies[slot].alive) return slot;
  return -1;
}

// The run toward the enemies: up to 120 pixels before the first one standing.
void RunUp() {
  // With no enemy standing, the run is skipped and she stays where she is.
  const int first = FirstAliveSlot();
  if (first >= 0) RunHeroineTo(battleEnemies[first].x - 120, StompText());
}

// What a flight frame shows beside the heroine in the air.
struct FlightShow {
  const float* damage = nullptr;  // the damage shown over the enemy, or none
  // Rating passed to DrawEnemyHit along with the damage.
  int rating = 0;
  // Not owned; when set, it is drawn and stepped on each frame that shows no damage.
  NoDamageStar* star = nullptr;
};

void DrawFlightFrame(int slot, const FlightShow& show, int frame) {
  // Sprite column 0 while rising (negative heroVy), 1 while falling.
  const int column = playerState.heroVy < 0 ? 0 : 1;
  // Positive damage draws the enemy-hit frame in place of the whole scene; zero or absent damage
  // falls through to the plain scene with the optional star.
  if (show.damage && *show.damage > 0) {
    DrawEnemyHit(show.damage, static_cast<int8_t>(slot), 2, static_cast<int8_t>(column), 0, frame, show.rating);
    DrawMessageBar(StompText(), 0);
    return;
  }
  DrawBattleScene();
  DrawHeroineAction(2, static_cast<int16_t>(column));
  DrawPartner(0);
  DrawEnemies();
  DrawBattleHud();
  if (show.star) {
    show.star->Draw();
    show.star->Step();
  }
  DrawMessageBar(StompText(), 0);
}

// Flies the heroine until the stomp: each frame she moves (x only when moveX), gains
// `gravity`, and the press is read; the stomp frame, in which she meets the enemy's
// top while falling, is not drawn. A flight that falls past the enemy, runs over the
// frame cap, or shows no damage for `noDamageFrames` frames lands there.
void FlyToStomp(int slot, double gravity, bool moveX, LastMomentPress* press, const FlightShow& show,
                int noDamageFrames = 0) {
  PlayerState& p = playerState;
  const BattleEnemy& e = battleEnemies[slot];
  // Vertical tolerance around the enemy's y: an eighth of the picture height (integer division)
  // plus 10, so a 100-pixel picture gives 12 + 10 = 22.
  const double band = PictureHeight(slot) / 8 + 10;
  PadEdges pad = PadEdges::Settled();
  // The cap and a closed window both end the flight, leaving her wherever the last step put her.
  for (int frame = 0; frame < kFlightFrameCap && BattleWindowOpen(); ++frame) {
    if (moveX) p.heroX += p.heroVx;
    p.heroY += p.heroVy;
    p.heroVy += gravity;
    const int newly = pad.Step();
    if (press) press->Frame(newly);
    // Only a falling heroine stomps: either within the band of the enemy's y or already below it,
    // so a fast fall that skips past the band still ends here. The press is read before this test,
    // so the stomp frame itself counts for the press.
    if (p.heroVy > 0 && (std::fabs(e.y - p.heroY) <= band || p.heroY > e.y + band)) return;
    // Only no-damage bounces pass noDamageFrames; with 20, frames 0 to 19 are drawn and frame 20
    // returns.
    if (noDamageFrames > 0 && frame >= noDamageFrames) return;
    DrawFlightFrame(slot, show, frame);
    KitFlip();
  }
}

// The arc from where she stands onto the enemy in slot.
void LeapOnto(int slot, LastMomentPress& press) {
  PlayerState& p = playerState;
  const BattleEnemy& e = battleEnemies[slot];
  const JumpArc arc = ComputeJumpArc(p.heroX, p.heroY, e.x, e.y, PictureHeight(slot), e.altitude);
  p.heroVy = arc.vy;
  p.heroVx = arc.vx;
  PlaySlot(kSeJump);
  // An empty FlightShow: the leap draws no damage and no star.
  FlyToStomp(slot, kArcGravity, true, &press, {});
}

// The bounce after a good press: up at 12, gravity 0.6, showing the damage so far.
void Bounce(int slot, float shown, int rating, LastMomentPress* press) {
  // Straight up: the bounce passes moveX false, so heroX stays where the stomp happened.
  playerState.heroVy = -12;
  NoDamageStar star;
  FlightShow show;
  show.rating = rating;
  // Points at the local copy, which outlives FlyToStomp's use of it.
  show.damage = &shown;
  // Zero damage starts the no-damage star at the enemy and limits the bounce to
  // kNoDamageBounceFrames.
  if (shown <= 0) {
    star.Start(battleEnemies[slot].x, battleEnemies[slot].y);
    show.star = &star;
  }
  FlyToStomp(slot, kBounceGravity, false, press, show, shown > 0 ? 0 : kNoDamageBounceFrames);
}

// The two-stomp jumps (plain, piercing): a stomp of `value`, and after a good press a
// bounce and a second stomp of the same value.
int TwoStompJump(int slot, int value, uint8_t& rating) {
  BattleEnemy& e = battleEnemies[slot];
  LastMomentPress press(kStompWindow);
  LeapOnto(slot, press);
  // A negative value (defence above the base) counts as 0 for each stomp.
  const int perStomp = value > 0 ? value : 0;
  int damage = perStomp;
  PlayHitSound(damage);
  rating = 0;
  // A missed press ends with one stomp and rating 0; the enemy's pose is still reset.
  if (!press.Good()) {
    e.pose = 0;
    return damage;
  }
  rating = 1;
  PlayNiceJudgement();
  // The bounce shows the first stomp's damage and gets no press, because the second stomp has no
  // press of its own.
  Bounce(slot, static_cast<float>(damage), rating, nullptr);
  // With a value of 3 the total is 3 + 3 = 6; with a value of -2 both stomps count 0.
  damage += perStomp;
  PlayHitSound(perStomp);
  e.pose = 0;
  return damage;
}

// The single-stomp jumps: the stomp, then 30 frames of its hit (the last not shown).
int SingleStompJump(int slot, int techniqueId, uint8_t& rating) {
  const BattleEnemy& e = battleEnemies[slot];
  LastMomentPress press(kStompWindow);
  LeapOnto(slot, press);
  const bool good = press.Good();
  rating = good ? 1 : 0;
  if (good) PlayNiceJudgement();
  // Example: id 1, base 3, defence 1, good press gives 2 × 3 - 1 + 2 = 7.
  const int damage = PowerStompDamage(techniqueId, JumpBase(), e.defence, good);
  PlayHitSound(damage);
  float shown = static_cast<float>(damage);
  NoDamageStar star;
  if (damage <= 0) star.Start(e.x, e.y);
  for (int frame = 0; frame < 29 && BattleWindowOpen(); ++frame) {
    if (damage > 0) {
      DrawEnemyHit(&shown, static_cast<int8_t>(slot), 2, 1, 0, frame, rating);
    } else {
      DrawBattleScene();
      DrawHeroineAction(2, 1);
      DrawPartner(0);
      DrawEnemies();
      DrawBattleHud();
      star.Draw();
      star.Step();
    }
    KitFlip();
  }
  return damage;
}

// The piercing wind-up: 60 frames of aim, then a sword wave toward the target that
// makes it flinch and shake.
void PiercingWave(int slot) {
  PlayerState& p = playerState;
  BattleEnemy& e = battleEnemies[slot];
  double dx = e.x - p.heroX, dy = e.y - p.heroY;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Scales the direction to length 28, so the wave moves 28 pixels a frame; dx 300, dy 400 gives
  // 16.8, 22.4. A target at her own position falls back to straight right.
  if (length > 0) {
    dx = dx * 28 / length;
    dy = dy * 28 / length;
  } else {
    dx = 28;
    dy = 0;
  }
  OwnedPicture windUp(".\\Graphic\\Mirte-Tsuranuki1.png");
  OwnedPicture thrust(".\\Graphic\\Mirte-Tsuranuki2.png");
  OwnedPicture wave(".\\Graphic\\Hiken.png");
  PlaySlot(kSeSasen);
  for (int frame = 0; frame < 60 && BattleWindowOpen(); ++frame) {
    BobHeroine(frame);
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawCentred(p.heroX, p.heroY, 0.25, windUp.Handle());
    DrawBattleHud();
    DrawMessageBar(StompText(), 0);
    KitFlip();
  }
  // After the bobbing frames she is put back at her home height for the thrust.
  p.heroY = p.homeY;
  PlaySlot(kSeThrow);
  // Saved so the shaking below can be undone at the end.
  const float targetY = e.y;
  // The wave starts 20 pixels ahead of her, truncated to whole pixels.
  double waveX = static_cast<int>(p.heroX + 20), waveY = static_cast<int>(p.heroY);
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    waveX += dx;
    waveY += dy;
    // Pose 6 lasts one frame: the frame after the wave passes the enemy's x it turns into pose 1,
    // and pose 1 keeps the test below from setting 6 again, so the sound plays only once.
    if (e.pose == 6) e.pose = 1;
    if (waveX > e.x && e.alive && e.pose != 1) {
      e.pose = 6;
      PlaySlot(kSeParin);
    }
    // While in pose 1 the enemy shifts on even frames: frames 0, 4, 8 add 2 and frames 2, 6, 10
    // subtract 2.
    if (e.pose == 1 && frame % 2 == 0) e.y += (frame / 2) % 2 == 0 ? 2 : -2;
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawCentred(p.heroX, p.heroY, 0.25, thrust.Handle());
    DrawCentred(waveX, waveY, 0.25, wave.Handle());
    DrawBattleHud();
    KitFlip();
  }
  e.y = targetY;
}

// The way back after the stomps: up at 12 with gravity 1 and the arc's speed
// reversed, until she is down at her home height or 90 frames have passed.
void FlyBack(int slot, int damage, int rating) {
  PlayerState& p = playerState;
  const BattleEnemy& e = battleEnemies[slot];
  // She flies back along the arc's horizontal speed, reversed; bounces never change heroVx, so it
  // is still the leap's.
  p.heroVx = -p.heroVx;
  p.heroVy = -12;
  float shown = static_cast<float>(damage);
  NoDamageStar star;
  if (damage <= 0) star.Start(e.x, e.y);
  for (int frame = 0; frame < 90 && BattleWindowOpen(); ++frame) {
    p.heroY += p.heroVy;
    p.heroX += p.heroVx;
    p.heroVy += 1;
    // Dropping below homeY snaps her to it and ends the loop without drawing that frame.
    if (p.heroY > p.homeY) {
      p.heroY = p.homeY;
      break;
    }
    const int column = p.heroVy >= 0 ? 1 : 0;
    if (damage > 0) {
      DrawEnemyHit(&shown, static_cast<int8_t>(slot), 2, static_cast<int8_t>(column), 0, frame, rating);
    } else {
      DrawBattleScene();
      DrawPartner(0);
      DrawEnemies();
      DrawHeroineAction(2, static_cast<int16_t>(column));
      DrawBattleHud();
      star.Draw();
      star.Step();
    }
    KitFlip();
  }
  // Also set when the 90 frames run out or the window closes before she lands.
  p.heroY = p.homeY;
}

}  // namespace

// ---- rows and rules -----------------------------------------------------------------------

JumpRow JumpRowOf(int techniqueId) {
  // Spirit test and cost by technique; id 4 and every other id get the default row with known
  // false, which JumpRowTest refuses and JumpMenu rejects.
  switch (techniqueId) {
    case 0: return {0, 0, true};
    case 1: return {1.5, 1.5, true};
    // ドカーンジャンプ and レンゾクジャンプ ask for the spirit they cost.
    case 2: return {3, 3, true};
    case 3: return {2, 2, true};
    case 5: return {3, 3, true};
    case 6: return {2, 2, true};
    default: return {};
  }
}

RowTest JumpRowTest(int techniqueId) {
  const JumpRow row = JumpRowOf(techniqueId);
  if (!row.known) return RowTest::kRefuse;
  // Spirit must reach the test: with spirit 2, row 1 (1.5) passes and row 2 (3) is refused.
  return playerState.spirit >= row.spiritTest ? RowTest::kPass : RowTest::kRefuse;
}

int JumpBase() { return playerState.superBoots + 1 + playerState.attackBonus; }

int PowerStompDamage(int techniqueId, int base, int defence, bool good) {
  // Only technique 2 adds 5; ids 1 and 5 add 2. Example: base 3, defence 4, missed press, id 2
  // gives 3 - 4 + 5 = 4.
  const int bonus = techniqueId == 2 ? 5 : 2;
  const int damage = (good ? 2 * base : base) - defence + bonus;
  return damage > 0 ? damage : 0;
}

int ChainJumpTotal(int base, int defence, int goodPresses) {
  // Trace: base 4, defence 1 gives a first stomp of 3, and two presses add 2 and 1 for a total of
  // 6. With base 3, defence 1 and three presses, p reaches 0 and is lifted back to 1: 2 + 1 + 1 +
  // 1 = 5. When the first stomp is 0 or less, the total starts at 0, p keeps falling, and the
  // total is floored at 0 after each step.
  const int first = base - defence;
  int total = first > 0 ? first : 0;
  int p = first;
  for (int i = 0; i < goodPresses; ++i) {
    p -= 1;
    if (p <= 0 && first >= 1) p = 1;
    total += p;
    if (total < 0) total = 0;
  }
  return total;
}

// Stomp 0 gets 7, stomp 4 gets 3, and stomp 5 onward gets 2.
int ChainStompWindow(int stomp) { return stomp >= 5 ? 2 : 7 - stomp; }

JumpArc ComputeJumpArc(double heroX, double heroY, double enemyX, double enemyY, int pictureHeight, int altitude) {
  // Height to climb: from her y up to an eighth of the picture height above the enemy's y (integer
  // division).
  const double h = heroY - (enemyY - pictureHeight / 8);
  double s = 0, v = 0;
  int j = 0;
  // Simulates a fall from rest, counting frames j until the distance passes h (capped at 100); v
  // is the speed reached. With h = 10 the loop stops at j = 5, v = 4.2. With h of 0 or less it
  // stops at once with j = 0, v = 0.7.
  for (;;) {
    s += v;
    v += kArcGravity;
    if (s > h) break;
    if (++j >= 100) break;
  }
  // Enemies of altitude below 2 get 10 extra frames of launch speed, higher ones 5.
  const int e = altitude < 2 ? 10 : 5;
  JumpArc arc;
  arc.riseFrames = j;
  // With j = 5, v = 4.2, e = 10: vy = -(4.2 + 7) = -11.2, and vx spreads the horizontal gap over 2
  // × (5 + 10) = 30 frames.
  arc.vy = -(v + kArcGravity * e);
  arc.vx = (enemyX - heroX) / (2.0 * (j + e));
  return arc;
}

void LastMomentPress::Frame(int newly) {
  // Counts up on each frame after a press and drops to 0 once past window_.
  if (counter_ > 0 && ++counter_ > window_) counter_ = 0;
  // used_ stops a second press from restarting the counter until Clear.
  if (!used_ && (newly & gameConfig.padA)) {
    used_ = true;
    counter_ = 1;
  }
}

// Lets the chain jump give each new stomp a fresh press with a shorter window.
void LastMomentPress::Clear(int window) {
  window_ = window;
  counter_ = 0;
  used_ = false;
}

// ---- the routines -------------------------------------------------------------------------

int RunPlainJump(int slot, uint8_t& rating) {
  RunUp();
  // Defence is taken off here; TwoStompJump floors each stomp at 0.
  return TwoStompJump(slot, JumpBase() - battleEnemies[slot].defence, rating);
}

int RunPowerJump(int slot, uint8_t& rating) {
  RunUp();
  return SingleStompJump(slot, 1, rating);
}

int RunHeavyJump(int slot, uint8_t& rating) {
  RunUp();
  return SingleStompJump(slot, 2, rating);
}

int RunPiercingJump(int slot, uint8_t& rating) {
  // The wave runs before the run-up and leaves her at her home height.
  PiercingWave(slot);
  RunUp();
  // The base goes in without defence taken off, so these stomps ignore defence.
  return TwoStompJump(slot, JumpBase(), rating);
}

int RunPiercingPowerJump(int slot, uint8_t& rating) {
  PiercingWave(slot);
  RunUp();
  return SingleStompJump(slot, 5, rating);
}

int RunChainJump(int slot, uint8_t& rating) {
  BattleEnemy& e = battleEnemies[slot];
  RunUp();
  int stomp = 0;
  // The first stomp's press uses window 7; each good press clears it with the next, shorter
  // window.
  LastMomentPress press(ChainStompWindow(stomp));
  LeapOnto(slot, press);
  const int base = JumpBase(), defence = e.defence;
  int count = 0;
  while (press.Good() && BattleWindowOpen()) {
    // count is the number of good presses before this stomp, so the first stomp shows
    // ChainJumpTotal with 0.
    const int total = ChainJumpTotal(base, defence, count);
    PlayHitSound(total);
    press.Clear(ChainStompWindow(++stomp));
    ++count;
    PlayNiceJudgement();
    // The bounce carries the press, so a press read during it decides whether the loop goes on;
    // count doubles as the rating.
    Bounce(slot, static_cast<float>(total), count, &press);
    e.pose = 0;
  }
  e.pose = 0;
  rating = static_cast<uint8_t>(count);
  // The last bounce's own landing stomp is added as well, so this is one stomp more than that
  // bounce showed; with no good press it is the first stomp alone.
  return ChainJumpTotal(base, defence, count);
}

// ---- the menu -----------------------------------------------------------------------------

void JumpMenu(uint8_t) {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  p.heroVx = 8;
  // Phase 2 for the action; each exit before spirit is spent sets it back to 0.
  b.battlePhase = 2;
  OwnedPicture window(".\\Graphic\\BattleWindow.png");

  int techniqueId = 0;
  // With no jump techniques learned, the plain jump (id 0) runs without a menu.
  if (p.jumpTechniques.count > 0) {
    const int row = RunTechniqueMenu("ジャンプ", p.jumpTechniques, window.Handle(), JumpRowTest);
    if (row < 0) {
      b.battlePhase = 0;
      return;
    }
    techniqueId = MenuRowTechnique(p.jumpTechniques, row);
  }
  const uint8_t chosen = SelectTarget(0, StompText());
  // An unknown row is refused here as well, before any spirit is taken.
  if (chosen == kTargetCancelled || !IsBattleSlot(chosen) || !JumpRowOf(techniqueId).known) {
    b.battlePhase = 0;
    return;
  }
  const int slot = chosen;
  b.target = static_cast<int8_t>(slot);
  TakeHeroineSpirit(JumpRowOf(techniqueId).cost);

  uint8_t rating = 0;
  int damage = 0;
  switch (techniqueId) {
    case 1: damage = RunPowerJump(slot, rating); break;
    case 2: damage = RunHeavyJump(slot, rating); break;
    case 3: damage = RunPiercingJump(slot, rating); break;
    case 5: damage = RunPiercingPowerJump(slot, rating); break;
    case 6: damage = RunChainJump(slot, rating); break;
    default: damage = RunPlainJump(slot, rating); break;
  }
  // Any negative damage is floored before the gauge, the fly-back display and DamageEnemy.
  if (damage < 0) damage = 0;
  ChargeCardGauge();
  FlyBack(slot, damage, rating);

  p.heroVx = 6;
  battleEnemies[slot].pose = 0;
  // Damage is applied only after FlyBack has shown it; then defeats play and the target is sent
  // home.
  if (damage > 0) DamageEnemy(static_cast<int8_t>(slot), static_cast<int16_t>(damage));
  PlayEnemyDefeats();
  SendTargetHome(slot);
  EndHeroineAction(0);
}
