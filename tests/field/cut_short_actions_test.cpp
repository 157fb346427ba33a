// A field action cut short: the drop attack of a heroine felled mid-plunge, or whose
// area ends under her, ends with it. The game that goes on has its gravity back.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "field/field_input.h"
#include "field/stage_data.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

class CutShortActions : public mirte_test::HeadlessTest {};

TEST_F(CutShortActions, FelledInADropAttackTheContinuedGameJumpsAndLandsAgain) {
  // A game with the boots saved in slot 1, in the meadow (stage 0 area 1).
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 0, 1, kStorySuperBootsFound));

  // The pad: settle, jump, Down+A in the air for the drop; a shot fells her in the
  // plunge; A through the game over and the slot; then, back in the field, a jump.
  enum Step { kSettle, kJump, kDrop, kFelled, kBack, kDone };
  Step step = kSettle;
  int stepFrame = 0;
  double standing = 0, highest = 1e9, lowestAfterJump = -1e9;
  int felledAt = -1;
  auto pad = [&](int frame) {
    const int a = gameConfig.padA;
    const PlayerState& p = playerState;
    const FieldState& f = fieldState;
    switch (step) {
      case kSettle:
        if (frame < 40) return 0;
        step = kJump;
        return a;
      case kJump:
        if (f.airborne && p.heroVy > -6) {
          step = kDrop;
          return 1 | a;  // Down held, A newly pressed
        }
        return 0;
      case kDrop:
        if (p.heroAction == kDropAttack && f.actionTimer > 10) {
          // A shot's hit in the plunge: the field frame finds her felled.
          playerState.hp = 0;
          step = kFelled;
          felledAt = frame;
        }
        return 1;
      case kFelled:
        // The game over, then the slot; the continued game stands her at its save block.
        if (p.hp > 0 && frame > felledAt + 5 && f.continueGame) {
          step = kBack;
          stepFrame = frame;
        }
        return frame % 2 ? a : 0;
      case kBack:
        if (frame == stepFrame + 60) standing = p.heroY;
        if (frame == stepFrame + 61) return a;
        if (frame > stepFrame + 61) {
          highest = std::min(highest, p.heroY);
          if (frame > stepFrame + 140) {
            lowestAfterJump = p.heroY;
            step = kDone;
          }
        }
        return 0;
      case kDone: kit::RequestClose(); return 0;
    }
    return 0;
  };
  Start({.frameLimit = 5000, .padProvider = pad});
  gameConfig = kDefaultGameConfig;
  fieldState.saveSlot = 1;
  fieldState.continueGame = 1;
  StartGameState();
  LoadAllGraphics();
  ASSERT_EQ(playerState.superBoots, 1);
  mirte_test::RunFrames(5000, [] { RunFieldFrame(); });

  ASSERT_EQ(step, kDone) << "stopped at step " << step;
  EXPECT_EQ(playerState.heroAction, kNoAction);
  EXPECT_EQ(fieldState.actionTimer, 0);
  EXPECT_LT(highest, standing - 30) << "she did not jump";
  EXPECT_GT(highest, standing - 200) << "the jump did not come down";
  EXPECT_DOUBLE_EQ(lowestAfterJump, standing) << "she did not land again";
}

TEST_F(CutShortActions, AnAreaEnteredInADropAttackStartsWithoutIt) {
  SetNewGameValues();
  fieldState.stage = 0;
  fieldState.area = 1;
  LoadStageData(0);
  // The exit fires in the plunge: the next area loads under her.
  playerState.heroAction = kDropAttack;
  fieldState.actionTimer = 11;
  fieldState.area = 2;
  LoadStageData(0);
  EXPECT_EQ(playerState.heroAction, kNoAction);
  EXPECT_EQ(fieldState.actionTimer, 0);
}

}  // namespace
