// The stand-in field areas: their size, solid ground, mask marks, and the rows of their
// four data files. Stage 0 is laid out here by hand; the later stages with area_builder.h.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "canvas.h"

struct SolidBox {
  int x0, x1, top, bottom;  // [x0, x1) x [top, bottom) is solid ground
};

struct MaskMark {
  int x, y;
  Rgb colour;  // a rock grey or the sleeve-bar brown
};

struct ObjectRow {
  int kind, x, y;
  double vx, vy;
  int rangeX, rangeY, param, id;
};

struct ItemRow {
  int kind, id, x, y, flag;
};

struct EnemyRow {
  int kind, x, y;
  double speed;
  std::array<int, 4> party;  // the battle party of this field enemy, negatives last
};

// A shape painted on the area's picture only (scenery; the mask does not see it).
struct PaintedBox {
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
  Rgb colour;
};

struct AreaEntry {
  bool rightEdge;  // true: x is the map width
  int y;
};

struct StageArea {
  int stage = 0, area = 0;
  int width = 640, height = 480;
  bool cave = false;
  std::vector<SolidBox> solids;
  std::vector<MaskMark> marks;
  std::vector<ObjectRow> objects;
  std::vector<ItemRow> items;
  std::vector<EnemyRow> enemies;
  std::vector<AreaEntry> entries;
  std::vector<PaintedBox> decor;
  std::vector<SolidBox> water;  // the raised water of the overlay, its surface at `top`
};

// Every reachable area, stage 0 first.
const std::vector<StageArea>& StageAreas();

struct BackPicture {
  std::string name;  // e.g. "Stage0-3B.png"
  int width, height;
};

// The back pictures, each big enough for the largest map that shares it.
std::vector<BackPicture> StageBackPictures();

// Pictures and data of one area.
Canvas DrawStagePicture(const StageArea& a);
Canvas DrawStageMask(const StageArea& a);
Canvas DrawStageBack(const BackPicture& b);
Canvas DrawWaterOverlay(const StageArea& a);
std::string EnemyFileText(const StageArea& a);
std::string ItemFileText(const StageArea& a);
std::string ObjectFileText(const StageArea& a);
std::string PartyFileText(const StageArea& a);

// The area of the given numbers, or nullptr.
const StageArea* FindStageArea(int stage, int area);
