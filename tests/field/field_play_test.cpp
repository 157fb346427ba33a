// A new game played headless: the heroine falls into her home, walks to the save
// block, jumps into it, saves, walks on; then the mirte program, a new process,
// continues the saved game from the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using mirte_test::TempFolder;

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// The number after "key": in a JSON text, or -1.
double JsonNumber(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\"");
  if (at == std::string::npos) return -1;
  at = json.find(':', at);
  return at == std::string::npos ? -1 : std::strtod(json.c_str() + at + 1, nullptr);
}

// Home (stage 0 area 0): ground at row 349, the save block hanging at x 420 with its
// bottom 125 pixels above the ground. A new game drops the heroine in at x 200.
const char* const kWalkJumpSave =
    "50 -\n"        // the fall onto the ground
    "50 right\n"    // 22 pixels to full speed, then 4 a frame
    "40 -\n"        // she slows down 0.2 a frame and stops under the block
    "10 A\n"        // the jump bumps the block: the save question comes up
    "60 -\n"
    "2 A\n"         // はい
    "20 -\n"
    "2 A\n"         // the message that the save is done
    "10 -\n"
    "1 left\n"      // and on she goes: a few steps left
    "30 left\n"
    "5 -\n";

class FieldPlay : public mirte_test::HeadlessTest {
 protected:
  FieldPlay() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.padScript = kWalkJumpSave}) {}
};

TEST_F(FieldPlay, ANewGameWalksJumpsAndSavesAndANewProcessContinuesIt) {
  const TempFolder& game = folder_;
  gameConfig = kDefaultGameConfig;  // as the title reads it from a missing "Config.ini"
  fieldState.saveSlot = 1;
  fieldState.continueGame = 0;
  // The main game's set-up and loop, without the opening scenes of a new game.
  StartGameState();
  LoadAllGraphics();
  mirte_test::RunFrames(mirte_test::kSafetyFrames, [] { RunFieldFrame(); });

  ASSERT_TRUE(game.Exists("savefile1.pat"));
  EXPECT_EQ(fieldState.stage, 0);
  EXPECT_EQ(fieldState.area, 0);
  EXPECT_LT(playerState.heroX, 400);  // she walked left after saving
  EXPECT_GT(playerState.heroX, 200);
  const double savedY = 349 - 45;
  EXPECT_DOUBLE_EQ(playerState.heroY, savedY);

  // The title, START, slot 1 (now holding the save), and a few frames of field.
  TempFolder out;
  out.Write("continue.txt", "150 -\n2 START\n120 -\n2 A\n150 -\n");
  const std::string command = Quote(MIRTE_BINARY) + " --headless --data " + Quote(game.Path()) +
                              " --input " + Quote(out.Join("continue.txt")) + " --dump-state " +
                              Quote(out.Join("state.json")) + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string json = out.Read("state.json");
  EXPECT_EQ(JsonNumber(json, "continueGame"), 1) << json;
  EXPECT_EQ(JsonNumber(json, "stage"), 0) << json;
  EXPECT_EQ(JsonNumber(json, "area"), 0) << json;
  // A continued game starts at the area's save block, at the height she saved at.
  EXPECT_EQ(JsonNumber(json, "heroX"), 420) << json;
  EXPECT_EQ(JsonNumber(json, "heroY"), savedY) << json;
  EXPECT_EQ(JsonNumber(json, "level"), 1) << json;
  EXPECT_EQ(JsonNumber(json, "money"), 100) << json;
}

}  // namespace
