// The breadth-first searches of travel_graph.h.
#pragma once

#include <deque>
#include <map>

namespace travel_graph {

// Breadth-first, with `seen` as its own queue: it grows while it is walked, so each place is
// listed once in order of first reach, and the start always comes first.
template <typename Barred>
std::vector<Place> Reached(const std::vector<Way>& ways, Place start, Barred barred) {
  std::vector<Place> seen = {start};
  for (size_t next = 0; next < seen.size(); ++next)
    for (const Way& way : ways)
      if (way.from == seen[next] && !barred(way) && std::find(seen.begin(), seen.end(), way.to) == seen.end())
        seen.push_back(way.to);
  return seen;
}

template <typename Barred>
std::vector<Way> Route(const std::vector<Way>& ways, Place start, Place goal, Barred barred, bool& found) {
  std::map<Place, int> cameBy;  // the way that first reached each place (-1 for the start)
  cameBy[start] = -1;
  std::deque<Place> todo = {start};
  // Stops as soon as the goal has been reached, since later ways could only make a longer journey.
  while (!todo.empty() && !cameBy.count(goal)) {
    const Place at = todo.front();
    todo.pop_front();
    // emplace fails for a place already reached, so each place keeps the way that first reached it
    // (fewest steps) and is queued once.
    for (size_t i = 0; i < ways.size(); ++i)
      if (ways[i].from == at && !barred(ways[i]) && cameBy.emplace(ways[i].to, static_cast<int>(i)).second)
        todo.push_back(ways[i].to);
  }
  found = cameBy.count(goal) != 0;
  std::vector<Way> route;
  // Walks back from the goal by each place's first-reaching way, prepending, until it meets the
  // start's -1. When start equals goal, the route is empty and found is true.
  for (Place at = goal; found && cameBy[at] >= 0; at = ways[cameBy[at]].from) route.insert(route.begin(), ways[cameBy[at]]);
  return route;
}

}  // namespace travel_graph
