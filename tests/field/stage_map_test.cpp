#include "field/stage_map.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/game_records.h"
#include "core/sprite_bank.h"
#include "field/collision_grid.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

struct Rgb {
  int r, g, b;
};

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kNearBlack{1, 0, 0};
constexpr Rgb kRockGreys[4] = {{43, 43, 43}, {74, 74, 74}, {137, 137, 137}, {184, 184, 184}};
constexpr Rgb kSleeveBrown{129, 69, 0};

// A picture of one colour with a few pixels of others.
struct Picture {
  int width, height;
  std::vector<uint8_t> rgba;
  Picture(int w, int h, Rgb fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Put(x, y, fill);
  }
  void Put(int x, int y, Rgb c) {
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b), p[3] = 255;
  }
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Put(x, y, c);
  }
  bool WritePng(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  }
};

class StageMap : public mirte_test::HeadlessTest {
 protected:
  StageMap() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  // Scans a mask as the area load does: from its file, row by row.
  void ScanMask(const Picture& mask) {
    folder_.Write("Graphic/none.txt", "");  // makes the folder
    ASSERT_TRUE(mask.WritePng(folder_.Join("Graphic/mask.png")));
    ScanStageMaskFile(".\\Graphic\\mask.png");
  }
  MapObject& AddObject(int kind, double x, double y, int hw, int hh, int param = 0) {
    MapObject object;
    object.kind = kind;
    object.x = x;
    object.y = y;
    object.halfWidth = hw;
    object.halfHeight = hh;
    object.param = static_cast<int8_t>(param);
    fieldState.mapObjects.push_back(object);
    return fieldState.mapObjects.back();
  }
  // What loading area 1-3 gave: its grid, rocks, sleeve bars and stderr line.
  struct AreaResult {
    CollisionCells grid;
    std::vector<std::pair<int, int>> rocks, bars;
    std::string line;
  };
  // Loads area 1-3 on the spot, or after loading `aheadArea` ahead; `whileWalking` runs
  // once the workers loading ahead are done, before the load.
  static AreaResult LoadArea13(bool ahead, int aheadArea = 3, const std::function<void()>& whileWalking = {}) {
    fieldState.stage = 1;
    fieldState.area = 3;
    LoadStageData(0);
    if (ahead) LoadAreaAhead(1, aheadArea);
    if (whileWalking) {
      WaitForAreaAhead();
      whileWalking();
    }
    testing::internal::CaptureStderr();
    LoadStageMap();
    AreaResult r{fieldState.collisionGrid, {}, {}, testing::internal::GetCapturedStderr()};
    for (const MapRock& rock : spriteBank.mapRocks) r.rocks.push_back({rock.x, rock.y});
    for (const MapObject& object : fieldState.mapObjects)
      if (object.kind == kSleeveBar) r.bars.push_back({int(object.x), int(object.y)});
    return r;
  }
  // The solid cells of the grid within [x0, x1) x [y0, y1).
  static int SolidCells(int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) count += IsMapCellSolid(static_cast<float>(x), static_cast<float>(y));
    return count;
  }
};

TEST_F(StageMap, OnlyPureBlackInTheMaskIsSolid) {
  Picture mask(10, 8, kWhite);
  mask.Put(1, 1, kBlack);
  mask.Put(2, 1, kNearBlack);
  for (int i = 0; i < 4; ++i) mask.Put(3 + i, 2, kRockGreys[i]);
  mask.Put(8, 6, kSleeveBrown);
  AllocateCollisionGrid(10, 8);
  ScanMask(mask);

  EXPECT_EQ(IsMapCellSolid(1, 1), 1);
  EXPECT_EQ(SolidCells(0, 0, 10, 8), 1);
  // Every grey places a rock at its pixel, in the order of the column scan.
  ASSERT_EQ(spriteBank.mapRocks.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(spriteBank.mapRocks[i].x, 3 + i);
    EXPECT_EQ(spriteBank.mapRocks[i].y, 2);
  }
  ASSERT_EQ(fieldState.mapObjects.size(), 1u);
  const MapObject& bar = fieldState.mapObjects[0];
  EXPECT_EQ(bar.kind, kSleeveBar);
  EXPECT_DOUBLE_EQ(bar.x, 8);
  EXPECT_DOUBLE_EQ(bar.y, 6);
  EXPECT_EQ(bar.originX, 8);
  EXPECT_EQ(bar.halfWidth, 18);
  EXPECT_EQ(bar.pictures.size(), 1u);

  // The next area's mask without rocks leaves none.
  Picture plain(10, 8, kWhite);
  ScanMask(plain);
  EXPECT_TRUE(spriteBank.mapRocks.empty());
}

// Rocks and sleeve bars come in the order of a scan down each column, left to right,
// wherever they lie in the rows.
TEST_F(StageMap, MarksAreTakenColumnByColumn) {
  Picture mask(6, 5, kWhite);
  const struct {
    int x, y;
    Rgb colour;
  } marks[] = {{5, 0, kRockGreys[0]}, {0, 4, kRockGreys[1]}, {2, 3, kRockGreys[2]},
               {2, 1, kRockGreys[3]}, {1, 2, kSleeveBrown}, {4, 0, kSleeveBrown}};
  for (const auto& mark : marks) mask.Put(mark.x, mark.y, mark.colour);
  AllocateCollisionGrid(6, 5);
  ScanMask(mask);
  const std::pair<int, int> rocks[] = {{0, 4}, {2, 1}, {2, 3}, {5, 0}};
  ASSERT_EQ(spriteBank.mapRocks.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(spriteBank.mapRocks[i].x, rocks[i].first) << i;
    EXPECT_EQ(spriteBank.mapRocks[i].y, rocks[i].second) << i;
  }
  ASSERT_EQ(fieldState.mapObjects.size(), 2u);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[0].x, 1);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[1].x, 4);
  EXPECT_EQ(SolidCells(0, 0, 6, 5), 0);
}

TEST_F(StageMap, AMaskSmallerThanTheMapLeavesTheRestFree) {
  Picture mask(4, 4, kBlack);
  AllocateCollisionGrid(10, 8);
  ScanMask(mask);
  EXPECT_EQ(SolidCells(0, 0, 10, 8), 16);
  ScanStageMaskFile(".\\Graphic\\gone.png");  // no mask at all
  EXPECT_EQ(SolidCells(0, 0, 10, 8), 0);
}

// The area load reads its mask file row by row as it is decoded: a cell is solid where
// the mask is pure black and free wherever it is not, or the mask does not reach, and
// the marks place their rocks and sleeve bars, for a mask of the map's size, a smaller
// one and none at all.
TEST_F(StageMap, AMaskReadRowByRowFromItsFileGivesItsGridAndMarks) {
  Picture full(12, 9, kWhite), small(5, 4, kBlack);
  full.Fill(0, 6, 12, 9, kBlack);
  full.Put(3, 2, kRockGreys[1]);
  full.Put(9, 1, kSleeveBrown);
  full.Put(7, 5, kRockGreys[3]);
  small.Put(2, 1, kRockGreys[0]);
  folder_.Write("Graphic/none.txt", "");  // makes the folder
  ASSERT_TRUE(full.WritePng(folder_.Join("Graphic/full.png")));
  ASSERT_TRUE(small.WritePng(folder_.Join("Graphic/small.png")));
  using Points = std::vector<std::pair<int, int>>;
  auto rocks = [] {
    Points points;
    for (const MapRock& rock : spriteBank.mapRocks) points.push_back({rock.x, rock.y});
    return points;
  };
  auto bars = [] {
    Points points;
    for (const MapObject& bar : fieldState.mapObjects) points.push_back({int(bar.x), int(bar.y)});
    return points;
  };
  // The grid a mask gives a 12 x 9 map.
  auto gridOf = [](const Picture* mask) {
    CollisionCells grid = CollisionCells::Free(12, 9);
    for (int x = 0; mask && x < std::min(mask->width, 12); ++x)
      for (int y = 0; y < std::min(mask->height, 9); ++y) {
        const uint8_t* p = &mask->rgba[(static_cast<size_t>(y) * mask->width + x) * 4];
        grid.Set(x, y, (p[0] | p[1] | p[2]) == 0);
      }
    return grid;
  };
  const struct {
    const Picture* mask;
    const char* file;
    Points rocks, bars;
  } cases[] = {{&full, ".\\Graphic\\full.png", {{3, 2}, {7, 5}}, {{9, 1}}},
               {&small, ".\\Graphic\\small.png", {{2, 1}}, {}},
               {nullptr, ".\\Graphic\\gone.png", {}, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fieldState.mapObjects.clear();
    AllocateCollisionGrid(12, 9);
    FillMapBox(6, 4, 6, 4, 1);  // what a scan does not cover is freed
    ScanStageMaskFile(c.file);
    EXPECT_EQ(fieldState.collisionGrid, gridOf(c.mask));
    EXPECT_EQ(rocks(), c.rocks);
    EXPECT_EQ(bars(), c.bars);
  }
  EXPECT_EQ(rocks().size(), 0u);
  ScanStageMaskFile(".\\Graphic\\full.png");
  EXPECT_EQ(rocks(), (Points{{3, 2}, {7, 5}}));
  EXPECT_EQ(bars(), (Points{{9, 1}}));
}

TEST_F(StageMap, SolidObjectsAreStampedByKind) {
  AllocateCollisionGrid(1000, 1000);
  struct StampCase {
    const char* name;
    int kind, hw, hh, param;
    int solid;            // cells stamped in all
    int x, y, expected;   // one cell to look at, relative to the centre (500, 500)
  } cases[] = {
      {"a block fills its box", kEmptyBlock, 25, 25, 0, 2500, -25, -25, 1},
      {"a block's box excludes its far edges", kEmptyBlock, 25, 25, 0, 2500, 25, 0, 0},
      {"a sleeve bar is solid over 36 x 36", kSleeveBar, 18, 18, 0, 36 * 36, 17, 17, 1},
      {"a pipe with its mouth up is solid above its centre", kPipe, 50, 100, 0, 100 * 100, 0, -1, 1},
      {"  and free from its centre down", kPipe, 50, 100, 0, 100 * 100, 0, 0, 0},
      {"a pipe with its mouth down is solid from its centre down", kPipe, 50, 100, 1, 100 * 100, 0, 0, 1},
      {"a pipe with its mouth left is solid left of its centre", kPipe, 100, 50, 2, 100 * 100, -1, 0, 1},
      {"  and free from its centre right", kPipe, 100, 50, 2, 100 * 100, 0, 0, 0},
      {"a pipe with its mouth right is solid from its centre right", kPipe, 100, 50, 3, 100 * 100, 0, 0, 1},
      {"a pipe with another param is not solid", kPipe, 50, 100, 5, 0, 0, 0, 0},
      {"a lift is not solid", kLift, 35, 20, 0, 0, 0, 0, 0},
      {"a door is not solid", kDoor, 53, 58, 0, 0, 0, 0, 0},
      {"a signboard is not solid", kSignboard, 25, 25, 0, 0, 0, 0, 0},
      {"a pressed switch has no box", kPressedSwitch, 0, 0, 0, 0, 0, 0, 0},
      {"valve param 0 rises to the right", kValve, 25, 25, 0, 5 * 2500, 100, -100, 1},
      {"  and not the other way", kValve, 25, 25, 0, 5 * 2500, 100, 100, 0},
      {"valve param 1 falls to the right", kValve, 25, 25, 1, 5 * 2500, 100, 100, 1},
      {"  and not the other way", kValve, 25, 25, 1, 5 * 2500, -100, 100, 0},
  };
  for (const StampCase& c : cases) {
    SCOPED_TRACE(c.name);
    AllocateCollisionGrid(1000, 1000);
    fieldState.mapObjects.clear();
    AddObject(c.kind, 500.7, 500.7, c.hw, c.hh, c.param);  // the centre truncates to (500, 500)
    StampMapObject(0);
    EXPECT_EQ(SolidCells(300, 300, 700, 700), c.solid);
    EXPECT_EQ(IsMapCellSolid(500 + c.x, 500 + c.y), c.expected);
  }
}

TEST_F(StageMap, StampingStopsAtTheMapsEdges) {
  AllocateCollisionGrid(100, 100);
  AddObject(kBigBlock, 10, 95, 115, 115);
  StampMapObject(0);
  EXPECT_EQ(SolidCells(0, 0, 100, 100), 100 * 100);
  StampMapObject(7);  // no such object
}

TEST_F(StageMap, LoadsTheAreasPicturesAndGrid) {
  Picture stage(300, 200, {10, 200, 10});
  Picture mask(300, 200, kWhite);
  mask.Fill(0, 150, 300, 200, kBlack);
  mask.Put(50, 100, kSleeveBrown);
  mask.Put(120, 140, kRockGreys[2]);
  folder_.Write("Graphic/Stage1-3B.png", "");  // makes the folder
  ASSERT_TRUE(stage.WritePng(folder_.Join("Graphic/Stage1-3.png")));
  ASSERT_TRUE(mask.WritePng(folder_.Join("Graphic/Stage1-3M.png")));
  folder_.Write("Data/Stage1-3Object.txt",
                "kind x y vx vy rx ry param id\n0 200 100 0 0 0 0 0 0\n4 250 100 1 0 40 0 0 0\n");
  folder_.Write("Data/Stage1-3_Item.txt", "kind id x y flag\n4 0 100 100 5\n");
  fieldState.stage = 1;
  fieldState.area = 3;
  fieldState.mapWidth = 9999;
  LoadStageData(0);
  spriteBank.hurtTimer = 5;
  spriteBank.hurtDamage = 2;
  LoadStageMap();

  EXPECT_EQ(fieldState.mapWidth, 300);
  EXPECT_EQ(fieldState.mapHeight, 200);
  EXPECT_EQ(fieldState.collisionGrid.width, 300);
  EXPECT_EQ(fieldState.collisionGrid.height, 200);
  EXPECT_EQ(SolidCells(0, 150, 300, 200), 300 * 50);
  // The block and the mask's sleeve bar are stamped; the lift is not.
  EXPECT_EQ(SolidCells(175, 75, 225, 125), 2500);
  EXPECT_EQ(SolidCells(32, 82, 68, 118), 36 * 36);
  EXPECT_EQ(SolidCells(0, 0, 300, 150), 2500 + 36 * 36);
  ASSERT_EQ(fieldState.mapObjects.size(), 3u);
  EXPECT_EQ(fieldState.mapObjects[2].kind, kSleeveBar);
  EXPECT_EQ(fieldState.mapObjects[0].pictures.size(), 1u);
  EXPECT_EQ(fieldState.mapObjects[1].pictures.size(), 2u);
  ASSERT_EQ(spriteBank.mapRocks.size(), 1u);
  EXPECT_EQ(spriteBank.mapRocks[0].x, 120);
  EXPECT_NE(spriteBank.stagePicture, 0);
  EXPECT_NE(fieldState.fieldItems[0].picture, 0);
  EXPECT_EQ(fieldState.maskPixels, 0);  // the mask is gone once the grid is built
  EXPECT_EQ(spriteBank.hurtTimer, 0);
  EXPECT_EQ(spriteBank.hurtDamage, 0);
  for (const BlockFragment& fragment : fieldState.blockFragments) EXPECT_DOUBLE_EQ(fragment.x, 400);
}

// A mask that does not cover the area's picture would leave it without ground, and
// the heroine would fall through it: the mask is refused with one line on stderr and
// the area stands on a floor along its bottom edge. So is one whose file breaks off
// after some of its rows were read: none of them is kept.
TEST_F(StageMap, AMissingOrTooSmallMaskIsRefusedInOneLineAndTheAreaGetsAFloor) {
  const struct {
    const char* what;
    int maskWidth, maskHeight;  // 0: no mask file
    const char* line;
    bool cutShort = false;  // the file ends part way through its pixels
  } cases[] = {
      {"missing", 0, 0,
       "mirte: Graphic/Stage1-3M.png is missing: the area has only a floor along its bottom\n"},
      {"cut short", 300, 200,
       "mirte: Graphic/Stage1-3M.png cannot be read: the area has only a floor along its bottom\n", true},
      {"too short", 300, 150,
       "mirte: Graphic/Stage1-3M.png is smaller than the area's picture (300 x 150 for 300 x 200): "
       "the area has only a floor along its bottom\n"},
      {"too narrow", 299, 200,
       "mirte: Graphic/Stage1-3M.png is smaller than the area's picture (299 x 200 for 300 x 200): "
       "the area has only a floor along its bottom\n"},
  };
  folder_.Write("Data/Stage1-3Object.txt", "kind x y vx vy rx ry param id\n");
  folder_.Write("Data/Stage1-3_Item.txt", "kind id x y flag\n");
  folder_.Write("Data/Stage1-3_Enemy.txt", "kind x y speed a b c d e\n");
  folder_.Write("Graphic/Stage1-3B.png", "");  // makes the folder
  ASSERT_TRUE(Picture(300, 200, {10, 200, 10}).WritePng(folder_.Join("Graphic/Stage1-3.png")));
  for (const auto& c : cases) {
    std::remove(folder_.Join("Graphic/Stage1-3M.png").c_str());
    Picture mask(std::max(c.maskWidth, 1), std::max(c.maskHeight, 1), kWhite);
    mask.Put(0, 0, kRockGreys[0]);
    if (c.maskWidth > 0) {
      if (c.cutShort) {  // rows of noise, so that the first half of the file holds whole rows
        uint32_t noise = 1;
        for (int y = 0; y < c.maskHeight; ++y)
          for (int x = 1; x < c.maskWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            mask.Put(x, y, (noise >> 16) % 3 ? kWhite : kBlack);
          }
      }
      ASSERT_TRUE(mask.WritePng(folder_.Join("Graphic/Stage1-3M.png")));
      if (c.cutShort) {
        const std::string whole = folder_.Read("Graphic/Stage1-3M.png");
        folder_.Write("Graphic/Stage1-3M.png", whole.substr(0, whole.size() / 2));
      }
    }
    fieldState.stage = 1;
    fieldState.area = 3;
    LoadStageData(0);
    testing::internal::CaptureStderr();
    LoadStageMap();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.what;
    EXPECT_EQ(SolidCells(0, 0, 300, 200), 300 * 40) << c.what;
    EXPECT_EQ(SolidCells(0, 160, 300, 200), 300 * 40) << c.what;
    EXPECT_TRUE(spriteBank.mapRocks.empty()) << c.what;  // nothing of the refused mask is used
  }
  // A mask as large as the picture, or larger, is used and says nothing.
  ASSERT_TRUE(Picture(320, 200, kWhite).WritePng(folder_.Join("Graphic/Stage1-3M.png")));
  LoadStageData(0);
  testing::internal::CaptureStderr();
  LoadStageMap();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(SolidCells(0, 0, 300, 200), 0);
}

// An area loaded ahead (its mask scanned on a worker while the way there is played)
// gets the grid, rocks, sleeve bars and stderr line of the area loaded on the spot:
// for a mask of the picture's size, a larger one with marks outside the picture, a
// smaller one, none, one cut short, and when what was loaded ahead was another area.
TEST_F(StageMap, AnAreaLoadedAheadIsTheAreaLoadedOnTheSpot) {
  const struct {
    const char* what;
    int maskWidth, maskHeight;  // 0: no mask file
    int aheadArea = 3;          // the area loaded ahead
    bool cutShort = false;
  } cases[] = {
      {"the picture's size", 300, 200},  {"larger, with marks outside the picture", 340, 230},
      {"smaller", 300, 150},             {"missing", 0, 0},
      {"cut short", 300, 200, 3, true},  {"another area's mask scanned ahead", 300, 200, 4},
  };
  folder_.Write("Data/Stage1-3Object.txt", "kind x y vx vy rx ry param id\n0 200 100 0 0 0 0 0 0\n");
  folder_.Write("Data/Stage1-3_Item.txt", "kind id x y flag\n");
  folder_.Write("Data/Stage1-3_Enemy.txt", "kind x y speed a b c d e\n");
  folder_.Write("Graphic/Stage1-3B.png", "");  // makes the folder
  ASSERT_TRUE(Picture(300, 200, {10, 200, 10}).WritePng(folder_.Join("Graphic/Stage1-3.png")));
  ASSERT_TRUE(Picture(300, 200, kBlack).WritePng(folder_.Join("Graphic/Stage1-4M.png")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(folder_.Join("Graphic/Stage1-3M.png").c_str());
    if (c.maskWidth > 0) {
      Picture mask(c.maskWidth, c.maskHeight, kWhite);
      mask.Fill(0, c.maskHeight - 30, c.maskWidth, c.maskHeight, kBlack);
      mask.Fill(250, 0, 260, c.maskHeight, kBlack);
      mask.Put(50, 100, kSleeveBrown);
      mask.Put(120, 140, kRockGreys[2]);
      mask.Put(299, 149, kRockGreys[0]);
      if (c.maskWidth > 300) mask.Put(310, 20, kRockGreys[1]);    // beyond the picture's right
      if (c.maskHeight > 200) mask.Put(20, 210, kSleeveBrown);  // and below it
      ASSERT_TRUE(mask.WritePng(folder_.Join("Graphic/Stage1-3M.png")));
      if (c.cutShort) {
        const std::string whole = folder_.Read("Graphic/Stage1-3M.png");
        folder_.Write("Graphic/Stage1-3M.png", whole.substr(0, whole.size() * 2 / 3));
      }
    }
    const AreaResult onTheSpot = LoadArea13(false, c.aheadArea), ahead = LoadArea13(true, c.aheadArea);
    EXPECT_EQ(ahead.grid, onTheSpot.grid);
    EXPECT_EQ(ahead.rocks, onTheSpot.rocks);
    EXPECT_EQ(ahead.bars, onTheSpot.bars);
    EXPECT_EQ(ahead.line, onTheSpot.line);
    EXPECT_EQ(fieldState.collisionGrid.width, 300);
  }
}

// A mask rewritten, deleted or made unreadable after it was scanned ahead (while the way
// to the area was walked) is not taken from the scan: the area gets the grid, marks and
// stderr line of the mask as it is at the load.
TEST_F(StageMap, AMaskChangedAfterItWasScannedAheadIsReadAgain) {
  folder_.Write("Data/Stage1-3Object.txt", "kind x y vx vy rx ry param id\n");
  folder_.Write("Data/Stage1-3_Item.txt", "kind id x y flag\n");
  folder_.Write("Data/Stage1-3_Enemy.txt", "kind x y speed a b c d e\n");
  folder_.Write("Graphic/Stage1-3B.png", "");  // makes the folder
  ASSERT_TRUE(Picture(300, 200, {10, 200, 10}).WritePng(folder_.Join("Graphic/Stage1-3.png")));
  const std::string maskFile = folder_.Join("Graphic/Stage1-3M.png");
  Picture before(300, 200, kWhite);
  before.Fill(0, 170, 300, 200, kBlack);
  before.Put(120, 140, kRockGreys[2]);
  Picture after(300, 200, kWhite);
  after.Fill(0, 100, 150, 200, kBlack);  // the same size and file length class, other cells
  after.Put(200, 50, kSleeveBrown);
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"rewritten", [&] { ASSERT_TRUE(after.WritePng(maskFile)); }},
      {"deleted", [&] { std::remove(maskFile.c_str()); }},
      {"made unreadable", [&] { std::ofstream(maskFile, std::ios::binary | std::ios::trunc) << "not a picture"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(before.WritePng(maskFile));
    c.change();
    const AreaResult onTheSpot = LoadArea13(false);
    ASSERT_TRUE(before.WritePng(maskFile));
    const AreaResult ahead = LoadArea13(true, 3, c.change);
    EXPECT_TRUE(ahead.grid == onTheSpot.grid);
    EXPECT_EQ(ahead.rocks, onTheSpot.rocks);
    EXPECT_EQ(ahead.bars, onTheSpot.bars);
    EXPECT_EQ(ahead.line, onTheSpot.line);
  }
}

// A stage picture (or mask) that is there but cannot be decoded says so; a missing one
// that it is missing. Either way the area has no map.
TEST_F(StageMap, AnUndecodableStagePictureCannotBeReadAndAMissingOneIsMissing) {
  folder_.Write("Graphic/Stage1-3B.png", "");  // makes the folder
  const struct {
    const char* what;
    const char* picture;  // null: no file
    const char* mask;
    const char* lines;
  } cases[] = {
      {"missing", nullptr, nullptr,
       "mirte: Graphic/Stage1-3.png is missing: the area has no map\n"
       "mirte: Graphic/Stage1-3M.png is missing: the area has only a floor along its bottom\n"},
      {"not pictures", "PNG? no", "\x89PNG\r\n",
       "mirte: Graphic/Stage1-3.png cannot be read: the area has no map\n"
       "mirte: Graphic/Stage1-3M.png cannot be read: the area has only a floor along its bottom\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(folder_.Join("Graphic/Stage1-3.png").c_str());
    std::remove(folder_.Join("Graphic/Stage1-3M.png").c_str());
    if (c.picture) folder_.Write("Graphic/Stage1-3.png", c.picture);
    if (c.mask) folder_.Write("Graphic/Stage1-3M.png", c.mask);
    fieldState.stage = 1;
    fieldState.area = 3;
    LoadStageData(0);
    testing::internal::CaptureStderr();
    LoadStageMap();
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_NE(lines.find(c.lines), std::string::npos) << lines;
    EXPECT_EQ(fieldState.mapWidth, 0);
    EXPECT_TRUE(fieldState.collisionGrid.empty());
    EXPECT_EQ(IsMapCellSolid(0, 0), 1);
  }
}

}  // namespace
