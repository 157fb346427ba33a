// Pictures made ready before their first draw: the battle's as it is entered, the
// field's as a battle ends or an area has loaded.
#include "core/coming_pictures.h"

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

// Pictures prepared under hold 0 are decoded but not kept, so the idle drop may take them again.
constexpr int kNoHold = 0;

// Handles of 0 or below are skipped, so pictures that were never loaded are not passed to the kit.
void Prepare(int picture, int hold) {
  if (picture > 0) KitPrepareImage(picture, hold);
}

void Prepare(const PictureList& list, int hold) {
  for (int picture : list) Prepare(picture, hold);
}

int HoldOf(PictureHold hold) { return static_cast<int>(hold); }

// A partnerIndex outside 0..kPartnerListKinds-1 gives -1, meaning no partner pictures are
// prepared.
int WalkingPartner() {
  const int partner = playerState.partnerIndex;
  return partner >= 0 && partner < kPartnerListKinds ? partner : -1;
}

}  // namespace

// Enemy kinds outside 0..kEnemyPictureKinds-1 are skipped, and only each kind's first list,
// enemyA[kind][0], is prepared.
void PrepareBattlePictures(std::initializer_list<int> enemyKinds) {
  const SpriteBank& bank = spriteBank;
  const int hold = HoldOf(PictureHold::kBattle);
  Prepare(bank.momoPicture, hold);  // the entry animation's mask
  Prepare(bank.skyPicture, hold);
  for (int cloud : bank.cloudPictures) Prepare(cloud, hold);
  Prepare(bank.farBackground, hold);
  // Standing, and standing in a pinch.
  for (int pose : {kStandingPose, kPinchPose}) Prepare(bank.heroinePoses[pose], hold);
  if (const int partner = WalkingPartner(); partner >= 0) Prepare(bank.partnerLists[partner][kPartnerStandingSet], hold);
  for (int kind : enemyKinds)
    if (kind >= 0 && kind < kEnemyPictureKinds) Prepare(bank.enemyA[kind][0], hold);
}

// Every picture held under kBattle is let go together, whichever call put it there.
void ReleaseBattlePictures() { KitReleaseImages(HoldOf(PictureHold::kBattle)); }

void HoldOutdoorPictures() {
  const int hold = HoldOf(PictureHold::kOutdoors);
  Prepare(spriteBank.stageBackPicture, hold);
  Prepare(spriteBank.stagePicture, hold);
}

void ReleaseOutdoorPictures() { KitReleaseImages(HoldOf(PictureHold::kOutdoors)); }

void PrepareRoomPictures() {
  const SpriteBank& bank = spriteBank;
  for (int picture : {bank.roomPicture, bank.roomBackPicture, bank.roomFrontPicture}) Prepare(picture, kNoHold);
}

void PrepareFieldPictures() {
  const SpriteBank& bank = spriteBank;
  const FieldState& f = fieldState;
  // A room other than 0 prepares only the room's three layers; outdoors the water overlay is
  // prepared only while waterFlag is set.
  if (f.room != 0) {
    PrepareRoomPictures();
  } else {
    Prepare(bank.stageBackPicture, kNoHold);
    Prepare(bank.stagePicture, kNoHold);
    for (const MapRock& rock : bank.mapRocks) Prepare(rock.picture, kNoHold);
    for (const FieldItem& item : f.fieldItems) Prepare(item.picture, kNoHold);
    if (f.waterFlag) Prepare(bank.waterOverlay, kNoHold);
  }
}
