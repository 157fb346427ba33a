// Pictures of the current area's objects, pick-ups, backdrops and characters.
#include "core/stage_pictures.h"

#include "core/character_pictures.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "kit/kit.h"

namespace {

// Appends ".png" to each name and keeps the order given, so a list written once doubles as a frame
// order.
std::vector<std::string> Png(std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* name : names) out.push_back(std::string(name) + ".png");
  return out;
}

// The stage 0 area 0 check comes before the IsTown check. In the town, the picture depends on the
// door's place in the object list: places 2, 3 and 4 each get their own building's door, and any
// other place gets no picture. Outside these areas a door has no picture.
std::vector<std::string> DoorPictureNames(int position, int stage, int area) {
  if (stage == 0 && area == 0) return Png({"Iku-HouseDoor"});
  if (IsTown(stage, area)) {
    // The town's three buildings, by their place in the object list.
    if (position == 2) return Png({"Paru-HouseDoor"});
    if (position == 3) return Png({"Nitori-Door"});
    if (position == 4) return Png({"Boroya-Door"});
    return {};
  }
  if (stage == 3 && (area == 6 || area == 12)) return Png({"Erin-Door"});
  return {};
}

// Only param 0 to 3 picks a colour; any other value gives an empty list. For example, param 1
// pressed gives "Switch-Red-Push.png".
std::vector<std::string> SwitchPictureNames(int param, bool pressed) {
  static const char* const kColours[] = {"Blue", "Red", "Green", "Purple"};
  if (param < 0 || param > 3) return {};
  std::string name = std::string("Switch-") + kColours[param] + (pressed ? "-Push" : "") + ".png";
  return {name};
}

}  // namespace

// Returns one kind's frame list, or an empty list for a kind not listed. Of the extra arguments,
// position is used only for doors, param only for switches, and flagSet only for the treasure box
// and the party ball; the stage and area reach only the door names.
std::vector<std::string> MapObjectPictureNames(int kind, int param, int position, bool flagSet,
                                               int stage, int area) {
  switch (kind) {
    case kEmptyBlock: return Png({"EmptyBlock"});
    case kItemBlock: return Png({"ItemBlock"});
    case kHealBlock: return Png({"HealBlock"});
    case kSaveBlock:
      return Png({"SaveBlock1", "SaveBlock2", "SaveBlock3", "SaveBlock4", "SaveBlock5", "SaveBlock6",
                  "SaveBlock7", "SaveBlock8", "SaveBlock9", "SaveBlock10"});
    case kLift: return Png({"MomoLift1", "MomoLift2"});
    case kSleeveBar: return Png({"Sode-Bar"});
    case kBigBlock: return Png({"BigBlockN"});
    case kPipe: return Png({"Dokan"});
    case kDoor: return DoorPictureNames(position, stage, area);
    case kSignboard: return Png({"Kanban"});
    case kBlastRock: return Png({"Bakuhatsu-iwa"});
    case kBadgeBlock: return Png({"BadgeBlock"});
    case kLattice: return Png({"Lattice"});
    case kSwitch: return SwitchPictureNames(param, false);
    case kPressedSwitch: return SwitchPictureNames(param, true);
    case kBlackBox: return Png({"BlackBox"});
    case kSuperBlock:
      // These ten frames run 1 up to 6 and back down to 2, so the list can loop and pulse without
      // showing 1 or 6 twice in a row.
      return Png({"SuperBlock1", "SuperBlock2", "SuperBlock3", "SuperBlock4", "SuperBlock5",
                  "SuperBlock6", "SuperBlock5", "SuperBlock4", "SuperBlock3", "SuperBlock2"});
    case kUsedSuperBlock: return Png({"SuperBlockUsed"});
    case kHardBigBlock: return Png({"BigBlockS"});
    case kValve: return Png({"Rotate"});
    case kLeverSwitch: return Png({"SwitchL-Blue"});
    case kTreasureBox: return flagSet ? Png({"TBox-open"}) : Png({"TBox"});
    case kPaperWall: return Png({"Object-Paper"});
    case kWall: return Png({"Object-Wall"});
    case kColourSwitch: return Png({"Switch-Red"});
    case kFloorBlock: return Png({"Block"});
    case kPushBlock: return Png({"PushBlock"});
    case kHiddenItemBlock: return Png({"ItemBlockHide"});
    case kLongWall: return Png({"Object-WallL"});
    case kPartyBall: return flagSet ? Png({"Kusudama2"}) : Png({"Kusudama1"});
    default: return {};
  }
}

void LoadMapObjectPictures(MapObject& object, int position) {
  const FieldState& f = fieldState;
  // The flag is read only when the id is between 0 and kObjectFlagCount - 1. A negative id, such
  // as the -1 an unknown file id reads as, counts as unset.
  bool flagSet = object.id >= 0 && object.id < kObjectFlagCount && f.objectFlags[object.id] != 0;
  // Clearing the list first means the object ends up with exactly the new kind's frames.
  object.pictures.clear();
  for (const std::string& name :
       MapObjectPictureNames(object.kind, object.param, position, flagSet, f.stage, f.area)) {
    object.pictures.push_back(LoadGraphic(name));
  }
}

// Cards go through KitLoadImage with CardPicturePath rather than LoadGraphic. Items and keys get
// their icon, badges get theirs, and any other kind keeps its picture as it is.
void LoadFieldItemPictures() {
  for (FieldItem& item : fieldState.fieldItems) {
    switch (item.kind) {
      case kFieldItemItem:
      case kFieldItemKey: LoadFieldItemIcon(item); break;
      case kFieldItemBadge: LoadFieldBadgeIcon(item); break;
      case kFieldItemCard: item.picture = KitLoadImage(CardPicturePath(item.id).c_str()); break;
      case kFieldItemPeachCoin: item.picture = LoadGraphic("PeachCoin.png"); break;
      default: break;
    }
  }
}

// Outdoor areas get the sky, the clouds and Back01; inside areas get their own far backdrop and
// none of these. For example, stage 4 area 5 gives Back06, Stage4-2B and the water overlay
// Stage4-5W, while stage 4 areas 0 and 1 reuse Stage0-3B outdoors. A stage not listed leaves every
// name empty.
BackdropNames StageBackdropNames(int stage, int area) {
  BackdropNames names;
  auto outdoors = [&names](const std::string& back) {
    names.skyAndClouds = true;
    names.farBackground = "Back01.png";
    names.backPicture = back;
  };
  auto inside = [&names](const char* far, const char* back) {
    names.farBackground = far;
    names.backPicture = back;
  };
  switch (stage) {
    case 0: outdoors("Stage0-" + std::to_string(area) + "B.png"); break;
    case 1: inside("Back02.png", "Stage1-1B.png"); break;
    case 2:
      if (area <= 2) outdoors("Stage2-2B.png");
      else inside("Back03.png", "Stage2-3B.png");
      break;
    case 3:
      if (area <= 5) inside("Back04.png", "Stage3-1B.png");
      else inside("Back05.png", "Stage3-6B.png");
      break;
    case 4:
      if (area <= 1) {
        outdoors("Stage0-3B.png");
      } else {
        inside("Back06.png", "Stage4-2B.png");
        if (area == 5) names.waterOverlay = "Stage4-5W.png";
        if (area == 9) names.waterOverlay = "Stage4-9W.png";
      }
      break;
    default: break;
  }
  return names;
}

namespace {

// The key colour of the backdrops: "Back01.png" has its own.
constexpr uint8_t kBackdropKey[3] = {0, 123, 140};
constexpr uint8_t kBack01Key[3] = {0, 91, 103};
const uint8_t* BackdropKey(const std::string& name) { return name == "Back01.png" ? kBack01Key : kBackdropKey; }

}  // namespace

// Lists files in drawing order: sky, clouds, far backdrop, back picture, water overlay. Empty
// names are skipped, and each file is paired with its key colour. For example, stage 0 area 2
// gives Back-sky, Cloud1, Cloud2, Back01 with key 0,91,103, and Stage0-2B.
std::vector<BackdropFile> StageBackdropFiles(int stage, int area) {
  const BackdropNames names = StageBackdropNames(stage, area);
  std::vector<std::string> list;
  if (names.skyAndClouds) list = {"Back-sky.png", "Cloud1.png", "Cloud2.png"};
  for (const std::string* name : {&names.farBackground, &names.backPicture, &names.waterOverlay})
    if (!name->empty()) list.push_back(*name);
  std::vector<BackdropFile> files;
  for (const std::string& name : list) {
    const uint8_t* key = BackdropKey(name);
    files.push_back({name, {key[0], key[1], key[2]}});
  }
  return files;
}

void LoadStageBackdrops(SpriteBank& bank) {
  // All six handles are deleted and zeroed first, so a layer the new area lacks reads as 0 and not
  // as the previous area's picture.
  for (int* picture : {&bank.skyPicture, &bank.cloudPictures[0], &bank.cloudPictures[1],
                       &bank.farBackground, &bank.stageBackPicture, &bank.waterOverlay}) {
    KitDeleteImage(*picture);
    *picture = 0;
  }
  BackdropNames names = StageBackdropNames(fieldState.stage, fieldState.area);
  KitSetTransparentColor(0, 123, 140);
  if (names.skyAndClouds) {
    bank.skyPicture = LoadGraphic("Back-sky.png");
    bank.cloudPictures[0] = LoadGraphic("Cloud1.png");
    bank.cloudPictures[1] = LoadGraphic("Cloud2.png");
  }
  if (!names.farBackground.empty()) {
    const uint8_t* key = BackdropKey(names.farBackground);
    // The key colour is switched only around the far backdrop and then set back, so the back
    // picture and the water overlay load with the common key.
    KitSetTransparentColor(key[0], key[1], key[2]);
    bank.farBackground = LoadGraphic(names.farBackground);
    KitSetTransparentColor(0, 123, 140);
  }
  if (!names.backPicture.empty()) bank.stageBackPicture = LoadGraphic(names.backPicture);
  if (!names.waterOverlay.empty()) bank.waterOverlay = LoadGraphic(names.waterOverlay);
}

// Gives one six-frame set, which plays 1 to 4 and back, or stays on frame 1 for Erin's last two.
// Other areas get none.
std::vector<std::string> NpcPictureNames(int stage, int area) {
  if (IsTown(stage, area))
    return Png({"Rumia-Default1", "Rumia-Default2", "Rumia-Default3", "Rumia-Default4",
                "Rumia-Default3", "Rumia-Default2"});
  if (stage == 3 && area == 15)
    return Png({"Erin-Default1", "Erin-Default2", "Erin-Default3", "Erin-Default2",
                "Erin-Default1", "Erin-Default1"});
  return {};
}

void LoadNpcPictureSets(SpriteBank& bank) {
  // Every old set's pictures are deleted before the new names are read.
  for (PictureList& set : bank.npcPictures)
    for (int picture : set) KitDeleteImage(picture);
  std::vector<std::string> names = NpcPictureNames(fieldState.stage, fieldState.area);
  if (names.empty()) return;
  // After a load, npcPictures holds exactly one set.
  bank.npcPictures.clear();
  PictureList set;
  for (const std::string& name : names) set.push_back(LoadGraphic(name));
  bank.npcPictures.push_back(set);
}
