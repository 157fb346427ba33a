#include "trace/trace_runs.h"

#include <algorithm>

namespace mirte_trace {
namespace {

std::vector<TraceRun>& Runs() {
  static std::vector<TraceRun> runs;
  return runs;
}

}  // namespace

const std::vector<TraceRun>& TraceRuns() {
  std::vector<TraceRun>& runs = Runs();
  std::sort(runs.begin(), runs.end(), [](const TraceRun& a, const TraceRun& b) { return a.name < b.name; });
  return runs;
}

TraceRunList::TraceRunList(std::initializer_list<TraceRun> runs) {
  Runs().insert(Runs().end(), runs.begin(), runs.end());
}

}  // namespace mirte_trace
