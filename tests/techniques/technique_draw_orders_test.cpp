// The order in which each step of the heroine's techniques draws the heroine, the
// partner, the enemies and the technique's own pictures, frame by frame: a picture
// drawn later lies over the ones before it where they meet.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "core/font_table.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit_host.h"
#include "techniques/hammer_techniques.h"
#include "techniques/heroine_commands.h"
#include "techniques/jump_techniques.h"
#include "techniques/technique_test_support.h"

namespace {

using Names = std::vector<std::string>;

class TechniqueDrawOrders : public technique_test::TechniqueBattle {};

struct Step {
  const char* name;
  std::string script;
  std::vector<const char*> pictures;  // of the game folder, copied into the test's
  std::function<void()> setUp;        // after the battle is laid out
  std::function<void()> run;
  std::string marker;                 // the frames of the step are those that draw it
  size_t first;                       // only its first frames (0: all of them)
  Names order;                        // what they draw, cut to the names below
};

const std::set<std::string> kShown = {"heroine",           "partner",         "enemy",      "action 1",
                                      "action 2",          "action 3",        "shot",       "small shot",
                                      "Mirte-Angry2.png",  "Effect-FUR.png",  "BattleWindow.png",
                                      "Mirte-Tsuranuki1.png"};

void OneRow(int techniqueId, bool jump) {
  auto& rows = jump ? playerState.jumpTechniques : playerState.hammerTechniques;
  rows.count = 1;
  rows.rows[0].techniqueId = static_cast<uint8_t>(techniqueId);
}

TEST_F(TechniqueDrawOrders, EachStepDrawsInItsOrder) {
  uint8_t rating = 0;
  const Step steps[] = {
      // The hammer: the run-up under the heroine's dash over the enemies, the partner last.
      {"the hammer's run-up", "2 -\n1 A\n60 -\n1 A\n200 -\n", {}, [] { playerState.heroX = 140; },
       [] { HammerMenu(0); }, "action 3", 0, {"enemy", "action 3", "partner"}},
      // The menu over the battle: the heroine, the partner, the enemies, the window.
      {"the hammer menu", "10 -\n1 B\n20 -\n", {"BattleWindow.png"}, [] { OneRow(1, false); },
       [] { HammerMenu(0); }, "BattleWindow.png", 0, {"heroine", "partner", "enemy", "BattleWindow.png"}},
      {"the jump menu", "10 -\n1 B\n20 -\n", {"BattleWindow.png"}, [] { OneRow(1, true); },
       [] { JumpMenu(0); }, "BattleWindow.png", 0, {"heroine", "partner", "enemy", "BattleWindow.png"}},
      // The charge: the partner, the angry heroine, the enemies, the black aura over all.
      {"the hammer charge", "300 -\n", {"Mirte-Angry2.png", "Effect-FUR.png"}, [] {},
       [] { RunHammerCharge(); }, "Effect-FUR.png", 0,
       {"partner", "Mirte-Angry2.png", "enemy", "Effect-FUR.png"}},
      // The jumps: the run-up as the hammer's; the arc with the heroine under the partner
      // and the enemies.
      {"the jump's run-up", "300 -\n", {}, [] { playerState.heroX = 140; },
       [&rating] { RunPlainJump(0, rating); }, "action 3", 0, {"enemy", "action 3", "partner"}},
      {"the jump's arc", "300 -\n", {}, [] { playerState.heroX = 280; }, [&rating] { RunPlainJump(0, rating); },
       "action 2", 0, {"action 2", "partner", "enemy"}},
      // The piercing wind-up: the aiming heroine over the partner and the enemies.
      {"the piercing jump's wind-up", "400 -\n", {"Mirte-Tsuranuki1.png"}, [] { playerState.heroX = 280; },
       [&rating] { RunPiercingJump(0, rating); }, "Mirte-Tsuranuki1.png", 0,
       {"partner", "enemy", "Mirte-Tsuranuki1.png"}},
      // The B shot's 10 frames of aim: the heroine, the partner, the enemies.
      {"the B shot's aim", "2 -\n1 A\n200 -\n", {}, [] {}, [] { FireBShot(); }, "action 1", 10,
       {"action 1", "partner", "enemy"}},
      // The C shot: while she hops for the height, the partner and the enemies lie under
      // her; in flight she lies under the partner and the enemies, the bullets over all.
      {"the C shot's height", "2 -\n1 A\n15 -\n1 A\n200 -\n", {}, [] {}, [] { FireCShot(); }, "action 2", 14,
       {"partner", "enemy", "action 2"}},
      {"the C shot's flight", "2 -\n1 A\n15 -\n1 A\n200 -\n", {}, [] {}, [] { FireCShot(); }, "small shot", 0,
       {"action 2", "heroine", "partner", "enemy", "small shot"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    for (const char* picture : s.pictures) technique_test::CopyGamePictures(folder_, {picture});
    technique_test::DrawnOrder drawn;
    Start({.padScript = s.script, .watch = [&drawn](int) { drawn.EndFrame(); }}, 2);
    drawn.StandIns(playerState.partnerIndex);
    drawn.ActionStandIns();
    battleScene.shotPicture = drawn.NamedSolid("shot");
    battleScene.smallShotPicture = drawn.NamedSolid("small shot");
    playerState.hammerPower = 2;
    playerState.bShotPower = 1;
    playerState.cShotPower = 1;
    s.setUp();
    drawn.Watch();
    s.run();
    kit::WatchDrawnPictures({});
    const auto frames = drawn.Frames(s.marker, kShown);
    ASSERT_FALSE(frames.empty()) << "no frame drew " << s.marker;
    const size_t count = s.first ? s.first : frames.size();
    ASSERT_GE(frames.size(), count);
    for (size_t f = 0; f < count; ++f) EXPECT_EQ(frames[f], s.order) << "frame " << f;
  }
}

// Both menus write their fixed first row at (70, 80) and each row of the badges below
// it, 24 pixels apart from y 104, all at x 70.
TEST_F(TechniqueDrawOrders, TheMenusWriteTheirRowsInPlace) {
  struct Menu {
    const char* title;
    bool jump;
  };
  for (const Menu& m : {Menu{"ハンマー", false}, Menu{"ジャンプ", true}}) {
    SCOPED_TRACE(m.title);
    const char* const names[] = {"ガツーン", "ツラヌキ", "ドカーン"};
    std::vector<kit::DrawnText> texts;
    Start("10 -\n1 B\n20 -\n");
    CreateFontTable(spriteBank);
    TechniqueMenu& rows = m.jump ? playerState.jumpTechniques : playerState.hammerTechniques;
    rows.count = 3;
    for (int i = 0; i < 3; ++i) {
      rows.rows[i].name = names[i];
      rows.rows[i].techniqueId = static_cast<uint8_t>(i + 1);
    }
    kit::WatchDrawnTexts([&texts](const kit::DrawnText& text) {
      if (text.shown) texts.push_back(text);
    });
    if (m.jump) {
      JumpMenu(0);
    } else {
      HammerMenu(0);
    }
    kit::WatchDrawnTexts({});
    struct Place {
      std::string text;
      int y;
    };
    for (const Place& place : {Place{m.title, 80}, Place{names[0], 104}, Place{names[1], 128}, Place{names[2], 152}}) {
      int seen = 0;
      for (const kit::DrawnText& text : texts) {
        if (text.text != place.text) continue;
        ++seen;
        EXPECT_EQ(text.x, 70) << place.text;
        EXPECT_EQ(text.y, place.y) << place.text;
      }
      EXPECT_GT(seen, 5) << place.text << " was not written";
    }
  }
}

}  // namespace
