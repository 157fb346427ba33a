// The central game record: the field, the current area and its contents, the
// story's progress and flags, and the save slot.
#pragma once

#include <cstdint>
#include <vector>

#include "core/collision_cells.h"
#include "core/item_data.h"
#include "core/pad_input.h"
#include "core/story_points.h"

constexpr int kStoryFlagCount = 192;
constexpr int kObjectFlagCount = 256;
constexpr int kBadgeExchangeOffers = 14;
constexpr int kDefeatedFlagCount = 3000;  // stage * 300 + area * 10 + enemy row
constexpr int kItemPurchaseSlots = 10;    // by ItemType, 1 to 6 used
constexpr int kTrailLength = 100;

// The town: stage 0 area 8.
constexpr int kTownStage = 0;
constexpr int kTownArea = 8;

// The 31 kinds of stage object.
enum MapObjectKind : int32_t {
  kEmptyBlock = 0,
  kItemBlock = 1,
  kHealBlock = 2,
  kSaveBlock = 3,
  kLift = 4,
  kSleeveBar = 5,
  kMapObject6 = 6,
  kBigBlock = 7,
  kPipe = 8,
  kDoor = 9,
  kSignboard = 10,
  kBlastRock = 11,
  kBadgeBlock = 12,
  kLattice = 13,
  kSwitch = 14,
  kPressedSwitch = 15,
  kBlackBox = 16,
  kSuperBlock = 17,
  kUsedSuperBlock = 18,
  kHardBigBlock = 19,
  kValve = 20,
  kLeverSwitch = 21,
  kTreasureBox = 22,
  kPaperWall = 23,
  kWall = 24,
  kColourSwitch = 25,
  kFloorBlock = 26,
  kPushBlock = 27,
  kHiddenItemBlock = 28,
  kLongWall = 29,
  kPartyBall = 30,
};
constexpr int kMapObjectKindCount = 31;  // MapObjectKind 0 to 30

// An enemy walking in the current area.
struct FieldEnemy {
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  double speed = 0;
  uint8_t flying = 0;        // gravity does not act on it
  uint8_t noticed = 0;
  uint8_t reactionTimer = 0;
  int16_t noticeRangeX = 0, noticeRangeY = 0;
  int16_t kind = 0;          // EnemyKind
  uint8_t behaviour = 0;     // 0 walks, 1 stands and shoots, 2 jumps
  int16_t frameCounter = 0;
  int16_t interval = 0;
  int16_t turnCounter = 0;
  uint8_t facing = 0;        // 1 looks toward +x
  int16_t state = 0;         // 0 away, 1 active, 2 in battle, 3 acting
  int16_t shotCount = 0, shotIndex = 0;
  std::vector<int32_t> shotSchedule;
  uint8_t airborne = 0;
};

// A character standing in the area: the layout of FieldEnemy, of which x, y and
// facing (the mirror flag of its picture) are used.
struct FieldNpc : FieldEnemy {};

// A pick-up lying in the field.
struct FieldItem {
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t kind = 0;     // FieldItemKind
  int16_t id = 0;       // ItemType, key item, badge id or card id
  int picture = 0;
  int32_t flag = 0;     // index into storyFlags
};

// One stage object.
struct MapObject {
  int32_t kind = 0;     // MapObjectKind
  double x = 0, y = 0;  // centre
  int32_t originX = 0, originY = 0;
  double vx = 0, vy = 0;
  int32_t rangeX = 0, rangeY = 0;
  int32_t halfWidth = 0, halfHeight = 0;
  std::vector<int> pictures;
  uint8_t animCounter = 0;
  int32_t id = 0;       // flag index or link
  int8_t param = 0;     // direction, colour or orientation by kind
  uint8_t bumpCounter = 0;
};

// A bullet fired by a field enemy.
struct FieldBullet {
  float x = 0, y = 0;
  float vx = 0, vy = 0;
  float ax = 0, ay = 0;
  int picture = 0;
  int16_t damage = 0;
  int16_t shooter = -1;  // the index of the enemy that fired it, whose facing mirrors it
};

// One piece of a broken block.
struct BlockFragment {
  uint8_t kind = 0;     // MapObjectKind of the broken block
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  double ay = 0;
};

// The four pieces of a broken floor block.
struct FragmentBurst {
  BlockFragment pieces[4];
  uint8_t live = 0;
};

struct FieldState {
  // Input and the heroine's movement.
  PadEdges pad;             // read once a field frame (core/field_pad.h)
  int32_t padFlip = -2;     // the kit's flip count at the field's last frame; none yet
  uint8_t running = 0;
  int32_t walkCounter = 0;
  int32_t leftMargin = 0;   // also half the vertical reach of pick-ups
  int32_t pickUpReach = 0;  // half the horizontal reach of pick-ups
  float gravity = 0;
  int32_t graceTimer = 0;
  uint8_t falling = 0;
  uint8_t airborne = 0;
  uint8_t hudShown = 0;
  uint8_t fragmentsLive = 0;
  int32_t partnerAbilityTimer = 0;
  int32_t hudSlide = 0;     // -80 hidden, 0 shown
  int32_t hudStep = 0;
  int32_t pushCounter = 0;

  // Story and progress flags, one byte each.
  uint8_t storyFlags[kStoryFlagCount] = {};
  uint8_t objectFlags[kObjectFlagCount] = {};
  uint8_t badgeExchangeBought[kBadgeExchangeOffers] = {};
  uint8_t defeatedFlags[kDefeatedFlagCount] = {};
  uint8_t itemPurchaseCount[kItemPurchaseSlots] = {};  // counts 0 to 255

  // The walking partner.
  double partnerX = 0, partnerY = 0;
  double partnerVx = 0, partnerVy = 0;
  double partnerBobStep = 0;
  uint8_t partnerAirborne = 0;

  // The current area's contents.
  std::vector<FieldEnemy> fieldEnemies;
  std::vector<FieldItem> fieldItems;
  std::vector<FieldNpc> fieldNpcs;
  CollisionCells collisionGrid;  // one bit a pixel of the stage picture, 1 solid
  int32_t mapWidth = 0, mapHeight = 0;
  int32_t maskPixels = 0;
  uint8_t fieldEnemyCount = 0;
  int32_t scrollX = 0, scrollY = 0;
  int16_t respawnX = 0, respawnY = 0;

  // Place, story and slot.
  int16_t stage = 0;
  int16_t area = 0;
  int16_t storyProgress = kStoryStart;  // a StoryPoint
  int16_t sideProgress = kSideStoryOpen;  // a SideStoryPoint
  int8_t saveSlot = 0;        // 1 to 6
  uint8_t continueGame = 0;
  int32_t bgmFadeStep = 0;    // musicFadeIn: 0 off, n sets the music volume to 3n

  // Field actions and the partner's abilities.
  uint8_t room = 0;           // 0 outdoors, 1 inn, 2 shop, 3 third building
  uint8_t facing = 0;         // 0 right, 1 left
  uint8_t prevFacing = 0;
  uint8_t partnerFacing = 0;
  int16_t turnCounter = 0;
  uint8_t partnerAbilityState = 0;
  int32_t abilityFrame = 0;
  int32_t splashX = 0, splashY = 0;
  uint8_t shotFacing = 0;
  uint8_t shotAlive = 0;
  double shotX = 0, shotY = 0, shotVx = 0, shotVy = 0, shotAngle = 0;
  uint8_t riding = 0;
  int16_t actionTimer = 0;    // heroActionTimer
  uint8_t grabbedBlock = 0;
  uint8_t darkMode = 0;
  uint8_t waterFlag = 0;

  // Stage objects and effects.
  std::vector<MapObject> mapObjects;
  std::vector<FieldBullet> fieldBullets;
  BlockFragment blockFragments[4];
  std::vector<FragmentBurst> fragmentBursts;
  double heroTrail[2][kTrailLength] = {};  // x values, then y values
  int32_t trailIndex = 0;                  // newest entry written, 1 to 100, 0 after a clear
};

extern FieldState fieldState;

// Whether a place is the town; without arguments, the current place.
bool IsTown(int stage, int area);
bool IsTown();
// The sound slot of the music that plays where the heroine stands: the inn's or the
// shop's inside those buildings of the town, else the area's.
int PlaceMusicSlot();

// The index of a field enemy row in defeatedFlags, or -1 when the place is outside
// the table (stage 0 to 9, area 0 to 29, row 0 to 9).
int DefeatedFlagIndex(int stage, int area, int row);

// Whether the game has an area of these numbers: stage 0 areas 0 to 8 (the town is
// area 8), stage 1 areas 1 and 2, stage 2 areas 1 to 8, stage 3 areas 1 to 15 and
// stage 4 areas 1 to 13. A place read from outside (a save) must be one of them.
bool IsGameArea(int stage, int area);

// Ends the heroine's field action (playerState.heroAction) with its timer: no action
// runs without its timer, so whatever stops the one stops the other.
void StopHeroAction();

// Whether a stage object is a treasure box already opened (its object flag set).
bool IsOpenedChest(const MapObject& object);
