// The power-up menu after a boss: one ability raised, chosen with the cursor, never
// cancelled.
#include "scenes/power_up_menu.h"

#include <gtest/gtest.h>

#include "core/game_config.h"
#include "core/player_state.h"
#include "support/headless_fixture.h"

namespace {

class PowerUp : public mirte_test::HeadlessTest {
 protected:
  PowerUp() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
  void Set(double bShot, double cShot, double skill) {
    playerState.bShotPower = bShot;
    playerState.cShotPower = cShot;
    playerState.skillLevel = skill;
    skillValues[0] = -1;  // out of line with the skill level
  }
};

TEST_F(PowerUp, EachRowRaisesItsOwnAbilityAndRewritesTheSkillValues) {
  struct Case {
    int row;
    double bShot, cShot, skill;
  } cases[] = {{kPowerUpBShot, 2.5, 3, 1}, {kPowerUpCShot, 2, 3.5, 1}, {kPowerUpSkill, 2, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Set(2, 3, 1);
    ApplyPowerUp(c.row);
    EXPECT_EQ(playerState.bShotPower, c.bShot);
    EXPECT_EQ(playerState.cShotPower, c.cShot);
    EXPECT_EQ(playerState.skillLevel, c.skill);
    EXPECT_FLOAT_EQ(skillValues[0], static_cast<float>(0.4 * c.skill + 0.8));
    EXPECT_FLOAT_EQ(skillValues[5], static_cast<float>(5 * c.skill + 10));
  }
}

TEST_F(PowerUp, TheCursorChoosesWrapsAndNeedsANewPress) {
  struct Case {
    const char* script;
    double bShot, cShot, skill;
  } cases[] = {
      {"1 -\n1 A\n1 -\n1 A\n", 2.5, 3, 1},
      {"3 A\n1 -\n1 down\n1 -\n1 A\n1 -\n1 A\n", 2, 3.5, 1},  // the held A chooses nothing
      {"1 -\n1 up\n1 -\n1 A\n1 -\n1 A\n", 2, 3, 2},             // up from the top: the last row
      {"1 -\n1 up+down\n1 -\n1 A\n1 -\n1 A\n", 2.5, 3, 1},      // both at once: no move
      {"1 -\n1 down\n1 -\n1 down\n1 -\n1 down\n1 -\n1 A\n1 -\n1 A\n", 2.5, 3, 1},
      {"1 -\n1 down\n", 2, 3.5, 1},  // the window closes: the row under the cursor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Start({.padScript = c.script});
    Set(2, 3, 1);
    PowerUpMenu();
    EXPECT_EQ(playerState.bShotPower, c.bShot);
    EXPECT_EQ(playerState.cShotPower, c.cShot);
    EXPECT_EQ(playerState.skillLevel, c.skill);
  }
}

TEST_F(PowerUp, TheResultPageWaitsForItsOwnPress) {
  // The A that chooses is held on: the result page stays until the window closes.
  Start({.padScript = "1 -\n40 A\n"});
  Set(2, 3, 1);
  PowerUpMenu();
  EXPECT_EQ(playerState.bShotPower, 2.5);
  EXPECT_NE(KitProcessMessages(), 0);
}

}  // namespace
