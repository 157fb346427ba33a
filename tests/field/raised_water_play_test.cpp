// The raised water of stage 4 areas 5 and 9, played through the real game from a saved
// game. Over each area's left basin the floating object is the one step up to the ledge
// over the basin's far side, where a card and two peach coins lie: with the water up she
// hops onto it from the lower dry step and jumps on to the ledge; with the water down the
// same presses leave her on the basin's floor with the ledge out of reach. The water is
// raised by the lever one pipe away, and along the road the water raised in 4-3 meets
// the water tutorial when she comes into 4-5 by the pipe.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/field_goals.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

// An area's way up: the lower dry step she sets out from, the floating object's x, a
// point on the ledge, the ledge's top and far end, and what lies on it.
struct Ledge {
  int area;
  double stepX, liftX, ledgeX, farX;
  double ledgeTop;
  int card, cardFlag;
  std::vector<int> coinFlags;
  int leverArea;  // the area one pipe away whose lever lets the water flow
  double pipeX;   // its pipe into this area
};

const Ledge kAreaFive{5, 640, 530, 380, 40, 300, 18, 75, {76, 77}, 3, 410};   // 4-3's pipe 1
const Ledge kAreaNine{9, 800, 690, 540, 40, 300, 19, 79, {80, 81}, 7, 1050};  // 4-7's pipe 5

class RaisedWaterPlay : public mirte_test::HeadlessTest {
 protected:
  mirte_test::FieldGoals goals_;
  int lever_ = -1;
  bool wasAirborne_ = false;
  int jumpSince_ = 0;

  static int Steer(double x) {
    const double dx = x - playerState.heroX;
    if (std::fabs(dx) < 3) return 0;
    return dx > 0 ? kPadRight : kPadLeft;
  }

  // A full jump from where she stands, steered in the air toward x; done when she has
  // landed again.
  void AddJumpTo(const std::string& name, double x) {
    goals_.Add(
        name, 240,
        [this, x](int since) {
          if (!goals_.InField()) return since % 16 < 2 ? gameConfig.padA : 0;
          jumpSince_ = since;
          if (since == 0) wasAirborne_ = false;
          if (since < 20) return 0;  // she comes to a stop first
          if (fieldState.airborne) wasAirborne_ = true;
          const int steer = Steer(x);
          if (!wasAirborne_) return since < 22 ? steer : steer | gameConfig.padA;  // a fresh press of A
          return playerState.heroVy < 0 ? steer | gameConfig.padA : steer;
        },
        [this] {
          if (jumpSince_ <= 22 || !wasAirborne_ || fieldState.airborne || !goals_.InField()) return false;
          jumpSince_ = 0;  // the next jump starts afresh
          return true;
        });
  }

  void AddLever(const std::string& name, int raised) {
    goals_.Add("to the lever, " + name, 1500,
               [this](int since) { return goals_.Toward(fieldState.mapObjects[lever_].x, since); },
               [this] { return mirte_test::FieldGoals::StandsAt(fieldState.mapObjects[lever_].x); });
    goals_.Add("the lever, " + name, 600, [this](int since) { return goals_.JumpAndAnswer(since); },
               [this, raised] { return fieldState.waterFlag == raised && goals_.InField() && !fieldState.airborne; });
  }

  void AddSettle(bool atLever) {
    goals_.Add("settle", 100, [](int) { return 0; }, [this, atLever] {
      for (size_t i = 0; i < fieldState.mapObjects.size() && lever_ < 0; ++i)
        if (fieldState.mapObjects[i].kind == kLeverSwitch) lever_ = static_cast<int>(i);
      return (lever_ >= 0 || !atLever) && kit::FrameCount() > 60;
    });
  }

  // To the lower step, onto the floating object, on to the ledge and along it to its
  // far end (or, below it, along the basin's floor).
  void AddTheWayUp(const Ledge& l) {
    goals_.Add("to the lower step", 1500, [this, l](int since) { return goals_.Toward(l.stepX, since); },
               [l] { return mirte_test::FieldGoals::StandsAt(l.stepX); });
    AddJumpTo("onto the floating object", l.liftX);
    AddJumpTo("on to the ledge", l.ledgeX);
    goals_.Add("along the ledge", 1500, [this, l](int since) { return goals_.Toward(l.farX, since); },
               [this, l] { return mirte_test::FieldGoals::StandsAt(l.farX) && goals_.InField(); });
  }

  void Run(int frames) {
    Start({.frameLimit = frames, .padProvider = [this](int frame) { return goals_.Pad(frame); }});
    mirte_test::ContinueSavedGame(1);
    fieldState.fieldEnemies.clear();  // the basins' keepers stay out of these climbs
    fieldState.fieldEnemyCount = 0;
    mirte_test::RunFrames(frames, [this] {
      goals_.FieldFrame();
      RunFieldFrame();
    });
  }

  // Onto the pipe at x and down it into `area` (a scene on arrival is answered).
  void AddPipeInto(double x, int area) {
    goals_.Add("onto the pipe", 2000, [this, x](int since) { return goals_.Toward(x, since); },
               [x] { return mirte_test::FieldGoals::StandsAt(x) && playerState.heroY < 300; });
    goals_.Add("in by the pipe", 1500,
               [this](int since) {
                 if (!goals_.InField()) return since % 16 < 2 ? gameConfig.padA : 0;
                 return since % 4 < 2 ? kPadDown : 0;
               },
               [this, area] { return fieldState.area == area && goals_.InField() && !fieldState.airborne; });
  }

  // Plays the way up from a game saved at `story`, with the water raised first (from a
  // game saved in the lever's area: the lever, then in by the pipe, so that the area
  // loads with the water up) or left down (from a game saved in the area).
  void PlayTheWayUp(const Ledge& l, bool raise, int16_t story = kStoryWaterShown) {
    ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, raise ? l.leverArea : l.area, story));
    AddSettle(raise);
    if (raise) {
      AddLever("up", 1);
      AddPipeInto(l.pipeX, l.area);
    }
    AddTheWayUp(l);
    Run(12000);
    ASSERT_EQ(fieldState.area, l.area);
    EXPECT_EQ(fieldState.waterFlag, raise ? 1 : 0);
  }
};

TEST_F(RaisedWaterPlay, WithTheWaterUpTheFloatingObjectIsTheStepToEachLedgesCardAndCoins) {
  for (const Ledge& l : {kAreaFive, kAreaNine}) {
    SCOPED_TRACE("area 4-" + std::to_string(l.area));
    goals_ = {};
    lever_ = -1;
    PlayTheWayUp(l, true);
    EXPECT_TRUE(goals_.AllDone()) << "stopped at: " << goals_.Where() << " (x " << playerState.heroX << ", y "
                                  << playerState.heroY << ")";
    EXPECT_LT(playerState.heroY, l.ledgeTop) << "she is not on the ledge";
    EXPECT_NE(fieldState.storyFlags[l.cardFlag], 0) << "the card on the ledge was not picked up";
    EXPECT_EQ(playerState.ownedCardCount[l.card - 1], 1) << "card " << l.card << " is not owned";
    for (int flag : l.coinFlags) EXPECT_NE(fieldState.storyFlags[flag], 0) << "the coin of flag " << flag;
    EXPECT_EQ(playerState.peachCoins, 2);
  }
}

TEST_F(RaisedWaterPlay, WithTheWaterDownTheLedgeIsOutOfReach) {
  for (const Ledge& l : {kAreaFive, kAreaNine}) {
    SCOPED_TRACE("area 4-" + std::to_string(l.area));
    goals_ = {};
    lever_ = -1;
    PlayTheWayUp(l, false);
    // She stands under the ledge, on the basin's floor, at its far end.
    EXPECT_TRUE(goals_.AllDone()) << "stopped at: " << goals_.Where();
    EXPECT_GT(playerState.heroY, l.ledgeTop + 100) << "she got up onto the ledge";
    EXPECT_EQ(fieldState.storyFlags[l.cardFlag], 0) << "the card was reached with the water down";
    EXPECT_EQ(playerState.ownedCardCount[l.card - 1], 0);
    for (int flag : l.coinFlags) EXPECT_EQ(fieldState.storyFlags[flag], 0) << "the coin of flag " << flag;
  }
}

// From a game saved in 4-3 after the dark area, the road to card 18: the water raised
// there, in by pipe 1 to 4-5, when the water tutorial plays; the floating object then
// stands on the water, a step to the ledge.
TEST_F(RaisedWaterPlay, TheWaterRaisedIn43MeetsTheTutorialOnComingInto45ByPipe) {
  PlayTheWayUp(kAreaFive, true, kStoryDarkAreaShown);
  EXPECT_TRUE(goals_.AllDone()) << "stopped at: " << goals_.Where() << " (area " << fieldState.area << ", x "
                                << playerState.heroX << ", y " << playerState.heroY << ")";
  EXPECT_EQ(fieldState.storyProgress, kStoryWaterShown) << "the water tutorial did not play";
  EXPECT_EQ(playerState.ownedCardCount[18 - 1], 1);
}

}  // namespace
