// The ways between areas that the travel tables know (edge exits, pipes, the linked
// doors and the town's destination menu), and the search over them: what the story
// order checks and the story pilot's route planner share.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/story_points.h"

namespace travel_graph {

using Place = std::pair<int, int>;  // stage, area

enum class WayKind { kEdge, kPipe, kLinkedDoor, kDestination };

struct Way {
  Place from, to;
  WayKind kind = WayKind::kEdge;
  int exitCode = 0;       // edges only
  bool rightEdge = true;  // edges only
  int index = -1;         // the pipe's or door's list position (-1 any pipe), or the menu row
};

// Every way between areas, with the destination menu's rows open at `storyProgress`.
std::vector<Way> AllWays(int storyProgress = kStorySuikaBeaten);

// The areas reached from `start` without the ways `barred` rules out.
template <typename Barred>
std::vector<Place> Reached(const std::vector<Way>& ways, Place start, Barred barred);

// The ways of a shortest journey from `start` to `goal` that avoids the barred ways;
// empty when already there or when no journey exists (`found` tells which).
template <typename Barred>
std::vector<Way> Route(const std::vector<Way>& ways, Place start, Place goal, Barred barred, bool& found);

}  // namespace travel_graph

#include "story/travel_graph_search.h"
