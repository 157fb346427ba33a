// The runs the suite already makes, as fixed runs of the trace: the story from boot to
// its end under its pad scripts, and each random-play soak case at its first seed and
// its usual length.
#include <string>

#include "core/field_state.h"
#include "core/story_points.h"
#include "flow/game_main.h"
#include "flow/play_rules.h"
#include "flow/soak_cases.h"
#include "kit/kit_host.h"
#include "story/story_legs.h"
#include "story/story_scripts.h"
#include "trace/trace_runs.h"

namespace mirte_trace {
namespace {

constexpr int kSoakFrames = 3000;
constexpr int kSoakRun = 1;

void PlayStory(const mirte_test::TempFolder& folder) {
  std::string text;
  for (const story_legs::Leg& leg : story_legs::kLegs) text += ReadStoryScript(leg.script);
  kit::HostOptions host{.headless = true, .dataDir = folder.Path(), .hasScript = true, .seeded = true,
                        .seed = kStorySeed};
  std::string error;
  ASSERT_TRUE(kit::ParsePadScript(text, host.script, error)) << error;
  kit::Configure(host);
  EXPECT_EQ(RunGameMain(), 0);
  EXPECT_EQ(fieldState.storyProgress, kStorySuikaBeaten) << "the story's scripts no longer play it to its end";
}

std::vector<TraceRun> SoakRuns() {
  std::vector<TraceRun> runs;
  for (const soak::SoakCase& soakCase : soak::SoakCases()) {
    runs.push_back({"soak_" + std::string(soakCase.name), [&soakCase](const mirte_test::TempFolder& folder) {
                      play_rules::RuleWatch rules(soakCase.name);
                      soak::PlaySoakRun(folder, soakCase, kSoakRun, kSoakFrames, rules, [] {});
                    }});
  }
  return runs;
}

const TraceRunList kStory{{"story", PlayStory}};

struct SoakRunList {
  SoakRunList() {
    for (const TraceRun& run : SoakRuns()) TraceRunList{run};
  }
} const kSoakRuns;

}  // namespace
}  // namespace mirte_trace
