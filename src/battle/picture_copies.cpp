// Grey copies and white silhouettes are made by reading a picture file's pixels.
#include "battle/picture_copies.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace {

// Compares two colours by the values KitGetColor packs them to, not channel by channel.
bool PacksTo(int r, int g, int b, int kr, int kg, int kb) {
  return KitGetColor(r, g, b) == KitGetColor(kr, kg, kb);
}

// Keeps a recoloured channel within 0 to 255.
uint8_t Channel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Copies a picture file pixel by pixel through `recolour`, which sets the new pixel
// (clear unless it says otherwise), a row at a time.
template <typename Recolour>
int CopyPixels(const char* path, Recolour recolour) {
  // Returns -1 when the file cannot be loaded; otherwise the source and working pixel images are
  // both deleted and only the finished picture is returned to the caller.
  int source = KitLoadPixelImage(path);
  if (source == -1) return -1;
  int width = 0, height = 0;
  KitGetPixelImageSize(source, &width, &height);
  int target = KitMakePixelImage(width, height);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  // Runs of one colour are common: the last colour's new colour is kept.
  uint32_t lastColour = 0;
  uint8_t lastNew[4] = {};
  bool known = false;
  for (int y = 0; y < height; ++y) {
    KitGetPixelRow(source, y, row.data(), width);
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &row[static_cast<size_t>(x) * 4];
      uint32_t colour = 0;
      memcpy(&colour, p, 4);
      // The cache key is all four bytes, alpha included, and it carries over from one row to the
      // next, so a run of 200 equal pixels calls recolour once.
      if (!known || colour != lastColour) {
        // Outputs start at 0, so a recolour that returns early leaves a fully clear pixel.
        int nr = 0, ng = 0, nb = 0, na = 0;
        recolour(p[0], p[1], p[2], p[3], nr, ng, nb, na);
        const uint8_t made[4] = {Channel(nr), Channel(ng), Channel(nb), Channel(na)};
        memcpy(lastNew, made, 4);
        lastColour = colour;
        known = true;
      }
      memcpy(p, lastNew, 4);
    }
    KitSetPixelRow(target, y, row.data(), width);
  }
  int picture = KitImageFromPixels(target);
  KitDeletePixelImage(target);
  KitDeletePixelImage(source);
  return picture;
}

const char* const kBadgeStems[31] = {
    "Gatsun",      "Dokan",         "PinchZeppeki",  "HP",          "Happy",
    "Nerai",       "TamaniZeppeki", "HPMieru",       "RP",          "PP",
    "NiceBougyo",  "KatteniDraw",   "Tsuranuki",     "PPP",         "Itsumo",
    "Ibuki",       "NingyouDraw",   "GrimoreDraw",   "UchiwaDraw",  "HyoutanDraw",
    "SeigyobouDraw", "TentekiDraw", "SubayakuKawaru", "Narikin",    "RSetsuyaku",
    "RSetsuyakuP", "HammerCharge",  "BougyoPlus",    "Jump",        "RenzokuJump",
    "Skill",
};

}  // namespace

int GreyValue(int r, int g, int b) {
  // The weights sum to about 1, so white (255, 255, 255) stays 255 and (100, 0, 0) gives 29.
  return static_cast<int>(r * 0.298912 + g * 0.586611 + b * 0.114478);
}

int MakeGreyPicture(const char* path) {
  return CopyPixels(path, [](int r, int g, int b, int a, int& nr, int& ng, int& nb, int& na) {
    if (a == 0 || PacksTo(r, g, b, 0, 123, 140) || PacksTo(r, g, b, 0, 91, 103)) return;
    nr = ng = nb = GreyValue(r, g, b);
    // Partly transparent pixels become fully opaque.
    na = 255;
  });
}

int MakeSilhouettePicture(const char* path) {
  return CopyPixels(path, [](int r, int g, int b, int a, int& nr, int& ng, int& nb, int& na) {
    if (a == 0 || PacksTo(r, g, b, 0, 123, 140)) return;
    nr = ng = nb = na = 255;
  });
}

const char* BadgePictureStem(int badgeId) {
  // Ids are 1-based: id 1 takes the first entry.
  return badgeId >= 1 && badgeId <= 31 ? kBadgeStems[badgeId - 1] : nullptr;
}

void LoadBadgePicture(Badge& badge) {
  const char* stem = BadgePictureStem(badge.id);
  if (!stem) return;
  // greyIcon is set even when the file cannot be read, to -1.
  badge.greyIcon = MakeGreyPicture((std::string(".\\Graphic\\Badge-") + stem + ".png").c_str());
}
