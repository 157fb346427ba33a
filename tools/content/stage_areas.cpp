// The stand-in areas. Ground sits 46 pixels below every entry point (the heroine's
// half-height is 45), blocks hang 150 pixels above the ground so a jump bumps them, and
// pipes stand with their lower half sunk into the ground so their mouth is a 100-pixel step.
#include "stage_areas.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

enum ObjectKind {
  kEmptyBlock = 0, kItemBlock = 1, kHealBlock = 2, kSaveBlock = 3, kLift = 4,
  kDoor = 9, kBadgeBlock = 12, kSwitch = 14, kPaperWall = 23, kPartyBall = 30, kPipe = 8,
};

constexpr Rgb kRock1{43, 43, 43}, kRock2{74, 74, 74}, kRock3{137, 137, 137}, kRock4{184, 184, 184};
constexpr Rgb kSleeveBrown{129, 69, 0};
constexpr int kBlockLift = 150;  // a block's centre above the ground it is bumped from

ObjectRow Obj(int kind, int x, int y, int param = 0, int id = 0) {
  return {kind, x, y, 0.0, 0.0, 0, 0, param, id};
}

SolidBox Ground(int x0, int x1, int top, int mapHeight) { return {x0, x1, top, mapHeight}; }

bool IsSolid(const StageArea& a, int x, int y) {
  for (const SolidBox& s : a.solids)
    if (x >= s.x0 && x < s.x1 && y >= s.top && y < s.bottom) return true;
  return false;
}


// A run of equal steps from (x0, top0) to (x1, top1), each step at most 50 pixels high.
void AddStairs(StageArea& a, int x0, int x1, int top0, int top1) {
  int rise = top1 - top0;
  int steps = std::max(1, (std::abs(rise) + 49) / 50);
  for (int i = 0; i < steps; ++i) {
    int sx0 = x0 + (x1 - x0) * i / steps, sx1 = x0 + (x1 - x0) * (i + 1) / steps;
    int top = top0 + rise * (i + 1) / steps;
    a.solids.push_back(Ground(sx0, sx1, top, a.height));
  }
}

StageArea Home() {  // stage 0 area 0: the heroine's home
  StageArea a{0, 0, 640, 480};
  a.solids = {Ground(0, 640, 349, 480)};
  a.objects = {Obj(kDoor, 120, 291), Obj(kSaveBlock, 420, 349 - kBlockLift)};
  a.entries = {{true, 303}};
  return a;
}

StageArea Meadow() {  // stage 0 area 1
  StageArea a{0, 1, 1600, 600};
  a.solids = {Ground(0, 600, 261, 600), Ground(600, 1000, 301, 600), Ground(1000, 1600, 342, 600)};
  a.marks = {{450, 230, kRock1}};
  a.objects = {Obj(kSaveBlock, 300, 261 - kBlockLift), Obj(kItemBlock, 800, 301 - kBlockLift, 1, 120),
               Obj(kEmptyBlock, 850, 301 - kBlockLift)};
  a.items = {{4, 0, 1200, 300, 121}};
  a.enemies = {{0, 700, 270, 1.0, {0, -1, -1, -1}}, {1, 1300, 220, 1.0, {1, 0, -1, -1}}};
  a.entries = {{false, 215}, {true, 296}};
  return a;
}

StageArea Hills() {  // stage 0 area 2, with a sleeve bar over a dip
  StageArea a{0, 2, 1800, 700};
  a.solids = {Ground(0, 500, 416, 700), Ground(500, 700, 376, 700), Ground(700, 1000, 416, 700),
              Ground(1000, 1300, 456, 700), Ground(1300, 1800, 412, 700)};
  a.marks = {{1150, 300, kSleeveBrown}};
  a.objects = {Obj(kSaveBlock, 250, 416 - kBlockLift), Obj(kItemBlock, 850, 416 - kBlockLift, 2, 122),
               Obj(kHealBlock, 1500, 412 - kBlockLift)};
  a.items = {{3, 1, 1600, 370, 123}};
  a.enemies = {{2, 900, 330, 1.5, {2, -1, -1, -1}}, {0, 1400, 380, 1.0, {0, 0, -1, -1}}};
  a.entries = {{false, 370}, {true, 366}};
  return a;
}

StageArea Climb() {  // stage 0 area 3: a tall climb from the bottom left to the top right
  StageArea a{0, 3, 2000, 1200};
  int bottomTop = a.height - 198 + 46;  // entry at (0, mapH - 198)
  a.solids = {Ground(0, 300, bottomTop, a.height), Ground(1800, 2000, 118, a.height)};
  AddStairs(a, 300, 1800, bottomTop, 118);
  a.objects = {Obj(kSaveBlock, 150, bottomTop - kBlockLift)};
  a.enemies = {{3, 1000, 520, 1.0, {3, -1, -1, -1}}};
  a.entries = {{false, a.height - 198}, {true, 72}};
  return a;
}

StageArea Rocks() {  // stage 0 area 4, with the three other rock greys
  StageArea a{0, 4, 1600, 640};
  a.solids = {Ground(0, 700, 511, 640), Ground(700, 900, 471, 640), Ground(900, 1600, 516, 640)};
  a.marks = {{400, 500, kRock2}, {1200, 505, kRock3}, {1300, 505, kRock4}};
  a.objects = {Obj(kSaveBlock, 300, 511 - kBlockLift), Obj(kItemBlock, 1000, 516 - kBlockLift, 1, 124)};
  a.items = {{4, 0, 800, 430, 125}};
  a.enemies = {{0, 600, 480, 1.0, {0, 0, 0, -1}}, {3, 1100, 380, 1.0, {3, 0, -1, -1}},
               {1, 1400, 380, 1.0, {1, 1, -1, -1}}};
  a.entries = {{false, 465}, {true, 470}};
  return a;
}

StageArea PipeField() {  // stage 0 area 5: object 5 is the pipe to the cave and back
  StageArea a{0, 5, 2000, 600};
  a.solids = {Ground(0, 900, 503, 600), Ground(900, 1200, 483, 600), Ground(1200, 2000, 461, 600)};
  ObjectRow lift = Obj(kLift, 1700, 250);  // swings 60 pixels, always above the heroine's head
  lift.vy = 1.0;
  lift.rangeY = 60;
  a.objects = {Obj(kSaveBlock, 300, 503 - kBlockLift), Obj(kItemBlock, 600, 503 - kBlockLift, 1, 126),
               Obj(kHealBlock, 1050, 483 - kBlockLift), Obj(kEmptyBlock, 650, 503 - kBlockLift),
               lift, Obj(kPipe, 1450, 461, 0, 0)};
  a.enemies = {{0, 800, 470, 1.0, {0, 2, -1, -1}}, {2, 1250, 400, 1.5, {2, 2, -1, -1}}};
  a.entries = {{false, 457}, {true, 415}};
  return a;
}

StageArea Cave() {  // stage 0 area 6: reached only by its pipe, object 0
  StageArea a{0, 6, 960, 480};
  a.cave = true;
  a.solids = {Ground(0, 960, 400, 480), {0, 960, 0, 40}};
  a.objects = {Obj(kPipe, 200, 400, 0, 0), Obj(kItemBlock, 500, 400 - kBlockLift, 3, 127),
               Obj(kBadgeBlock, 600, 400 - kBlockLift, 4, 128), Obj(kSaveBlock, 750, 400 - kBlockLift)};
  a.items = {{4, 0, 850, 360, 129}};
  a.enemies = {{3, 700, 300, 1.0, {3, 3, -1, -1}}};
  return a;
}

StageArea KingsField() {  // stage 0 area 7: the Kedama King is placed by the game, not the file
  StageArea a{0, 7, 1600, 960};
  a.solids = {Ground(0, 1600, 820, 960), {1000, 1200, 680, 700}};
  a.objects = {Obj(kPipe, 1450, 820, 0, 0), Obj(kSaveBlock, 300, 820 - kBlockLift)};
  a.entries = {{false, 774}};
  return a;
}

StageArea Town() {  // stage 0 area 8: exactly two objects; the game adds three doors at 2, 3, 4
  StageArea a{0, 8, 2600, 480};
  a.solids = {Ground(0, 2600, 419, 480)};
  a.objects = {Obj(kPipe, 60, 419, 0, 0), Obj(kSaveBlock, 905, 419 - kBlockLift)};
  a.entries = {{true, 373}};
  return a;
}

// A plain area of a later stage: a floor 40 pixels above the bottom; at every entry a
// plateau 300 pixels wide with its top 46 pixels below the entry and stairs down toward the
// middle (or only a shelf when another entry of the same edge lies lower); pipes (and
// fillers) at the object indexes that pipes and events address.
struct PlainLayout {
  int stage, area, width, height;
  std::vector<AreaEntry> entries;
  std::vector<int> pipes;  // object indexes that must be pipes
};

int GroundTopAt(const StageArea& a, int x, int fromY = 0) {
  for (int y = std::max(0, fromY); y < a.height; ++y)
    if (IsSolid(a, x, y)) return y;
  return a.height;
}

StageArea Plain(const PlainLayout& s) {
  StageArea a{s.stage, s.area, s.width, s.height};
  int floor = s.height - 40;
  a.solids = {Ground(0, s.width, floor, s.height)};
  for (const AreaEntry& e : s.entries) {
    int top = e.y + 46;
    bool lowerOnSameEdge = false;
    for (const AreaEntry& o : s.entries) lowerOnSameEdge = lowerOnSameEdge || (o.rightEdge == e.rightEdge && o.y > e.y);
    int x0 = e.rightEdge ? s.width - 300 : 0;
    if (lowerOnSameEdge) {
      a.solids.push_back({x0, x0 + 300, top, top + 30});
      continue;
    }
    a.solids.push_back(Ground(x0, x0 + 300, top, s.height));
    // Stairs down toward the middle, 50 wide and at most 48 high each, while they fit.
    int stepTop = top;
    for (int k = 0; k < 6 && stepTop + 48 < floor; ++k) {
      stepTop += 48;
      int sx = e.rightEdge ? s.width - 300 - 50 * (k + 1) : 300 + 50 * k;
      a.solids.push_back(Ground(sx, sx + 50, stepTop, s.height));
    }
  }
  int count = s.pipes.empty() ? 0 : *std::max_element(s.pipes.begin(), s.pipes.end()) + 1;
  for (int i = 0; i < count; ++i) {
    int x = 420 + 100 * i;
    bool pipe = std::find(s.pipes.begin(), s.pipes.end(), i) != s.pipes.end();
    int ground = GroundTopAt(a, x);
    a.objects.push_back(pipe ? Obj(kPipe, x, ground, 0, 0) : Obj(kEmptyBlock, x, ground - kBlockLift));
  }
  a.entries = s.entries;
  return a;
}

constexpr int kKeep = 354;  // entries that keep the height of the area left: all plain areas line up here

std::vector<StageArea> BuildAreas() {
  std::vector<StageArea> areas = {Home(), Meadow(), Hills(), Climb(), Rocks(), PipeField(), Cave(), KingsField(), Town()};
  const std::vector<PlainLayout> plains = {
      {1, 1, 1280, 800, {{true, 673}}, {1}},
      {1, 2, 1280, 480, {{false, 353}}, {}},
      {2, 1, 1280, 480, {{false, 319}, {true, 238}}, {}},
      {2, 2, 1280, 760, {{false, 639}, {true, 505}}, {}},
      {2, 3, 1280, 600, {{false, 457}, {true, 512}}, {}},
      {2, 4, 1280, 2920, {{false, 2834}, {true, 354}}, {}},
      {2, 5, 1280, 2920, {{false, 354}, {true, kKeep}}, {}},
      {2, 6, 1280, 2920, {{false, kKeep}, {true, 2833}}, {}},
      {2, 7, 2200, 480, {{false, 336}, {true, kKeep}}, {}},  // the chase puts its big dolls at x 1800
      {2, 8, 1280, 480, {{false, 336}}, {}},
      {3, 1, 1280, 480, {{false, 149}, {true, 239}}, {}},
      {3, 2, 1280, 1040, {{false, 239}, {false, 915}, {true, 577}}, {}},
      {3, 3, 1280, 480, {{true, 385}}, {}},
      {3, 4, 1280, 1980, {{false, 1893}, {true, 1893}}, {}},
      {3, 5, 1280, 480, {{false, 385}, {true, 298}}, {}},
      {3, 6, 1280, 480, {{false, 302}, {true, 351}}, {}},
      {3, 7, 1280, 480, {{false, 352}, {true, 352}}, {}},
      {3, 8, 1280, 480, {}, {0}},
      {3, 9, 1280, 480, {{false, 355}, {true, 295}}, {}},
      {3, 10, 1280, 480, {{false, kKeep}, {true, 295}}, {}},
      {3, 11, 1280, 480, {{false, 352}}, {}},
      {3, 12, 1280, 480, {{true, kKeep}}, {}},
      {3, 13, 1280, 480, {{false, kKeep}, {true, kKeep}}, {}},
      {3, 14, 1280, 480, {{false, kKeep}, {true, kKeep}}, {}},
      {3, 15, 1280, 480, {{false, kKeep}}, {}},
      {4, 1, 1280, 480, {{false, 354}}, {0}},
      {4, 2, 1280, 480, {}, {0, 6}},
      {4, 3, 1280, 480, {}, {0, 1, 2}},
      {4, 4, 1280, 480, {}, {0}},
      {4, 5, 1280, 480, {}, {0, 1}},
      {4, 6, 1280, 800, {}, {0, 1}},
      {4, 7, 1500, 480, {}, {1, 5, 6, 8}},
      {4, 8, 1280, 480, {}, {0, 1}},
      {4, 9, 1280, 480, {}, {0, 1, 2}},
      {4, 10, 1280, 480, {}, {0, 1, 2, 3, 4}},
      {4, 11, 1280, 480, {}, {0}},
      {4, 12, 640, 480, {{true, 351}}, {2}},
      {4, 13, 1280, 480, {{false, 351}}, {}},
  };
  for (const PlainLayout& s : plains) {
    StageArea a = Plain(s);
    auto on = [&a](int kind, int x, int above, int param = 0, int id = 0) {  // an object resting on the ground at x
      return Obj(kind, x, GroundTopAt(a, x) - above, param, id);
    };
    bool ownSaveBlock = false;
    if (a.stage == 3 && a.area == 6) {  // the paper wall with id 22 comes last, so a burnt wall leaves two rows
      a.solids.push_back({600, 800, 165, 195});  // where the door behind the wall lets the heroine out (y 119)
      a.objects = {on(kSaveBlock, 420, kBlockLift), on(kEmptyBlock, 480, kBlockLift), on(kPaperWall, 800, 100, 0, 22)};
      ownSaveBlock = true;
    } else if (a.stage == 3 && a.area == 7) {
      a.objects = {on(kSwitch, 600, 25, 0, 13), on(kSwitch, 700, 25, 1, 14), on(kPipe, 900, 0)};
      ownSaveBlock = true;
    } else if (a.stage == 3 && a.area == 12) {
      a.objects = {on(kSaveBlock, 420, kBlockLift), on(kDoor, 700, 58)};
      ownSaveBlock = true;
    } else if (a.stage == 2 && a.area == 6) {  // a ledge under the black box the game places at (600, 1174)
      a.solids.push_back({450, 750, 1200, 1230});
    } else if (a.stage == 4 && a.area == 6) {  // the colour-order puzzle: switches, party ball, prize, guard
      a.objects.push_back(on(kEmptyBlock, 620, kBlockLift));
      for (int p = 0; p < 4; ++p) a.objects.push_back(on(kSwitch, 700 + 80 * p, 25, p, 24));
      a.objects.push_back(Obj(kPartyBall, 1000, 200, 0, 60));
      a.objects.push_back(Obj(kEmptyBlock, 1000, 120));
      a.items = {{0, 3, 1100, a.height - 120, 48}};
      a.enemies = {{32, 1150, a.height - 100, 0.0, {32, -1, -1, -1}}};
    }
    if (!ownSaveBlock) {
      int x = a.width / 2;
      for (const ObjectRow& o : a.objects) x = std::max(x, o.x + 150);
      a.objects.push_back(on(kSaveBlock, x, kBlockLift));
    }
    areas.push_back(a);
  }
  return areas;
}

// Shape colours stay far from the key colour (0, 123, 140) in red.
Rgb Earth(bool cave) { return cave ? Rgb{96, 80, 72} : Rgb{150, 100, 50}; }
Rgb Grass(bool cave) { return cave ? Rgb{120, 110, 100} : Rgb{60, 170, 60}; }


}  // namespace

const std::vector<StageArea>& StageAreas() {
  static const std::vector<StageArea> areas = BuildAreas();
  return areas;
}

const StageArea* FindStageArea(int stage, int area) {
  for (const StageArea& a : StageAreas())
    if (a.stage == stage && a.area == area) return &a;
  return nullptr;
}

std::vector<BackPicture> StageBackPictures() {
  // Which back picture each area draws behind it.
  auto backOf = [](const StageArea& a) -> std::string {
    char name[32];
    switch (a.stage) {
      case 0: std::snprintf(name, sizeof name, "Stage0-%dB.png", a.area); return name;
      case 1: return "Stage1-1B.png";
      case 2: return a.area <= 2 ? "Stage2-2B.png" : "Stage2-3B.png";
      case 3: return a.area <= 5 ? "Stage3-1B.png" : "Stage3-6B.png";
      default: return a.area <= 1 ? "Stage0-3B.png" : "Stage4-2B.png";
    }
  };
  std::map<std::string, BackPicture> backs;
  for (const StageArea& a : StageAreas()) {
    // Drawn as a 640x480 part from (scrollX / 2, scrollY / 10 - (mapH - 480) / 10 + h - 480).
    int w = 640 + (a.width - 640 + 1) / 2;
    int h = 480 + (a.height - 480 + 9) / 10;
    std::string name = backOf(a);
    auto it = backs.find(name);
    if (it == backs.end())
      backs[name] = {name, w, h};
    else
      it->second = {name, std::max(it->second.width, w), std::max(it->second.height, h)};
  }
  std::vector<BackPicture> out;
  for (auto& [name, b] : backs) out.push_back(b);
  return out;
}

Canvas DrawStagePicture(const StageArea& a) {
  Canvas c(a.width, a.height, {0, 123, 140});  // the sky is see-through to the back layers
  if (a.cave) c.FillRect(0, 0, a.width, a.height, {70, 60, 90});
  for (const SolidBox& s : a.solids) {
    c.FillRect(s.x0, s.top, s.x1, s.bottom, Earth(a.cave));
    // Grass on every top edge that is open above.
    for (int x = s.x0; x < s.x1; ++x)
      if (s.top == 0 || !IsSolid(a, x, s.top - 1)) c.FillRect(x, s.top, x + 1, std::min(s.bottom, s.top + 8), Grass(a.cave));
  }
  char label[32];
  std::snprintf(label, sizeof label, "STAGE%d-%d", a.stage, a.area);
  c.DrawText(12, a.height - 30, label, 2, {255, 255, 255});
  return c;
}

Canvas DrawStageMask(const StageArea& a) {
  Canvas c(a.width, a.height, {255, 255, 255});
  for (const SolidBox& s : a.solids) c.FillRect(s.x0, s.top, s.x1, s.bottom, {0, 0, 0});
  for (const MaskMark& m : a.marks) c.Put(m.x, m.y, m.colour);
  return c;
}

Canvas DrawStageBack(const BackPicture& b) {
  Canvas c(b.width, b.height, {0, 123, 140});
  // Rolling hills in the lower part, a band every 160 pixels.
  Rgb hill{90, 150, 110};
  for (int x = 0; x < b.width; ++x) {
    int phase = x % 320;
    int bump = phase < 160 ? phase : 320 - phase;
    int top = b.height - 160 - bump / 2;
    c.FillRect(x, top, x + 1, b.height, hill);
  }
  std::string label = b.name.substr(0, b.name.size() - 4);
  for (int x = 40; x < b.width; x += 640) c.DrawText(x, b.height - 60, label, 3, {230, 240, 230});
  return c;
}

Canvas DrawWaterOverlay(int width, int height) {
  Canvas c(width, height, {40, 80, 220}, 0);
  c.FillRect(0, height / 2, width, height, {40, 80, 220}, 110);
  return c;
}

std::string EnemyFileText(const StageArea& a) {
  std::string out = "kind x y speed u1 u2 u3 u4 u5\n";
  char line[100];
  for (const EnemyRow& e : a.enemies) {
    std::snprintf(line, sizeof line, "%d %d %d %.1f 0 0 0 0 0\n", e.kind, e.x, e.y, e.speed);
    out += line;
  }
  return out;
}

std::string ItemFileText(const StageArea& a) {
  std::string out = "kind id x y flag\n";
  char line[100];
  for (const ItemRow& i : a.items) {
    std::snprintf(line, sizeof line, "%d %d %d %d %d\n", i.kind, i.id, i.x, i.y, i.flag);
    out += line;
  }
  return out;
}

std::string ObjectFileText(const StageArea& a) {
  std::string out = "kind x y vx vy rangeX rangeY param id\n";
  char line[120];
  for (const ObjectRow& o : a.objects) {
    std::snprintf(line, sizeof line, "%d %d %d %.1f %.1f %d %d %d %d\n", o.kind, o.x, o.y, o.vx, o.vy, o.rangeX, o.rangeY,
                  o.param, o.id);
    out += line;
  }
  return out;
}

std::string PartyFileText(const StageArea& a) {
  std::string out;
  char line[64];
  for (const EnemyRow& e : a.enemies) {
    std::snprintf(line, sizeof line, "%d %d %d %d\n", e.party[0], e.party[1], e.party[2], e.party[3]);
    out += line;
  }
  return out;
}
