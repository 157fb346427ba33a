// The heroine's and the partners' picture lists. Frames that repeat in a sequence
// are loaded again as handles of their own.
#include "core/character_pictures.h"

#include <initializer_list>

#include "core/partner_kinds.h"
#include "core/silhouettes.h"
#include "kit/kit.h"

namespace {

using Names = std::initializer_list<const char*>;

// Appends "<prefix><name>.png" for each name.
void Append(PictureList& list, const std::string& prefix, Names names) {
  // The list keeps the order the names are given in, so a sequence's length is its frame count:
  // pose row 0 holds 17 handles.
  for (const char* name : names) list.push_back(LoadGraphic(prefix + name + ".png"));
}

// row indexes heroinePoses (in kHeroinePoses) or heroineActions (in kHeroineActions), and each
// frame is loaded with the "Mirte-" prefix.
struct HeroineRow {
  int row;
  Names frames;
};

// The pose lists whose frames are plain pictures; 1, 6 and 10 hold silhouettes and
// are built in LoadHeroinePictures, 2 stays empty.
const HeroineRow kHeroinePoses[] = {
    {0, {"Default1", "Default1", "Default1", "Default1", "Default1", "Default1", "Default1",
         "Default2", "Default3", "Default4", "Default4", "Default4", "Default4", "Default4",
         "Default4", "Default3", "Default2"}},
    {3, {"Jump1", "Jump2"}},
    {4, {"Guard"}},
    {5, {"Graze"}},
    {8, {"Card"}},
    {9, {"Pinch1"}},
    {11, {"Down"}},
};

// The action rows after the hammer row; 14 to 19 stay empty.
const HeroineRow kHeroineActions[] = {
    {1, {"BShot-1", "BShot-2"}},
    {2, {"Jump1", "Jump2", "BShot-1", "BShot-2"}},
    {3, {"Dash1", "Dash2", "Dash3", "Dash2"}},
    {4, {"Walk1", "Walk2", "Walk3", "Walk4", "Walk5", "Walk4", "Walk3", "Walk2"}},
    {5, {"Hiken11", "Hiken12"}},
    {6, {"Hiken2", "Hiken2", "Hiken3", "Hiken3"}},
    {7, {"Tendo1", "Totsu"}},
    {8, {"Rokushin1", "Rokushin2"}},
    {9, {"Sekichu"}},
    {10, {"Tendo2"}},
    {11, {"Kien0", "Kien1", "Kien2", "Kien3"}},
    {12, {"SHammer1", "SHammer2", "SHammer2"}},
    {13, {"J2A1", "J2A2", "J2A3"}},
};

// list indexes partnerLists[kind] for the lists field or partnerAttacks[kind] for the attacks
// field.
struct PartnerList {
  int list;
  Names frames;
};

// An entry's position in kPartners is its kind, because LoadPartnerPictures counts the kind up
// while walking the array. An empty attacks field leaves that kind's attack lists empty.
struct PartnerPictures {
  const char* prefix;
  std::initializer_list<PartnerList> lists;
  std::initializer_list<PartnerList> attacks;
  Names victory;
};

// PartnerKind 0 to 4; kind 5 has no pictures. Partner 1's list 6, the white
// silhouette of its hit picture, is built in LoadPartnerPictures.
const PartnerPictures kPartners[] = {
    {"Iku-",
     {{0, {"Default1", "Default2", "Default3", "Default4", "Default5", "Default4", "Default3",
           "Default2"}},
      {8, {"Sode"}}},
     {{0, {"Attack1", "Attack2", "Attack3", "Attack4", "Attack5"}}},
     {"Victory1", "Victory1", "Victory1", "Victory2", "Victory3", "Victory4"}},
    {"Shanhai-",
     {{0, {"Default1", "Default2", "Default3", "Default4", "Default3", "Default2"}},
      {1, {"Damage"}},
      {8, {"Walk1", "Walk2", "Walk3", "Walk2", "Damage"}}},
     {{0, {"Walk1", "Walk2", "Walk3", "Walk2"}}, {1, {"CShot"}}},
     {"Victory1", "Victory2"}},
    {"Udon-",
     {{0, {"Default1", "Default1", "Default1", "Default1", "Default1", "Default2", "Default3",
           "Default4", "Default3", "Default2"}},
      {3, {"Jump1"}},
      {4, {"Walk1", "Walk2", "Walk3", "Walk4", "Walk5", "Walk4", "Walk3", "Walk2"}},
      {8, {"Ability"}}},
     {{0, {"A1", "A2"}}},
     {"Victory1", "Victory1", "Victory2", "Victory2"}},
    {"Moko-",
     {{0, {"Default0", "Default1", "Default2", "Default3", "Default2", "Default1"}}},
     {},
     {"Victory1", "Victory2", "Victory3", "Victory2"}},
    {"Yugi-",
     {{0, {"Default1", "Default1", "Default1", "Default1", "Default1", "Default2", "Default3",
           "Default4", "Default4", "Default4", "Default4", "Default3", "Default2"}},
      {3, {"Jump1", "Jump2"}},
      {4, {"Walk1", "Walk2", "Walk3", "Walk4", "Walk3", "Walk2"}},
      {8, {"Ability1", "Ability2", "Ability3", "Ability2"}}},
     {},
     {"Victory1", "Victory2"}},
};

}  // namespace

// The path is relative to the working directory, with backslash separators.
std::string GraphicPath(const std::string& name) { return ".\\Graphic\\" + name; }

int LoadGraphic(const std::string& name) { return KitLoadImage(GraphicPath(name).c_str()); }

// Every list is emptied first, so calling this again with another hammerGrade replaces the frames
// instead of adding to them. The damage path is built once because the silhouette makers take a
// path rather than a handle.
void LoadHeroinePictures(SpriteBank& bank, int hammerGrade) {
  for (PictureList& list : bank.heroinePoses) list.clear();
  for (PictureList& list : bank.heroineActions) list.clear();
  bank.heroineVictory.clear();

  const std::string damage = GraphicPath("Mirte-Damage.png");
  for (const HeroineRow& row : kHeroinePoses) Append(bank.heroinePoses[row.row], "Mirte-", row.frames);
  // Pose 1 ends up with two entries, the damage picture and then its tinted silhouette; poses 6, 7
  // and 10 get one entry each.
  bank.heroinePoses[1].push_back(LoadGraphic("Mirte-Damage.png"));
  bank.heroinePoses[1].push_back(MakeTintedSilhouette(damage.c_str()));
  bank.heroinePoses[6].push_back(MakeWhiteSilhouette(damage.c_str()));
  bank.heroinePoses[7].push_back(LoadGraphic("mirte-kaname.png"));
  bank.heroinePoses[10].push_back(MakeBlackSilhouette(damage.c_str()));

  // Only grade 1 picks the S-suffixed frames; any other value, 0 or not, gets the plain ones.
  if (hammerGrade == 1) {
    Append(bank.heroineActions[0], "Mirte-", {"NAttack1S", "NAttack2S", "NAttack2S"});
  } else {
    Append(bank.heroineActions[0], "Mirte-", {"NAttack1", "NAttack2", "NAttack2"});
  }
  for (const HeroineRow& row : kHeroineActions) Append(bank.heroineActions[row.row], "Mirte-", row.frames);
  Append(bank.heroineVictory, "Mirte-", {"Victory0", "Victory", "Victory2", "Victory"});
}

// The lists of every kind below kPartnerListKinds are emptied, including kinds that the table
// gives nothing.
void LoadPartnerPictures(SpriteBank& bank) {
  for (int kind = 0; kind < kPartnerListKinds; ++kind) {
    for (PictureList& list : bank.partnerLists[kind]) list.clear();
    for (PictureList& list : bank.partnerAttacks[kind]) list.clear();
    bank.partnerVictory[kind].clear();
  }
  // The counter pairs the table order with the kind index: "Iku-" is kind 0, "Shanhai-" kind 1,
  // and so on up to "Yugi-" as kind 4.
  int kind = 0;
  for (const PartnerPictures& partner : kPartners) {
    for (const PartnerList& list : partner.lists)
      Append(bank.partnerLists[kind][list.list], partner.prefix, list.frames);
    for (const PartnerList& list : partner.attacks)
      Append(bank.partnerAttacks[kind][list.list], partner.prefix, list.frames);
    Append(bank.partnerVictory[kind], partner.prefix, partner.victory);
    ++kind;
  }
  // List 6 is not in the table, so its silhouette is added after the table's frames have loaded.
  const std::string dollHit = GraphicPath("Shanhai-Damage.png");
  bank.partnerLists[kPartnerShanghai][6].push_back(MakeWhiteSilhouette(dollHit.c_str()));
}
