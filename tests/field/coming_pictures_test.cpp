// The pictures play is about to draw are ready before their first frame: the field's
// layers when a long battle ends, the battle's own as it starts, and the town outside
// while the party is in a building. A picture not drawn for ten seconds otherwise gives
// its pixels back and is decoded again on the frame that draws it.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/battle_handover.h"
#include "field/doors.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/render_state.h"
#include "support/headless_fixture.h"

namespace {

// Twelve seconds: past the ten after which pictures not drawn give their pixels back.
constexpr int kLongerThanTheIdleDrop = 720;

bool HasPixels(int picture) {
  const kit::Picture* p = kit::FindPicture(picture);
  return p && (!p->store()->premul.empty() || !p->store()->words.empty());
}

bool Held(int picture) {
  const kit::Picture* p = kit::FindPicture(picture);
  return p && p->store()->holds != 0;
}

void Flips(int count) {
  for (int i = 0; i < count && KitProcessMessages() == 0; ++i) KitFlip();
}

class ComingPictures : public mirte_test::HeadlessTest {
 protected:
  void EnterArea(int stage, int area, const std::string& script) {
    ResetGameRecords();
    Start({.padScript = script, .seed = 11});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    LoadStageData(0);
    LoadAllGraphics();
  }
};

// The kedama of the meadow, met after the map was drawn: the battle waits at its first
// command for longer than the idle drop, so the field's layers lose their pixels;
// the results make them ready again, and the field's first frame after the battle finds
// them. The battle's backdrop is held only while the battle lasts.
TEST_F(ComingPictures, TheFieldIsReadyWhenALongBattleEnds) {
  std::string script = std::to_string(60 + kLongerThanTheIdleDrop) + " -\n";
  for (int i = 0; i < 400; ++i) script += "1 A\n5 -\n";
  EnterArea(0, 1, script + "10 -\n");
  playerState.heroX = 640;
  playerState.heroY = 270;
  playerState.hp = playerState.maxHp = 20;
  kit::FinishDecodingAhead();
  Flips(1);
  ASSERT_TRUE(HasPixels(spriteBank.stagePicture)) << "made ready by the area's load";

  ASSERT_EQ(StartFieldBattle(0, kPlainContact), 0);
  ASSERT_EQ(battleState.defeatedCount, 1);
  EXPECT_GT(kit::FrameCount(), 60 + kLongerThanTheIdleDrop);
  kit::FinishDecodingAhead();
  Flips(1);  // taken in at the flip, before anything draws the field
  EXPECT_TRUE(HasPixels(spriteBank.stagePicture));
  EXPECT_TRUE(HasPixels(spriteBank.stageBackPicture));
  EXPECT_FALSE(Held(spriteBank.farBackground)) << "let go at the battle's end";
}

// Inside the inn for longer than the idle drop, the town's layers keep their pixels,
// and once outside they are let go again.
TEST_F(ComingPictures, TheTownWaitsOutsideWhileThePartyIsInABuilding) {
  EnterArea(0, 8, std::to_string(3 * kLongerThanTheIdleDrop) + " -\n");
  kit::FinishDecodingAhead();
  Flips(1);
  ASSERT_TRUE(HasPixels(spriteBank.stagePicture));
  fieldState.room = 1;
  LoadRoomPictures(1);
  Flips(kLongerThanTheIdleDrop);
  EXPECT_TRUE(HasPixels(spriteBank.stagePicture));
  EXPECT_TRUE(HasPixels(spriteBank.stageBackPicture));

  fieldState.room = 0;
  LoadRoomPictures(0);
  EXPECT_FALSE(Held(spriteBank.stagePicture));
  Flips(kLongerThanTheIdleDrop);
  EXPECT_FALSE(HasPixels(spriteBank.stagePicture)) << "not drawn, not held: dropped";
}

}  // namespace
