// Each fixed run of the trace's run list played on its own, as the trace test plays it:
// a fresh copy of the game folder, the records reset and the layers connected. A run
// that no longer reaches what it is there for fails here with its own assertion.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_fixture.h"
#include "trace/trace_runs.h"

namespace {

class TraceRunPlay : public mirte_test::HeadlessTest,
                     public ::testing::WithParamInterface<mirte_trace::TraceRun> {};

TEST_P(TraceRunPlay, ReachesWhatItIsFor) { GetParam().play(folder_); }

INSTANTIATE_TEST_SUITE_P(EachRun, TraceRunPlay, ::testing::ValuesIn(mirte_trace::TraceRuns()),
                         [](const ::testing::TestParamInfo<mirte_trace::TraceRun>& info) { return info.param.name; });

}  // namespace

namespace mirte_trace {
// Test listings name a run rather than print its bytes.
void PrintTo(const TraceRun& run, std::ostream* out) { *out << run.name; }
}  // namespace mirte_trace
