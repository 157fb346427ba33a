// The stand-in areas. Ground sits 46 pixels below every entry point (the heroine's
// half-height is 45), blocks hang 150 pixels above the ground so a jump bumps them, and
// pipes stand with their lower half sunk into the ground so their mouth is a 100-pixel step.
#include "stage_areas.h"

#include "area_builder.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "manifest.h"

namespace {

enum ObjectKind {
  kEmptyBlock = 0, kItemBlock = 1, kHealBlock = 2, kSaveBlock = 3, kLift = 4,
  kDoor = 9, kBadgeBlock = 12, kSwitch = 14, kPaperWall = 23, kPartyBall = 30, kPipe = 8,
};

constexpr Rgb kRock1{43, 43, 43}, kRock2{74, 74, 74}, kRock3{137, 137, 137}, kRock4{184, 184, 184};
constexpr Rgb kSleeveBrown{129, 69, 0};
constexpr int kBlockLift = 150;  // a block's centre above the ground it is bumped from
// A pixie's height over the highest ground she may stand on within its sight: 10 more
// than the 150 pixels it looks up or down for the heroine, whose centre is 46 above the
// ground.
int HoverOver(int groundTop) { return groundTop - 46 - 150 - 10; }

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

// Stage 0 area 1, the first area a new player walks: steps down, blocks to bump and a
// walker to meet, then a long stretch of open ground under its shooter. The shooter
// hovers higher above the ground than it looks for her, so a heroine who walks on or
// stops to read the screen is out of its sight; one who jumps near it is seen and shot
// at. The empty block stands left of
// the item block: a popped pick-up drifts right as it falls, to the ground.
StageArea Meadow() {
  StageArea a{0, 1, 2400, 600};
  a.solids = {Ground(0, 600, 261, 600), Ground(600, 1000, 301, 600), Ground(1000, 2400, 342, 600)};
  a.marks = {{450, 230, kRock1}};
  // The blocks over the lower ground stand further from the step down than a running
  // jump from its top carries her, so that no one stands on them under the status strip.
  a.objects = {Obj(kSaveBlock, 300, 261 - kBlockLift), Obj(kItemBlock, 900, 301 - kBlockLift, 1, 120),
               Obj(kEmptyBlock, 850, 301 - kBlockLift)};
  a.items = {{4, 0, 1200, 300, 121}};
  a.enemies = {{0, 700, 270, 1.0, {0, -1, -1, -1}}, {1, 2000, HoverOver(342), 1.0, {1, 0, -1, -1}}};
  a.entries = {{false, 215}, {true, 296}};
  return a;
}

// Stage 0 area 2, with a sleeve bar over a dip. Stage 0's parties hold no will-o'-wisp:
// with the hammer she starts with, only a blow whose meter is stopped full gets past its
// defence, and a player who stops the meter at random lands one blow in eight, too few
// before its strikes wear down her 10 HP; she meets it in stage 2, with Shanghai's
// kamikaze.
StageArea Hills() {
  StageArea a{0, 2, 1800, 700};
  a.solids = {Ground(0, 500, 416, 700), Ground(500, 700, 376, 700), Ground(700, 1000, 416, 700),
              Ground(1000, 1300, 456, 700), Ground(1300, 1800, 412, 700)};
  a.marks = {{1150, 300, kSleeveBrown}};
  a.objects = {Obj(kSaveBlock, 250, 416 - kBlockLift), Obj(kItemBlock, 850, 416 - kBlockLift, 2, 122),
               Obj(kHealBlock, 1500, 412 - kBlockLift)};
  a.items = {{3, 1, 1600, 370, 123}};
  a.enemies = {{0, 900, 384, 1.0, {0, -1, -1, -1}}, {0, 1400, 380, 1.0, {0, 0, -1, -1}}};
  a.entries = {{false, 370}, {true, 366}};
  return a;
}

// Stage 0 area 3: a tall climb from the bottom left to the top right. The climb is
// what she learns here, so nothing fires at her on the stairs (every jump up a step
// would be taken under fire); a kedama, a kind she has met, paces a step half-way up,
// alone in its battle too: she meets it and the rocks' two kedamas with what area 2's
// heal block left her, and a pair here as well wore a new heroine down before the rocks'.
// The top step lies deep enough under the map's top that she and Iku, hovering over
// her, stand below the status strip there; she drops onto it from the way in at y 72.
StageArea Climb() {
  StageArea a{0, 3, 2000, 1200};
  int bottomTop = a.height - 198 + 46;  // entry at (0, mapH - 198)
  constexpr int kTopStep = 180;
  a.solids = {Ground(0, 300, bottomTop, a.height), Ground(1800, 2000, kTopStep, a.height)};
  AddStairs(a, 300, 1800, bottomTop, kTopStep);
  a.objects = {Obj(kSaveBlock, 150, bottomTop - kBlockLift)};
  a.enemies = {{0, 970, 550, 1.0, {0, -1, -1, -1}}};
  a.entries = {{false, a.height - 198}, {true, 72}};
  return a;
}

// Stage 0 area 4, with the three other rock greys. A kedama paces the rocks' left part
// and a pixie hovers high over the right part, as the meadow's out of the sight of a
// heroine on the ground (the middle rock too), 450 pixels past the item block so that a
// jump at the block is not seen either; it comes alone to its battle: a yin-yang orb's
// shots and defence are more than a new heroine can meet here, and the pixie with a
// kedama, met before area 5's two kedamas, wore her down before them. (An orb on her
// way sees 320 pixels up and down as well as ahead: it kept a heroine who stopped to
// read the screen under fire.) A heal block over the raised ground between the two
// battles, 650 pixels short of the pixie: from area 2's heal block on, the climb's
// kedamas and the rocks' took a new heroine's 10 HP before the pixie's battle.
StageArea Rocks() {
  StageArea a{0, 4, 1600, 640};
  a.solids = {Ground(0, 700, 511, 640), Ground(700, 900, 471, 640), Ground(900, 1600, 516, 640)};
  a.marks = {{400, 500, kRock2}, {1200, 505, kRock3}, {1300, 505, kRock4}};
  a.objects = {Obj(kSaveBlock, 300, 511 - kBlockLift), Obj(kItemBlock, 1000, 516 - kBlockLift, 1, 124),
               Obj(kHealBlock, 800, 471 - kBlockLift)};
  a.items = {{4, 0, 800, 430, 125}};
  a.enemies = {{0, 600, 480, 1.0, {0, 0, -1, -1}}, {1, 1450, HoverOver(471), 1.0, {1, -1, -1, -1}}};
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
               Obj(kHealBlock, 1050, 483 - kBlockLift), Obj(kEmptyBlock, 550, 503 - kBlockLift),
               lift, Obj(kPipe, 1450, 461, 0, 0),
               // Past the pipe and clear of the lift's swing: she comes back from the cave
               // to the king's edge through here.
               Obj(kHealBlock, 1900, 461 - kBlockLift)};
  // A pixie walks with the kedama past the heal block: the road to the king passes the
  // rocks' pixie and the cave, and without its EXP a heroine who fought every battle on
  // the road met the king at level 1.
  a.enemies = {{0, 800, 470, 1.0, {0, 0, -1, -1}}, {0, 1250, 429, 1.0, {0, 1, -1, -1}}};
  a.entries = {{false, 457}, {true, 415}};
  return a;
}

// Stage 0 area 6: reached only by its pipe, object 0. A kedama waits in it, and with it
// in its battle a pixie, as in the meadow: kinds she has met, worth the EXP that takes a
// heroine who has won stage 0's battles to level 2 before the king. (The mystery kedama,
// kind 5, has no pictures of its own: in a party it was an empty spot that her C shot
// never touched and whose bullets were not drawn.)
StageArea Cave() {
  StageArea a{0, 6, 960, 480};
  a.cave = true;
  a.solids = {Ground(0, 960, 400, 480), {0, 960, 0, 40}};
  // A popped pick-up drifts right, clear of the badge block; the kedamas keep to the far
  // end, out of reach of the pipe and the save block.
  // The save block hangs a run-up clear of the pipe, so that the jump onto its mouth
  // does not start under it.
  a.objects = {Obj(kPipe, 200, 400, 0, 0), Obj(kItemBlock, 530, 400 - kBlockLift, 3, 127),
               Obj(kBadgeBlock, 700, 400 - kBlockLift, 4, 128), Obj(kSaveBlock, 440, 400 - kBlockLift)};
  a.items = {{4, 0, 850, 360, 129}};
  a.enemies = {{0, 900, 350, 1.0, {0, 1, -1, -1}}};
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
  // The save block hangs by the road out of town (the destination menu at the right
  // edge), a few steps from where the scenes that end in the town set her down: a
  // player saves there before she sets off for a new stage and the boss met on arrival.
  // It hangs wholly right of what the third building's room shows (the room draws the
  // town's objects at its fixed camera, 320 left of the door at 2092), not cut by the
  // room's edge.
  a.objects = {Obj(kPipe, 60, 419, 0, 0), Obj(kSaveBlock, 2440, 419 - kBlockLift)};
  a.entries = {{true, 373}};
  return a;
}

std::vector<StageArea> BuildAreas() {
  std::vector<StageArea> areas = {Home(), Meadow(), Hills(), Climb(), Rocks(), PipeField(), Cave(), KingsField(), Town()};
  for (StageArea& a : LaterStageAreas()) areas.push_back(std::move(a));
  for (StageArea& a : areas) area_kit::WallDeadEnds(a);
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
  for (const PaintedBox& d : a.decor) c.FillRect(d.x0, d.y0, d.x1, d.y1, d.colour);
  return c;
}

Canvas DrawStageMask(const StageArea& a) {
  Canvas c(a.width, a.height, {255, 255, 255});
  for (const SolidBox& s : a.solids) c.FillRect(s.x0, s.top, s.x1, s.bottom, {0, 0, 0});
  for (const MaskMark& m : a.marks) c.Put(m.x, m.y, m.colour);
  return c;
}

// The sky of a back picture, top and bottom: open sky outdoors, dusk in the deep
// forest and the bamboo, the dark of the underground. It is opaque: the back picture is
// the field's farthest layer, and nothing shows behind it.
std::pair<Rgb, Rgb> BackSky(const std::string& name) {
  if (name == "Stage2-3B.png") return {{40, 70, 60}, {110, 150, 120}};
  if (name == "Stage3-1B.png" || name == "Stage3-6B.png") return {{30, 30, 80}, {120, 90, 150}};
  if (name == "Stage4-2B.png") return {{25, 20, 30}, {80, 65, 70}};
  if (name == "Stage1-1B.png") return {{90, 70, 150}, {230, 170, 150}};
  return {kSkyTop, kSkyBottom};
}

Canvas DrawStageBack(const BackPicture& b) {
  auto [top, bottom] = BackSky(b.name);
  Canvas c(b.width, b.height, top);
  c.FillGradient(0, 0, b.width, b.height, top, bottom);
  // Rolling hills in the lower part, a band every 160 pixels.
  Rgb hill{90, 150, 110};
  for (int x = 0; x < b.width; ++x) {
    int phase = x % 320;
    int bump = phase < 160 ? phase : 320 - phase;
    int hillTop = b.height - 160 - bump / 2;
    c.FillRect(x, hillTop, x + 1, b.height, hill);
  }
  return c;
}

// See-through everywhere but over the raised water, whose surface is a lighter line. The
// water fills only the open cells of its box: where the ground stands in it, the ground
// shows (a basin's side, a step at its edge).
Canvas DrawWaterOverlay(const StageArea& a) {
  Canvas c(a.width, a.height, {40, 80, 220}, 0);
  for (const SolidBox& w : a.water) {
    for (int y = std::max(w.top, 0); y < std::min(w.bottom, a.height); ++y)
      for (int x = std::max(w.x0, 0); x < std::min(w.x1, a.width); ++x) {
        if (IsSolid(a, x, y)) continue;
        const bool surface = y < w.top + 3;
        c.FillRect(x, y, x + 1, y + 1, surface ? Rgb{150, 190, 250} : Rgb{40, 80, 220}, surface ? 200 : 110);
      }
  }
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
