// The records of the battle in progress: BattleState, the eight BattleEnemy slots,
// the bullets of the enemy shot in flight and the EnemyActions record.
#pragma once

#include <cstdint>
#include <vector>

#include "core/player_state.h"

constexpr int kBattleEnemySlots = 8;   // at most four are used
constexpr int kBattleEnemyKinds = 35;  // EnemyKind 0 to 34
constexpr int kBadgeFlagCount = 20;
constexpr int kEnemyNameSize = 20;     // 19 bytes of Shift-JIS and the terminator
constexpr int8_t kNoTarget = -1;       // `target` when no enemy is chosen (the byte 255)

// The bullets of the enemy shot in flight. Each array always has room for
// kShotBulletCapacity bullets, more than any byte hit count or fixed bullet pattern
// asks for, so a shot's start step never writes past them; `size` is the number of
// bullets the shot uses and the release count never passes it.
constexpr int kShotBulletCapacity = 256;
struct ShotBullets {
  float x[kShotBulletCapacity] = {};
  float y[kShotBulletCapacity] = {};
  float vx[kShotBulletCapacity] = {};
  float vy[kShotBulletCapacity] = {};
  float ax[kShotBulletCapacity] = {};
  float ay[kShotBulletCapacity] = {};
  int16_t size = 0;      // bullets of the shot, 0 while no shot is in flight
  int16_t released = 0;  // bullets released so far

  // Starts a shot of `count` bullets (taken into 0 to the capacity), every bullet
  // at rest at (0, 0) and none released.
  void Allocate(int count);
  // Ends the shot: no bullets.
  void Free();
  // Releases one more bullet unless all `size` are out; false when none was left.
  bool ReleaseOne();
  // Sets the release count, kept within 0 to `size`.
  void SetReleased(int count);
};

struct BattleState {
  int8_t battlePhase = 0;      // -1 intro, 0 heroine, 1 partner, 2 action running, 3 enemies
  uint8_t actingEnemy = 0;
  float actionDamage[kBattleEnemySlots] = {};
  int8_t target = 0;           // kNoTarget when none
  int8_t defeatedCount = 0;
  int32_t enemyCount = 0;
  uint8_t partnerFirst = 0;
  uint8_t skipEnemyPhase = 0;
  uint8_t roundCount = 0;
  uint8_t fled = 0;
  uint8_t shieldUp = 0;
  int8_t shieldHp = 0;
  uint8_t lost = 0;
  uint8_t shotImmune = 0;
  uint8_t evasion = 0;
  uint8_t partnerInFront = 0;
  uint8_t blind = 0;
  int8_t reviveReady = 0;      // 1 armed, -1 used, 0 none
  int8_t commandMode = 0;      // the BattleMode of the command input choosing now (the panel's crosses follow its rules)
  ShotBullets shotBullets;
  uint8_t badgeFlags[kBadgeFlagCount] = {};  // see BadgeFlagIndex
  uint8_t spiritRegenStacks = 0;
  uint8_t ironWallLevel = 0;
  // What a battle is doing now, for whoever plays it from outside (headless runs):
  // whether one is on screen (from its slide-in to the release of its pictures), the
  // power meter's reading while one runs (-1 otherwise), and the frames left of an
  // enemy's wind-up or of a boss's guard window, in which A guards (0 outside one), the frames left of a partner's
  // turning command, in which the pad is turned clockwise (0 outside one).
  uint8_t underway = 0;
  int16_t meterReading = -1;
  int16_t windUpLeft = 0;
  int16_t turningLeft = 0;
};

struct BattleEnemy {
  char name[kEnemyNameSize] = {};
  int16_t level = 0;
  int16_t hp = 0;
  int16_t maxHp = 0;           // hpMax
  float x = 0, y = 0;
  float vx = 0, vy = 0;
  float homeX = 0, homeY = 0;
  int16_t alive = 0;
  uint8_t removed = 0;
  int16_t kind = 0;            // EnemyKind
  int16_t defence = 0;
  int16_t baseDefence = 0;
  int16_t pose = 0;
  uint8_t altitude = 0;        // 0 ground, 1 low air, 2 high air
  int16_t windUpFrames = 0;
  int16_t runFrames = 0;
  std::vector<StatusEffect> statusEffects;  // enemyStatusEffects
  std::vector<int16_t> bSpawnFrames;
  std::vector<int16_t> cSpawnFrames;
  uint8_t charged = 0;
  uint8_t noReward = 0;
  int32_t strikePower = 0;
  double bPower = 0;
  double cPower = 0;
  uint8_t bHits = 0;
  uint8_t cHits = 0;
};

// The per-kind enemy attack steps' own data. The steps themselves are operations
// over this record, looked up by EnemyKind.
constexpr int kStrikeRunSpeedKinds = kBattleEnemyKinds;  // kinds without a speed of their own run at (0, 0)
struct EnemyActions {
  float strikeRunVx[kStrikeRunSpeedKinds] = {};
  float strikeRunVy[kStrikeRunSpeedKinds] = {};
  int beamPictures[3] = {};
  int16_t sharedFrame = 0;
  int16_t runCounter = 0;
  int16_t explosionCounter = 0;
};

extern BattleState battleState;
extern BattleEnemy battleEnemies[kBattleEnemySlots];
extern EnemyActions enemyActions;

// The byte of badgeFlags that a badge id sets (ids 3, 5, 6, 7, 8, 11, 12, 14 and
// 15 to 26, in that order), or -1 for a badge without a flag.
int BadgeFlagIndex(int badgeId);
// The flag byte of a badge id; 0 for a badge without a flag.
int BadgeFlag(int badgeId);
void SetBadgeFlag(int badgeId, int value);
// The number of equipped copies of badge 14, added to every partner attack.
int PartnerPowerBonus();

// True when an EnemyKind has statistics and picture lists (0 to 34).
bool IsEnemyKind(int kind);
