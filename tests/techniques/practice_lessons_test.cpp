// The practice lessons: the topic list and the entries of a topic, moved through with
// a scripted pad; the list cursor (a magenta mark in the test) shows where the
// browser stands.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/battle_test_support.h"
#include "battle/command_input.h"
#include "content/game_folder.h"
#include "core/sprite_bank.h"
#include "kit/kit_host.h"
#include "techniques/heroine_commands.h"
#include "techniques/technique_test_support.h"

namespace {

class PracticeLessons : public technique_test::TechniqueBattle {
 protected:
  // The list row the cursor mark stands on in a saved frame, or -1.
  static int CursorRow(const std::string& path) {
    content_test::Rgb8Picture shot;
    if (!content_test::ReadPngRgb(path, shot)) return -1;
    for (int y = 0; y < shot.height; ++y) {
      const uint8_t* px = &shot.rgb[(y * shot.width + 24) * 3];
      if (px[0] == 255 && px[1] == 0 && px[2] == 255) return (y - 75) / 24;
    }
    return -1;
  }
};

TEST_F(PracticeLessons, TopicsAndEntriesWrapAndBLeavesEachLevel) {
  const std::string dir = folder_.Path() + "/";
  struct Step {
    const char* keys;
    const char* expect;  // what the browser shows after the keys
    int row;
  };
  const Step steps[] = {
      {"1 down\n1 -\n1 down\n", "the third topic", 2},
      {"1 A\n", "its first entry", 0},
      {"1 up\n", "its last entry (four)", 3},
      {"1 B\n", "the topic list on the topic just left", 2},
      {"1 down\n1 -\n1 A\n", "the fourth topic's first entry", 0},
      {"1 down\n1 -\n1 down\n", "back on the first of its two entries", 0},
      {"1 B\n", "the topic list on the fourth topic", 3},
  };
  std::string script = "2 -\n";
  std::map<int, std::string> shots;
  int flips = 2;
  for (const Step& s : steps) {
    script += s.keys;
    for (char ch : std::string(s.keys)) flips += ch == '\n';
    script += "6 -\n";
    shots[flips + 3] = dir + std::to_string(flips + 3) + ".png";
    flips += 6;
  }
  script += "1 B\n100 -\n";
  Start(script, 2, 1, shots);
  spriteBank.nextMark = battle_test::SolidPicture(8, 8, 255, 0, 255);
  // A plain backdrop over every frame, so that each shot shows only its own mark.
  spriteBank.farBackground = battle_test::SolidPicture(640, 480, 20, 20, 20);
  battleState.battlePhase = 1;  // the partner's practice input
  PracticeLessonMenu();
  EXPECT_EQ(battleState.battlePhase, 1);
  EXPECT_EQ(kit::FrameCount(), flips);  // B on the topic list ends it at once
  int n = 0;
  for (const auto& [flip, path] : shots) {
    EXPECT_EQ(CursorRow(path), steps[n].row) << steps[n].expect;
    ++n;
  }
}

TEST_F(PracticeLessons, AClosingWindowEndsThem) {
  Start("2 -\n1 A\n20 -\n");
  PracticeLessonMenu();
  EXPECT_EQ(battleState.battlePhase, 0);
  EXPECT_EQ(kit::FrameCount(), 23);
}

TEST_F(PracticeLessons, ThePracticeItemCommandOpensThemAndLeavingCostsNothing) {
  // Left and A in the practice battle's command input: the lessons (a topic, its
  // entry page, back to the topics, out) in place of the item window, for the heroine
  // and for the partner; the same command input comes back in the same phase.
  const std::string script = "2 -\n2 left\n1 left+A\n8 -\n1 A\n3 -\n1 B\n3 -\n1 B\n40 -\n";
  for (bool partner : {false, true}) {
    SCOPED_TRACE(partner ? "partner" : "heroine");
    Start(script);
    playerState.inventory.clear();
    const int phase = partner ? 1 : 0;
    battleState.battlePhase = static_cast<int8_t>(phase);
    const std::vector<int8_t> hand(std::begin(playerState.hand), std::end(playerState.hand));
    const double gauge = playerState.cardGauge, spirit = playerState.spirit;
    if (partner)
      PartnerCommandInput(kBattlePractice);
    else
      HeroineCommandInput(kBattlePractice);
    // The lessons ran until the last B (the empty item window would have returned at once).
    EXPECT_GE(kit::FrameCount(), 20);
    EXPECT_LE(kit::FrameCount(), 22);
    EXPECT_EQ(battleState.battlePhase, phase);
    EXPECT_EQ(std::vector<int8_t>(std::begin(playerState.hand), std::end(playerState.hand)), hand);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, gauge);
    EXPECT_DOUBLE_EQ(playerState.spirit, spirit);
  }
}

}  // namespace
