// The route navigator heals before a battle of the story that waits in the area she
// walks, when she comes to it short of her full HP: at 2-6's heal block before the black
// box (from the top road, dropping onto its ledge, and from the ledge past the box), and
// in the doll chase of 2-7 before the big dolls, whose small dolls wear her down on the
// way; and, low on HP, at a heal block on her way before a battle her road cannot pass
// by (in the underground: the pair of 4-7, met after the water). Her field presses start
// up to 12 frames late, as a person's do; the other battles count as won at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "field/chase_set_piece.h"
#include "field/field_frame.h"
#include "field/stage_area_test.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "story/story_routes.h"
#include "support/headless_fixture.h"
#include "support/late_presses.h"

namespace {

constexpr int kA = 16;
constexpr int kMostLateness = 12;  // frames a field press starts late, at most
constexpr int kFrames = 12000;
constexpr int kSeeds = 4;

struct Case {
  const char* name;
  int16_t story;
  int stage, area;
  double x, y;   // where she stands
  int facing;
  int hp, maxHp;
  int16_t battleKind;  // the battle, by an enemy kind of its party
  bool waterUp = false;
};

const Case kStageTwoCases[] = {
    // Come from 2-5 along the top road, over the black box's ledge (20 HP at most, hers
    // in stage 2).
    {"BoxFromTheTopRoad", kStoryShanghaiJoined, 2, 6, 380, 354, 0, 6, 20, kEnemyBlackBox},
    // On the ledge right of the box, short of its pipe: the heal block beyond the box.
    {"BoxFromTheLedgesEnd", kStoryShanghaiJoined, 2, 6, 650, 1174, 1, 6, 20, kEnemyBlackBox},
    // At 2-6's bottom right, short of the edge into the chase.
    {"ChasesBigDolls", kStoryBlackBoxBeaten, 2, 6, 1500, 2833, 0, 12, 20, kEnemyBigDoll},
};

const Case kStageFourCases[] = {
    // Where the water's tutorial leaves her in 4-5, the water up, worn down by Yugi's
    // battle, 4-2's watcher and 4-3's battle: on to the boots, over 4-6 into 4-7, whose
    // green Suika and ichimokuren stand on the road (rough players came to them with 2 to
    // 6 of 20 to 25 HP, saved in 4-7 first and lost the battle again after every load).
    {"FourSevensPairAfterTheWater", kStoryWaterShown, 4, 5, 1780, 354, 1, 6, 25, kEnemyIchimokuren, true},
};

bool PartyHas(int16_t kind) {
  for (int i = 0; i < battleState.enemyCount; ++i)
    if (battleEnemies[i].kind == kind) return true;
  return false;
}

class NavigatorHeals : public mirte_test::HeadlessTest, public testing::WithParamInterface<Case> {
 protected:
  NavigatorHeals() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 1000000}) {}

  int Pad() {
    ++tick_;
    if (!walking_) return 0;
    if (battleState.underway) {
      if (!met_ && PartyHas(GetParam().battleKind)) {
        met_ = true;
        hpAtBattle_ = playerState.hp;
        maxHpAtBattle_ = playerState.maxHp;
        kit::RequestClose();
      }
      // Any other battle won at once: every enemy of the party counts as beaten.
      if (battleState.enemyCount > 0) battleState.defeatedCount = static_cast<int8_t>(battleState.enemyCount);
      return tick_ % 2 ? kA : 0;
    }
    const bool chase = fieldState.stage == 2 && fieldState.area == 7 && chaseStatics.chaseClock > 0;
    if (insideFrame_ && !chase) return tick_ % 2 ? kA : 0;  // a window of the field waits for A
    return hands_->Pad(navigator_->FieldPad(tick_, insideFrame_));
  }

  int tick_ = 0;
  bool walking_ = false, insideFrame_ = false, met_ = false;
  int hpAtBattle_ = -1, maxHpAtBattle_ = -1;
  std::optional<story_routes::Navigator> navigator_;
  std::optional<mirte_test::LatePresses> hands_;
};

TEST_P(NavigatorHeals, SheMeetsTheStorysBattleAtFullHp) {
  const Case& c = GetParam();
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Start({.frameLimit = 1000000, .padProvider = [this](int) { return Pad(); }});
    field_test::EnterStandInArea(c.stage, c.area, c.story);
    if (c.waterUp) {
      fieldState.waterFlag = 1;  // let out by the lever she came from
      fieldServices.LoadStageData(0);
    }
    navigator_.emplace();
    hands_.emplace(seed, kMostLateness, kA);
    met_ = false;
    PlayerState& p = playerState;
    p.maxHp = c.maxHp;
    p.hp = c.hp;
    p.expToNext = kExpLimit;  // no level-up of the battles won on the way fills her HP
    field_test::PutHeroine(c.x, c.y, c.facing);
    walking_ = true;
    for (int frame = 0; frame < kFrames && !met_ && KitProcessMessages() == 0; ++frame) {
      insideFrame_ = true;
      RunFieldFrame();
      insideFrame_ = false;
      KitFlip();
    }
    walking_ = false;
    ASSERT_TRUE(met_) << c.name << ": the story's battle never started; she stands at " << navigator_->Where();
    EXPECT_EQ(hpAtBattle_, maxHpAtBattle_) << c.name << ": the battle started before the heal block";
  }
}

std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(StageTwo, NavigatorHeals, testing::ValuesIn(kStageTwoCases), CaseName);
INSTANTIATE_TEST_SUITE_P(StageFour, NavigatorHeals, testing::ValuesIn(kStageFourCases), CaseName);

}  // namespace
