// Where the game puts the heroine in an area of the stand-in world, read off the area as
// it stands loaded: its save block (a continued game), and where each way into it leads
// (an edge of a neighbour, a pipe, a linked door, a row of the destination menu).
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/field_state.h"
#include "field/area_exits.h"
#include "field/collision_grid.h"
#include "field/destination_menu.h"
#include "field/doors.h"
#include "field/pipes.h"

namespace field_test {

struct Arrival {
  std::string how;
  double x = 0, y = 0;
  int facing = 0;          // 0 right, 1 left
  bool saveBlock = false;  // a continued game, at the area's save block
  std::pair<int, int> from{-1, -1};  // the place she came from (-1: a pipe's or a save's)
  int pipe = -1;                     // the pipe she came out of, by its place in the objects
  bool byEdge = false;               // she came in over the map's edge (`facing` tells which)
};

constexpr int kArrivalBlockLift = 150;  // a block hangs this far above the ground it is bumped from
constexpr int kArrivalEntryHeight = 46; // an entry puts her this far above the ground
constexpr int kArrivalHeroHeight = 90;

// The heights at which she can stand in column x of the loaded area: 46 above every
// open ground top.
inline std::vector<int> StandingHeights(int x) {
  std::vector<int> heights;
  for (int row = 1; row < fieldState.mapHeight; ++row) {
    if (!IsMapCellSolid(x, row) || IsMapCellSolid(x, row - 1)) continue;
    bool clear = true;
    for (int k = row - kArrivalHeroHeight; k < row && clear; ++k) clear = !IsMapCellSolid(x, k);
    if (clear) heights.push_back(row - kArrivalEntryHeight);
  }
  return heights;
}

// Every place the game puts her in this area (loaded): its save block, and where each
// edge, pipe, linked door and destination row leads into it.
inline std::vector<Arrival> ArrivalsHere(int stage, int area) {
  std::vector<Arrival> out;
  const std::vector<MapObject> objects = fieldState.mapObjects;
  const int width = fieldState.mapWidth, height = fieldState.mapHeight;
  for (const MapObject& o : objects)
    if (o.kind == kSaveBlock) {
      out.push_back({"at its save block", o.x, o.y + kArrivalBlockLift - kArrivalEntryHeight, 0, true});
      break;  // a continued game stands her at one
    }
  std::set<std::pair<int, int>> edgePlaces;
  for (const AreaExitRoute& route : AllAreaExits()) {
    const AreaExit& exit = route.exit;
    if (exit.stage != stage || exit.area != area) continue;
    const int x = exit.toRight ? 120 : width - 120;
    std::vector<int> ys;
    if (exit.entryY == kEntryAboveBottom)
      ys = {height - 198};
    else if (exit.entryY == kKeep)
      ys = StandingHeights(x);
    else
      ys = {exit.entryY};
    for (int y : ys)
      if (edgePlaces.insert({x, y}).second)
        out.push_back({std::string("by its ") + (exit.toRight ? "left" : "right") + " edge from " +
                           std::to_string(route.stage) + "-" + std::to_string(route.area),
                       double(x), double(y), exit.toRight ? 0 : 1, false, {route.stage, route.area}, -1, true});
  }
  std::set<int> pipes;
  for (const PipeRoute& route : AllPipeRoutes())
    if (!route.to.thirdBuilding && route.to.stage == stage && route.to.area == area) pipes.insert(route.to.arrivalPipe);
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].kind != kPipe) continue;
    if (objects[i].id != 0) {
      pipes.insert(objects[i].id - 1);
      continue;
    }
    const PipeDestination to = FindPipeDestination(stage, area, static_cast<int>(i));
    if (!to.thirdBuilding && to.stage == stage && to.area == area) pipes.insert(to.arrivalPipe);
  }
  for (int pipe : pipes) {
    if (pipe < 0 || static_cast<size_t>(pipe) >= objects.size() || objects[pipe].kind != kPipe) continue;
    const MapObject& p = objects[pipe];
    const PipeMotion m = PipeExitMotion(p.param, p.x, p.y);
    out.push_back({"out of its pipe " + std::to_string(pipe), m.x + 45 * m.dx, m.y + 45 * m.dy, m.dx < 0 ? 1 : 0,
                   false, {-1, -1}, pipe});
  }
  if (stage == 3)
    for (int from : {6, 12}) {
      int toArea = 0, toDoor = 0;
      LinkedDoorDestination(3, from, 0, toArea, toDoor);
      if (toArea == area && static_cast<size_t>(toDoor) < objects.size())
        out.push_back({"through its door from 3-" + std::to_string(from), objects[toDoor].x, objects[toDoor].y + 11, 0,
                       false, {3, from}});
    }
  for (int row = 0; row < DestinationRowCount(99); ++row)
    if (DestinationStage(row) == stage && area == 1)
      out.push_back({"from the destination menu", 120, double(DestinationEntryY(row)), 0, false,
                     {kTownStage, kTownArea}});
  return out;
}

}  // namespace field_test
