#include "flow/play_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "battle/battle_state.h"
#include "battle/round_start.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "kit/kit.h"

namespace play_rules {
namespace {

// ---- the numbers the rules hold the records to --------------------------------------

constexpr int kBagItems = 10;           // items carried at most
constexpr int kStoredItems = 999;       // items at the deposit counter, as the save keeps them
constexpr int kOwnedBadges = 999;       // badges owned, as the save keeps them
constexpr int kCopiesOfACard = 99;      // copies of one card owned
constexpr int kTechniqueRows = 8;       // rows of the hammer and of the jump menu
constexpr int kParty = 6;               // the partners there are
constexpr int32_t kLowestMoney = -2147483647;  // thefts without end stop at the lowest a save keeps
constexpr double kHighestExp = 8388607;  // EXP to the next level: the save keeps 24 signed bits
constexpr float kGravity = 1.5f;         // the field's pull on the heroine, a frame
constexpr int kFreshGraze = 30;          // graze frames at a battle's start

PlayerState& P() { return playerState; }
BattleState& B() { return battleState; }
FieldState& F() { return fieldState; }

// One value against the value the rule expects of it.
struct Expected {
  const char* name;
  double value;
  double expected;
};

// The values that differ from what is expected, "name value (expected E)", or "".
std::string Differences(std::initializer_list<Expected> values) {
  std::ostringstream out;
  for (const Expected& v : values) {
    if (v.value != v.expected) out << v.name << " " << v.value << " (expected " << v.expected << ") ";
  }
  return out.str();
}

// "name value (expected LOW to HIGH)" when the value lies outside, else "".
std::string OutsideRange(const char* name, double value, double low, double high) {
  if (value >= low && value <= high) return "";
  std::ostringstream out;
  out << name << " " << value << " (expected " << low << " to " << high << ") ";
  return out.str();
}

int EquippedCount(int badgeId) {
  int count = 0;
  for (const Badge& badge : P().badges) count += badge.equipped && badge.id == badgeId;
  return count;
}

bool HasEffect(int id) {
  for (StatusEffect effect : P().statusEffects)
    if (EffectId(effect) == id) return true;
  return false;
}

// What the heroine's running effects add: card 10 defence +1, card 15 attack +1 and
// defence -1, card 16 defence +100.
int EffectsDefence() { return HasEffect(1) - HasEffect(2) + 100 * HasEffect(3); }
int EffectsDefenceBonus() { return HasEffect(1) - HasEffect(2); }
int EffectsAttackBonus() { return HasEffect(2); }

// ---- the rules ----------------------------------------------------------------------

// HP never passes its maximum. A blow may take it below 0 (the screens show 0), which
// ends the battle or play; a battle and a visit of an area start with her standing.
std::string HpAtMostMax(const RuleContext&) { return OutsideRange("hp", P().hp, -2147483647.0, P().maxHp); }
std::string HpAboveZeroAtAStart(const RuleContext&) { return OutsideRange("hp", P().hp, 1, P().maxHp); }

std::string SpiritWithinZeroAndMax(const RuleContext&) {
  return OutsideRange("spirit", P().spirit, 0, P().maxSpirit);
}

std::string BadgePointsWithinZeroAndMax(const RuleContext&) {
  return OutsideRange("bpUsed", P().bpUsed, 0, P().bpMax);
}

std::string MoneyAndExpWithinReach(const RuleContext&) {
  return OutsideRange("money", P().money, kLowestMoney, 2147483647) +
         OutsideRange("expToNext", P().expToNext, 0, kHighestExp);
}

std::string ListsWithinTheirLimits(const RuleContext&) {
  const PlayerState& p = P();
  // An eleventh item is in the bag only while the discard menu asks which to throw away.
  std::string wrong = OutsideRange("items in the bag", static_cast<double>(p.inventory.size()), 0, kBagItems + 1) +
                      OutsideRange("stored items", static_cast<double>(p.storageBox.size()), 0, kStoredItems) +
                      OutsideRange("badges", static_cast<double>(p.badges.size()), 0, kOwnedBadges) +
                      OutsideRange("hammer rows", p.hammerTechniques.count, 0, kTechniqueRows) +
                      OutsideRange("jump rows", p.jumpTechniques.count, 0, kTechniqueRows);
  for (int card = 1; card <= kCardIdCount; ++card) {
    const std::string name = "copies of card " + std::to_string(card);
    wrong += OutsideRange(name.c_str(), p.ownedCardCount[card - 1], 0, kCopiesOfACard);
  }
  for (int deck = 0; deck < kDeckCount; ++deck) {
    const std::string name = "cards in deck " + std::to_string(deck);
    wrong += OutsideRange(name.c_str(), static_cast<double>(p.decks[deck].size()), 0, p.deckMax);
  }
  return wrong;
}

std::string PartnerIndexBelowCount(const RuleContext&) {
  return OutsideRange("partnerCount", P().partnerCount, 1, kParty) +
         OutsideRange("partnerIndex", P().partnerIndex, 0, P().partnerCount - 1);
}

std::string DeckCountsWithinCardsOwned(const RuleContext&) {
  const PlayerState& p = P();
  std::ostringstream out;
  for (int deck = 0; deck < kDeckCount; ++deck) {
    for (int card = 1; card <= kCardIdCount; ++card) {
      const auto inDeck = std::count(p.decks[deck].begin(), p.decks[deck].end(), card);
      const int32_t counted = p.deckCardCount[deck][card - 1], owned = p.ownedCardCount[card - 1];
      if (counted != inDeck || counted > owned) {
        out << "deck " << deck << " card " << card << ": " << inDeck << " in the deck, counted " << counted
            << ", owned " << owned << " ";
      }
    }
  }
  return out.str();
}

// An action runs with its timer and no timer runs without an action; only the drop
// attack turns the pull of gravity off, and only while it runs.
std::string ActionRunsWithItsTimer(const RuleContext&) {
  if ((P().heroAction != 0) == (F().actionTimer > 0)) return "";
  return "heroAction " + std::to_string(P().heroAction) + " with actionTimer " + std::to_string(F().actionTimer);
}

std::string GravityOnInTheField(const RuleContext&) {
  if (F().mapWidth == 0) return "";  // no area loaded yet
  return Differences({{"gravity", F().gravity, kGravity}});
}

// In a battle the heroine's defence is what its set-up gave (the badges), the guard of
// this round and her running effects; the bonuses shown are the effects'.
std::string DefenceIsWhatItsPartsGive(const RuleContext& context) {
  return Differences({{"heroineDefence", static_cast<double>(P().heroineDefence),
                       static_cast<double>(context.setUpDefence + P().guardCommandUsed + EffectsDefence())},
                      {"defenceBonus", static_cast<double>(P().defenceBonus), static_cast<double>(EffectsDefenceBonus())},
                      {"attackBonus", static_cast<double>(P().attackBonus), static_cast<double>(EffectsAttackBonus())}});
}

// Outside a battle nothing of a round or of a battle is left.
std::string NoGuardOutsideBattle(const RuleContext&) {
  return Differences({{"guardCommandUsed", static_cast<double>(P().guardCommandUsed), 0},
                      {"guardStance", static_cast<double>(P().guardStance), 0}});
}

std::string NoCardEffectOutsideBattle(const RuleContext&) {
  const BattleState& b = B();
  return Differences({{"heroine's status effects", static_cast<double>(P().statusEffects.size()), 0},
                      {"shieldUp", static_cast<double>(b.shieldUp), 0},
                      {"shotImmune", static_cast<double>(b.shotImmune), 0},
                      {"evasion", static_cast<double>(b.evasion), 0},
                      {"partnerInFront", static_cast<double>(b.partnerInFront), 0},
                      {"blind", static_cast<double>(b.blind), 0},
                      {"spiritRegenStacks", static_cast<double>(b.spiritRegenStacks), 0},
                      {"ironWallLevel", static_cast<double>(b.ironWallLevel), 0}});
}

std::string NoBonusOutsideBattle(const RuleContext& context) {
  return Differences({{"attackBonus", static_cast<double>(P().attackBonus), 0},
                      {"defenceBonus", static_cast<double>(P().defenceBonus), 0},
                      {"heroineDefence", static_cast<double>(P().heroineDefence),
                       static_cast<double>(context.setUpDefence)}});
}

std::string NoSkippedEnemyPhaseOutsideBattle(const RuleContext&) {
  return Differences({{"skipEnemyPhase", static_cast<double>(B().skipEnemyPhase), 0}});
}

// A battle starts from a fresh record but for what it carries in: the heroine's
// statistics, items and cards, and what the equipped badges give (badge 28 defence +1
// each, badge 29 the jump menu).
std::string BattleStartsFresh(const RuleContext&) {
  const BattleState& b = B();
  const PlayerState& p = P();
  auto d = [](auto value) { return static_cast<double>(value); };
  return Differences({
      {"defeatedCount", d(b.defeatedCount), 0},
      {"partnerFirst", d(b.partnerFirst), 0},
      {"skipEnemyPhase", d(b.skipEnemyPhase), 0},
      {"roundCount", d(b.roundCount), 1},
      {"fled", d(b.fled), 0},
      {"shieldUp", d(b.shieldUp), 0},
      {"shieldHp", d(b.shieldHp), 0},
      {"lost", d(b.lost), 0},
      {"shotImmune", d(b.shotImmune), 0},
      {"evasion", d(b.evasion), 0},
      {"partnerInFront", d(b.partnerInFront), 0},
      {"blind", d(b.blind), 0},
      {"reviveReady", d(b.reviveReady), 0},
      {"noEscape", d(b.noEscape), 0},
      {"spiritRegenStacks", d(b.spiritRegenStacks), 0},
      {"ironWallLevel", d(b.ironWallLevel), 0},
      {"bullets of a shot", d(b.shotBullets.size), 0},
      {"cardGauge", p.cardGauge, 0},
      {"heroineDefence", d(p.heroineDefence), d(EquippedCount(28))},
      {"attackBonus", d(p.attackBonus), 0},
      {"defenceBonus", d(p.defenceBonus), 0},
      {"grazeFrames", d(p.grazeFrames), kFreshGraze},
      {"comboCount", d(p.comboCount), 0},
      {"guardStance", d(p.guardStance), 0},
      {"guardCommandUsed", d(p.guardCommandUsed), 0},
      {"hammerCharged", d(p.hammerCharged), 0},
      {"spiritRegen", p.spiritRegen, 1.0},
      {"heroine's status effects", d(p.statusEffects.size()), 0},
      {"jumpMenuUnlocked", d(p.jumpMenuUnlocked), d(EquippedCount(29) > 0)},
  });
}

// Each visit of an area starts afresh: the heroine's movement, her action and the
// partner's ability stopped, her trail, the bullets and the block fragments gone, the
// beaten enemies away.
std::string AreaVisitStartsFresh(const RuleContext&) {
  const FieldState& f = F();
  auto d = [](auto value) { return static_cast<double>(value); };
  std::string wrong = Differences({
      {"running", d(f.running), 0},
      {"walkCounter", d(f.walkCounter), 0},
      {"leftMargin", d(f.leftMargin), 16},
      {"pickUpReach", d(f.pickUpReach), 28},
      {"gravity", d(f.gravity), kGravity},
      {"graceTimer", d(f.graceTimer), 0},
      {"falling", d(f.falling), 0},
      {"airborne", d(f.airborne), 0},
      {"fragmentsLive", d(f.fragmentsLive), 0},
      {"partnerAbilityTimer", d(f.partnerAbilityTimer), 0},
      {"pushCounter", d(f.pushCounter), 0},
      {"room", d(f.room), 0},
      {"facing", d(f.facing), 0},
      {"prevFacing", d(f.prevFacing), 0},
      {"partnerFacing", d(f.partnerFacing), 0},
      {"turnCounter", d(f.turnCounter), 0},
      {"partnerAbilityState", d(f.partnerAbilityState), 0},
      {"shotAlive", d(f.shotAlive), 0},
      {"riding", d(f.riding), 0},
      {"grabbedBlock", d(f.grabbedBlock), 0},
      {"actionTimer", d(f.actionTimer), 0},
      {"heroAction", d(P().heroAction), 0},
      {"field bullets", d(f.fieldBullets.size()), 0},
  });
  wrong += OutsideRange("darkMode", f.darkMode, 0, 1);
  for (const BlockFragment& fragment : f.blockFragments) {
    wrong += Differences({{"a fragment's x", fragment.x, f.mapWidth + 100.0}, {"a fragment's y", fragment.y, f.mapHeight + 100.0}});
  }
  for (const auto& ring : f.heroTrail) {
    if (std::any_of(std::begin(ring), std::end(ring), [](double v) { return v != 0; })) wrong += "the trail is not cleared ";
  }
  for (size_t row = 0; row < f.fieldEnemies.size(); ++row) {
    const int flag = DefeatedFlagIndex(f.stage, f.area, static_cast<int>(row));
    if (flag >= 0 && f.defeatedFlags[flag] && f.fieldEnemies[row].state != 0) {
      wrong += "beaten enemy row " + std::to_string(row) + " is back ";
    }
  }
  return wrong;
}

// What the game writes it reads back.
std::string SaveReadsBackAsWritten(const RuleContext& context) {
  if (!context.written) return "";
  const WrittenSave now = RecordOfWrittenSave();
  const WrittenSave& w = *context.written;
  auto d = [](auto value) { return static_cast<double>(value); };
  std::string wrong = Differences({
      {"money", d(now.money), d(w.money)},
      {"level", d(now.level), d(w.level)},
      {"hp", d(now.hp), d(w.hp)},
      {"maxHp", d(now.maxHp), d(w.maxHp)},
      {"maxSpirit", d(now.maxSpirit), d(w.maxSpirit)},
      {"bpMax", d(now.bpMax), d(w.bpMax)},
      {"bpUsed", d(now.bpUsed), d(w.bpUsed)},
      {"expToNext", d(now.exp), d(w.exp)},
      {"partnerCount", d(now.partnerCount), d(w.partnerCount)},
      {"partnerIndex", d(now.partnerIndex), d(w.partnerIndex)},
      {"items in the bag", d(now.inventory), d(w.inventory)},
      {"stored items", d(now.storageBox), d(w.storageBox)},
      {"badges", d(now.badges), d(w.badges)},
  });
  if (now.ownedCards != w.ownedCards) wrong += "the cards owned differ ";
  return wrong;
}

}  // namespace

WrittenSave RecordOfWrittenSave() {
  const PlayerState& p = P();
  return {.money = p.money,
          .level = p.level,
          .hp = p.hp,
          .maxHp = p.maxHp,
          .maxSpirit = p.maxSpirit,
          .bpMax = p.bpMax,
          .bpUsed = p.bpUsed,
          .exp = static_cast<int32_t>(p.expToNext),
          .partnerCount = p.partnerCount,
          .partnerIndex = p.partnerIndex,
          .inventory = p.inventory.size(),
          .storageBox = p.storageBox.size(),
          .badges = p.badges.size(),
          .ownedCards = std::vector<int32_t>(std::begin(p.ownedCardCount), std::end(p.ownedCardCount))};
}

const std::vector<PlayRule>& Rules() {
  static const std::vector<PlayRule> rules = {
      {"HpAtMostMax", When::kEveryFrame, HpAtMostMax},
      {"HpAboveZeroAtABattlesStart", When::kBattleSetUp, HpAboveZeroAtAStart},
      {"HpAboveZeroAtAnAreasStart", When::kAreaLoad, HpAboveZeroAtAStart},
      {"SpiritWithinZeroAndMax", When::kEveryFrame, SpiritWithinZeroAndMax},
      {"BadgePointsWithinZeroAndMax", When::kEveryFrame, BadgePointsWithinZeroAndMax},
      {"MoneyAndExpWithinReach", When::kEveryFrame, MoneyAndExpWithinReach},
      {"ListsWithinTheirLimits", When::kEveryFrame, ListsWithinTheirLimits},
      {"PartnerIndexBelowCount", When::kEveryFrame, PartnerIndexBelowCount},
      {"DeckCountsWithinCardsOwned", When::kEveryFrame, DeckCountsWithinCardsOwned},
      {"ActionRunsWithItsTimer", When::kEveryFrame, ActionRunsWithItsTimer},
      {"GravityOnInTheField", When::kEveryFrame, GravityOnInTheField},
      {"DefenceIsWhatItsPartsGive", When::kInBattle, DefenceIsWhatItsPartsGive},
      {"NoGuardOutsideBattle", When::kOutsideBattle, NoGuardOutsideBattle},
      {"NoCardEffectOutsideBattle", When::kOutsideBattle, NoCardEffectOutsideBattle},
      {"NoBonusOutsideBattle", When::kOutsideBattle, NoBonusOutsideBattle},
      {"NoSkippedEnemyPhaseOutsideBattle", When::kOutsideBattle, NoSkippedEnemyPhaseOutsideBattle},
      {"BattleStartsFresh", When::kBattleSetUp, BattleStartsFresh},
      {"AreaVisitStartsFresh", When::kAreaLoad, AreaVisitStartsFresh},
      {"SaveReadsBackAsWritten", When::kSaveRead, SaveReadsBackAsWritten},
  };
  return rules;
}

// ---- following a run --------------------------------------------------------------

void RuleWatch::Check(When when, const RuleContext& context) {
  for (const PlayRule& rule : Rules()) {
    if (rule.when != when || brokenRules_.count(rule.name)) continue;
    const std::string wrong = rule.broken(context);
    if (wrong.empty()) continue;
    brokenRules_[rule.name] = true;
    if (firstBreakFrame_ < 0) firstBreakFrame_ = frame_;
    breaks_.push_back("rule " + std::string(rule.name) + " broken at frame " + std::to_string(frame_) + " of " +
                      run_ + ": " + wrong);
  }
}

void RuleWatch::AfterFrame(int frame) {
  frame_ = frame;
  // While play is set up her defence is the new game's or the save's, whatever the lost
  // game's was; no battle has been set up for it yet.
  if (settingUpPlay_) context_.setUpDefence = P().heroineDefence;
  if (P().level == 0) return;  // no game started yet
  const bool inBattle = B().underway != 0;
  if (inBattle && !inBattle_) {
    ++battles_;
    context_.setUpDefence = P().heroineDefence;
    Check(When::kBattleSetUp, context_);
  }
  inBattle_ = inBattle;
  Check(When::kEveryFrame, context_);
  Check(inBattle ? When::kInBattle : When::kOutsideBattle, context_);
}

void RuleWatch::AfterAreaLoad() {
  ++areaLoads_;
  Check(When::kAreaLoad, context_);
  // A new game or a loaded one has had no battle yet: her defence is what it was left.
  if (!inBattle_) context_.setUpDefence = P().heroineDefence;
}

void RuleWatch::AfterSaveWrite(bool written) {
  if (written) saves_[F().saveSlot] = RecordOfWrittenSave();
}

void RuleWatch::SettingUpPlay(bool settingUp) {
  settingUpPlay_ = settingUp;
  if (!settingUp) context_.setUpDefence = P().heroineDefence;
}

void RuleWatch::AfterSaveRead(bool read) {
  const auto saved = saves_.find(F().saveSlot);
  if (!read || saved == saves_.end()) return;
  RuleContext context = context_;
  context.written = &saved->second;
  Check(When::kSaveRead, context);
}

}  // namespace play_rules
