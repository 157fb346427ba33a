/*
 * Builds a StageArea through chained calls: solid boxes (x0, x1, top, bottom) for floors, slabs
 * and stairs, then entries, objects and enemies placed on the solids. GroundAt sees only the boxes
 * already pushed, so solids must come first. HiddenRises and WallDeadEnds work on a finished area.
 */
#include "area_builder.h"

#include <algorithm>
#include <cstdlib>

namespace area_kit {

AreaBuilder::AreaBuilder(int stage, int area, int width, int height) {
  a_.stage = stage;
  a_.area = area;
  a_.width = width;
  a_.height = height;
}

AreaBuilder& AreaBuilder::Floor(int x0, int x1, int top) {
  a_.solids.push_back({x0, x1, top, a_.height});
  return *this;
}

AreaBuilder& AreaBuilder::Slab(int x0, int x1, int top, int thick) {
  a_.solids.push_back({x0, x1, top, top + thick});
  return *this;
}

AreaBuilder& AreaBuilder::Stairs(int x0, int x1, int top0, int top1, int rise) {
  // The step count rounds up: a 60 px drop with rise 20 gives 3 steps, a 61 px drop gives 4, and
  // equal tops still give one.
  int steps = std::max(1, (std::abs(top1 - top0) + rise - 1) / rise);
  for (int i = 0; i < steps; ++i) {
    int sx0 = x0 + (x1 - x0) * i / steps, sx1 = x0 + (x1 - x0) * (i + 1) / steps;
    int top = top0 + (top1 - top0) * (i + 1) / steps;
    // From x 0..90 and tops 200 to 140 with rise 20: boxes [0,30) at 180, [30,60) at 160 and
    // [60,90) at 140, each reaching the area's bottom.
    a_.solids.push_back({sx0, sx1, top, a_.height});
  }
  return *this;
}

AreaBuilder& AreaBuilder::Entry(bool rightEdge, int y, bool plateau) {
  if (plateau) {
    int x0 = rightEdge ? a_.width - kPlateau : 0;
    int top = y + kHalfHeight;
    // Checks the ground just past the plateau's inner edge; when it lies less than kLeastStep
    // below, the plateau drops to it so no tiny rise remains.
    int beside = GroundAt(rightEdge ? x0 - 1 : x0 + kPlateau, top);
    if (beside > top && beside - top < kLeastStep) top = beside;
    Floor(x0, x0 + kPlateau, top);
  }
  a_.entries.push_back({rightEdge, y});
  return *this;
}

int AreaBuilder::GroundAt(int x, int fromY) const {
  // Scans down from fromY, clamped to 0, for the first row of column x inside any solid; a result
  // equal to the area's height means there is no ground.
  for (int y = std::max(0, fromY); y < a_.height; ++y)
    for (const SolidBox& s : a_.solids)
      if (x >= s.x0 && x < s.x1 && y >= s.top && y < s.bottom) return y;
  return a_.height;
}

AreaBuilder& AreaBuilder::Object(int kind, int x, int y, int param, int id) {
  a_.objects.push_back({kind, x, y, 0.0, 0.0, 0, 0, param, id});
  return *this;
}

AreaBuilder& AreaBuilder::OnGround(int kind, int x, int lift, int param, int id, int fromY) {
  return Object(kind, x, GroundAt(x, fromY) - lift, param, id);
}

AreaBuilder& AreaBuilder::Pipe(int x, int id, int fromY) { return OnGround(kPipe, x, 0, 0, id, fromY); }

AreaBuilder& AreaBuilder::LatticeDoor(int x, int id, int fromY) {
  const int ground = GroundAt(x, fromY);
  // Solid from the area's top down to kLatticeHeight above the ground, leaving a gap of that
  // height with the object centred in it.
  Slab(x - kLatticeHalfWidth, x + kLatticeHalfWidth, 0, ground - kLatticeHeight);
  return Object(kLattice, x, ground - kLatticeHeight / 2, 0, id);
}

AreaBuilder& AreaBuilder::Block(int kind, int x, int param, int id, int fromY) {
  return OnGround(kind, x, kBlockLift, param, id, fromY);
}

AreaBuilder& AreaBuilder::Item(int kind, int id, int x, int y, int flag) {
  a_.items.push_back({kind, id, x, y, flag});
  return *this;
}

AreaBuilder& AreaBuilder::Enemy(int kind, int x, double speed, std::array<int, 4> party, int fromY) {
  a_.enemies.push_back({kind, x, GroundAt(x, fromY) - 60, speed, party});
  return *this;
}

AreaBuilder& AreaBuilder::Hover(int kind, int x, int y, double speed, std::array<int, 4> party) {
  a_.enemies.push_back({kind, x, y, speed, party});
  return *this;
}

std::vector<std::string> HiddenRises(const StageArea& a) {
  constexpr int kHeroHeight = 90;
  std::vector<char> cells(static_cast<size_t>(a.width) * a.height, 0);
  for (const SolidBox& s : a.solids)
    for (int x = std::max(0, s.x0); x < std::min(a.width, s.x1); ++x)
      for (int y = std::max(0, s.top); y < std::min(a.height, s.bottom); ++y) cells[static_cast<size_t>(x) * a.height + y] = 1;
  auto solid = [&](int x, int y) { return y >= 0 && y < a.height && cells[static_cast<size_t>(x) * a.height + y]; };
  std::vector<std::string> out;
  for (int x = 0; x < a.width; ++x)
    for (int top = 1; top < a.height; ++top) {
      if (!solid(x, top) || solid(x, top - 1)) continue;
      bool roomy = true;
      // The surface needs kHeroHeight open rows above it; rows above the area count as open.
      for (int row = top - kHeroHeight; row < top && roomy; ++row) roomy = !solid(x, row);
      for (int next : {x - 1, x + 1}) {
        if (!roomy || next < 0 || next >= a.width || !solid(next, top - 1)) continue;
        int rowTop = top - 1;
        while (solid(next, rowTop - 1)) --rowTop;
        // Climbs the higher neighbour's solid run to its top; a rise below kLeastStep is reported,
        // for example 5 px from row 200 to 195.
        if (top - rowTop < kLeastStep)
          out.push_back("x " + std::to_string(x) + ", row " + std::to_string(top) + ": " + std::to_string(top - rowTop) +
                        " px");
      }
    }
  return out;
}

void WallDeadEnds(StageArea& a) {
  for (bool right : {false, true}) {
    const bool open = std::any_of(a.entries.begin(), a.entries.end(), [right](const AreaEntry& e) { return e.rightEdge == right; });
    // Each edge with no entry gets a full-height wall kEdgeWall wide.
    if (!open) a.solids.push_back(right ? SolidBox{a.width - kEdgeWall, a.width, 0, a.height} : SolidBox{0, kEdgeWall, 0, a.height});
  }
}

}  // namespace area_kit

std::vector<StageArea> LaterStageAreas() {
  std::vector<StageArea> all;
  // Areas are moved out of each stage's returned list into one list, in stage order.
  for (auto stage : {StageOneAreas, StageTwoAreas, StageThreeAreas, StageFourAreas})
    for (StageArea& a : stage()) all.push_back(std::move(a));
  return all;
}
