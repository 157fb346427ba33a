// The fixed runs whose drawing and sound the trace test records and compares with the
// references kept beside them. Each run plays the real game headless (from boot with a
// pad script, or a piece of the game it sets up itself) over its own fresh copy of the
// game folder, with the game's records reset and the layers connected.
#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "support/headless_fixture.h"

namespace mirte_trace {

struct TraceRun {
  // The run's name, also its reference's name; letters, digits and '_' only.
  std::string name;
  // Plays the whole run: writes what it needs into `folder` (saves, settings), sets up
  // the records it starts from, configures the kit headless over `folder.Path()`
  // (seeded; its pad script or provider; a frame limit or a script that ends) and plays
  // (RunGameMain() from boot, or the loop it set up). A run that does not reach what it
  // is there for says so with a gtest failure.
  std::function<void(const mirte_test::TempFolder& folder)> play;
};

// Every run, sorted by name.
const std::vector<TraceRun>& TraceRuns();

// Adds runs to the list; a file of runs holds one at namespace scope:
//   const mirte_trace::TraceRunList kPauseRuns{{"pause_items_tab", PlayItemsTab}, ...};
struct TraceRunList {
  TraceRunList(std::initializer_list<TraceRun> runs);
};

// The rows of the tables that choose what is drawn or played which the run playing now
// met, as "TABLE | ROW" (tests/trace/table_rows.txt lists every row; tools/trace_reach.sh
// reports the rows no run meets). A run notes a row it sees with MeetRow; the trace test
// notes the rows it sees itself frame by frame (the badges worn in a battle).
void MeetRow(const std::string& row);
const std::set<std::string>& RowsMet();
void ForgetRowsMet();

}  // namespace mirte_trace
