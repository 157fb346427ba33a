// Runs for moments the longer runs never meet: the tune still fading in after a battle
// when she walks on into the doll chase, the return gate chosen in a battle's item list,
// Shanghai's doll thrown in the chase, the ichimokuren's beam guarded whole or broken
// off by the tendo counter, and 3-10's colour switch struck by the thrown hammer.
#include <gtest/gtest.h>

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "field/area_music.h"
#include "field/battle_handover.h"
#include "field/chase_set_piece.h"
#include "kit/kit.h"
#include "support/save_text.h"
#include "trace/battle_run_support.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

// 2-6 after the black box: a battle won a few steps short of the right edge, then Right
// at once: she walks out into 2-7 while the area's tune is still fading in (the exit keeps
// the tune), and the chase begins with the tune whole.
constexpr double kShortOfTheEdgeX = 1440, kBottomY = 2833;
constexpr int kPartyOf26[] = {10, 6};  // the enemy list's rows of 2-6's party

void PlayFadeInCutShortByTheChase(const mirte_test::TempFolder& folder) {
  for (int kind : kPartyOf26) trace_runs::WeakenEnemy(folder, kind);  // a short battle
  bool back = false;  // from the battle
  int stepWhenLeaving = 0, stepInTheChase = -1;
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 1200, .padProvider = [&](int frame) {
                               if (!back) return frame % 2 ? gameConfig.padA : 0;
                               if (fieldState.stage == 2 && fieldState.area == 6) stepWhenLeaving = fieldState.bgmFadeStep;
                               if (stepInTheChase < 0 && chaseStatics.chaseClock > 0) stepInTheChase = fieldState.bgmFadeStep;
                               return static_cast<int>(kPadRight);
                             }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 2, 6, kStoryBlackBoxBeaten, [] {
    playerState.hammerGrade = 1;
    playerState.superBoots = 1;
  }));
  trace_runs::ContinueSavedGame(1);
  PlayAreaMusic();  // as a continued game starts the area's tune
  ASSERT_FALSE(fieldState.fieldEnemies.empty());
  playerState.hp = playerState.maxHp = 50;
  playerState.heroX = kShortOfTheEdgeX;
  playerState.heroY = kBottomY;
  ASSERT_EQ(StartFieldBattle(0, kHammerStrike), kBattleWon);
  ASSERT_EQ(KitProcessMessages(), 0) << "the battle lasted the whole run";
  back = true;
  trace_runs::PlayField();
  EXPECT_EQ(fieldState.area, 7) << "she never walked into the chase";
  // A few steps of the fade heard before she walks out.
  EXPECT_GT(stepWhenLeaving, 1) << "she left before the tune began fading in";
  EXPECT_LT(3 * stepWhenLeaving, gameConfig.bgmVolume) << "the tune had finished fading in before she left";
  EXPECT_EQ(stepInTheChase, 0) << "the chase began with the fade-in still running";
}

// 2-6 after the black box with Shanghai along, a few steps short of the right edge:
// Right into the chase, where C throws her doll at the small dolls streaming in. A doll
// it strikes starts a battle (won with A and the arrows turning); one that meets nothing
// bursts on the floor or at the window's edge and comes back.
void PlayChaseDollThrown(const mirte_test::TempFolder& folder) {
  for (int kind : kPartyOf26) trace_runs::WeakenEnemy(folder, kind);
  int struck = 0, burst = 0, chaseFrames = 0, lastState = 0;
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 1500, .padProvider = [&](int frame) {
                               const int state = fieldState.partnerAbilityState;
                               const bool battle = battleState.underway != 0;
                               if (lastState == 1 && state == 2) ++burst;
                               if (lastState == 1 && battle) ++struck;
                               lastState = battle ? 0 : state;
                               if (battle) {
                                 const int turn[4] = {kPadUp, kPadRight, kPadDown, kPadLeft};
                                 return (frame % 2 ? gameConfig.padA : 0) | turn[(frame / 3) % 4];
                               }
                               if (chaseStatics.chaseClock == 0) return static_cast<int>(kPadRight);
                               return ++chaseFrames % 30 == 0 ? gameConfig.padC : 0;
                             }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 2, 6, kStoryBlackBoxBeaten, [] {
    playerState.partnerCount = 2;
    playerState.partnerIndex = kPartnerShanghai;
  }));
  trace_runs::ContinueSavedGame(1);
  PlayAreaMusic();
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  playerState.hp = playerState.maxHp = 50;
  playerState.heroX = kShortOfTheEdgeX;
  playerState.heroY = kBottomY;
  trace_runs::PlayField();
  EXPECT_GT(chaseFrames, 0) << "the chase never began";
  EXPECT_GT(struck, 0) << "the doll never struck a small doll";
  EXPECT_GT(burst, 0) << "the doll never burst";
}

// Shanghai's item list with the return gate over a thunder: A on the gate (it cannot be
// used in a battle), Down, A on the thunder; at her next item turn A on the gate again
// and B out of the list. (Her item list is the heroine's, with her effects.)
void PlayReturnGateInBattle(const mirte_test::TempFolder& folder) {
  trace_runs::BattlePlan plan;
  plan.partner = kPartnerShanghai;
  plan.heroine = {trace_runs::kHammer};
  plan.partner_ = {trace_runs::kItem, trace_runs::kGuard};
  plan.toughened = true;
  plan.frames = 2400;
  plan.setUp = [] { playerState.inventory = {MakeItem(kItemReturnGate), MakeItem(kItemThunder)}; };
  plan.partnerAction = [](int t, int turn) {
    if (turn % 2 == 1) return t % 2 ? gameConfig.padA : 0;  // her guard
    if (t == 20 || (turn == 0 && t == 50)) return gameConfig.padA;
    if (turn == 0 && t == 35) return static_cast<int>(kPadDown);
    if (turn > 0 && t == 35) return gameConfig.padB;
    return turn == 0 && t > 60 && t % 2 ? gameConfig.padA : 0;
  };
  trace_runs::PlayBattle(folder, plan);
  trace_runs::ExpectRounds(2);
  ASSERT_EQ(playerState.inventory.size(), 1u) << "the thunder was not used, or the gate was";
  EXPECT_EQ(playerState.inventory[0].type, kItemReturnGate);
}

// The beam guarded whole: against an enemy that is not high, in card 2's stance she does
// not hop, and blinded (the sparrows' strikes blind now and then) she does not dash
// either, so A before the beam's first window keeps her out of all three. (Against the
// high ichimokuren of the world she always hops, and no hop, card 14's longer one too,
// lasts from the first window to the end of the third: here it flies low.) The heroine
// plays card 2 at each panel, the partner hammers (the party's HP at 999: a guarding
// partner would stand in front and take the beam); in the enemies' turn A only just
// before the beam.
constexpr int kSparrow = 16, kIchimokuren = 27;  // the enemy list's rows

// The ichimokuren is acting in the enemies' phase with its beam's shot released.
bool IchimokurenBeaming() {
  const BattleState& b = battleState;
  return b.battlePhase == 3 && b.actingEnemy < kBattleEnemySlots &&
         battleEnemies[b.actingEnemy].kind == kEnemyIchimokuren && b.shotBullets.released != 0;
}

void PlayBeamGuardedWhole(const mirte_test::TempFolder& folder) {
  for (int kind : {kSparrow, kIchimokuren}) trace_runs::ToughenEnemy(folder, kind);
  trace_runs::SetEnemyAltitude(folder, kIchimokuren, 1);
  trace_runs::BattlePlan plan;
  plan.heroine = {trace_runs::kCard};
  plan.partner_ = {trace_runs::kHammer};
  plan.deck = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  plan.fillGauge = true;
  plan.party = "16 27 16 -1";
  plan.frames = 5000;
  plan.enemyTurn = [](int) { return IchimokurenBeaming() && enemyActions.sharedFrame == 27 ? gameConfig.padA : 0; };
  int guardedWhole = 0, hpAtBeam = 0;
  bool watching = false, blindAtBeam = false;
  plan.watch = [&] {
    const bool now = IchimokurenBeaming();
    if (now && enemyActions.sharedFrame == 29) {
      watching = true;
      hpAtBeam = playerState.hp;
      blindAtBeam = battleState.blind != 0 && playerState.guardStance == 1;
    } else if (watching && !now) {  // the beam's turn is over, its damage dealt
      watching = false;
      if (blindAtBeam && playerState.hp == hpAtBeam) ++guardedWhole;
    }
  };
  trace_runs::PlayBattle(folder, plan);
  EXPECT_GT(guardedWhole, 0) << "no beam met her blind in card 2's stance and left her unhurt";
}

// The tendo counter in the middle of the beam: in card 18's stance A as the beam winds
// up sends her at the ichimokuren, and the beam, its shot still out, is drawn where it was
// while she flies. The heroine plays her cards (card 18 takes the next two with it) and
// hammers by turns, the partner hammers (the party's HP at 999; the sparrow on the ground
// is there for the hammers, which do not reach the high ichimokuren).
void PlayTendoCounterInTheBeam(const mirte_test::TempFolder& folder) {
  for (int kind : {kSparrow, kIchimokuren}) trace_runs::ToughenEnemy(folder, kind);
  trace_runs::BattlePlan plan;
  plan.heroine = {trace_runs::kCard, trace_runs::kHammer};
  plan.partner_ = {trace_runs::kHammer};
  plan.deck = {18, 16, 15, 18, 16, 15, 18, 16, 15};
  plan.fillGauge = true;
  plan.party = "16 27 -1 -1";
  plan.frames = 4000;
  plan.enemyTurn = [](int) { return IchimokurenBeaming() && enemyActions.sharedFrame == 20 ? gameConfig.padA : 0; };
  int countered = 0;
  plan.watch = [&] {
    const PlayerState& p = playerState;
    const bool flying = p.guardStance == 4 && enemyActions.sharedFrame == 30 && p.heroX > p.homeX + 20;
    if (IchimokurenBeaming() && flying) ++countered;
  };
  trace_runs::PlayBattle(folder, plan);
  EXPECT_GT(countered, 0) << "no tendo counter flew through the beam";
}

// 3-10's colour switch, in the low slot at the left end of the ledge over the way in:
// she stands on the ledge right of the slot, turns left and throws the hammer into it
// (blue: the gates move), and again (red: back).
constexpr double kTenLedgeX = 520, kTenLedgeTop = 290;

int ColourSwitchParam() {
  for (const MapObject& object : fieldState.mapObjects)
    if (object.kind == kColourSwitch) return object.param;
  return -1;
}

void PlayColourSwitchStruck(const mirte_test::TempFolder& folder) {
  int turns = 0, last = -1;
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 700, .padProvider = [&](int frame) {
                               const int param = ColourSwitchParam();
                               if (param >= 0 && last >= 0 && param != last) ++turns;
                               last = param;
                               if (frame >= 60 && frame < 63) return static_cast<int>(kPadLeft);
                               return frame == 100 || frame == 400 ? gameConfig.padD : 0;
                             }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 10, kStoryMokouJoined, [] { playerState.hammerGrade = 1; }));
  trace_runs::ContinueSavedGame(1);
  ASSERT_EQ(ColourSwitchParam(), 0) << "3-10 has no colour switch, or it is not red";
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  playerState.heroX = kTenLedgeX;
  playerState.heroY = kTenLedgeTop - 46 - 20;  // she drops onto the ledge
  trace_runs::PlayField();
  EXPECT_EQ(turns, 2) << "the thrown hammer did not turn the switch blue and back";
}

const mirte_trace::TraceRunList kLastSitesRuns{
    {"field_fade_in_cut_short_by_the_chase", PlayFadeInCutShortByTheChase},
    {"battle_return_gate_in_the_item_list", PlayReturnGateInBattle},
    {"field_chase_doll_thrown", PlayChaseDollThrown},
    {"battle_beam_guarded_whole", PlayBeamGuardedWhole},
    {"battle_tendo_counter_in_the_beam", PlayTendoCounterInTheBeam},
    {"field_colour_switch_struck", PlayColourSwitchStruck},
};

}  // namespace
