/*
 * Builds the current area's field lists from its enemy, item and object files, filtered by the
 * story, object and defeated flags held in fieldState. LoadStageData runs the steps in a fixed
 * order. The file rows come first, then ApplyAreaChanges, which finds objects by their position in
 * the file. ResetAreaState follows, then AddPlacedByCode, which appends objects and NPCs and sets
 * darkMode and room after the reset has cleared them. CheckPipeLinks runs last, so objects placed
 * by code can be link targets. Every flag read goes through a range-checked test, so an index
 * outside its table reads as clear.
 */
#include "field/stage_data.h"

#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/loading_screen.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/stage_files.h"
#include "field/field_drawing.h"
#include "field/stage_tables.h"
#include "field/switches.h"
#include "kit/kit.h"

namespace {

// Rows past the 255th are dropped in LoadEnemies, so the count cast at its end never wraps.
constexpr int kMaxFieldEnemies = 255;  // fieldEnemyCount is a byte

// A negative index from DefeatedFlagIndex reads as not defeated, so the row's enemy is placed.
bool DefeatedFlagSet(int stage, int area, int row) {
  int index = DefeatedFlagIndex(stage, area, row);
  return index >= 0 && fieldState.defeatedFlags[index];
}

bool KnownEnemyKind(int kind) { return kind >= 0 && kind < kEnemyKindCount; }

// Whether a pick-up row names something the game has.
bool ValidPickUp(const ItemFileRow& row) {
  // The flag is checked first because LoadPickUps indexes storyFlags with it as soon as this
  // returns true.
  if (row.flag < 0 || row.flag >= kStoryFlagCount) return false;
  switch (row.kind) {
    // Items, badges and cards count from 1 up to their count inclusive; any non-negative key id
    // passes, and a peach coin takes any id.
    case kFieldItemItem: return row.id >= 1 && row.id <= kItemTypeCount;
    case kFieldItemKey: return row.id >= 0;
    case kFieldItemBadge: return row.id >= 1 && row.id <= kBadgeIdCount;
    case kFieldItemCard: return row.id >= 1 && row.id <= kCardIdCount;
    case kFieldItemPeachCoin: return true;
    default: return false;
  }
}

// Enemy r comes from row r of the file, which is how its defeated flag is found. A file of 300
// rows loads 255 enemies and sets fieldEnemyCount to 255.
void LoadEnemies(FieldState& field) {
  field.fieldEnemies.clear();
  std::vector<EnemyFileRow> rows = ReadEnemyFile(EnemyFilePath(field.stage, field.area));
  if (rows.size() > kMaxFieldEnemies) rows.resize(kMaxFieldEnemies);
  for (size_t r = 0; r < rows.size(); ++r) {
    const EnemyFileRow& row = rows[r];
    bool known = KnownEnemyKind(row.kind);
    FieldEnemy enemy;
    enemy.x = row.x;
    enemy.y = row.y;
    enemy.vx = -1;
    enemy.vy = 0;
    enemy.speed = row.speed;
    // An unknown kind is stored as 0, so the traits lookup sees a listed kind.
    enemy.kind = static_cast<int16_t>(known ? row.kind : 0);
    // Must follow the kind assignment, since the traits are chosen by kind.
    SetEnemyKindTraits(enemy);
    enemy.interval = 10;
    // An unknown kind keeps its row, so the rows after it keep their flags and parties.
    enemy.state = known && !DefeatedFlagSet(field.stage, field.area, static_cast<int>(r)) ? 1 : 0;
    field.fieldEnemies.push_back(enemy);
  }
  field.fieldEnemyCount = static_cast<uint8_t>(field.fieldEnemies.size());
}

void LoadPickUps(FieldState& field) {
  field.fieldItems.clear();
  for (const ItemFileRow& row : ReadItemFile(ItemFilePath(field.stage, field.area))) {
    // ValidPickUp runs before storyFlags is indexed. Rows whose story flag is already set are left
    // out.
    if (!ValidPickUp(row) || field.storyFlags[row.flag]) continue;
    FieldItem item;
    item.x = row.x;
    item.y = row.y;
    item.kind = static_cast<uint8_t>(row.kind);
    item.id = static_cast<int16_t>(row.id);
    item.flag = row.flag;
    field.fieldItems.push_back(item);
  }
}

// Position and origin are set separately. The half extents follow the kind given here.
MapObject PlacedObject(int kind, double x, double y, int originX, int originY) {
  MapObject object;
  object.kind = kind;
  object.x = x;
  object.y = y;
  object.originX = originX;
  object.originY = originY;
  SetHalfExtents(object);
  return object;
}

bool IsBreakable(int kind) {
  return kind == kBigBlock || kind == kBlastRock || kind == kHardBigBlock || kind == kPaperWall ||
         kind == kFloorBlock;
}

bool HoldsPickUp(int kind) {
  return kind == kItemBlock || kind == kBadgeBlock || kind == kHiddenItemBlock;
}

void LoadObjects(FieldState& field, int atSaveBlock) {
  field.mapObjects.clear();
  for (const ObjectFileRow& row : ReadObjectFile(ObjectFilePath(field.stage, field.area))) {
    // An out-of-range kind loads as kMapObject6 rather than being dropped, so later objects keep
    // their indexes in mapObjects.
    int kind = row.kind >= 0 && row.kind < kMapObjectKindCount ? row.kind : kMapObject6;
    bool flagged = ObjectFlagSet(row.id);
    // Only breakable kinds vanish when their flag is set; other kinds stay and may change form
    // below.
    if (IsBreakable(kind) && flagged) continue;  // broken or burnt for good
    MapObject object = PlacedObject(kind, row.x, row.y, row.x, row.y);
    object.vx = row.vx;
    object.vy = row.vy;
    object.rangeX = row.rangeX;
    object.rangeY = row.rangeY;
    object.param = static_cast<int8_t>(row.param);
    object.id = row.id;
    if (kind == kLattice && flagged) object.y -= 120;  // the gate stands open
    if (kind == kSwitch && flagged) object.kind = kPressedSwitch;
    if (kind == kSuperBlock && flagged) object.kind = kUsedSuperBlock;
    // Sized again because the kind may have become a pressed switch or a used super block after
    // PlacedObject sized the file's kind.
    SetHalfExtents(object);
    // With several save blocks, the last one in the file sets heroX.
    if (object.kind == kSaveBlock && atSaveBlock) playerState.heroX = object.x;
    // A block holding a pick-up reads the story flag of its own id, not the object flag tested
    // above.
    if (HoldsPickUp(object.kind) && StoryFlagSet(object.id)) object.kind = kEmptyBlock;
    field.mapObjects.push_back(object);
  }
}

MapObject* ObjectAt(FieldState& field, size_t n) {
  return n < field.mapObjects.size() ? &field.mapObjects[n] : nullptr;
}

// What switches, levers and water left changed in particular areas.
void ApplyAreaChanges(FieldState& field) {
  int stage = field.stage, area = field.area;
  if (stage == 3 && area == 7) {
    // The flag tested belongs to object 0's own id, and the added bar has origin (0, 0).
    if (ObjectAt(field, 0) && ObjectFlagSet(field.mapObjects[0].id))
      field.mapObjects.push_back(PlacedObject(kSleeveBar, 295, 60, 0, 0));
    if (ObjectAt(field, 1) && ObjectFlagSet(field.mapObjects[1].id))
      if (MapObject* pipe = ObjectAt(field, 2)) pipe->y = 250;
  }
  if (stage == 3 && area == 6 && ObjectFlagSet(22))
    field.mapObjects.push_back(PlacedObject(kDoor, 700, 108, 700, 108));
  if (stage == 3 && area == 9 && ObjectFlagSet(18))
    if (MapObject* object = ObjectAt(field, 2)) object->y -= 180;
  if (stage == 3 && area == 10 && ObjectFlagSet(20))
    if (MapObject* object = ObjectAt(field, 1)) object->y -= 180;
  // With waterFlag 1, these objects are set to fixed heights rather than moved by an offset.
  if (stage == 4 && area == 5 && field.waterFlag == 1)
    if (MapObject* object = ObjectAt(field, 2)) object->y = 429;
  if (stage == 4 && area == 9 && field.waterFlag == 1)
    if (MapObject* object = ObjectAt(field, 3)) object->y = 430;
}

void ResetAreaState(FieldState& field) {
  field.fieldBullets.clear();
  for (BlockFragment& fragment : field.blockFragments) {
    // Fragments are parked 100 past the map size that fieldState holds at this point.
    fragment.x = field.mapWidth + 100;
    fragment.y = field.mapHeight + 100;
  }
  field.running = 0;
  field.walkCounter = 0;
  field.leftMargin = 16;
  field.pickUpReach = 28;
  field.gravity = 1.5f;
  field.graceTimer = 0;
  field.falling = 0;
  field.airborne = 0;
  // The status strip stays as the player set it (hudShown).
  field.fragmentsLive = 0;
  field.partnerAbilityTimer = 0;
  field.pushCounter = 0;
  field.grabbedBlock = 0;  // a block held in the last area is not in this one
  field.room = 0;
  field.facing = 0;
  field.prevFacing = 0;
  field.partnerFacing = 0;
  field.turnCounter = 0;
  field.partnerAbilityState = 0;
  field.shotAlive = 0;
  StopHeroAction();  // an action cut short by the exit ends with the area
  field.darkMode = 0;
  switchOrder.clear();  // the colour order starts again in every visit
  // The sprites are reset before the flag is cleared, because the test reads that flag.
  if (field.riding) SetRidingSprites(0);  // every area is entered on foot, in her own pictures
  field.riding = 0;
  for (auto& ring : field.heroTrail)
    for (double& value : ring) value = 0;
}

FieldNpc StandingNpc(double x, double y, uint8_t facing) {
  FieldNpc npc;
  npc.x = x;
  npc.y = y;
  npc.facing = facing;
  return npc;
}

// What the game places by code.
void AddPlacedByCode(FieldState& field) {
  // Runs after ResetAreaState and after fieldNpcs is cleared, so the room, darkMode and NPCs set
  // here stand for the visit.
  int stage = field.stage, area = field.area;
  if (stage == 0 && area == 7 && field.storyProgress < kStoryKedamaKingBeaten) {
    // The Kedama King waits alone; its scene takes over as soon as the heroine arrives.
    FieldEnemy king;
    king.x = 800;
    king.y = 745;
    king.vx = -1;
    king.speed = 1;
    king.kind = kEnemyKedamaKing;
    SetEnemyKindTraits(king);
    king.state = 1;
    // Clearing drops every enemy read from the file, and the count is set to 1 to match the list.
    field.fieldEnemies.clear();
    field.fieldEnemies.push_back(king);
    field.fieldEnemyCount = 1;
    KitStopSound(soundBank.handles[kAreaBgm]);
  }
  if (IsTown(stage, area)) {
    // Objects 2, 3 and 4: the doors of the inn, the shop and the third building.
    field.mapObjects.push_back(PlacedObject(kDoor, 738, 361, 738, 361));
    field.mapObjects.push_back(PlacedObject(kDoor, 1581, 361, 1581, 361));
    field.mapObjects.push_back(PlacedObject(kDoor, 2092, 357, 2092, 357));
    field.fieldNpcs.push_back(StandingNpc(1000, 343, 0));
    field.room = 0;
  }
  if (stage == 2 && area == 6 && field.storyProgress < kStoryBlackBoxBeaten)
    field.mapObjects.push_back(PlacedObject(kBlackBox, 600, 1174, 600, 1174));
  if (stage == 3 && area == 15) field.fieldNpcs.push_back(StandingNpc(508, 352, 1));
  // darkMode is set only here; ResetAreaState has cleared it for every other area.
  if (stage == 4 && (area == 3 || area == 4 || area == 7 || area == 10)) field.darkMode = 1;
}

// A pipe's id links it to pipe id - 1 of the same area; a link to anything else
// makes it an ordinary pipe.
void CheckPipeLinks(FieldState& field) {
  // Example: a pipe with id 3 links to mapObjects[2]. If that object is not a pipe, is the pipe
  // itself or lies past the list end, or if the id is negative, the id becomes 0.
  for (size_t i = 0; i < field.mapObjects.size(); ++i) {
    MapObject& pipe = field.mapObjects[i];
    if (pipe.kind != kPipe || pipe.id == 0) continue;
    size_t target = static_cast<size_t>(pipe.id) - 1;
    bool linked = pipe.id > 0 && target < field.mapObjects.size() && target != i &&
                  field.mapObjects[target].kind == kPipe;
    if (!linked) pipe.id = 0;
  }
}

}  // namespace

// Both tests read fieldState and report clear for any index outside their table.
bool StoryFlagSet(int index) {
  return index >= 0 && index < kStoryFlagCount && fieldState.storyFlags[index];
}

bool ObjectFlagSet(int index) {
  return index >= 0 && index < kObjectFlagCount && fieldState.objectFlags[index];
}

void LoadStageData(int atSaveBlock) {
  FieldState& field = fieldState;
  PlayerState& heroine = playerState;

  ShowLoadingScreen();
  heroine.heroinePose = 1;
  heroine.heroVx = 0;
  // The partner is placed from the heroine's position on entry, before LoadObjects can move heroX
  // to a save block.
  field.partnerX = heroine.heroX - 80;
  field.partnerY = heroine.heroY - 30;
  field.partnerVx = 0;
  field.partnerVy = 0;
  field.partnerBobStep = 0.05;
  field.fieldEnemyCount = 0;

  LoadEnemies(field);
  LoadPickUps(field);
  // The same key colour BuildAreaMap sets before loading the area's pictures.
  KitSetTransparentColor(0, 123, 140);
  LoadObjects(field, atSaveBlock);
  ApplyAreaChanges(field);
  ResetAreaState(field);

  field.fieldNpcs.clear();
  // The last area's NPC pictures are deleted and the list emptied before AddPlacedByCode adds this
  // area's NPCs.
  for (const PictureList& set : spriteBank.npcPictures)
    for (int picture : set) KitDeleteImage(picture);
  spriteBank.npcPictures.clear();
  AddPlacedByCode(field);
  CheckPipeLinks(field);
}
