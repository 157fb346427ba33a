// Doors: the town's buildings, the linked doors of stage 3 and the paper walls that
// the fire partner burns.
#include "field/doors.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/character_pictures.h"
#include "core/coming_pictures.h"
#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/stage_pictures.h"
#include "field/area_music.h"
#include "field/collision_grid.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "field/stage_map.h"
#include "field/stage_tables.h"
#include "field/travel_frames.h"
#include "kit/kit.h"
#include "scenes/story_triggers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kDoorOpen = 24;  // the squash step of a fully open door
constexpr int kInnDoor = 2, kShopDoor = 3, kThirdDoor = 4;
constexpr int kThirdSign = 5, kThirdPipe = 6;

FieldState& F() { return fieldState; }
PlayerState& P() { return playerState; }

// True only when index lies inside mapObjects and that object has the given kind, so negative or
// stale indices from callers give false instead of reading outside the list.
bool IsKind(int index, int kind) {
  return index >= 0 && static_cast<size_t>(index) < F().mapObjects.size() && F().mapObjects[index].kind == kind;
}

void PlaySound(int slot) { KitPlaySound(soundBank.handles[slot], 1, 1); }

void DrawHeroineStanding() {
  const FieldState& f = F();
  DrawFieldHeroine(f.facing, 0, 0, 0, f.turnCounter);
}

void DrawHeroineWalking() {
  const FieldState& f = F();
  DrawFieldHeroine(f.facing, 0, 0, f.walkCounter, f.turnCounter);
}

void DrawPartnerStanding() {
  const FieldState& f = F();
  DrawFieldPartner(0, f.facing, 0, 0, 0, f.turnCounter);
}

// Removes every field character and deletes each picture of every set. Both lists are cleared
// together so that character i keeps using picture set i.
void FreeNpcs() {
  F().fieldNpcs.clear();
  for (const PictureList& set : spriteBank.npcPictures)
    for (int picture : set) KitDeleteImage(picture);
  spriteBank.npcPictures.clear();
}

// Pushes one character and its picture set in step, which keeps fieldNpcs and npcPictures the same
// length and in the same order.
void AddNpc(double x, double y, const std::vector<std::string>& frames) {
  FieldNpc npc;
  npc.x = x;
  npc.y = y;
  npc.facing = 0;
  F().fieldNpcs.push_back(npc);
  PictureList set;
  for (const std::string& name : frames) set.push_back(LoadGraphic(name));
  spriteBank.npcPictures.push_back(set);
}

// Builds an object whose origin equals its position, with a box of 100 by 200 around its centre
// and one loaded picture.
MapObject BuildingObject(int kind, double x, double y, const char* picture) {
  MapObject object;
  object.kind = kind;
  object.x = x;
  object.y = y;
  object.originX = static_cast<int32_t>(x);
  object.originY = static_cast<int32_t>(y);
  object.halfWidth = 50;
  object.halfHeight = 100;
  object.pictures.push_back(LoadGraphic(picture));
  return object;
}

// ---- the door sequences ------------------------------------------------------------------

// What a door sequence draws over its back layers, in order.
enum class DoorLayer { kObjects, kDoor, kNpcs, kEnemies, kPartner, kHeroine };
using DoorLayers = std::vector<DoorLayer>;

// A door opening, the heroine walking (to the door, or on the spot in its frame), the
// door closing. The sequences differ in their back layers and in the order of the
// layers over them.
struct DoorSequence {
  // Draws everything behind the sequence's layers. It receives the door's list position.
  void (*back)(int door);
  // True: she walks toward the door's x. False: she walks on the spot where she stands.
  bool walksToDoor;
  DoorLayers opening, walking, closing;
};

// The back layers with the doorway black behind the opening door.
void LinkedDoorBack(int door) {
  // The door's box is filled black in screen coordinates, so while the door squashes open, black
  // shows where it no longer covers.
  const MapObject& d = F().mapObjects[door];
  DrawFieldBackground();
  const int x = static_cast<int>(d.x) - F().scrollX, y = static_cast<int>(d.y) - F().scrollY;
  KitDrawBox(x - d.halfWidth, y - d.halfHeight, x + d.halfWidth, y + d.halfHeight, KitGetColor(0, 0, 0), 1);
}

void DrawBackLayers(int) { DrawFieldBackground(); }

// Into a building, or through a linked door: the door opens, she walks to it and goes
// through, the door closes over her (the linked door's closing shows the enemies).
const DoorSequence kWalkInBuilding{DrawBackLayers,
                                   true,
                                   {DoorLayer::kObjects, DoorLayer::kDoor, DoorLayer::kNpcs, DoorLayer::kHeroine},
                                   {DoorLayer::kObjects, DoorLayer::kDoor, DoorLayer::kNpcs, DoorLayer::kHeroine},
                                   {DoorLayer::kObjects, DoorLayer::kNpcs, DoorLayer::kHeroine, DoorLayer::kDoor,
                                    DoorLayer::kNpcs}};
const DoorSequence kWalkInLinkedDoor{LinkedDoorBack,
                                     true,
                                     kWalkInBuilding.opening,
                                     kWalkInBuilding.walking,
                                     {DoorLayer::kObjects, DoorLayer::kEnemies, DoorLayer::kNpcs, DoorLayer::kHeroine,
                                      DoorLayer::kDoor, DoorLayer::kNpcs}};
// Out of a building: the door opens over her, she walks on the spot beside the
// partner, the door closes behind her, who now stands in front.
const DoorSequence kWalkOutOfBuilding{DrawBackLayers,
                                      false,
                                      {DoorLayer::kObjects, DoorLayer::kHeroine, DoorLayer::kDoor},
                                      {DoorLayer::kObjects, DoorLayer::kPartner, DoorLayer::kHeroine, DoorLayer::kDoor},
                                      {DoorLayer::kObjects, DoorLayer::kDoor, DoorLayer::kHeroine}};
// Out of the linked door at the other end, among the area's characters and enemies.
const DoorSequence kWalkOutOfLinkedDoor{
    LinkedDoorBack,
    false,
    {DoorLayer::kObjects, DoorLayer::kNpcs, DoorLayer::kEnemies, DoorLayer::kHeroine, DoorLayer::kDoor},
    {DoorLayer::kObjects, DoorLayer::kNpcs, DoorLayer::kEnemies, DoorLayer::kHeroine, DoorLayer::kDoor},
    {DoorLayer::kObjects, DoorLayer::kNpcs, DoorLayer::kDoor, DoorLayer::kEnemies, DoorLayer::kHeroine}};

// Layers are drawn in list order, so each later one covers the earlier ones. Only the door layer
// uses step, which is the squash step given to DrawObjectSquashed. The heroine uses walkCounter
// only while walking is set.
void DrawDoorFrame(const DoorSequence& sequence, const DoorLayers& layers, int door, int step, bool walking) {
  sequence.back(door);
  KitSetScaleFilter(1);
  for (DoorLayer layer : layers) {
    switch (layer) {
      case DoorLayer::kObjects: DrawRoomObjects(0); break;
      case DoorLayer::kDoor: DrawObjectSquashed(step, door); break;
      case DoorLayer::kNpcs: DrawFieldNpcs(); break;
      case DoorLayer::kEnemies: DrawFieldEnemies(); break;
      case DoorLayer::kPartner: DrawPartnerStanding(); break;
      case DoorLayer::kHeroine: walking ? DrawHeroineWalking() : DrawHeroineStanding(); break;
    }
  }
  KitSetScaleFilter(0);
}

// The heroine's walk of 20 frames: to the door's x, two pixels a frame (put back on it
// once she has passed it), or on the spot.
void WalkThroughDoor(const DoorSequence& sequence, int door) {
  FieldState& f = F();
  PlayerState& p = P();
  const double doorX = f.mapObjects[door].x;
  // The step is used only when walking to the door. It is +2 when the door lies to her right
  // (facing 0) and -2 otherwise.
  int step = 2;
  if (sequence.walksToDoor) {
    f.facing = doorX > p.heroX ? 0 : 1;
    if (f.facing == 1) step = -2;
  }
  for (int i = 0; i < 20; ++i) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    if (sequence.walksToDoor) {
      p.heroX += step;
      // Snaps her onto the door once she is at least one step past it. Example: door at 100,
      // heroine at 95, moving right: 97, 99, 101 (1 past, kept), 103 (3 past, set to 100). After
      // that each frame gives 102 and snaps back to 100, so she stays on the door.
      if ((step > 0 && p.heroX - doorX >= step) || (step < 0 && doorX - p.heroX >= -step)) p.heroX = doorX;
    }
    // walkCounter advances even when she walks on the spot, so the walking frames animate either
    // way.
    ++f.walkCounter;
    DrawDoorFrame(sequence, sequence.walking, door, kDoorOpen, true);
    KitFlip();
  }
}

// The door squashes open through steps 0 to 23, stays fully open (24) during the 20-frame walk,
// then closes from 24 down to 1. If the window is closing, each loop stops at its next check, but
// the sounds still play.
void RunDoorSequence(const DoorSequence& sequence, int door) {
  PlaySound(kSeDoorOpen);
  for (int step = 0; step < kDoorOpen; ++step) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    DrawDoorFrame(sequence, sequence.opening, door, step, false);
    KitFlip();
  }
  WalkThroughDoor(sequence, door);
  for (int step = kDoorOpen; step >= 1; --step) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    DrawDoorFrame(sequence, sequence.closing, door, step, false);
    KitFlip();
  }
  PlaySound(kSeDoorClose);
}

}  // namespace

// ---- the town's buildings ---------------------------------------------------------------

int RoomCameraX(int room) {
  // Rooms 1 and 2 use fixed camera positions. Room 3 puts the third door 320 pixels from the left
  // edge, half of the 640-pixel window. Room 0, or room 3 while the list has no fifth object,
  // falls through to 1772.
  if (room == 1) return 160;
  if (room == 2) return 1010;
  if (room == 3 && F().mapObjects.size() > kThirdDoor) return static_cast<int>(F().mapObjects[kThirdDoor].x - 320);
  return 1772;
}

void LoadRoomPictures(int room) {
  SpriteBank& bank = spriteBank;
  // The old room pictures are deleted and zeroed first, so room 0 leaves all three at 0. The inn
  // and the third building set only roomPicture.
  KitDeleteImage(bank.roomPicture);
  KitDeleteImage(bank.roomBackPicture);
  KitDeleteImage(bank.roomFrontPicture);
  bank.roomPicture = bank.roomBackPicture = bank.roomFrontPicture = 0;
  if (room == 1) bank.roomPicture = LoadGraphic("Paru-House.png");
  if (room == 2) {
    bank.roomPicture = LoadGraphic("Nitori-House.png");
    bank.roomBackPicture = LoadGraphic("Nitori-HouseBack.png");
    bank.roomFrontPicture = LoadGraphic("Nitori-HouseFront.png");
  }
  if (room == 3) bank.roomPicture = LoadGraphic("Boroya-House.png");
  // Inside, the area's layers wait for the way out; outside, they are drawn again.
  if (room != 0) {
    HoldOutdoorPictures();
    PrepareRoomPictures();
  } else {
    ReleaseOutdoorPictures();
  }
}

void AddThirdBuildingObjects() {
  FieldState& f = F();
  // Without the third door (a broken town list) the building has no objects.
  if (!IsKind(kThirdDoor, kDoor) || f.mapObjects.size() != kThirdDoor + 1) return;
  const double doorX = f.mapObjects[kThirdDoor].x;
  f.mapObjects.push_back(BuildingObject(kSignboard, doorX - 120, 369, "Kanban.png"));
  f.mapObjects.push_back(BuildingObject(kPipe, doorX - 260, 450, "Dokan.png"));
  // Marks the pipe's box solid in the collision grid, with the same centre and half extents (50,
  // 100) that BuildingObject gives the pipe.
  FillMapBox(static_cast<int>(doorX - 260), 450, 50, 100, 1);
}

// Alice is placed in the shop once the story has reached kStoryAliceBeaten.
void SetUpRoomCharacters(int room) { SetUpRoomCharacters(room, F().storyProgress >= kStoryAliceBeaten); }

void FurnishTownRoom(int room, int aliceAtShop) {
  LoadRoomPictures(room);
  SetUpRoomCharacters(room, aliceAtShop != 0);
}

void SetUpRoomCharacters(int room, bool aliceAtShop) {
  FreeNpcs();
  const double heroY = P().heroY;
  const int scrollX = F().scrollX;
  // Outdoors there is a single character, at x 1000 and y 343. Room 3 gets no characters.
  if (room == 0) {
    AddNpc(1000, 343, NpcPictureNames(0, 8));
    return;
  }
  if (room == 1) AddNpc(scrollX + 320, heroY, {"Paru-Default1.png"});
  if (room == 2) {
    // Both indoor hosts stand at the window's middle (scrollX + 320), at the heroine's height. In
    // these ten frames the fourth picture is held for five frames.
    AddNpc(scrollX + 320, heroY,
           {"Nitori-Default1.png", "Nitori-Default2.png", "Nitori-Default3.png", "Nitori-Default4.png",
            "Nitori-Default4.png", "Nitori-Default4.png", "Nitori-Default4.png", "Nitori-Default4.png",
            "Nitori-Default3.png", "Nitori-Default2.png"});
    if (aliceAtShop) {
      AddNpc(scrollX + 160, heroY + 3,
             {"Alice-Default1.png", "Alice-Default2.png", "Alice-Default3.png", "Alice-Default4.png",
              "Alice-Default3.png", "Alice-Default2.png"});
    }
  }
}

void EnterTownBuilding(int door) {
  FieldState& f = F();
  PlayerState& p = P();
  // Only doors 2, 3 and 4 lead into buildings. They map to rooms 1 (inn), 2 (shop) and 3.
  if (!IsKind(door, kDoor) || door < kInnDoor || door > kThirdDoor) return;
  // The room slides in from the window's right edge.
  const int slideStart = 640;
  p.heroVx = 0;
  RunDoorSequence(kWalkInBuilding, door);

  const int room = door - 1;
  FinishMusicFadeIn();  // the room's tune is heard at the music volume
  f.scrollX = RoomCameraX(room);
  LoadRoomPictures(room);
  SetUpRoomCharacters(room);
  if (room == 1) {
    KitStopSound(soundBank.handles[kAreaBgm]);
    KitPlaySound(soundBank.handles[kInnBgm], 3, 1);
  } else if (room == 2) {
    KitStopSound(soundBank.handles[kAreaBgm]);
    KitPlaySound(soundBank.handles[kShopBgm], 3, 1);
  } else {
    // The third building keeps the area's tune and gains its signboard and pipe instead.
    AddThirdBuildingObjects();
  }

  // The room's first look (picture, heroine, partner, characters) is composed once and captured,
  // so the slide moves a single picture.
  KitClearScreen();
  KitDrawImage(0, 0, spriteBank.roomPicture, 1);
  KitSetScaleFilter(1);
  DrawHeroineStanding();
  DrawPartnerStanding();
  DrawFieldNpcs();
  KitSetScaleFilter(0);
  const int capture = CaptureScreenPicture();
  // The capture starts at x 640 and moves left faster each frame: after n frames x = 640 -
  // n(n+3)/2. At n = 34, x is 11; at n = 35, x is -25, and the loop stops before drawing that
  // frame.
  int x = slideStart, v = 2;
  while (KitProcessMessages() == 0) {
    KitClearScreen();
    x -= v;
    ++v;
    KitDrawImage(x, 0, capture, 0);
    if (x < 0) break;
    DrawMapObjects();
    KitFlip();
  }
  // The room index is set only after the slide, so during the slide everything is still drawn as
  // outdoors.
  f.room = static_cast<uint8_t>(room);
}

void LeaveTownBuilding(int door) {
  FieldState& f = F();
  PlayerState& p = P();
  if (!IsKind(door, kDoor)) return;
  // A copy, because the pipe and signboard may be erased from mapObjects below.
  const MapObject doorObject = f.mapObjects[door];
  p.heroVx = 0;
  p.heroX = doorObject.x;
  FinishMusicFadeIn();  // the room's tune whole, before the town's comes back
  f.room = 0;

  KitClearScreen();
  KitDrawImage(0, 0, spriteBank.roomPicture, 1);
  KitSetScaleFilter(1);
  DrawRoomObjects(0);
  DrawFieldNpcs();
  KitSetScaleFilter(0);
  // The room as it looks now is captured before the outdoor characters replace the indoor ones.
  const int capture = CaptureScreenPicture();

  SetUpRoomCharacters(0);
  if (door == kThirdDoor && IsKind(kThirdPipe, kPipe) && IsKind(kThirdSign, kSignboard)) {
    // The pipe's cells above the floor are freed; the floor stays solid.
    const MapObject& pipe = f.mapObjects[kThirdPipe];
    const int cx = static_cast<int>(pipe.x), cy = static_cast<int>(pipe.y);
    for (int x = cx - pipe.halfWidth; x < cx + pipe.halfWidth; ++x)
      for (int y = cy - pipe.halfHeight; y < cy + pipe.halfHeight && y < 419; ++y) SetMapCell(x, y, 0);
    // The pipe (6) is erased before the signboard (5). Erasing 5 first would shift the pipe to
    // position 5, and the second erase would then hit the wrong object. Each object's pictures are
    // deleted before it leaves the list.
    for (int index : {kThirdPipe, kThirdSign}) {
      for (int picture : f.mapObjects[index].pictures) KitDeleteImage(picture);
      f.mapObjects.erase(f.mapObjects.begin() + index);
    }
  }
  // Centres the camera on the door the heroine now stands at.
  f.scrollX = static_cast<int32_t>(doorObject.x - 320);

  // The captured room slides off to the right over the redrawn outdoors, with the same growing
  // speed as on entry. It stops once x passes 640 after 35 frames.
  int x = 0, v = 2;
  while (KitProcessMessages() == 0) {
    KitClearScreen();
    DrawFieldBackground();
    KitSetScaleFilter(1);
    DrawMapObjects();
    DrawFieldNpcs();
    KitSetScaleFilter(0);
    x += v;
    ++v;
    KitDrawImage(x, 0, capture, 0);
    if (x > 640) break;
    KitFlip();
  }
  // Releases the room pictures only after the slide, which still draws the capture made from them.
  LoadRoomPictures(0);
  // Only the inn and the shop changed the music, so only leaving them swaps the area's tune back
  // in.
  if (door == kInnDoor || door == kShopDoor) {
    KitStopSound(soundBank.handles[door == kInnDoor ? kInnBgm : kShopBgm]);
    KitPlaySound(soundBank.handles[kAreaBgm], 3, 0);
  }

  RunDoorSequence(kWalkOutOfBuilding, door);
  RunStoryTrigger(TriggerPlace::kBuildingLeft);
}

// ---- linked doors -------------------------------------------------------------------------

void LinkedDoorDestination(int stage, int area, int door, int& toArea, int& toDoor) {
  // Every other stage and area leads back to itself and the same door. Stage 3 links area 6 to
  // door 1 of area 12, and area 12 to door 2 of area 6.
  toArea = area;
  toDoor = door;
  if (stage == 3 && area == 6) {
    toArea = 12;
    toDoor = 1;
  } else if (stage == 3 && area == 12) {
    toArea = 6;
    toDoor = 2;
  }
}

void TakeLinkedDoor(int door) {
  FieldState& f = F();
  PlayerState& p = P();
  if (!IsKind(door, kDoor)) return;
  int toArea = f.area, toDoor = door;
  LinkedDoorDestination(f.stage, f.area, door, toArea, toDoor);
  LoadAreaAhead(f.stage, toArea);  // while the door opens and closes
  p.heroVx = 0;
  RunDoorSequence(kWalkInLinkedDoor, door);
  // The fade runs over 30 frames, with alpha at 0, 9, …, 261.
  for (int alpha = 0; alpha <= 261; alpha += 9) {
    if (KitProcessMessages() != 0) break;
    DrawFieldBackdrop({FieldLayer::kSmooth, FieldLayer::kPlaceObjects, FieldLayer::kStandingPartner,
                       FieldLayer::kEnemies, FieldLayer::kNpcs, FieldLayer::kSharp});
    DrawFadeBox(alpha);
    KitFlip();
  }

  MoveToArea(f.stage, toArea);
  // A door that is not there (the wall in front of it still stands) lets her out of
  // the area's first door.
  if (!IsKind(toDoor, kDoor)) {
    toDoor = -1;
    // Takes the lowest list position holding a door.
    for (size_t i = 0; i < f.mapObjects.size() && toDoor < 0; ++i)
      if (f.mapObjects[i].kind == kDoor) toDoor = static_cast<int>(i);
    // If the new area has no door at all, she keeps the position she had, the camera is set, and
    // no exit sequence plays.
    if (toDoor < 0) {
      FollowCamera();
      return;
    }
  }
  p.heroX = f.mapObjects[toDoor].x;
  // She is placed 11 pixels below the door's centre before the camera follows her and the door
  // opens.
  p.heroY = f.mapObjects[toDoor].y + 11;
  FollowCamera();
  RunDoorSequence(kWalkOutOfLinkedDoor, toDoor);
}

// ---- paper walls ----------------------------------------------------------------------------

namespace {

void FirePoint(double& x, double& y) {
  // The fire's origin: 35 pixels ahead of the heroine in the way she faces and 20 pixels above
  // her.
  x = F().facing == 0 ? P().heroX + 35 : P().heroX - 35;
  y = P().heroY - 20;
}

// One flame particle: its position, its velocity per frame, and whether its slot has been filled
// yet.
struct Flame {
  double x = 0, y = 0, vx = 0, vy = 0;
  bool live = false;
};

}  // namespace

void CheckPaperWallBurn() {
  FieldState& f = F();
  // Only a riding heroine breathes fire, so nothing burns on foot.
  if (!f.riding) return;
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& wall = f.mapObjects[i];
    if (wall.kind != kPaperWall) continue;
    int w = 0, h = 0;
    // A wall without pictures keeps a size of 0, so the test below can never pass and that wall
    // never burns.
    if (!wall.pictures.empty()) KitGetImageSize(wall.pictures[0], &w, &h);
    double fx = 0, fy = 0;
    FirePoint(fx, fy);
    // The fire point must lie within a quarter of the picture's width and height of the wall's
    // centre. Example: a picture 200 wide allows a distance of under 50 pixels.
    if (std::fabs(fx - wall.x) < w / 4 && std::fabs(fy - wall.y) < h / 4) {
      BurnPaperWall(static_cast<int>(i));
      // Only the first wall found is burned in a call.
      return;
    }
  }
}

void BurnPaperWall(int wall) {
  FieldState& f = F();
  if (!IsKind(wall, kPaperWall)) return;
  // The id is read now, because the wall leaves the list before the flag and the door are handled.
  const int id = f.mapObjects[wall].id;
  const int burnSound = PlayEffectFile(".\\SE\\Burn.wav");
  double startX = 0, startY = 0;
  FirePoint(startX, startY);
  int w = 0, h = 0;
  if (!f.mapObjects[wall].pictures.empty()) KitGetImageSize(f.mapObjects[wall].pictures[0], &w, &h);
  const double wallX = f.mapObjects[wall].x, wallY = f.mapObjects[wall].y;
  const int flame = spriteBank.ridingFirePicture;

  // Two rings of 50 particles each. Each frame overwrites slot g of both rings, so a particle
  // lives 50 frames, travelling up to 200 pixels at speed 4, before it is replaced.
  Flame streams[2][50];
  // The burn lasts 120 frames, and g cycles through 0 to 49.
  for (int frame = 0, g = 0; frame < 120; ++frame, g = (g + 1) % 50) {
    if (KitProcessMessages() != 0) break;
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kNpcs, FieldLayer::kPlaceObjects});
    double fx = 0, fy = 0;
    FirePoint(fx, fy);
    KitDrawImageRotated(static_cast<int>(fx) - f.scrollX, static_cast<int>(fy) - f.scrollY, 1.0, 0.0, flame, 1,
                        f.facing == 1);
    for (auto& stream : streams) {
      // A fresh random direction in whole degrees for each ring, each frame, always starting from
      // the fire point as it was when the burn began.
      const double angle = KitRandom(360) * kPi / 180;
      stream[g] = {startX, startY, 4 * std::cos(angle), 4 * std::sin(angle), true};
    }
    for (auto& stream : streams) {
      for (Flame& particle : stream) {
        if (!particle.live) continue;
        particle.x += particle.vx;
        particle.y += particle.vy;
        // Only the flames over the wall show.
        if (std::fabs(particle.x - wallX) < w / 4 && std::fabs(particle.y - wallY) < h / 4) {
          KitDrawImageRotated(static_cast<int>(particle.x) - f.scrollX, static_cast<int>(particle.y) - f.scrollY, 1.0,
                              0.0, flame, 1);
        }
      }
    }
    DrawFieldEnemies();
    DrawPartnerStanding();
    DrawHeroineStanding();
    KitSetScaleFilter(0);
    KitFlip();
  }

  // The wall's flag is set only when its id falls within the flag array.
  if (id >= 0 && id < kObjectFlagCount) f.objectFlags[id] = 1;
  for (int picture : f.mapObjects[wall].pictures) KitDeleteImage(picture);
  f.mapObjects.erase(f.mapObjects.begin() + wall);
  // Burning the wall with id 22 adds a door at (700, 108) at the end of the list and loads its
  // pictures for that list position.
  if (id == 22) {
    // The door that was behind the wall.
    MapObject door;
    door.kind = kDoor;
    door.x = 700;
    door.y = 108;
    door.originX = 700;
    door.originY = 108;
    door.halfWidth = 53;
    door.halfHeight = 58;
    f.mapObjects.push_back(door);
    LoadMapObjectPictures(f.mapObjects.back(), static_cast<int>(f.mapObjects.size()) - 1);
  }
  // The burn sound was loaded by this call and is deleted once the animation ends.
  KitDeleteSound(burnSound);
}
