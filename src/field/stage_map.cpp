#include "field/stage_map.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/character_pictures.h"
#include "core/coming_pictures.h"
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

std::string AreaPicturePath(int stage, int area, const char* suffix) {
  char path[64];
  std::snprintf(path, sizeof path, ".\\Graphic\\Stage%d-%d%s.png", stage, area, suffix);
  return path;
}

std::string AreaPicturePath(const char* suffix) { return AreaPicturePath(fieldState.stage, fieldState.area, suffix); }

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

// A mark of a mask: a rock (1 to 4) or, for rock 0, a sleeve bar.
struct MaskMark {
  int x, y, rock;
};

// The grid filled from a mask's rows as they come, in any order: black is solid, the
// rock greys and the sleeve-bar brown are marks, every other colour is free. Cells no
// row covers stay free. The grid is the one given, or with `ownSize` one of the
// mask's own size, made when its size is heard.
class MaskScan {
 public:
  explicit MaskScan(CollisionCells& grid, bool ownSize = false)
      : grid_(grid), ownSize_(ownSize), rowSeen_(grid.height, false) {}

  // A mask must cover (coverWidth, coverHeight); its size is kept.
  void Cover(int coverWidth, int coverHeight) { coverWidth_ = coverWidth, coverHeight_ = coverHeight; }
  int width() const { return maskWidth_; }
  int height() const { return maskHeight_; }
  bool SizeHeard() const { return maskWidth_ > 0; }
  std::vector<MaskMark>& marks() { return marks_; }

  static bool TakeSize(void* scan, int width, int height) {
    auto& self = *static_cast<MaskScan*>(scan);
    self.maskWidth_ = width, self.maskHeight_ = height;
    if (width < self.coverWidth_ || height < self.coverHeight_) return false;
    if (self.ownSize_) {
      self.grid_ = CollisionCells::Free(width, height);
      self.rowSeen_.assign(self.grid_.height, false);
    }
    return true;
  }
  static void TakeRow(void* scan, int y, const uint8_t* rgba, int width) {
    static_cast<MaskScan*>(scan)->Row(y, rgba, width);
  }

  void Row(int y, const uint8_t* rgba, int width) {
    if (y < 0 || y >= grid_.height) return;
    rowSeen_[y] = true;
    const int read = std::clamp(width, 0, grid_.width);
    for (int x = 0; x < grid_.width; ++x) {
      bool solid = false;
      if (x < read) {
        const uint8_t* p = rgba + static_cast<size_t>(x) * 4;
        const int r = p[0], g = p[1], b = p[2];
        if ((r | g | b) == 0) {
          solid = true;
        } else if ((r & g & b) == 255) {
          // open ground
        } else if (int rock = RockOf(r, g, b)) {
          marks_.push_back({x, y, rock});
        } else if (IsSleeveBarMark(r, g, b)) {
          marks_.push_back({x, y, 0});
        }
      }
      grid_.Set(x, y, solid);
    }
  }

  // Frees the cells of the rows that never came.
  void FreeUnseenRows() {
    for (int y = 0; y < grid_.height; ++y)
      if (!rowSeen_[y])
        for (int x = 0; x < grid_.width; ++x) grid_.Set(x, y, false);
  }

  // A scan that failed part way: every row counts as not come, and no mark stands.
  void Forget() {
    rowSeen_.assign(grid_.height, false);
    marks_.clear();
  }

 private:
  CollisionCells& grid_;
  bool ownSize_;
  std::vector<bool> rowSeen_;
  std::vector<MaskMark> marks_;
  int coverWidth_ = 0, coverHeight_ = 0;
  int maskWidth_ = 0, maskHeight_ = 0;
};

// Places the marks inside (width, height) column by column, top down, in place of the
// rocks of the area before.
void PlaceMaskMarks(std::vector<MaskMark>& marks, int width, int height) {
  std::sort(marks.begin(), marks.end(),
            [](const MaskMark& a, const MaskMark& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  ClearMapRocks();
  for (const MaskMark& mark : marks) {
    if (mark.x >= width || mark.y >= height) continue;
    if (mark.rock == 0) {
      AddSleeveBar(mark.x, mark.y);
      continue;
    }
    char path[32];
    std::snprintf(path, sizeof path, ".\\Graphic\\Rock%d.png", mark.rock);
    spriteBank.mapRocks.push_back({mark.x, mark.y, KitLoadImage(path)});
  }
}

// A mask scanned on a worker thread into a grid of its own size, for an area about to
// be loaded.
struct ScannedMask {
  CollisionCells grid;
  std::vector<MaskMark> marks;
  bool read = false;          // the file was read and decoded whole
  KitFileStamp stamp;         // of the bytes decoded
  int width = 0, height = 0;  // its size
  bool failed = false;        // the worker ran out of memory: the load scans it itself
};

ScannedMask ScanMaskOnWorker(std::string path) {
  ScannedMask mask;
  try {
    MaskScan scan(mask.grid, true);
    mask.read = KitReadImageRows(path.c_str(), MaskScan::TakeSize, MaskScan::TakeRow, &scan, &mask.stamp) == 0;
    if (!mask.read) return ScannedMask{};
    scan.FreeUnseenRows();
    mask.marks = std::move(scan.marks());
    mask.width = scan.width(), mask.height = scan.height();
  } catch (const std::bad_alloc&) {
    mask = ScannedMask{};
    mask.failed = true;
  }
  return mask;
}

struct MaskAhead {
  std::string path;
  std::future<ScannedMask> scan;
};
MaskAhead maskAhead;

// The mask scanned ahead for `path`, if that is the one being scanned, the worker read
// it whole and the file's bytes are still those it read (a mask rewritten or deleted
// since is scanned again, on the spot); whatever was scanned ahead is forgotten either
// way.
std::optional<ScannedMask> TakeMaskAhead(const std::string& path) {
  MaskAhead ahead = std::move(maskAhead);
  maskAhead = MaskAhead{};
  if (!ahead.scan.valid()) return std::nullopt;
  ScannedMask mask = ahead.scan.get();
  if (ahead.path != path || !mask.read) return std::nullopt;
  KitFileStamp now;
  if (KitStampPictureFile(path.c_str(), &now) != 0 || now != mask.stamp) return std::nullopt;
  return mask;
}

}  // namespace

MaskFileRead ScanStageMaskFile(const char* path, int coverWidth, int coverHeight) {
  MaskScan scan(fieldState.collisionGrid);
  scan.Cover(coverWidth, coverHeight);
  KitFileStamp stamp;
  stamp.length = UINT64_MAX;  // stays so when the file's bytes cannot be read
  const bool read = KitReadImageRows(path, MaskScan::TakeSize, MaskScan::TakeRow, &scan, &stamp) == 0;
  if (!read) scan.Forget();
  scan.FreeUnseenRows();
  PlaceMaskMarks(scan.marks(), INT_MAX, INT_MAX);
  if (read) return {MaskFileRead::kScanned, scan.width(), scan.height()};
  const bool small = scan.SizeHeard() && (scan.width() < coverWidth || scan.height() < coverHeight);
  const MaskFileRead::Outcome failed = stamp.length == UINT64_MAX ? MaskFileRead::kMissing : MaskFileRead::kUnreadable;
  return {small ? MaskFileRead::kTooSmall : failed, scan.width(), scan.height()};
}

void LoadAreaAhead(int stage, int area) {
  DropAreaAhead();
  const std::string picture = AreaPicturePath(stage, area, ""), mask = AreaPicturePath(stage, area, "M");
  KitDecodeAhead(picture.c_str(), 0, 123, 140);
  for (const BackdropFile& file : StageBackdropFiles(stage, area))
    KitDecodeAhead(GraphicPath(file.name).c_str(), file.key[0], file.key[1], file.key[2]);
  try {
    maskAhead = {mask, std::async(std::launch::async, ScanMaskOnWorker, mask)};
  } catch (const std::system_error&) {
    maskAhead = MaskAhead{};  // no thread to spare: the load scans it itself
  }
}

void WaitForAreaAhead() {
  if (maskAhead.scan.valid()) maskAhead.scan.wait();
}

void DropAreaAhead() {
  KitDropDecodedAhead();
  if (maskAhead.scan.valid()) maskAhead.scan.wait();
  maskAhead = MaskAhead{};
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
  std::string problem = mask.outcome == MaskFileRead::kUnreadable ? "cannot be read" : "is missing";
  if (mask.outcome == MaskFileRead::kTooSmall) {
    char sizes[96];
    std::snprintf(sizes, sizeof sizes, "is smaller than the area's picture (%d x %d for %d x %d)", mask.width,
                  mask.height, width, height);
    problem = sizes;
  }
  SayStageFileProblem(AreaPicturePath("M"), problem + ": the area has only a floor along its bottom");
}

// Says why the area has no stage picture: its file is missing, or there but not a
// picture that can be decoded.
void SayStagePictureProblem() {
  const std::string path = AreaPicturePath("");
  KitFileStamp stamp;
  const bool there = KitStampPictureFile(path.c_str(), &stamp) == 0;
  SayStageFileProblem(path, std::string(there ? "cannot be read" : "is missing") + ": the area has no map");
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
  if (spriteBank.stagePicture == -1) SayStagePictureProblem();
  KitGetImageSize(spriteBank.stagePicture, &width, &height);

  // The mask: scanned ahead while the way here was walked, or now. One that does not
  // cover the picture is not used: every cell stays free and the area stands on its floor.
  const std::string maskPath = AreaPicturePath("M");
  std::optional<ScannedMask> ahead = TakeMaskAhead(maskPath);
  MaskFileRead mask{MaskFileRead::kMissing, 0, 0};
  if (ahead) {
    mask = {MaskFileRead::kScanned, ahead->width, ahead->height};
    if (ahead->width < width || ahead->height < height) mask.outcome = MaskFileRead::kTooSmall;
  }
  const bool aheadUsed = mask.outcome == MaskFileRead::kScanned;
  if (aheadUsed) {  // the mask's grid cut to the picture's size
    FreeCollisionGrid();
    field.mapWidth = width;
    field.mapHeight = height;
    field.collisionGrid = CutCollisionCells(std::move(ahead->grid), width, height);
  } else {
    AllocateCollisionGrid(width, height);
  }

  for (size_t i = 0; i < field.mapObjects.size(); ++i)
    LoadMapObjectPictures(field.mapObjects[i], static_cast<int>(i));
  if (aheadUsed) {
    PlaceMaskMarks(ahead->marks, width, height);
  } else if (ahead) {
    ClearMapRocks();  // a refused mask places nothing
  } else {
    mask = ScanStageMaskFile(maskPath.c_str(), width, height);
  }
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
  ReleaseOutdoorPictures();
  PrepareFieldPictures();
}
