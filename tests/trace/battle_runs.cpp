// The battles' runs: a saved game continued and one of its area's battles set up
// directly (two big kedama, so that it lasts), the pad chosen from the battle's phase:
// on the heroine's panel the next command of the run's plan, on the partner's hers, and
// in an action or the enemies' turn A every other frame with the arrows turned
// clockwise (the mashes, the turns and the timed presses land now and then, and are
// missed as often). Each partner's moves, the heroine's commands, technique rows and
// cards, items and cancels, a level-up and a defeat.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "kit/kit.h"
#include "support/save_text.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

// A command: its page (the left page while Left is held) and its button.
// A command: its page (the left page while Left is held), its button and, for a
// command that opens a technique menu, the row chosen there (0 the plain one).
struct Command {
  bool left = false;
  int button = 0;  // 0 A, 1 B, 2 C, 3 D, 4 L
  int row = 0;
  bool cancel = false;  // B as soon as the command's menu or target choice is up
};
constexpr Command kHammer{false, 0}, kSecond{false, 1}, kShot{false, 2}, kCard{false, 3};
constexpr Command kItem{true, 0}, kGuard{true, 2};
constexpr Command kHandOver{false, 4};
Command Row(Command command, int row) { return {command.left, command.button, row}; }
Command Cancelled(Command command) { return {command.left, command.button, 0, true}; }

struct BattlePlan {
  int partner = kPartnerIku;
  std::vector<Command> heroine;  // one a panel, cycled
  std::vector<Command> partner_;  // one a panel, cycled
  int8_t firstStrike = 0;
  int frames = 3000;
  std::string party = "33 33 -1 -1";
  std::vector<int> deck;  // the cards of the deck in use, in order (empty: the save's)
  bool armoured = false;  // the big kedama's defence above every blow
  bool toughened = false;  // the big kedama's HP at 999
  // At each of the heroine's turns the gauge is charged, as her guards charge it, until
  // it holds four cards (or the draw pile is empty).
  bool fillGauge = false;
  // Once her level has risen: the pad of each frame counted from then (the level-up
  // page's own presses), instead of ActionPad.
  std::function<int(int)> levelUpPad;
  std::function<void()> setUp;  // on the continued game's records
  // The pad of the partner's action, when it is not ActionPad: `t` the frames since her
  // command was chosen, `turn` her turns before this one.
  std::function<int(int t, int turn)> partnerAction;
  // The battle played (empty: the area's battle of the party row above).
  std::function<uint8_t()> battle;
};

int ButtonMask(int button) {
  const int masks[5] = {gameConfig.padA, gameConfig.padB, gameConfig.padC, gameConfig.padD, gameConfig.padL};
  return masks[button];
}

int CommandPad(const Command& command, int frame) {
  const int page = command.left ? kPadLeft : 0;
  return frame % 2 ? page | ButtonMask(command.button) : page;
}

// The action's and the enemies' pad: A every other frame, the arrows turning clockwise.
int ActionPad(int frame) {
  const int turn[4] = {kPadUp, kPadRight, kPadDown, kPadLeft};
  return (frame % 2 ? gameConfig.padA : 0) | turn[(frame / 3) % 4];
}

// The pad of a battle: the plan's command on a turn's panel; after it, Down to the
// command's menu row and A; then ActionPad.
std::set<int> cardsPlayed;  // the cards the heroine played in the run's battle
std::set<int> kindsActed;   // the enemy kinds seen acting in the enemies' turn

class BattlePad {
 public:
  explicit BattlePad(const BattlePlan& plan) : plan_(plan) {}
  int operator()(int frame) {
    if (playerState.playedCard > 0) cardsPlayed.insert(playerState.playedCard);
    const BattleState& acting = battleState;
    if (acting.battlePhase == 3 && acting.actingEnemy < kBattleEnemySlots && battleEnemies[acting.actingEnemy].alive)
      kindsActed.insert(battleEnemies[acting.actingEnemy].kind);
    if (frame < 60) return 0;
    if (startLevel_ < 0) startLevel_ = playerState.level;  // the battle's, long since set up
    if (plan_.levelUpPad && playerState.level > startLevel_) {
      if (levelRose_ < 0) levelRose_ = frame;
      return plan_.levelUpPad(frame - levelRose_);
    }
    const BattleState& b = battleState;
    if (b.battlePhase != phase_) {
      partnerActing_ = phase_ == 1 && b.battlePhase == 2;
      phase_ = b.battlePhase;
      since_ = frame;
      // Each time a panel comes up (a new turn, or the panel again after a command was
      // left or refused) the plan's next command is taken.
      if (phase_ == 0 && !plan_.heroine.empty()) chosen_ = plan_.heroine[heroineTurns_++ % plan_.heroine.size()];
      if (phase_ == 1 && !plan_.partner_.empty()) chosen_ = plan_.partner_[partnerTurns_++ % plan_.partner_.size()];
      if (phase_ == 0 && plan_.fillGauge)
        while (playerState.cardGauge < 4 && !playerState.drawPile.empty()) ChargeCardGauge();
    }
    if (b.battlePhase == 0 && !plan_.heroine.empty()) {
      // A card refused again and again is turned to the back of the hand with R.
      if (frame - since_ > 100 && (frame - since_) % 50 == 0) return gameConfig.padR;
      return CommandPad(chosen_, frame);
    }
    if (b.battlePhase == 1 && !plan_.partner_.empty()) return CommandPad(chosen_, frame);
    const int t = frame - since_;
    if (b.battlePhase == 2 && partnerActing_ && plan_.partnerAction)
      return plan_.partnerAction(t, static_cast<int>(partnerTurns_) - 1);
    if (b.battlePhase == 2 && chosen_.cancel && t < 30) return t >= 8 && t % 2 ? gameConfig.padB : 0;
    if (b.battlePhase == 2 && chosen_.row > 0 && t < 8 + 8 * chosen_.row) {
      if (t >= 8 && t % 8 == 0) return kPadDown;
      return 0;
    }
    if (b.battlePhase == 2 && chosen_.row > 0 && t < 12 + 8 * chosen_.row) return t % 2 ? gameConfig.padA : 0;
    return ActionPad(frame);
  }

 private:
  const BattlePlan& plan_;
  int phase_ = -9, since_ = 0;
  bool partnerActing_ = false;
  int startLevel_ = -1, levelRose_ = -1;
  size_t heroineTurns_ = 0, partnerTurns_ = 0;
  Command chosen_;
};

constexpr int kBigKedama = 33;  // the enemy list's row of the big kedama

// Stage 4 area 2 saved after Suika with the whole party at its highest rank, spirit
// and cards to spare; the area's first party row is the plan's.
uint8_t PlayBattle(const mirte_test::TempFolder& folder, const BattlePlan& plan) {
  folder.Write("Data/Stage4-2_EnemyParty.txt", plan.party + "\n");
  if (plan.armoured) trace_runs::ArmourEnemy(folder, kBigKedama);
  if (plan.toughened) trace_runs::ToughenEnemy(folder, kBigKedama);
  cardsPlayed.clear();
  kindsActed.clear();
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = plan.frames, .padProvider = BattlePad(plan)});
  EXPECT_TRUE(mirte_test::WriteNewGameSave(1, 4, 2, kStorySuikaBeaten, [&plan] {
    PlayerState& p = playerState;
    p.level = 18;
    p.partnerCount = 5;
    p.partnerIndex = plan.partner;
    for (int kind = 0; kind < 5; ++kind) partnerStats[kind].rank = 2;
  }));
  mirte_test::ContinueSavedGame(1);
  PlayerState& p = playerState;
  p.hp = p.maxHp = 99;
  p.maxSpirit = 50;
  p.spirit = 50;
  if (!plan.deck.empty()) {
    Deck& deck = p.decks[p.currentDeck];
    deck.clear();
    for (int32_t& count : p.deckCardCount[p.currentDeck]) count = 0;
    for (int card : plan.deck) {
      deck.push_back(static_cast<int8_t>(card));
      p.deckCardCount[p.currentDeck][card - 1] += 1;
      p.ownedCardCount[card - 1] += 1;
    }
    p.deckSize[p.currentDeck] = static_cast<uint8_t>(plan.deck.size());
    p.deckMax = static_cast<int32_t>(plan.deck.size());
  }
  if (plan.setUp) plan.setUp();
  return plan.battle ? plan.battle() : RunFieldBattle(0, plan.firstStrike);
}

// The rounds a battle ran, at least: each run is there for several of them.
void ExpectRounds(int rounds) { EXPECT_GE(battleState.roundCount, rounds) << "the battle ended too early"; }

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
const BattleEnemy* FirstStanding() {
  for (const BattleEnemy& e : battleEnemies)
    if (e.alive) return &e;
  return nullptr;
}

int Tap(int t) { return t % 2 ? gameConfig.padA : 0; }

// Udonge's bomb: A once for the target, then A once as the bullet (12 frames of aim,
// then 10 pixels a frame) nears the enemy; the press moves three frames later each turn
// so that one of them falls in the last frames of the flight.
int BombPress(int t, int turn) {
  if (t < 6) return Tap(t);
  const BattleEnemy* e = FirstStanding();
  if (!e) return 0;
  const int flight = static_cast<int>((e->x - partnerBattle.partnerBattleX - 20) / 10);
  const int at = 1 + 12 + flight - 9 + 3 * (turn % 4);
  return t == at ? gameConfig.padA : 0;
}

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
  PlayTimedPartner(folder, kPartnerUdonge, {kHammer}, BombPress, 2500);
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
  EXPECT_EQ(cardsPlayed, played) << "not every card was played (round " << int(battleState.roundCount)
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
  for (int kind : kinds) EXPECT_TRUE(kindsActed.count(kind)) << "enemy kind " << kind << " never acted";
}

// The leaps, the trembling leap, the pause-and-dash and the fading dash.
void PlayLeapsAndDashes(const mirte_test::TempFolder& folder) { PlayEnemyMoves(folder, "8 17 25 9", {8, 17, 25, 9}); }
// The beam, the walking kicks and the Kedama King's hop.
void PlayBeamAndKicks(const mirte_test::TempFolder& folder) { PlayEnemyMoves(folder, "27 29 4 20", {27, 29, 4, 20}); }

const mirte_trace::TraceRunList kBattleRuns{
    {"battle_enemy_leaps_and_dashes", PlayLeapsAndDashes},
    {"battle_enemy_beam_and_kicks", PlayBeamAndKicks},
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
};

}  // namespace
