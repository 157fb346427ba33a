/*
 * Keeps the trace runs and the table rows met in function-local statics, so TraceRunList objects
 * built during static initialization in other files find them ready. TraceRuns sorts the list by
 * name in place.
 */
#include "trace/trace_runs.h"

#include <algorithm>

namespace mirte_trace {
namespace {

std::vector<TraceRun>& Runs() {
  static std::vector<TraceRun> runs;
  return runs;
}

std::set<std::string>& Met() {
  static std::set<std::string> met;
  return met;
}

}  // namespace

const std::vector<TraceRun>& TraceRuns() {
  std::vector<TraceRun>& runs = Runs();
  std::sort(runs.begin(), runs.end(), [](const TraceRun& a, const TraceRun& b) { return a.name < b.name; });
  return runs;
}

void MeetRow(const std::string& row) { Met().insert(row); }
const std::set<std::string>& RowsMet() { return Met(); }
void ForgetRowsMet() { Met().clear(); }

TraceRunList::TraceRunList(std::initializer_list<TraceRun> runs) {
  Runs().insert(Runs().end(), runs.begin(), runs.end());
}

}  // namespace mirte_trace
