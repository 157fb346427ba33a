// Enemy pictures: numbered series read until a file is missing, plus the frames
// that turn a kind's standing series into a back-and-forth cycle.
#include "core/enemy_pictures.h"

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>

#include "core/character_pictures.h"
#include "core/enemy_kinds.h"
#include "core/silhouettes.h"
#include "kit/kit.h"

namespace {

// Indexed by EnemyKind: kind 5 has nullptr and so loads no pictures, and kinds 10 and 12 share the
// stem ShanhaiE.
const char* const kStems[] = {
    "kedama",   "Pixi",        "Wisp",        "Onmyoudama", "kedamaKing", nullptr,     "Maru9",
    "Kuromaku", "Bakegasa",    "Book",        "ShanhaiE",   "BlackBox",   "ShanhaiE",  "Goriate",
    "Alice",    "Hotal",       "Suzume",      "Usagi",      "Hina",       "Hkedama",   "HUsagi",
    "Kaguya",   "Yamikedama",  "Spector",     "YugiE",      "Tsuchigumo", "OnmyoudamaN",
    "Ichimokuren", "Suika",    "SuikaR",      "SuikaG",     "SuikaB",     "SuikaM",    "BSuika",
};
constexpr int kStemCount = sizeof kStems / sizeof kStems[0];

// One kind's extra frame names, in the order they are appended.
struct ExtraFrames {
  int kind;
  std::initializer_list<const char*> names;
};

// Named frames appended to a kind's standing series (A0).
const ExtraFrames kStandingExtras[] = {
    {8, {"Bakegasa3", "Bakegasa2"}},
    {9, {"Book5", "Book4", "Book3", "Book2"}},
    {10, {"ShanhaiE3", "ShanhaiE2"}},
    {12, {"ShanhaiE3", "ShanhaiE2"}},
    {13, {"Goriate3", "Goriate2"}},
    {14, {"Alice3", "Alice2"}},
    {15, {"Hotal3", "Hotal2"}},
    {17, {"Usagi3", "Usagi2", "Usagi1", "Usagi1"}},
    {18, {"Hina3", "Hina2", "Hina1", "Hina1"}},
    {20, {"HUsagi3", "HUsagi2", "HUsagi1", "HUsagi1"}},
    {21, {"Kaguya3", "Kaguya2"}},
    {24, {"YugiE4", "YugiE4", "YugiE4", "YugiE3", "YugiE2", "YugiE1", "YugiE1", "YugiE1"}},
    {25, {"Tsuchigumo3", "Tsuchigumo2"}},
    {27, {"Ichimokuren2"}},
    {28, {"Suika4", "Suika3", "Suika2"}},
    {29, {"SuikaR4", "SuikaR3", "SuikaR2"}},
    {30, {"SuikaG4", "SuikaG3", "SuikaG2"}},
    {31, {"SuikaB4", "SuikaB3", "SuikaB2"}},
    {32, {"SuikaM4", "SuikaM3", "SuikaM2"}},
    {33, {"Suika4", "Suika3", "Suika2"}},
};

// Named frames appended to a kind's action series (B0).
const ExtraFrames kActionExtras[] = {
    {10, {"ShanhaiE-A2"}},
    {13, {"Goriate-A2", "Goriate-A5", "Goriate-A6"}},
};

// Appends "<stem><number>.png" for numbers 1, 2, ... until a file is missing.
void AppendSeries(PictureList& list, const std::string& stem) {
  // Numbers start at 1 and the series stops at the first number whose file LoadGraphic reports as
  // -1, so a gap ends it: with files 1, 2 and 4, only 1 and 2 are loaded.
  for (int d = 1;; ++d) {
    // A closing window stops the series at once, and the list keeps what was loaded so far.
    if (KitProcessMessages() != 0) return;
    int picture = LoadGraphic(stem + std::to_string(d) + ".png");
    if (picture == -1) return;
    list.push_back(picture);
  }
}

void AppendExtras(PictureList& list, const ExtraFrames* table, size_t count, int kind) {
  for (size_t i = 0; i < count; ++i) {
    if (table[i].kind != kind) continue;
    // Each named frame is pushed with whatever LoadGraphic returns, so a missing file leaves -1 in
    // the list, unlike in AppendSeries.
    for (const char* name : table[i].names) list.push_back(LoadGraphic(std::string(name) + ".png"));
  }
}

}  // namespace

// Any kind outside 0 to 33 gives nullptr, as kind 5 does.
const char* EnemyStem(int kind) { return kind >= 0 && kind < kStemCount ? kStems[kind] : nullptr; }

std::vector<int> StageEnemyKinds(int stage) {
  std::vector<int> kinds;
  auto range = [&kinds](int first, int last) {
    for (int kind = first; kind <= last; ++kind) kinds.push_back(kind);
  };
  switch (stage) {
    case 0: range(0, 4); break;
    case 1: range(22, 23); break;
    case 2: range(2, 14); break;
    // Stage 3 loads 3, 8 and 9 first, then 15 to 21, and finally 0: eleven kinds.
    case 3:
      // The scripted battles of this stage also use three kinds of stage 2.
      kinds = {3, 8, 9};
      range(15, 21);
      break;
    case 4: range(24, 33); break;
    default: break;
  }
  // Kind 0 comes last for every stage but 0, whose range already begins with it; a stage without a
  // case gives only {0}.
  if (stage != 0) kinds.push_back(0);
  return kinds;
}

void ClearEnemyPictures(SpriteBank& bank) {
  for (int kind = 0; kind < kEnemyPictureKinds; ++kind) {
    for (PictureList& list : bank.enemyA[kind]) list.clear();
    for (PictureList& list : bank.enemyB[kind]) list.clear();
    bank.enemyBBullets[kind].clear();
    bank.enemyCBullets[kind].clear();
  }
}

void LoadEnemyPictures(SpriteBank& bank, int kind) {
  const char* stemText = EnemyStem(kind);
  if (stemText == nullptr) return;
  const std::string stem = stemText;
  // a and b point at the kind's arrays of picture lists; the lists used below are A0, A1, A2, A6
  // and A10, then B0, B1 and B2.
  PictureList* a = bank.enemyA[kind];
  PictureList* b = bank.enemyB[kind];

  AppendSeries(a[0], stem);
  AppendExtras(a[0], kStandingExtras, std::size(kStandingExtras), kind);
  // One damage path feeds three lists: the picture itself into A1, its white silhouette into A6
  // and its black silhouette into A10, one entry each.
  const std::string damage = GraphicPath(stem + "-Damage.png");
  a[1].push_back(KitLoadImage(damage.c_str()));
  a[6].push_back(MakeWhiteSilhouette(damage.c_str()));
  a[10].push_back(MakeBlackSilhouette(damage.c_str()));
  // The -BShot series is loaded twice, into A2 here and into B1 below.
  AppendSeries(a[2], stem + "-BShot");

  AppendSeries(b[0], stem + "-A");
  AppendExtras(b[0], kActionExtras, std::size(kActionExtras), kind);
  AppendSeries(b[1], stem + "-BShot");
  AppendSeries(b[2], stem + "-CShot");

  // Kinds 28 to 31 share the two Suika bullet pictures; every other kind, 32 and 33 included, gets
  // the single B bullet of its own stem.
  if (IsSmallSuika(kind)) {
    bank.enemyBBullets[kind].push_back(LoadGraphic("Suika-BBullet.png"));
    bank.enemyBBullets[kind].push_back(LoadGraphic("Suika-BBullet2.png"));
  } else {
    bank.enemyBBullets[kind].push_back(LoadGraphic(stem + "-BBullet.png"));
  }
  bank.enemyCBullets[kind].push_back(LoadGraphic(stem + "-CBullet.png"));
}
