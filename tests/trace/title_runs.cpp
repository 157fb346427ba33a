// The runs from boot through the title and the save list: the cursor over saved, empty
// and unreadable slots, a cancel back to the title, and a saved game continued.
#include <gtest/gtest.h>

#include <string>

#include "core/field_state.h"
#include "core/story_points.h"
#include "support/save_text.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

using trace_runs::Press;
using trace_runs::Wait;

// Slot 1 holds a game saved in the town, slot 2 a file that is no save.
void PlayTitleAndSaveList(const mirte_test::TempFolder& folder) {
  mirte_test::StartHeadless({.dataDir = folder.Path()});
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, kTownStage, kTownArea, kStoryTownReached));
  folder.Write("savefile2.pat", "not a save");
  const std::string script = Wait(80) + Press("START") + Wait(60) + Press("down") + Wait(10) + Press("down") +
                             Wait(10) + Press("down") + Wait(10) + Press("up") + Wait(10) + Press("up") + Wait(10) +
                             Press("up") + Wait(10) + Press("B") + Wait(60) + Press("START") + Wait(60) + Press("A") +
                             Wait(200);
  trace_runs::PlayFromBoot(folder, script);
  EXPECT_EQ(fieldState.saveSlot, 1);
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea) << "the saved game was not continued";
}

const mirte_trace::TraceRunList kTitleRuns{
    {"title_and_save_list", PlayTitleAndSaveList},
};

}  // namespace
