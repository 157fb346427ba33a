// The battles' runs (trace/battle_run_support.h sets them up and gives their pad): each
// partner's moves, the heroine's commands, technique rows and cards, items and
// cancels, a level-up and a defeat.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "trace/battle_run_support.h"
#include "trace/trace_runs.h"

namespace {

using trace_runs::BattlePlan;
using trace_runs::Cancelled;
using trace_runs::ExpectRounds;
using trace_runs::kCard;
using trace_runs::kGuard;
using trace_runs::kHammer;
using trace_runs::kHandOver;
using trace_runs::kItem;
using trace_runs::kSecond;
using trace_runs::kShot;
using trace_runs::PlayBattle;
using trace_runs::Row;
using Command = trace_runs::Command;

void PlayPartnerMoves(const mirte_test::TempFolder& folder, int partner, bool armoured = false) {
  BattlePlan plan;
  plan.partner = partner;
  plan.armoured = armoured;
  plan.heroine = {kGuard};
  plan.partner_ = {kHammer, kSecond, kShot};
  PlayBattle(folder, plan);
  ExpectRounds(3);
}

void PlayIkusMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerIku); }
void PlayShanghaisMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerShanghai); }
void PlayUdongesMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerUdonge); }
void PlayMokousMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerMokou); }
void PlayYugisMoves(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerYugi); }
// The same moves on armoured enemies: every blow is shown without damage.
void PlayIkusMovesOnArmour(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerIku, true); }
void PlayShanghaisMovesOnArmour(const mirte_test::TempFolder& folder) {
  PlayPartnerMoves(folder, kPartnerShanghai, true);
}
void PlayUdongesMovesOnArmour(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerUdonge, true); }
void PlayMokousMovesOnArmour(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerMokou, true); }
void PlayYugisMovesOnArmour(const mirte_test::TempFolder& folder) { PlayPartnerMoves(folder, kPartnerYugi, true); }

// The partners' action commands timed as a good player times them, each partner on
// enemies with HP to spare. The pads read where the partner and the enemies stand.

void PlayTimedPartner(const mirte_test::TempFolder& folder, int partner, std::vector<Command> commands,
                      std::function<int(int, int)> pad, int frames) {
  BattlePlan plan;
  plan.partner = partner;
  plan.heroine = {kGuard};
  plan.partner_ = std::move(commands);
  plan.partnerAction = std::move(pad);
  plan.toughened = true;
  plan.frames = frames;
  PlayBattle(folder, plan);
}

void PlayUdongesBombTimed(const mirte_test::TempFolder& folder) {
  PlayTimedPartner(folder, kPartnerUdonge, {kHammer}, trace_runs::UdongeBombPress, 2500);
  ExpectRounds(4);
}

// Each row of the hammer's and the jump's technique menus in turn (the badges that give
// them worn, the hammer upgraded for the boomerang), on plain and on armoured enemies.
void PlayTechniqueRows(const mirte_test::TempFolder& folder, bool armoured) {
  BattlePlan plan;
  plan.armoured = armoured;
  for (int row = 1; row <= 6; ++row) plan.heroine.push_back(Row(kHammer, row));
  for (int row = 1; row <= 5; ++row) plan.heroine.push_back(Row(kSecond, row));
  plan.partner_ = {kGuard};
  plan.frames = 7000;
  plan.setUp = [] {
    PlayerState& p = playerState;
    p.badges.clear();
    for (int id : {1, 2, 13, 27, 29, 30}) {
      p.badges.push_back(MakeBadge(id));
      p.badges.back().equipped = 1;
    }
    p.hammerGrade = 1;
    p.superBoots = 1;
  };
  PlayBattle(folder, plan);
  ExpectRounds(armoured ? 11 : 4);
}
void PlayTechniqueRowsOnPlainEnemies(const mirte_test::TempFolder& folder) { PlayTechniqueRows(folder, false); }
void PlayTechniqueRowsOnArmour(const mirte_test::TempFolder& folder) { PlayTechniqueRows(folder, true); }

// The heroine's commands panel by panel: the hammer, the second command, the shot and
// a card, the partner guarding.
void PlayHeroinesCommands(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {kHammer, kSecond, kShot, kCard, kItem};
  plan.partner_ = {kGuard};
  plan.frames = 4000;
  PlayBattle(folder, plan);
  ExpectRounds(3);
}

// The heroine plays the front card of her hand at each panel, the gauge charged before her
// turn, while the partner guards. (The cards that cost more than one take the next ones
// of the hand with them: their decks hold cards to pay with.)
void PlayCards(const mirte_test::TempFolder& folder, bool armoured, std::vector<int> deck, std::set<int> played = {}) {
  BattlePlan plan;
  plan.heroine = {kCard};
  plan.partner_ = {kGuard};
  plan.deck = std::move(deck);
  plan.fillGauge = true;
  // The battle lasts until every card is played: the attacks' on enemies with HP to
  // spare, the others' on armour.
  plan.armoured = armoured;
  plan.toughened = !armoured;
  plan.frames = 6000;
  PlayBattle(folder, plan);
  if (played.empty()) played = std::set<int>(plan.deck.begin(), plan.deck.end());
  EXPECT_EQ(trace_runs::CardsPlayed(), played) << "not every card was played (round " << int(battleState.roundCount)
                                 << ", gauge " << playerState.cardGauge << ")";
}

void PlayAttackCards(const mirte_test::TempFolder& folder) { PlayCards(folder, false, {1, 5, 13}); }
void PlayRushCards(const mirte_test::TempFolder& folder) { PlayCards(folder, false, {1, 3, 5, 13, 17, 19}, {1, 3, 13, 17}); }
void PlayGuardCards(const mirte_test::TempFolder& folder) { PlayCards(folder, true, {2, 4, 6}); }
void PlayLastingCards(const mirte_test::TempFolder& folder) { PlayCards(folder, true, {8, 8, 8, 8, 8, 8, 15, 16, 18}); }
void PlaySupportCards(const mirte_test::TempFolder& folder) { PlayCards(folder, true, {7, 8, 9, 10, 11, 12, 14}); }
// The attack cards on armour, and the stance cards on enemies their counters can hurt.
void PlayAttackCardsOnArmour(const mirte_test::TempFolder& folder) {
  PlayCards(folder, true, {1, 3, 5, 13, 17, 19}, {1, 3, 13, 17});
}
void PlayStanceCardsCountering(const mirte_test::TempFolder& folder) {
  PlayCards(folder, false, {8, 8, 8, 8, 8, 8, 15, 16, 18});
}

// Commands left again (the hammer's target, the shot), thunder used from the item list,
// and the turn handed over to the partner.
void PlayCancelsAndItems(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {Cancelled(kHammer), Cancelled(kShot), kItem, kHandOver, kHammer};
  plan.partner_ = {kGuard};
  plan.frames = 4000;
  plan.setUp = [] { playerState.inventory = {MakeItem(kItemThunder)}; };
  PlayBattle(folder, plan);
  ExpectRounds(2);
  EXPECT_TRUE(playerState.inventory.empty()) << "the thunder was not used";
}

// The turn handed over to the partner with L at the heroine's first panel.
void PlayHandOver(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {kHandOver, kGuard};
  plan.partner_ = {kGuard};
  plan.armoured = true;
  plan.frames = 1200;
  PlayBattle(folder, plan);
  ExpectRounds(2);
}

// A battle won a point short of her next level: the level-up page, each of its rows
// under the cursor in turn (Right round all three, Left back to BP), BP chosen.
void PlayLevelUp(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {kHammer};
  plan.partner_ = {kHammer};
  plan.party = "0 -1 -1 -1";  // one kedama
  plan.frames = 3000;
  // The page is up well within 150 frames of the count that raised her level.
  plan.levelUpPad = [](int frame) {
    const int presses[] = {kPadRight, kPadRight, kPadRight, kPadLeft, kPadLeft, gameConfig.padA};
    const int step = (frame - 150) / 20;
    if (frame < 150 || step >= 6 || (frame - 150) % 20 != 0) return 0;
    return presses[step];
  };
  const int level = 1;
  int bpMax = 0;
  plan.setUp = [&bpMax] {
    playerState.level = level;
    playerState.expToNext = 1;
    bpMax = playerState.bpMax;
  };
  PlayBattle(folder, plan);
  EXPECT_EQ(battleState.defeatedCount, 1) << "the enemy stood";
  EXPECT_EQ(playerState.level, level + 1) << "no level up";
  EXPECT_EQ(playerState.bpMax, bpMax + 3) << "BP was not the row chosen";
}

// A battle lost: with 1 HP she waits through the armoured enemies' blows; the defeat.
void PlayDefeat(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {kGuard};
  plan.partner_ = {kGuard};
  plan.armoured = true;
  plan.frames = 3000;
  plan.setUp = [] { playerState.hp = 1; };
  PlayBattle(folder, plan);
  EXPECT_EQ(battleState.lost, 1) << "she was not defeated";
}


// Badges 3 and 7 worn in a pinch (under 30% of her HP) while she guards armoured enemies'
// blows: now and then a guarded blow is walled off whole (Zeppeki), by badge 3's last
// stand (half of them) or, when that does not, by badge 7's wall (one in ten).
void PlayBadgeWalls(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {kGuard};
  plan.partner_ = {kGuard};
  plan.armoured = true;
  plan.frames = 3000;
  bool walled = false;
  plan.setUp = [&walled] {
    playerState.badges.clear();
    for (int id : {3, 7}) {
      playerState.badges.push_back(MakeBadge(id));
      playerState.badges.back().equipped = 1;
    }
    playerState.hp = 29;  // of 99
    kit::WatchDrawnPictures([&walled](const kit::DrawnPicture& drawn) {
      walled = walled || drawn.image == spriteBank.ratingPictures[3];
    });
  };
  PlayBattle(folder, plan);
  kit::WatchDrawnPictures({});
  ExpectRounds(6);
  EXPECT_TRUE(walled) << "no guarded blow was walled off";
}

// The badges with an effect in battle that no other run wears, put on together with one
// of the six card badges (each brings its card to the front of the hand; a battle keeps
// one of them), against one kedama: the hammer, the shot and the cards, the partner's
// hammer and second special.
void PlayBadgesWorn(const mirte_test::TempFolder& folder, int cardBadge) {
  BattlePlan plan;
  plan.heroine = {kHammer, kShot, kCard};
  plan.partner_ = {kHammer, kSecond};
  plan.party = "0 -1 -1 -1";
  plan.deck = {10, 11, 13, 14, 15, 16, 1, 1};
  plan.frames = 1500;
  plan.setUp = [cardBadge] {
    PlayerState& p = playerState;
    p.badges.clear();
    for (int id : {5, 6, 8, 11, 12, 14, 15, 16, 23, 24, 25, 26, 28, cardBadge}) {
      p.badges.push_back(MakeBadge(id));
      p.badges.back().equipped = 1;
    }
  };
  int cardBadgeKept = 0;
  plan.watch = [&cardBadgeKept, cardBadge] {
    if (battleState.battlePhase >= 0 && BadgeFlag(cardBadge)) cardBadgeKept = cardBadge;
  };
  PlayBattle(folder, plan);
  EXPECT_EQ(cardBadgeKept, cardBadge) << "card badge " << cardBadge << " was not kept in the battle";
}
void PlayBadgesWorn17(const mirte_test::TempFolder& folder) { PlayBadgesWorn(folder, 17); }
void PlayBadgesWorn18(const mirte_test::TempFolder& folder) { PlayBadgesWorn(folder, 18); }
void PlayBadgesWorn19(const mirte_test::TempFolder& folder) { PlayBadgesWorn(folder, 19); }
void PlayBadgesWorn20(const mirte_test::TempFolder& folder) { PlayBadgesWorn(folder, 20); }
void PlayBadgesWorn21(const mirte_test::TempFolder& folder) { PlayBadgesWorn(folder, 21); }
void PlayBadgesWorn22(const mirte_test::TempFolder& folder) { PlayBadgesWorn(folder, 22); }

// Card 4's guard stance (whose counter answers strikes) against enemies that only shoot:
// A taken against a shot grazes, and in this stance the graze hops her back.
void PlayStanceTwoGrazes(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {kCard};
  plan.partner_ = {kGuard};
  plan.deck = {4, 4, 4, 4, 4, 4, 4, 4};
  plan.fillGauge = true;
  plan.armoured = true;
  plan.strike = 0;
  plan.frames = 2500;
  bool hopped = false;
  plan.watch = [&hopped] {
    const PlayerState& p = playerState;
    hopped = hopped || (battleState.battlePhase == 3 && p.guardStance == 2 && p.heroinePose == 5 && p.heroY < p.homeY);
  };
  PlayBattle(folder, plan);
  ExpectRounds(3);
  EXPECT_TRUE(hopped) << "no graze in stance 2 hopped her back";
}

// Udonge's F.U.V every turn against enemies that only shoot, with HP to spare, the
// heroine hammering and never grazing: under it half the shots' hits are evaded (her
// evading pose, no damage).
void PlayShotsEvadedUnderFuv(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.partner = kPartnerUdonge;
  plan.heroine = {kHammer};
  plan.partner_ = {kShot};
  plan.toughened = true;
  plan.strike = 0;
  plan.frames = 2500;
  plan.enemyTurn = [](int) { return 0; };
  bool shotUnderFuv = false;
  plan.watch = [&shotUnderFuv] {
    shotUnderFuv = shotUnderFuv || (battleState.battlePhase == 3 && battleState.evasion != 0);
  };
  PlayBattle(folder, plan);
  ExpectRounds(3);
  EXPECT_TRUE(shotUnderFuv) << "no enemy shot while F.U.V was on";
}

// Card 4's guard stance against enemies that strike, with HP to spare: A in a strike's
// wind-up answers it with the throw counter, which hurts them.
void PlayStanceTwoCounters(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {kCard};
  plan.partner_ = {kGuard};
  plan.deck = {4, 4, 4, 4, 4, 4, 4, 4};
  plan.fillGauge = true;
  plan.toughened = true;
  plan.frames = 2500;
  PlayBattle(folder, plan);
  ExpectRounds(3);
  const BattleEnemy* standing = trace_runs::FirstStanding();
  ASSERT_NE(standing, nullptr);
  EXPECT_LT(standing->hp, 999) << "no counter hurt the enemies";
}

// The enemies' own moves: four kinds at once fight a heroine and a partner who only
// guard, so that each kind comes to its dash, leap, kick or beam.

void PlayEnemyMoves(const mirte_test::TempFolder& folder, const std::string& party, std::set<int> kinds) {
  BattlePlan plan;
  plan.heroine = {kGuard};
  plan.partner_ = {kGuard};
  plan.party = party;
  plan.frames = 3000;
  PlayBattle(folder, plan);
  ExpectRounds(4);
  for (int kind : kinds) EXPECT_TRUE(trace_runs::KindsActed().count(kind)) << "enemy kind " << kind << " never acted";
}

// The leaps, the trembling leap, the pause-and-dash and the fading dash.
void PlayLeapsAndDashes(const mirte_test::TempFolder& folder) { PlayEnemyMoves(folder, "8 17 25 9", {8, 17, 25, 9}); }
// The beam, the walking kicks and the Kedama King's hop.
void PlayBeamAndKicks(const mirte_test::TempFolder& folder) { PlayEnemyMoves(folder, "27 29 4 20", {27, 29, 4, 20}); }

// The beam's kind alone against a heroine in two badges of defence (28) who only guards
// and never grazes: the beam's hits are shown without damage (the star).
void PlayBeamWithoutDamage(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {kGuard};
  plan.partner_ = {kGuard};
  plan.party = "27 -1 -1 -1";
  plan.frames = 3000;
  plan.enemyTurn = [](int) { return 0; };
  plan.setUp = [] {
    PlayerState& p = playerState;
    p.badges.clear();
    for (int i = 0; i < 2; ++i) {
      p.badges.push_back(MakeBadge(28));
      p.badges.back().equipped = 1;
    }
  };
  bool beamed = false;
  plan.watch = [&beamed] {
    const BattleState& b = battleState;
    beamed = beamed || (b.battlePhase == 3 && b.actingEnemy < kBattleEnemySlots &&
                        battleEnemies[b.actingEnemy].kind == kEnemyIchimokuren && enemyActions.sharedFrame >= 30);
  };
  PlayBattle(folder, plan);
  ExpectRounds(4);
  EXPECT_TRUE(beamed) << "the beam never fired";
  EXPECT_EQ(playerState.hp, playerState.maxHp) << "the beam hurt her through her defence";
}

const mirte_trace::TraceRunList kBattleRuns{
    {"battle_enemy_leaps_and_dashes", PlayLeapsAndDashes},
    {"battle_enemy_beam_and_kicks", PlayBeamAndKicks},
    {"battle_enemy_beam_without_damage", PlayBeamWithoutDamage},
    {"battle_hand_over", PlayHandOver},
    {"battle_attack_cards_on_armour", PlayAttackCardsOnArmour},
    {"battle_stance_cards_countering", PlayStanceCardsCountering},
    {"battle_udonge_bomb_timed", PlayUdongesBombTimed},
    {"battle_level_up", PlayLevelUp},
    {"battle_cancels_and_items", PlayCancelsAndItems},
    {"battle_defeat", PlayDefeat},
    {"battle_attack_cards", PlayAttackCards},
    {"battle_rush_cards", PlayRushCards},
    {"battle_guard_cards", PlayGuardCards},
    {"battle_lasting_cards", PlayLastingCards},
    {"battle_support_cards", PlaySupportCards},
    {"battle_iku_moves", PlayIkusMoves},
    {"battle_shanghai_moves", PlayShanghaisMoves},
    {"battle_udonge_moves", PlayUdongesMoves},
    {"battle_mokou_moves", PlayMokousMoves},
    {"battle_yugi_moves", PlayYugisMoves},
    {"battle_iku_moves_on_armour", PlayIkusMovesOnArmour},
    {"battle_shanghai_moves_on_armour", PlayShanghaisMovesOnArmour},
    {"battle_udonge_moves_on_armour", PlayUdongesMovesOnArmour},
    {"battle_mokou_moves_on_armour", PlayMokousMovesOnArmour},
    {"battle_yugi_moves_on_armour", PlayYugisMovesOnArmour},
    {"battle_technique_rows", PlayTechniqueRowsOnPlainEnemies},
    {"battle_technique_rows_on_armour", PlayTechniqueRowsOnArmour},
    {"battle_heroine_commands", PlayHeroinesCommands},
    {"battle_badge_walls", PlayBadgeWalls},
    {"battle_badges_worn_17", PlayBadgesWorn17},
    {"battle_badges_worn_18", PlayBadgesWorn18},
    {"battle_badges_worn_19", PlayBadgesWorn19},
    {"battle_badges_worn_20", PlayBadgesWorn20},
    {"battle_badges_worn_21", PlayBadgesWorn21},
    {"battle_badges_worn_22", PlayBadgesWorn22},
    {"battle_stance_two_grazes", PlayStanceTwoGrazes},
    {"battle_stance_two_counters", PlayStanceTwoCounters},
    {"battle_shots_evaded_under_fuv", PlayShotsEvadedUnderFuv},
};

}  // namespace
