#include "field/stage_map.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/stage_files.h"
#include "core/stage_pictures.h"
#include "field/collision_grid.h"
#include "field/stage_tables.h"
#include "kit/kit.h"

namespace {

std::string AreaPicturePath(const char* suffix) {
  char path[64];
  std::snprintf(path, sizeof path, ".\\Graphic\\Stage%d-%d%s.png", fieldState.stage,
                fieldState.area, suffix);
  return path;
}

// The rock picture a mask colour places (1 to 4), or 0.
int RockOf(int r, int g, int b) {
  if (r != g || g != b) return 0;
  switch (r) {
    case 43: return 1;
    case 74: return 2;
    case 137: return 3;
    case 184: return 4;
    default: return 0;
  }
}

bool IsSleeveBarMark(int r, int g, int b) { return r == 129 && g == 69 && b == 0; }

void AddSleeveBar(int x, int y) {
  MapObject bar;
  bar.kind = kSleeveBar;
  bar.x = x;
  bar.y = y;
  bar.originX = x;
  bar.originY = y;
  SetHalfExtents(bar);
  bar.pictures.push_back(KitLoadImage(".\\Graphic\\Sode-Bar.png"));
  fieldState.mapObjects.push_back(bar);
}

void ParkFragments() {
  for (BlockFragment& fragment : fieldState.blockFragments) {
    fragment.x = fieldState.mapWidth + 100;
    fragment.y = fieldState.mapHeight + 100;
  }
}

}  // namespace

namespace {

// The grid filled from a mask's rows as they come, in any order: black is solid, the
// rock greys and the sleeve-bar brown are marks, every other colour is free. Cells no
// row covers stay free; the marks are placed column by column, top down.
class MaskScan {
 public:
  explicit MaskScan(std::vector<std::vector<uint8_t>>& columns) {
    cells_.resize(columns.size());
    heights_.resize(columns.size());
    for (size_t x = 0; x < columns.size(); ++x) {
      cells_[x] = columns[x].data();
      heights_[x] = static_cast<int>(columns[x].size());
      height_ = std::max(height_, heights_[x]);
    }
    rowSeen_.assign(height_, false);
  }

  // A mask must cover (coverWidth, coverHeight); its size is kept.
  void Cover(int coverWidth, int coverHeight) { coverWidth_ = coverWidth, coverHeight_ = coverHeight; }
  int width() const { return maskWidth_; }
  int height() const { return maskHeight_; }
  bool SizeHeard() const { return maskWidth_ > 0; }

  static bool TakeSize(void* scan, int width, int height) {
    auto& self = *static_cast<MaskScan*>(scan);
    self.maskWidth_ = width, self.maskHeight_ = height;
    return width >= self.coverWidth_ && height >= self.coverHeight_;
  }
  static void TakeRow(void* scan, int y, const uint8_t* rgba, int width) {
    static_cast<MaskScan*>(scan)->Row(y, rgba, width);
  }

  void Row(int y, const uint8_t* rgba, int width) {
    if (y < 0 || y >= height_) return;
    rowSeen_[y] = true;
    const int columnCount = static_cast<int>(cells_.size());
    const int read = std::clamp(width, 0, columnCount);
    for (int x = 0; x < columnCount; ++x) {
      if (y >= heights_[x]) continue;
      uint8_t solid = 0;
      if (x < read) {
        const uint8_t* p = rgba + static_cast<size_t>(x) * 4;
        const int r = p[0], g = p[1], b = p[2];
        if ((r | g | b) == 0) {
          solid = 1;
        } else if ((r & g & b) == 255) {
          // open ground
        } else if (int rock = RockOf(r, g, b)) {
          marks_.push_back({x, y, rock});
        } else if (IsSleeveBarMark(r, g, b)) {
          marks_.push_back({x, y, 0});
        }
      }
      cells_[x][y] = solid;
    }
  }

  // Frees the cells of the rows that never came and places the marks.
  void Finish() {
    for (int y = 0; y < height_; ++y)
      if (!rowSeen_[y])
        for (size_t x = 0; x < cells_.size(); ++x)
          if (y < heights_[x]) cells_[x][y] = 0;
    std::sort(marks_.begin(), marks_.end(),
              [](const Mark& a, const Mark& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    ClearMapRocks();
    for (const Mark& mark : marks_) {
      if (mark.rock == 0) {
        AddSleeveBar(mark.x, mark.y);
        continue;
      }
      char path[32];
      std::snprintf(path, sizeof path, ".\\Graphic\\Rock%d.png", mark.rock);
      spriteBank.mapRocks.push_back({mark.x, mark.y, KitLoadImage(path)});
    }
  }

  // A scan that failed part way: every row counts as not come, and no mark stands.
  void Forget() {
    rowSeen_.assign(height_, false);
    marks_.clear();
  }

 private:
  struct Mark {
    int x, y, rock;  // rock 0: a sleeve bar
  };
  std::vector<uint8_t*> cells_;
  std::vector<int> heights_;
  int height_ = 0;
  std::vector<bool> rowSeen_;
  std::vector<Mark> marks_;
  int coverWidth_ = 0, coverHeight_ = 0;
  int maskWidth_ = 0, maskHeight_ = 0;
};

}  // namespace

void ScanStageMask(int maskPixels) {
  MaskScan scan(fieldState.gridColumns);
  int width = 0, height = 0;
  KitGetPixelImageSize(maskPixels, &width, &height);
  std::vector<uint8_t> row(static_cast<size_t>(std::max(width, 1)) * 4);
  for (int y = 0; y < height; ++y)
    if (KitGetPixelRow(maskPixels, y, row.data(), width) == 0) scan.Row(y, row.data(), width);
  scan.Finish();
}

MaskFileRead ScanStageMaskFile(const char* path, int coverWidth, int coverHeight) {
  MaskScan scan(fieldState.gridColumns);
  scan.Cover(coverWidth, coverHeight);
  const bool read = KitReadImageRows(path, MaskScan::TakeSize, MaskScan::TakeRow, &scan) == 0;
  if (!read) scan.Forget();
  scan.Finish();
  if (read) return {MaskFileRead::kScanned, scan.width(), scan.height()};
  const bool small = scan.SizeHeard() && (scan.width() < coverWidth || scan.height() < coverHeight);
  return {small ? MaskFileRead::kTooSmall : MaskFileRead::kUnreadable, scan.width(), scan.height()};
}

void StampMapObject(size_t index) {
  if (index >= fieldState.mapObjects.size()) return;
  const MapObject& object = fieldState.mapObjects[index];
  int cx = static_cast<int>(object.x), cy = static_cast<int>(object.y);
  int hw = object.halfWidth, hh = object.halfHeight;
  switch (object.kind) {
    case kLift:
    case kDoor:
    case kSignboard:
      return;
    case kPipe:  // only the half on the mouth's side is solid
      for (int i = -hw; i < hw; ++i)
        for (int k = -hh; k < hh; ++k) {
          bool mouthSide = (object.param == 0 && k < 0) || (object.param == 1 && k >= 0) ||
                           (object.param == 2 && i < 0) || (object.param == 3 && i >= 0);
          if (mouthSide) SetMapCell(cx + i, cy + k, 1);
        }
      return;
    case kValve:  // param 0 rises to the right, any other falls to the right
      for (int d = -100; d <= 100; d += 50)
        FillMapBox(cx + d, object.param == 0 ? cy - d : cy + d, hw, hh, 1);
      return;
    default:
      FillMapBox(cx, cy, hw, hh, 1);
  }
}

void MoveMapObject(size_t index, double x, double y) {
  if (index >= fieldState.mapObjects.size()) return;
  MapObject& object = fieldState.mapObjects[index];
  FillMapBox(static_cast<int>(object.x), static_cast<int>(object.y), object.halfWidth, object.halfHeight, 0);
  object.x = x;
  object.y = y;
  object.vx = object.vy = 0;
  StampMapObject(index);
}

namespace {

// Rows of the floor an area without a usable mask stands on.
constexpr int kStandInFloor = 40;

// Says why an area's mask was not used.
void SayMaskRefused(const MaskFileRead& mask, int width, int height) {
  std::string problem = "is missing";
  if (mask.outcome == MaskFileRead::kTooSmall) {
    char sizes[96];
    std::snprintf(sizes, sizeof sizes, "is smaller than the area's picture (%d x %d for %d x %d)", mask.width,
                  mask.height, width, height);
    problem = sizes;
  }
  SayStageFileProblem(AreaPicturePath("M"), problem + ": the area has only a floor along its bottom");
}

// The ground of an area without a usable mask: a floor along its bottom edge, thicker
// than the fastest fall, so that nobody falls out of the area and its exits can be
// walked to.
void LayStandInFloor(int width, int height) {
  for (int x = 0; x < width; ++x)
    for (int y = std::max(0, height - kStandInFloor); y < height; ++y) SetMapCell(x, y, 1);
}

}  // namespace

void BuildAreaMap() {
  FieldState& field = fieldState;
  KitSetTransparentColor(0, 123, 140);
  field.maskPixels = 0;  // the mask is read row by row as it is decoded, never held

  KitDeleteImage(spriteBank.stagePicture);
  spriteBank.stagePicture = KitLoadImage(AreaPicturePath("").c_str());
  int width = 0, height = 0;
  if (spriteBank.stagePicture == -1) SayStageFileProblem(AreaPicturePath(""), "is missing: the area has no map");
  KitGetImageSize(spriteBank.stagePicture, &width, &height);
  AllocateCollisionGrid(width, height);

  for (size_t i = 0; i < field.mapObjects.size(); ++i)
    LoadMapObjectPictures(field.mapObjects[i], static_cast<int>(i));
  // A mask that does not cover the picture is not used: every cell stays free and the
  // area stands on its floor.
  const MaskFileRead mask = ScanStageMaskFile(AreaPicturePath("M").c_str(), width, height);
  if (mask.outcome != MaskFileRead::kScanned) {
    SayMaskRefused(mask, width, height);
    LayStandInFloor(width, height);
  }
  for (size_t i = 0; i < field.mapObjects.size(); ++i) StampMapObject(i);
}

void LoadStageMap() {
  FieldState& field = fieldState;
  KitSetTransparentColor(0, 123, 140);
  LoadFieldItemPictures();
  BuildAreaMap();
  if (IsTown(field.stage, field.area))  // the shop's counters show the stored items
    for (Item& item : playerState.storageBox) LoadItemIcon(item);
  field.fieldBullets.clear();
  ParkFragments();
  LoadStageBackdrops(spriteBank);
  LoadNpcPictureSets(spriteBank);
  spriteBank.hurtTimer = 0;
  spriteBank.hurtDamage = 0;
}
