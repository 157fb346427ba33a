// The trace test: each fixed run (trace_runs.h) played with the kit recording every
// drawing and sound call, frame by frame, and compared with the run's reference in
// tests/trace/references. A difference fails with the run, the frame and the first call
// that differs (tools/trace.sh shows both frames as pictures and writes the references
// again once the new frames are right).
//
// For the tool, through the environment:
//   MIRTE_TRACE_RENEW=1   writes the references of the runs played instead of comparing;
//   MIRTE_TRACE_OUT=DIR   writes there NAME.first (the first differing frames, one a
//                         line) and, for the frames listed in MIRTE_TRACE_SHOOT=F,F,...,
//                         NAME-F.png (the frame as shown) and NAME-F.txt (its calls);
//   MIRTE_TRACE_ROWS=DIR  writes there NAME.rows, the table rows the run met (MeetRow),
//                         one a line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "battle/battle_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "trace/trace_reference.h"
#include "trace/trace_runs.h"

namespace mirte_trace {
namespace {

std::string ReferencePath(const std::string& run) {
  return std::string(MIRTE_SOURCE_DIR) + "/tests/trace/references/" + run + ".trace";
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The rows the trace test sees for itself at each frame: the grazes' hops by stance, and
// each badge with an effect in battle worn in a battle (its flag set, or for the badges
// that give techniques and defence, put on).
void MeetRowsOfTheFrame() {
  if (!battleState.underway) return;
  // A graze against a shot in the enemies' turn: she hops back in stance 0 or 2, or
  // against a shooter high in the air, and holds her place otherwise.
  const PlayerState& p = playerState;
  const BattleState& b = battleState;
  if (b.battlePhase == 3 && p.heroinePose == 5 && b.actingEnemy < kBattleEnemySlots) {
    const bool high = battleEnemies[b.actingEnemy].altitude == 2;
    const std::string stance = std::to_string(p.guardStance);
    if (p.heroY < p.homeY)
      MeetRow("evade and guard outcomes | a graze hopping back, stance " + stance + (high ? ", a high shooter" : ""));
  }
  for (int id = 1; id <= 31; ++id)
    if (BadgeFlag(id)) MeetRow("badges in battle | badge " + std::to_string(id));
  for (const Badge& badge : playerState.badges)
    if (badge.equipped && BadgeFlagIndex(badge.id) < 0) MeetRow("badges in battle | badge " + std::to_string(badge.id));
}

std::set<int> FramesToShoot() {
  std::set<int> frames;
  std::istringstream list(Environment("MIRTE_TRACE_SHOOT"));
  for (std::string item; std::getline(list, item, ',');)
    if (!item.empty()) frames.insert(std::atoi(item.c_str()));
  return frames;
}

}  // namespace

// Test listings name a run rather than print its bytes.
void PrintTo(const TraceRun& run, std::ostream* out) { *out << run.name; }

namespace {

class Trace : public mirte_test::HeadlessTest, public ::testing::WithParamInterface<TraceRun> {
 protected:
  void TearDown() override {
    kit::RecordTrace({});
    HeadlessTest::TearDown();
  }
};

TEST_P(Trace, DrawsAndSoundsAsItsReference) {
  const TraceRun& run = GetParam();
  const bool renew = !Environment("MIRTE_TRACE_RENEW").empty();
  const std::string out = Environment("MIRTE_TRACE_OUT");
  Reference old;
  if (!renew) {
    std::ifstream in(ReferencePath(run.name));
    ASSERT_TRUE(in) << "run " << run.name << " has no reference: tools/trace.sh renew " << run.name << " writes it";
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    ASSERT_TRUE(Reference::Parse(text.str(), old, error)) << ReferencePath(run.name) << ": " << error;
  }
  TraceFollower follower(run.name, renew ? nullptr : &old);
  const std::set<int> shoot = out.empty() ? std::set<int>() : FramesToShoot();
  int frames = 0;
  ForgetRowsMet();
  kit::RecordTrace([&](int frame, const std::string& calls) {
    MeetRowsOfTheFrame();
    follower.Frame(frame, calls);
    if (shoot.count(++frames)) {
      const std::string base = out + "/" + run.name + "-" + std::to_string(frames);
      kit::SaveBackBufferPng(base + ".png");
      std::ofstream(base + ".txt") << calls;
    }
  });
  run.play(folder_);
  kit::RecordTrace({});
  // A run without the game's sound bank records none of its sounds: a sound changed
  // would pass it unseen.
  EXPECT_NE(soundBank.handles[kSeHit], 0) << "run " << run.name << " played without the game's sounds (LoadSoundBank)";
  follower.Finish();
  if (const std::string rows = Environment("MIRTE_TRACE_ROWS"); !rows.empty()) {
    std::ofstream met(rows + "/" + run.name + ".rows");
    for (const std::string& row : RowsMet()) met << row << "\n";
  }
  if (renew) {
    std::ofstream(ReferencePath(run.name)) << follower.Now().Text();
    return;
  }
  if (!out.empty()) {
    std::ofstream first(out + "/" + run.name + ".first");
    for (int frame : follower.FirstDifferingFrames()) first << frame << "\n";
  }
  EXPECT_FALSE(follower.Differs()) << follower.Report();
}

INSTANTIATE_TEST_SUITE_P(Runs, Trace, ::testing::ValuesIn(TraceRuns()),
                         [](const ::testing::TestParamInfo<TraceRun>& info) { return info.param.name; });

}  // namespace
}  // namespace mirte_trace
