/*
 * Runs the command choice for either side, deciding for each button whether its command runs, is
 * refused with a buzz, or is ignored. CommandInput draws a frame, reads the newly pressed pad
 * edges and asks the side's rule about each of the four rows. A runnable row goes to Run, which
 * flashes it and calls the matching technique. L hands the first move to the other side through
 * SwapActionOrder, and R rotates the hand. The panel reads the same rules through CommandRefused,
 * so its crosses match what input refuses.
 */
#include "battle/command_input.h"

#include "battle/battle_frame.h"
#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_state.h"
#include "battle/battle_techniques.h"
#include "battle/card_gauge.h"
#include "battle/command_panel.h"
#include "battle/first_target.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/partner_kinds.h"
#include "core/loop_services.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"

namespace {

// Both cost tables are indexed by PartnerKind up to kPartnerYugi, and PartnerSpecialCost returns 0
// for any index outside them.
constexpr int kPartnerCount = kPartnerYugi + 1;  // the partners who fight
// The spirit of the partners' specials by PartnerKind (kPartnerYuuka never fights).
constexpr double kSpecial1Cost[kPartnerCount] = {0, 1.5, 1, 2, 1};
constexpr double kSpecial2Cost[kPartnerCount] = {2, 1, 3, 3, 1};

// Darkness hinders every side except Mokou.
bool Dark() { return fieldState.darkMode && playerState.partnerIndex != kPartnerMokou; }

// Only a living enemy with altitude 0 or 1 counts; altitude 2 or more is out of reach.
bool AnyEnemyInReach() {
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i)
    if (battleEnemies[i].alive && battleEnemies[i].altitude < 2) return true;
  return false;
}

// While the enemy phase is skipped, only cards 2, 4 and 7 to 16 (but not 12) may be played; any
// other card is ignored rather than refused.
bool CardAllowedWhileTimeStops(int card) {
  return card == 2 || card == 4 || (card >= 7 && card <= 16 && card != 12);
}

CommandRule Refuse(bool refused) { return refused ? CommandRule::kRefuse : CommandRule::kRun; }

CommandRule HeroineCard() {
  const PlayerState& p = playerState;
  const int card = FrontCard();
  // Cards below 7 also need the heroine's shot spirit, and every card needs a whole gauge unit.
  // Example: card 5 with 0.8 spirit and no badge 25 is refused, and so is any card while the gauge
  // is 0.75.
  if ((card < 7 && p.spirit < HeroineShotThreshold()) || p.cardGauge < 1) return CommandRule::kRefuse;
  // Cards 3, 12 and 19 need a reachable, visible enemy, and FindFirstTarget sets `target` before
  // they are played.
  if (card == 3 || card == 12 || card == 19) {
    if (battleState.blind || Dark() || !AnyEnemyInReach()) return CommandRule::kRefuse;
    FindFirstTarget();
  }
  // Refusals are tested before the time-stop check, so a card that cannot be paid for still buzzes
  // while time is stopped.
  if (battleState.skipEnemyPhase && !CardAllowedWhileTimeStops(card)) return CommandRule::kIgnore;
  return Refuse(battleTechniques.CardPlayRefused(card));
}

// ---- what a command runs --------------------------------------------------------------

void HeroineHammer() { battleTechniques.HammerMenu(kPlainContact); }
void HeroineB() {
  if (playerState.jumpMenuUnlocked)
    battleTechniques.JumpMenu(0);
  else
    battleTechniques.FireBShot();
}
void RunSpecial(const PartnerTechnique (&table)[kPartnerSpecialEntries]) {
  const int partner = playerState.partnerIndex;
  // A partner index outside the table, or an empty entry, runs nothing.
  if (partner >= 0 && partner < kPartnerSpecialEntries && table[partner]) table[partner]();
}
void PartnerSpecial1() { RunSpecial(battleTechniques.PartnerSpecial1); }
void PartnerSpecial2() { RunSpecial(battleTechniques.PartnerSpecial2); }

using Command = void (*)();

enum class Side { kHeroine, kPartner };

void Run(Side side, bool leftPage, int row, int mode) {
  const BattleTechniques& t = battleTechniques;
  FlashChosenCommand(leftPage ? 1 : 0, static_cast<uint8_t>(row));
  // Left-page row A is the items command, except in the practice battle, where it opens the lesson
  // menu for either side.
  if (leftPage && row == 0) {
    if (mode == kBattlePractice)
      t.PracticeLessonMenu();
    else if (side == Side::kHeroine)
      t.HeroineItemCommand();
    else
      t.PartnerItemCommand();
    return;
  }
  const Command heroineMain[4] = {HeroineHammer, HeroineB, t.FireCShot, t.PlayHandCard};
  const Command heroineLeft[4] = {t.HeroineItemCommand, t.HeroinePartnerChangeWindow, t.HeroineGuard,
                                  t.HeroineFlee};
  // Row D of the partner's main page has no command; PartnerCommandRule answers kIgnore for it, so
  // it never reaches this table.
  const Command partnerMain[4] = {t.PartnerBasicAttack, PartnerSpecial1, PartnerSpecial2, nullptr};
  const Command partnerLeft[4] = {t.PartnerItemCommand, t.PartnerChangeWindow, t.PartnerGuard, t.PartnerFlee};
  const Command* table = side == Side::kHeroine ? (leftPage ? heroineLeft : heroineMain)
                                                : (leftPage ? partnerLeft : partnerMain);
  if (table[row]) table[row]();
}

void ClearActionValues() {
  playerState.comboCount = 0;
  // Resets the combo and the per-enemy damage that the coming action builds up, for at most
  // kBattleEnemySlots slots.
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) battleState.actionDamage[i] = 0;
}

CommandRule RuleOf(Side side, bool leftPage, int row, int mode) {
  return side == Side::kHeroine ? HeroineCommandRule(leftPage, row, mode) : PartnerCommandRule(leftPage, row, mode);
}

// The loop both inputs share; the sides differ in their rules, commands and L.
void CommandInput(Side side, int mode) {
  ClearActionValues();
  battleState.commandMode = static_cast<int8_t>(mode);  // the panel crosses by the same rules
  const int masks[4] = {gameConfig.padA, gameConfig.padB, gameConfig.padC, gameConfig.padD};
  PadEdges pad = PadEdges::Settled();
  bool leftPage = false;
  while (BattleWindowOpen()) {
    DrawBattleFrame(playerState.heroinePose);
    DrawCommandPanel(leftPage ? 1 : 0);
    DrawFps();
    const int newly = pad.Read();
    // Rows are tested from A to D. The first pressed row that runs or is refused ends the input,
    // while an ignored row lets a later pressed row still act in the same frame.
    for (int row = 0; row < 4; ++row) {
      if (!CommandPressed(newly, masks[row])) continue;
      const CommandRule rule = RuleOf(side, leftPage, row, mode);
      if (rule == CommandRule::kRefuse) {
        PlaySlot(kSeBubu);
        return;
      }
      if (rule == CommandRule::kRun) {
        Run(side, leftPage, row, mode);
        return;
      }
    }
    if (newly & gameConfig.padR) RotateHand();
    if (newly & gameConfig.padL) {
      // Only the side that currently moves first may hand over: the heroine when partnerFirst is
      // false, the partner when it is true. Otherwise L buzzes and the choice goes on.
      const bool mayHandOver = side == Side::kHeroine ? !battleState.partnerFirst : battleState.partnerFirst;
      if (mayHandOver) {
        PlaySlot(kSeReplace);
        SwapActionOrder(1);
        return;
      }
      PlaySlot(kSeBubu);
    }
    KitFlip();
    // The left page follows the held Left button and is read after the flip, so the next frame
    // draws it.
    leftPage = pad.Held(kPadLeft);
    pad.Roll();
  }
}

}  // namespace

double HeroineShotThreshold() { return BadgeFlag(25) ? 0.5 : 1.0; }

// Example: partner 1 asks 1.5 spirit for special 1 and 1 for special 2; any `special` other than 1
// reads the second table.
double PartnerSpecialCost(int partner, int special) {
  if (partner < 0 || partner >= kPartnerCount) return 0;
  return special == 1 ? kSpecial1Cost[partner] : kSpecial2Cost[partner];
}

CommandRule HeroineCommandRule(bool leftPage, int row, int mode) {
  const PlayerState& p = playerState;
  const BattleState& b = battleState;
  if (!leftPage) {
    switch (row) {
      case 0:
        FindFirstTarget();
        // Row A needs a target found by FindFirstTarget, light (or Mokou as partner) and no
        // blindness.
        return Refuse(b.target < 0 || Dark() || b.blind);
      case 1:
        if (Dark()) return CommandRule::kRefuse;
        // Once the jump menu is unlocked, B opens it without a spirit check and C is refused.
        if (p.jumpMenuUnlocked) return CommandRule::kRun;
        return Refuse(p.spirit < HeroineShotThreshold() || b.blind);
      case 2:
        return Refuse(p.jumpMenuUnlocked || p.spirit < HeroineShotThreshold());
      default:
        return HeroineCard();
    }
  }
  switch (row) {
    // An empty inventory refuses the items row, except in the practice battle, where the row opens
    // the lessons instead.
    case 0: return Refuse(mode != kBattlePractice && p.inventory.empty());
    case 1: return Refuse(b.partnerInFront);
    case 2: return CommandRule::kRun;
    // The heroine's flee is refused only in the no-escape mode.
    default: return Refuse(mode == kBattleNoEscape);
  }
}

CommandRule PartnerCommandRule(bool leftPage, int row, int mode) {
  const PlayerState& p = playerState;
  const int partner = p.partnerIndex;
  const bool dark = fieldState.darkMode != 0;
  // Badge 26 lowers each special's threshold by 0.5, so partner 1's special 1 may start with 1.0
  // spirit.
  const double shift = BadgeFlag(26) ? -0.5 : 0;
  if (!leftPage) {
    switch (row) {
      case 0:
        if (dark && partner != kPartnerMokou) return CommandRule::kRefuse;
        FindFirstTarget();
        // These three partners' basic attack runs even without a target; the others need `target`
        // to be 0 or more.
        if (partner == kPartnerShanghai || partner == kPartnerUdonge || partner == kPartnerMokou) return CommandRule::kRun;
        return Refuse(battleState.target < 0);
      case 1:
        if (dark && partner != kPartnerIku && partner != kPartnerMokou) return CommandRule::kRefuse;
        return Refuse(p.spirit < PartnerSpecialCost(partner, 1) + shift);
      case 2:
        // Special 2 needs the partner's rank to be at least 1, and for Mokou also 3 gauge units.
        if (partner < 0 || partner >= kPartnerCount || partnerStats[partner].rank < 1) return CommandRule::kRefuse;
        if (dark && partner != kPartnerMokou) return CommandRule::kRefuse;
        return Refuse(p.spirit < PartnerSpecialCost(partner, 2) + shift || (partner == kPartnerMokou && p.cardGauge < 3));
      default:
        return CommandRule::kIgnore;
    }
  }
  switch (row) {
    case 0: return Refuse(mode != kBattlePractice && p.inventory.empty());
    // The partner's flee is allowed only in a normal battle, which is stricter than the heroine's
    // rule.
    case 3: return Refuse(mode != kBattleNormal);
    default: return CommandRule::kRun;
  }
}

bool CommandRefused(bool leftPage, int row) {
  // Phase 1 means the partner is choosing. commandMode is the mode that CommandInput stored on
  // entry, so the panel's crosses use the rules of the input that is running.
  const Side side = battleState.battlePhase == 1 ? Side::kPartner : Side::kHeroine;
  return RuleOf(side, leftPage, row, battleState.commandMode) == CommandRule::kRefuse;
}

void HeroineCommandInput(int8_t mode) { CommandInput(Side::kHeroine, mode); }

void PartnerCommandInput(int8_t mode) { CommandInput(Side::kPartner, mode); }
