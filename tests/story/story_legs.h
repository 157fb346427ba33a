// The story run's legs: the pad scripts of this folder in their order, each with the
// checkpoints of the scenes it plays (the values each scene stores and where it leaves
// the party). Shared by the story run and the rough player, who plays the same legs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/partner_kinds.h"
#include "core/story_points.h"

namespace story_legs {

struct Checkpoint {
  std::string scene;
  int story = 0;
  int partnerCount = 0, partnerIndex = 0;
  int stage = 0, area = 0;
  int combo = 0;
  int hammerGrade = 0, superBoots = 0;
  int side = 0;  // sideProgress

  bool operator==(const Checkpoint&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Checkpoint& c) {
  return out << c.scene << " story " << c.story << " partners " << c.partnerCount << "/" << c.partnerIndex
             << " stage " << c.stage << "-" << c.area << " combo " << c.combo << " hammer " << c.hammerGrade
             << " boots " << c.superBoots << " side " << c.side;
}

// The story's pad scripts in their order, each with the checkpoints of the scenes it
// plays (the values each scene stores and where it leaves the party).
struct Leg {
  std::string script;
  std::vector<Checkpoint> checkpoints;
};

inline const Leg kLegs[] = {
    {"new_game.pad",
     {{"prologue", kStoryStart, 1, kPartnerIku, 0, 1, 0}, {"Iku joins", kStoryPracticeDone, 1, kPartnerIku, 0, 1, 0}}},
    {"to_the_king.pad", {{"Kedama King", kStoryKedamaKingBeaten, 1, kPartnerIku, 0, 7, 1}}},
    {"to_the_town.pad", {{"town arrival", kStoryTownReached, 1, kPartnerIku, 0, 8, 1}}},
    // The optional ambush, taken once: through the third building's pipe to the cave,
    // where the spirit is beaten on the way into area 2.
    {"to_the_spirit.pad", {{"spirit ambush", kStoryTownReached, 1, kPartnerIku, 1, 2, 1, 0, 0, kSideSpiritBeaten}}},
    {"to_shanghai.pad", {{"Shanghai joins", kStoryShanghaiJoined, 2, kPartnerShanghai, 2, 3, 1, 0, 0, 1}}},
    // From the black box on, Iku is the partner: the pilot calls her in for her drill
    // in the scenes' battles.
    {"to_the_black_box.pad", {{"black box", kStoryBlackBoxBeaten, 2, kPartnerIku, 2, 6, 1, 0, 0, 1}}},
    {"to_the_chase.pad", {{"doll chase", kStoryDollChaseWon, 2, kPartnerIku, 2, 7, 1, 0, 0, 1}}},
    {"to_the_magic_forest.pad", {{"magic forest", kStoryAliceBeaten, 2, kPartnerIku, 0, 8, 1, 0, 0, 1}}},
    {"to_where_next.pad", {{"where next", kStoryEienteiChosen, 2, kPartnerIku, 0, 8, 1, 0, 0, 1}}},
    {"to_udonge.pad", {{"Udonge joins", kStoryUdongeJoined, 3, kPartnerUdonge, 3, 5, 1, 0, 0, 1}}},
    {"to_the_hammer_chest.pad", {{"hammer chest", kStorySuperHammerFound, 3, kPartnerUdonge, 3, 5, 1, 1, 0, 1}}},
    {"to_eientei.pad", {{"Eientei 1", kStoryKaguyaFirstMet, 3, kPartnerUdonge, 3, 10, 1, 1, 0, 1}}},
    {"to_mokou.pad", {{"Mokou joins", kStoryMokouJoined, 4, kPartnerMokou, 3, 6, 1, 1, 0, 1}}},
    {"to_erin.pad", {{"Erin", kStoryErinsPeachGot, 4, kPartnerUdonge, 3, 15, 1, 1, 0, 1}}},
    {"to_eientei_again.pad", {{"Eientei 2", kStoryKaguyaBeaten, 4, kPartnerIku, 0, 8, 1, 1, 0, 1}}},
    {"to_yugi.pad", {{"Yugi joins", kStoryYugiJoined, 5, kPartnerYugi, 4, 1, 1, 1, 0, 1}}},
    // The dark area's tutorial brings Mokou in to light the way.
    {"to_the_dark_area.pad", {{"dark area", kStoryDarkAreaShown, 5, kPartnerMokou, 4, 3, 1, 1, 0, 1}}},
    {"to_the_water.pad", {{"water", kStoryWaterShown, 5, kPartnerMokou, 4, 5, 1, 1, 0, 1}}},
    {"to_the_boots_chest.pad", {{"boots chest", kStorySuperBootsFound, 5, kPartnerMokou, 4, 11, 1, 1, 1, 1}}},
    {"to_the_finale.pad", {{"underground finale", kStorySuikaBeaten, 5, kPartnerYugi, 0, 8, 1, 1, 1, 1}}},
};

}  // namespace story_legs
