/*
 * Builds one flat list of every way between areas from the game's edge-exit, pipe, linked-door and
 * destination-menu tables, for the breadth-first searches to walk.
 */
#include "story/travel_graph.h"

#include "core/field_state.h"
#include "field/area_exits.h"
#include "field/destination_menu.h"
#include "field/doors.h"
#include "field/pipes.h"

namespace travel_graph {

std::vector<Way> AllWays(int storyProgress) {
  std::vector<Way> ways;
  for (const AreaExitRoute& route : AllAreaExits())
    ways.push_back({{route.stage, route.area},
                    {route.exit.stage, route.exit.area},
                    WayKind::kEdge,
                    route.exit.code,
                    route.rightEdge});
  for (const PipeRoute& route : AllPipeRoutes()) {
    // A pipe into the third building lands in the town area itself, so the search counts it as
    // reaching the town.
    const Place to = route.to.thirdBuilding ? Place{kTownStage, kTownArea} : Place{route.to.stage, route.to.area};
    ways.push_back({{route.stage, route.area}, to, WayKind::kPipe, 0, true, route.pipe});
  }
  // Only areas 6 and 12 of stage 3 get linked doors here; each asks the door table where its door
  // 0 leads.
  for (int area : {6, 12}) {
    int toArea = 0, toDoor = 0;
    LinkedDoorDestination(3, area, 0, toArea, toDoor);
    ways.push_back({{3, area}, {3, toArea}, WayKind::kLinkedDoor, 0, true, -1});
  }
  // Rows open with story progress, so an earlier progress yields fewer ways out of the town; each
  // row enters its stage at area 1.
  for (int row = 0; row < DestinationRowCount(storyProgress); ++row)
    ways.push_back({{kTownStage, kTownArea}, {DestinationStage(row), 1}, WayKind::kDestination, 0, true, row});
  return ways;
}

}  // namespace travel_graph
