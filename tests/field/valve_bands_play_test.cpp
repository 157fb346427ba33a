// The real game from a save, in the two areas of stage 3 whose far ends lie behind bands
// of valves: 3-11 (levers with ids 0 and 4) and 3-15 (ids 1 and 2). A band of two valves
// lies falling across the floor: walking on, she gets under its high end and no further.
// She goes back under the lever before it and jumps into it (A held, as a player holds
// it); the band turns rising, and she climbs it and drops off beyond. There the next band
// falls against a cliff: walking and jumping, she does not get up the cliff. Its lever
// turns it, and she climbs it onto the cliff, where the card lies. On the way she takes
// the peach coins on the steps of the bands, between them and on the cliff; each banner
// is closed with a tap of A. And in 3-14, a jump into the lever beside the band with the
// direction held carries her on into the band's square as she lands: the band turning
// back onto her does not hold her.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/heroine_box.h"
#include "support/save_text.h"

namespace {

// The valve pairs the stage-3 levers turn, by id.
constexpr std::pair<int, int> kValvePairs[] = {{8, 10}, {8, 9}, {7, 10}, {11, 12}, {7, 12}};

struct BandsArea {
  int area;
  int16_t story;       // a point of the story at which the area is walked
  double startX;       // where she stands as the test begins, short of the first band
  int onTheWayId;      // the lever of the band across the floor
  int toTheCliffId;    // the lever of the band against the cliff
  int card;
};

void PrintTo(const BandsArea& a, std::ostream* out) { *out << "3-" << a.area; }

const BandsArea kAreas[] = {
    {11, kStoryKaguyaBeaten, 1250, 0, 4, 15},
    {15, kStoryErinsPeachGot, 1800, 1, 2, 16},
};

// The first lever of the area with the given id, in object order.
int LeverWithId(int id) {
  const std::vector<MapObject>& objects = fieldState.mapObjects;
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i].kind == kLeverSwitch && objects[i].id == id) return static_cast<int>(i);
  return -1;
}

// What she does next, one step at a time, each until it reports done.
class Walker {
 public:
  // Holds a way, no jumps, until she has not moved for 20 frames on the ground.
  void WalkUntilStopped(int way) { steps_.push_back({kStopped, way, 0}); }
  // Walks to x, jumping (A held) whenever a step stops her.
  void WalkTo(double x) { steps_.push_back({kTo, 0, x}); }
  // Walks toward x for a while, jumping as she goes; `furthest` keeps how far she got.
  void TryToReach(double x, int frames) { steps_.push_back({kTry, frames, x}); }
  // A jump with A held for 30 frames, then still while what it started runs.
  void FullJump() { steps_.push_back({kJump, 0, 0}); }

  bool Done() const { return step_ >= steps_.size(); }
  int Step() const { return static_cast<int>(step_); }
  double furthest = 0;

  int Pad() {
    const PlayerState& p = playerState;
    const FieldState& f = fieldState;
    // A pick-up's banner (its flag is set as it shows) waits for a fresh A; the pick-up
    // is gone once it has closed.
    if (!std::equal(std::begin(f.storyFlags), std::end(f.storyFlags), flags_)) {
      std::copy(std::begin(f.storyFlags), std::end(f.storyFlags), flags_);
      bannerItems_ = f.fieldItems.size();
    }
    if (bannerItems_ > 0 && f.fieldItems.size() < bannerItems_) bannerItems_ = 0;
    if (bannerItems_ > 0) return (tap_ ^= 1) ? gameConfig.padA : 0;
    if (Done()) return 0;
    const StepPlan& s = steps_[step_];
    ++since_;
    const bool still = std::fabs(p.heroX - lastX_) < 0.5 && !f.airborne;
    lastX_ = p.heroX;
    stuck_ = still ? stuck_ + 1 : 0;
    const int way = s.x > p.heroX ? kPadRight : kPadLeft;
    switch (s.kind) {
      case kStopped:
        if (stuck_ > 20) return Next();
        return s.frames;
      case kTo:
        if (std::fabs(s.x - p.heroX) < 4 && !f.airborne) return Next();
        if (jump_ > 0) return --jump_ > 0 ? way | gameConfig.padA : way;
        if (stuck_ > 8) jump_ = 24;
        return way;
      case kTry:
        furthest = std::max(furthest, p.heroX);
        if (since_ > s.frames) return Next();
        if (jump_ > 0) return --jump_ > 0 ? way | gameConfig.padA : way;
        if (stuck_ > 8) jump_ = 24;
        return way;
      case kJump:
        if (since_ > 130) return Next();
        return since_ <= 30 ? gameConfig.padA : 0;
    }
    return 0;
  }

 private:
  enum Kind { kStopped, kTo, kTry, kJump };
  struct StepPlan {
    Kind kind;
    int frames;  // the way held (kStopped) or the frames tried (kTry)
    double x;
  };
  int Next() {
    ++step_;
    since_ = stuck_ = jump_ = 0;
    return 0;
  }

  std::vector<StepPlan> steps_;
  size_t step_ = 0;
  int since_ = 0, stuck_ = 0, jump_ = 0, tap_ = 0;
  size_t bannerItems_ = 0;  // while a banner shows: the pick-ups there were
  double lastX_ = -1;
  uint8_t flags_[kStoryFlagCount] = {};
};

class ValveBandsPlay : public mirte_test::HeadlessTest, public testing::WithParamInterface<BandsArea> {};

TEST_P(ValveBandsPlay, EachLeverTurnsItsBandAndSheGoesOnToTheCardAndTheCoins) {
  const BandsArea& a = GetParam();
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, a.area, a.story));
  Walker walker;
  Start({.frameLimit = 9000, .padProvider = [&walker](int) { return walker.Pad(); }});
  mirte_test::ContinueSavedGame(1);
  ASSERT_EQ(fieldState.stage, 3);
  ASSERT_EQ(fieldState.area, a.area);
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;  // the area's walkers are away
  playerState.heroX = a.startX;
  playerState.heroY = 300;

  const int onTheWay = LeverWithId(a.onTheWayId), toTheCliff = LeverWithId(a.toTheCliffId);
  ASSERT_GE(onTheWay, 0);
  ASSERT_GE(toTheCliff, 0);
  const auto [wayFirst, waySecond] = kValvePairs[a.onTheWayId];
  const auto [cliffFirst, cliffSecond] = kValvePairs[a.toTheCliffId];
  const std::vector<MapObject> loaded = fieldState.mapObjects;
  for (int i : {wayFirst, waySecond, cliffFirst, cliffSecond}) {
    ASSERT_LT(i, static_cast<int>(loaded.size()));
    ASSERT_EQ(loaded[i].kind, kValve) << "object " << i;
    EXPECT_EQ(loaded[i].param, 1) << "object " << i << " lies falling as the area loads";
  }
  int coins = 0;
  for (const FieldItem& item : fieldState.fieldItems) coins += item.kind == kFieldItemPeachCoin;
  EXPECT_GE(coins, 5);
  const double wayBand = loaded[wayFirst].x, cliffBand = loaded[cliffFirst].x;
  const double cliffEdge = cliffBand + 125;

  // Stopped by the first band; under its lever, a jump; over the band and on to the
  // second band's lever, trying the cliff first; a jump; up the band and along the cliff.
  walker.WalkUntilStopped(kPadRight);
  walker.WalkTo(loaded[onTheWay].x);
  walker.FullJump();
  walker.TryToReach(fieldState.mapWidth - 40, 700);
  walker.WalkTo(loaded[toTheCliff].x);
  walker.FullJump();
  walker.WalkTo(fieldState.mapWidth - 40);

  double stoppedAt = -1, beforeCliff = -1;
  int wayParams[2] = {-1, -1}, cliffParams[2] = {-1, -1};
  int step = -1;
  mirte_test::RunFrames(9000, [&] {
    RunFieldFrame();
    if (walker.Step() == step) return;
    step = walker.Step();
    const std::vector<MapObject>& o = fieldState.mapObjects;
    if (step == 1) stoppedAt = playerState.heroX;
    if (step == 3) wayParams[0] = o[wayFirst].param, wayParams[1] = o[waySecond].param;
    if (step == 4) beforeCliff = walker.furthest;
    if (step == 6) cliffParams[0] = o[cliffFirst].param, cliffParams[1] = o[cliffSecond].param;
    if (walker.Done()) kit::RequestClose();
  });

  ASSERT_TRUE(walker.Done()) << "stopped at step " << walker.Step() << " at x " << playerState.heroX;
  EXPECT_GT(stoppedAt, wayBand - 125) << "she did not get under the band";
  EXPECT_LT(stoppedAt, wayBand + 40) << "the falling band did not stop her";
  EXPECT_EQ(wayParams[0], 0);
  EXPECT_EQ(wayParams[1], 0);
  EXPECT_GT(beforeCliff, wayBand + 125) << "she did not get over the turned band";
  EXPECT_LT(beforeCliff, cliffEdge) << "she got up the cliff before the lever turned its band";
  EXPECT_EQ(cliffParams[0], 0);
  EXPECT_EQ(cliffParams[1], 0);
  EXPECT_GT(playerState.heroX, cliffEdge + 50);
  EXPECT_LT(playerState.heroY, loaded[cliffFirst].y - 125) << "she is not up on the cliff";
  EXPECT_EQ(playerState.ownedCardCount[a.card - 1], 1) << "card " << a.card;
  EXPECT_EQ(playerState.peachCoins, coins);
}

// 3-14's band lies rising as the area loads, its low end on the floor at its left. Under
// the lever left of it she jumps (A held): the band turns falling, its left end high over
// the floor. She steps back and jumps into the lever again with Right held, as a player
// walking on does: the bump's landing carries her on into the band's square as it turns
// rising again, its low end onto her. In no field frame does her box hold a solid cell, and afterwards she walks
// back left.
class ValveBandLanding : public mirte_test::HeadlessTest {};

TEST_F(ValveBandLanding, AJumpIntoTheLeverWithRightHeldLandsHerOutOfTheTurnedBand) {
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 14, kStoryMokouJoined));
  enum Phase { kLand, kFirstJump, kBack, kSecondJump, kSettle, kWalkBack, kDone };
  Phase phase = kLand;
  int since = 0, lever = -1;
  bool backThere = false;
  double landedAt = -1, walkedBackFrom = -1;
  std::string inside;
  auto next = [&](Phase to) {
    phase = to;
    since = 0;
  };
  Start({.frameLimit = 3000, .padProvider = [&](int) -> int {
           const PlayerState& p = playerState;
           const bool still = fieldState.airborne == 0 && std::fabs(p.heroVx) < 0.1;
           ++since;
           switch (phase) {
             case kLand:
               if (since > 30 && still) next(kFirstJump);
               return 0;
             case kFirstJump:
               if (since > 130 && still) next(kBack);
               return since <= 30 ? gameConfig.padA : 0;
             case kBack:
               // Back to 12 pixels or more short of the lever: rising with Right held,
               // she strikes it near its right end.
               backThere = backThere || p.heroX <= fieldState.mapObjects[lever].x - 12;
               if (backThere && still) {
                 next(kSecondJump);
                 return 0;
               }
               return backThere ? 0 : kPadLeft;
             case kSecondJump:
               if (since > 130) {
                 landedAt = p.heroX;
                 next(kSettle);
               }
               return since <= 30 ? (kPadRight | gameConfig.padA) : 0;
             case kSettle:
               if (since > 30) {
                 walkedBackFrom = p.heroX;
                 next(kWalkBack);
               }
               return 0;
             case kWalkBack:
               if (since > 60) next(kDone);
               return kPadLeft;
             case kDone:
               kit::RequestClose();
               return 0;
           }
           return 0;
         }});
  mirte_test::ContinueSavedGame(1);
  ASSERT_EQ(fieldState.area, 14);
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;  // the area's walkers are away
  const std::vector<MapObject>& o = fieldState.mapObjects;
  const auto [first, second] = kValvePairs[3];
  ASSERT_LT(second, static_cast<int>(o.size()));
  ASSERT_EQ(o[first].kind, kValve);
  lever = LeverWithId(3);
  ASSERT_GE(lever, 0);
  const double bandLeft = o[first].x - 5 * o[first].halfWidth;
  ASSERT_LT(o[lever].x, bandLeft) << "the first lever with id 3 stands left of the band";
  playerState.heroX = o[lever].x;  // just under the lever, over the floor
  playerState.heroY = o[lever].y + o[lever].halfHeight + 50;
  int frames = 0;
  const int loadedParam = o[first].param;
  mirte_test::RunFrames(3000, [&] {
    RunFieldFrame();
    ++frames;
    if (inside.empty()) inside = mirte_test::SolidCellsInHerBox();
    if (!inside.empty() && inside.find("field frame") == std::string::npos)
      inside = "field frame " + std::to_string(frames) + ", phase " + std::to_string(phase) + ": " + inside;
  });
  ASSERT_EQ(phase, kDone) << "stopped in phase " << phase << " at x " << playerState.heroX;
  EXPECT_EQ(loadedParam, 0) << "the band lies rising as the area loads";
  EXPECT_EQ(o[first].param, 0) << "the band lies rising again";
  EXPECT_GT(landedAt + 14, bandLeft) << "her landing did not carry her into the band's square";
  EXPECT_TRUE(inside.empty()) << inside;
  EXPECT_LT(playerState.heroX, walkedBackFrom - 40) << "she does not walk back from where she landed";
}

INSTANTIATE_TEST_SUITE_P(Stage3, ValveBandsPlay, testing::ValuesIn(kAreas),
                         [](const testing::TestParamInfo<BandsArea>& info) {
                           return "Area" + std::to_string(info.param.area);
                         });

}  // namespace
