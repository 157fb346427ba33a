// Grey copies and white silhouettes are made by reading a picture file's pixels.
#include "battle/picture_copies.h"

#include <string>

#include "kit/kit.h"

namespace {

bool PacksTo(int r, int g, int b, int kr, int kg, int kb) {
  return KitGetColor(r, g, b) == KitGetColor(kr, kg, kb);
}

// Copies a picture file pixel by pixel through `recolour`, which sets the new pixel.
template <typename Recolour>
int CopyPixels(const char* path, Recolour recolour) {
  int source = KitLoadPixelImage(path);
  if (source == -1) return -1;
  int width = 0, height = 0;
  KitGetPixelImageSize(source, &width, &height);
  int target = KitMakePixelImage(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int r = 0, g = 0, b = 0, a = 0;
      KitGetPixel(source, x, y, &r, &g, &b, &a);
      int nr = 0, ng = 0, nb = 0, na = 0;
      recolour(r, g, b, a, nr, ng, nb, na);
      KitSetPixel(target, x, y, nr, ng, nb, na);
    }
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
  return static_cast<int>(r * 0.298912 + g * 0.586611 + b * 0.114478);
}

int MakeGreyPicture(const char* path) {
  return CopyPixels(path, [](int r, int g, int b, int a, int& nr, int& ng, int& nb, int& na) {
    if (a == 0 || PacksTo(r, g, b, 0, 123, 140) || PacksTo(r, g, b, 0, 91, 103)) return;
    nr = ng = nb = GreyValue(r, g, b);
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
  return badgeId >= 1 && badgeId <= 31 ? kBadgeStems[badgeId - 1] : nullptr;
}

void LoadBadgePicture(Badge& badge) {
  const char* stem = BadgePictureStem(badge.id);
  if (!stem) return;
  badge.greyIcon = MakeGreyPicture((std::string(".\\Graphic\\Badge-") + stem + ".png").c_str());
}
