#include "flow/play_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string_view>

#include "battle/battle_state.h"
#include "battle/round_start.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/battle_handover.h"
#include "kit/audio_state.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/story_triggers.h"
#include "support/heard_sound.h"
#include "support/heroine_box.h"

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

// ---- the whole record of a game, value by value --------------------------------------

// Adds "name" = value to a record of values.
class ValueList {
 public:
  explicit ValueList(GameValues& values) : values_(values) {}
  template <typename Number>
  void Add(const std::string& name, Number value) {
    std::ostringstream text;
    text.precision(17);
    if constexpr (sizeof(Number) == 1) {
      text << static_cast<int>(value);
    } else {
      text << value;
    }
    values_[name] = text.str();
  }
  void AddText(const std::string& name, const char* text, size_t size) {
    values_[name] = std::string(text, strnlen(text, size));
  }
  template <typename Number, size_t N>
  void AddAll(const std::string& name, const Number (&numbers)[N]) {
    for (size_t i = 0; i < N; ++i) Add(name + "[" + std::to_string(i) + "]", numbers[i]);
  }

 private:
  GameValues& values_;
};

#define MIRTE_VALUE(list, prefix, record, field) list.Add(prefix + #field, record.field)

void AddItems(ValueList& list, const std::string& name, const std::vector<Item>& items) {
  list.Add(name + " count", items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string at = name + "[" + std::to_string(i) + "].";
    list.Add(at + "type", items[i].type);
    list.AddText(at + "name", items[i].name, sizeof items[i].name);
    list.Add(at + "description", items[i].description1 + "/" + items[i].description2);
  }
}

void AddTechniques(ValueList& list, const std::string& name, const TechniqueMenu& menu) {
  list.Add(name + ".count", menu.count);
  for (int i = 0; i < kTechniqueRows; ++i) {
    const TechniqueRow& row = menu.rows[i];
    list.Add(name + "[" + std::to_string(i) + "]", row.name + "/" + std::to_string(row.techniqueId) + "/" +
                                                      row.line1 + "/" + row.line2);
  }
}

void AddEnemy(ValueList& list, const std::string& at, const FieldEnemy& e) {
  MIRTE_VALUE(list, at, e, x);
  MIRTE_VALUE(list, at, e, y);
  MIRTE_VALUE(list, at, e, vx);
  MIRTE_VALUE(list, at, e, vy);
  MIRTE_VALUE(list, at, e, speed);
  MIRTE_VALUE(list, at, e, flying);
  MIRTE_VALUE(list, at, e, noticed);
  MIRTE_VALUE(list, at, e, reactionTimer);
  MIRTE_VALUE(list, at, e, noticeRangeX);
  MIRTE_VALUE(list, at, e, noticeRangeY);
  MIRTE_VALUE(list, at, e, kind);
  MIRTE_VALUE(list, at, e, behaviour);
  MIRTE_VALUE(list, at, e, frameCounter);
  MIRTE_VALUE(list, at, e, interval);
  MIRTE_VALUE(list, at, e, turnCounter);
  MIRTE_VALUE(list, at, e, facing);
  MIRTE_VALUE(list, at, e, state);
  MIRTE_VALUE(list, at, e, shotCount);
  MIRTE_VALUE(list, at, e, shotIndex);
  MIRTE_VALUE(list, at, e, airborne);
  std::string schedule;
  for (int32_t frame : e.shotSchedule) schedule += std::to_string(frame) + " ";
  list.Add(at + "shotSchedule", schedule);
}

void AddPlayer(ValueList& list) {
  const PlayerState& p = P();
  const std::string at = "playerState.";
  MIRTE_VALUE(list, at, p, level);
  MIRTE_VALUE(list, at, p, hp);
  MIRTE_VALUE(list, at, p, maxHp);
  MIRTE_VALUE(list, at, p, spirit);
  MIRTE_VALUE(list, at, p, maxSpirit);
  MIRTE_VALUE(list, at, p, spiritRegen);
  MIRTE_VALUE(list, at, p, expToNext);
  MIRTE_VALUE(list, at, p, bpMax);
  MIRTE_VALUE(list, at, p, bpUsed);
  MIRTE_VALUE(list, at, p, deckMax);
  MIRTE_VALUE(list, at, p, cardGauge);
  MIRTE_VALUE(list, at, p, playedCard);
  MIRTE_VALUE(list, at, p, heroX);
  MIRTE_VALUE(list, at, p, heroY);
  MIRTE_VALUE(list, at, p, heroVx);
  MIRTE_VALUE(list, at, p, heroVy);
  MIRTE_VALUE(list, at, p, homeX);
  MIRTE_VALUE(list, at, p, homeY);
  MIRTE_VALUE(list, at, p, heroinePose);
  MIRTE_VALUE(list, at, p, comboCount);
  MIRTE_VALUE(list, at, p, heroineDefence);
  MIRTE_VALUE(list, at, p, attackBonus);
  MIRTE_VALUE(list, at, p, defenceBonus);
  MIRTE_VALUE(list, at, p, grazeFrames);
  std::string pile;
  for (uint8_t card : p.drawPile) pile += std::to_string(card) + " ";
  list.Add(at + "drawPile", pile);
  for (int d = 0; d < kDeckCount; ++d) {
    std::string deck;
    for (int8_t card : p.decks[d]) deck += std::to_string(card) + " ";
    list.Add(at + "decks[" + std::to_string(d) + "]", deck);
    list.AddAll(at + "deckCardCount[" + std::to_string(d) + "]", p.deckCardCount[d]);
  }
  MIRTE_VALUE(list, at, p, currentDeck);
  list.AddAll(at + "ownedCardCount", p.ownedCardCount);
  for (int c = 0; c < kCardIdCount; ++c) {
    list.AddText(at + "cardNames[" + std::to_string(c) + "]", p.cardNames[c], kCardNameSize);
  }
  list.AddAll(at + "hand", p.hand);
  list.AddAll(at + "deckSize", p.deckSize);
  list.Add(at + "badges count", p.badges.size());
  for (size_t i = 0; i < p.badges.size(); ++i) {
    const Badge& b = p.badges[i];
    const std::string badge = at + "badges[" + std::to_string(i) + "].";
    list.Add(badge + "id", b.id);
    list.Add(badge + "equipped", b.equipped);
    list.Add(badge + "cost", b.cost);
    list.AddText(badge + "name", b.name, sizeof b.name);
    list.Add(badge + "description", b.description1 + "/" + b.description2);
  }
  MIRTE_VALUE(list, at, p, guardStance);
  std::string effects;
  for (StatusEffect effect : p.statusEffects) effects += std::to_string(effect) + " ";
  list.Add(at + "statusEffects", effects);
  AddItems(list, at + "inventory", p.inventory);
  AddItems(list, at + "storageBox", p.storageBox);
  MIRTE_VALUE(list, at, p, money);
  MIRTE_VALUE(list, at, p, partnerCount);
  MIRTE_VALUE(list, at, p, partnerIndex);
  AddTechniques(list, at + "hammerTechniques", p.hammerTechniques);
  AddTechniques(list, at + "jumpTechniques", p.jumpTechniques);
  MIRTE_VALUE(list, at, p, guardCommandUsed);
  MIRTE_VALUE(list, at, p, peachCoins);
  MIRTE_VALUE(list, at, p, comboUnlocked);
  MIRTE_VALUE(list, at, p, flatModeUnlocked);
  MIRTE_VALUE(list, at, p, flatModeActive);
  MIRTE_VALUE(list, at, p, hammerGrade);
  MIRTE_VALUE(list, at, p, superBoots);
  MIRTE_VALUE(list, at, p, heroAction);
  MIRTE_VALUE(list, at, p, jumpMenuUnlocked);
  MIRTE_VALUE(list, at, p, hammerPower);
  MIRTE_VALUE(list, at, p, bShotPower);
  MIRTE_VALUE(list, at, p, cShotPower);
  MIRTE_VALUE(list, at, p, skillLevel);
  MIRTE_VALUE(list, at, p, hammerCharged);
  for (int k = 0; k < kPartnerKinds; ++k) {
    const PartnerStats& s = partnerStats[k];
    const std::string partner = "partnerStats[" + std::to_string(k) + "].";
    MIRTE_VALUE(list, partner, s, rank);
    MIRTE_VALUE(list, partner, s, power);
    MIRTE_VALUE(list, partner, s, special1Power);
    MIRTE_VALUE(list, partner, s, special2Power);
  }
  list.AddAll("skillValues", skillValues);
  list.AddAll("knownEnemyKinds", knownEnemyKinds);
  list.Add("difficulty", difficulty);
}

// The field's record but for the pad (the rule of the presses watches it) and the
// handles of pictures, which count the pictures the kit has loaded since the program
// started.
void AddField(ValueList& list) {
  const FieldState& f = F();
  const std::string at = "fieldState.";
  MIRTE_VALUE(list, at, f, running);
  MIRTE_VALUE(list, at, f, walkCounter);
  MIRTE_VALUE(list, at, f, leftMargin);
  MIRTE_VALUE(list, at, f, pickUpReach);
  MIRTE_VALUE(list, at, f, gravity);
  MIRTE_VALUE(list, at, f, graceTimer);
  MIRTE_VALUE(list, at, f, falling);
  MIRTE_VALUE(list, at, f, airborne);
  MIRTE_VALUE(list, at, f, hudShown);
  MIRTE_VALUE(list, at, f, fragmentsLive);
  MIRTE_VALUE(list, at, f, partnerAbilityTimer);
  MIRTE_VALUE(list, at, f, hudSlide);
  MIRTE_VALUE(list, at, f, hudStep);
  MIRTE_VALUE(list, at, f, pushCounter);
  list.AddAll(at + "storyFlags", f.storyFlags);
  list.AddAll(at + "objectFlags", f.objectFlags);
  list.AddAll(at + "badgeExchangeBought", f.badgeExchangeBought);
  list.AddAll(at + "defeatedFlags", f.defeatedFlags);
  list.AddAll(at + "itemPurchaseCount", f.itemPurchaseCount);
  MIRTE_VALUE(list, at, f, partnerX);
  MIRTE_VALUE(list, at, f, partnerY);
  MIRTE_VALUE(list, at, f, partnerVx);
  MIRTE_VALUE(list, at, f, partnerVy);
  MIRTE_VALUE(list, at, f, partnerBobStep);
  MIRTE_VALUE(list, at, f, partnerAirborne);
  list.Add(at + "fieldEnemies count", f.fieldEnemies.size());
  for (size_t i = 0; i < f.fieldEnemies.size(); ++i) {
    AddEnemy(list, at + "fieldEnemies[" + std::to_string(i) + "].", f.fieldEnemies[i]);
  }
  list.Add(at + "fieldItems count", f.fieldItems.size());
  for (size_t i = 0; i < f.fieldItems.size(); ++i) {
    const FieldItem& item = f.fieldItems[i];
    const std::string it = at + "fieldItems[" + std::to_string(i) + "].";
    MIRTE_VALUE(list, it, item, x);
    MIRTE_VALUE(list, it, item, y);
    MIRTE_VALUE(list, it, item, vx);
    MIRTE_VALUE(list, it, item, vy);
    MIRTE_VALUE(list, it, item, kind);
    MIRTE_VALUE(list, it, item, id);
    MIRTE_VALUE(list, it, item, flag);
  }
  list.Add(at + "fieldNpcs count", f.fieldNpcs.size());
  for (size_t i = 0; i < f.fieldNpcs.size(); ++i) {
    AddEnemy(list, at + "fieldNpcs[" + std::to_string(i) + "].", f.fieldNpcs[i]);
  }
  list.Add(at + "collisionGrid.width", f.collisionGrid.width);
  list.Add(at + "collisionGrid.height", f.collisionGrid.height);
  list.Add(at + "collisionGrid solid words",
           std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(f.collisionGrid.words.data()),
                                                          f.collisionGrid.words.size() * sizeof(uint64_t))));
  MIRTE_VALUE(list, at, f, mapWidth);
  MIRTE_VALUE(list, at, f, mapHeight);
  MIRTE_VALUE(list, at, f, maskPixels);
  MIRTE_VALUE(list, at, f, fieldEnemyCount);
  MIRTE_VALUE(list, at, f, scrollX);
  MIRTE_VALUE(list, at, f, scrollY);
  MIRTE_VALUE(list, at, f, respawnX);
  MIRTE_VALUE(list, at, f, respawnY);
  MIRTE_VALUE(list, at, f, stage);
  MIRTE_VALUE(list, at, f, area);
  MIRTE_VALUE(list, at, f, storyProgress);
  MIRTE_VALUE(list, at, f, sideProgress);
  MIRTE_VALUE(list, at, f, continueGame);
  MIRTE_VALUE(list, at, f, bgmFadeStep);
  MIRTE_VALUE(list, at, f, room);
  MIRTE_VALUE(list, at, f, facing);
  MIRTE_VALUE(list, at, f, prevFacing);
  MIRTE_VALUE(list, at, f, partnerFacing);
  MIRTE_VALUE(list, at, f, turnCounter);
  MIRTE_VALUE(list, at, f, partnerAbilityState);
  MIRTE_VALUE(list, at, f, abilityFrame);
  MIRTE_VALUE(list, at, f, splashX);
  MIRTE_VALUE(list, at, f, splashY);
  MIRTE_VALUE(list, at, f, shotFacing);
  MIRTE_VALUE(list, at, f, shotAlive);
  MIRTE_VALUE(list, at, f, shotX);
  MIRTE_VALUE(list, at, f, shotY);
  MIRTE_VALUE(list, at, f, shotVx);
  MIRTE_VALUE(list, at, f, shotVy);
  MIRTE_VALUE(list, at, f, shotAngle);
  MIRTE_VALUE(list, at, f, riding);
  MIRTE_VALUE(list, at, f, actionTimer);
  MIRTE_VALUE(list, at, f, grabbedBlock);
  MIRTE_VALUE(list, at, f, darkMode);
  MIRTE_VALUE(list, at, f, waterFlag);
  list.Add(at + "mapObjects count", f.mapObjects.size());
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& o = f.mapObjects[i];
    const std::string it = at + "mapObjects[" + std::to_string(i) + "].";
    MIRTE_VALUE(list, it, o, kind);
    MIRTE_VALUE(list, it, o, x);
    MIRTE_VALUE(list, it, o, y);
    MIRTE_VALUE(list, it, o, originX);
    MIRTE_VALUE(list, it, o, originY);
    MIRTE_VALUE(list, it, o, vx);
    MIRTE_VALUE(list, it, o, vy);
    MIRTE_VALUE(list, it, o, rangeX);
    MIRTE_VALUE(list, it, o, rangeY);
    MIRTE_VALUE(list, it, o, halfWidth);
    MIRTE_VALUE(list, it, o, halfHeight);
    list.Add(it + "pictures count", o.pictures.size());
    MIRTE_VALUE(list, it, o, animCounter);
    MIRTE_VALUE(list, it, o, id);
    MIRTE_VALUE(list, it, o, param);
    MIRTE_VALUE(list, it, o, bumpCounter);
  }
  list.Add(at + "fieldBullets count", f.fieldBullets.size());
  for (int i = 0; i < 4; ++i) {
    const BlockFragment& b = f.blockFragments[i];
    const std::string it = at + "blockFragments[" + std::to_string(i) + "].";
    MIRTE_VALUE(list, it, b, kind);
    MIRTE_VALUE(list, it, b, x);
    MIRTE_VALUE(list, it, b, y);
    MIRTE_VALUE(list, it, b, vx);
    MIRTE_VALUE(list, it, b, vy);
    MIRTE_VALUE(list, it, b, ay);
  }
  list.Add(at + "fragmentBursts count", f.fragmentBursts.size());
  list.AddAll(at + "heroTrail x", f.heroTrail[0]);
  list.AddAll(at + "heroTrail y", f.heroTrail[1]);
  MIRTE_VALUE(list, at, f, trailIndex);
}

#undef MIRTE_VALUE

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

std::string GravityOnInTheField(const RuleContext& context) {
  // No area loaded yet, or the next game's being set up (its loading screen shows while
  // its area loads).
  if (F().mapWidth == 0 || context.settingUpPlay) return "";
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
      {"commandMode", d(b.commandMode), 0},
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

// The values a start of play has that a fresh program's start from the same slot file
// has not, "name seen (expected fresh)", the first few of them.
std::string DifferencesFromFresh(const GameStart& start) {
  std::vector<std::string> differing;
  for (const auto& [name, fresh] : start.fresh) {
    const auto seen = start.seen.find(name);
    const std::string value = seen == start.seen.end() ? "(none)" : seen->second;
    if (value != fresh) differing.push_back(name + " " + value + " (expected " + fresh + ") ");
  }
  for (const auto& [name, value] : start.seen) {
    if (!start.fresh.count(name)) differing.push_back(name + " " + value + " (expected none) ");
  }
  if (differing.empty()) return "";
  // Which game it is comes first.
  static const char* const kFirst[] = {"fieldState.continueGame ", "fieldState.stage ", "fieldState.area ",
                                       "fieldState.storyProgress ", "playerState.level "};
  std::stable_partition(differing.begin(), differing.end(), [](const std::string& line) {
    return std::any_of(std::begin(kFirst), std::end(kFirst),
                       [&line](const char* name) { return line.rfind(name, 0) == 0; });
  });
  constexpr size_t kShown = 16;
  std::string out = "slot " + std::to_string(start.slot) + (start.slotFileThere ? " (a file): " : " (no file): ");
  for (size_t i = 0; i < differing.size() && i < kShown; ++i) out += differing[i];
  if (differing.size() > kShown) out += "and " + std::to_string(differing.size() - kShown) + " more";
  return out;
}

// Every new game, from the title, after a game over to an empty or unreadable slot or
// after a cancel there, is the new-game table: what a fresh program's new game has.
std::string ANewGameIsTheNewGameTable(const RuleContext& context) {
  if (!context.start || context.start->fresh.at("fieldState.continueGame") != "0") return "";
  return DifferencesFromFresh(*context.start);
}

// Every continued game, from the title, after a game over or after a cancel there, is
// what reading the same file in a fresh program gives: a slot that holds a readable
// save always continues.
std::string AContinuedGameIsItsSave(const RuleContext& context) {
  if (!context.start || context.start->fresh.at("fieldState.continueGame") == "0") return "";
  return DifferencesFromFresh(*context.start);
}

std::string ButtonNames(int32_t bits) {
  const GameConfig& keys = gameConfig;
  const std::pair<int32_t, const char*> kNames[] = {
      {kPadDown, "down"}, {kPadLeft, "left"}, {kPadRight, "right"}, {kPadUp, "up"},   {keys.padA, "A"},
      {keys.padB, "B"},   {keys.padC, "C"},   {keys.padD, "D"},     {keys.padL, "L"}, {keys.padR, "R"},
      {keys.padStart, "START"}, {keys.padSelect, "SELECT"}};
  std::string names;
  for (const auto& [mask, name] : kNames) {
    if (bits & mask) names += (names.empty() ? "" : "+") + std::string(name);
    bits &= ~mask;
  }
  if (bits) names += (names.empty() ? "" : "+") + std::to_string(bits);
  return names;
}

// Every button new to the field in a field frame was newly pressed on the pad since
// the field's last frame: a press that a scene, a menu, a talk, a battle or the start
// of play used up, or made while they ran, does not act in the field. (The frames of an
// action that runs on its own read no pad; a button pressed during them is new at the
// field's next read.)
std::string APressTheFieldActsOnIsAPressOfThePad(const RuleContext& context) {
  const int32_t notPressed = context.newToField & ~context.pressedOnPad;
  if (notPressed == 0) return "";
  return ButtonNames(notPressed) + " new to the field at pad frame " + std::to_string(context.padFrame) +
         " but not pressed on the pad since the field's last frame (pad frame " +
         std::to_string(context.lastFieldFrame) + ")";
}

// No action, summon or spell starts from an enemy whose HP is 0 or who is defeated.
std::string AFallenEnemyDoesNotAct(const RuleContext& context) {
  if (context.enemySlot < 0 || context.enemySlot >= kBattleEnemySlots) return "";
  const BattleEnemy& e = battleEnemies[context.enemySlot];
  if (e.hp > 0 && e.alive > 0) return "";
  return std::string(context.enemyAction) + " starts from slot " + std::to_string(context.enemySlot) + " (" +
         std::string(e.name, strnlen(e.name, sizeof e.name)) + ") with hp " + std::to_string(e.hp) + ", alive " +
         std::to_string(e.alive);
}

// ---- who is seen ------------------------------------------------------------------

constexpr int kScreenWidth = 640, kScreenHeight = 480;

bool OnTheScreen(double x, double y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// The scenes in which a partner joins, by the story point each stores at its end.
constexpr int kJoiningScenes[] = {kStoryPracticeDone, kStoryShanghaiJoined, kStoryUdongeJoined, kStoryMokouJoined,
                                  kStoryYugiJoined};

// A joining scene is running: the story trigger last run stores one of theirs, not
// stored yet.
bool InAJoiningScene() {
  const StoryTrigger* row = storyTriggerLog.last;
  if (row == nullptr || F().storyProgress >= row->stores) return false;
  return std::find(std::begin(kJoiningScenes), std::end(kJoiningScenes), row->stores) != std::end(kJoiningScenes);
}

// The lines called from off the screen, as their scenes have them: the doll's cry for
// help before she flees into view, Mokou's call to Kaguya before she walks up (100
// pixels left of the view at the right end of the area).
const char* const kCallsFromOffScreen[] = {"タスケテー！　", "おーい、輝夜ー！　"};

// Every speaker of a joining scene stands on the screen while she speaks: a balloon's
// tail points at a point of the screen, but for the calls from off it.
std::string SpeakersStandOnTheScreen(const RuleContext& context) {
  if (!InAJoiningScene() || OnTheScreen(context.tailX, context.tailY)) return "";
  for (const char* call : kCallsFromOffScreen)
    if (std::strcmp(context.balloonLine, call) == 0) return "";
  return "the balloon of \"" + std::string(context.balloonLine) + "\" points at (" + std::to_string(context.tailX) +
         ", " + std::to_string(context.tailY) + "), off the screen";
}

// How near the heroine the partner counts as beside her, and how long the field may
// go without her there after an area load or a change of partner (three seconds).
constexpr double kBeside = 240;
constexpr int kPartnerDueFrames = 180;

// The drawn size of the first picture of a list (a quarter of the picture's), 0 × 0
// when there is none.
void DrawnSize(const PictureList& list, int& w, int& h) {
  w = h = 0;
  if (!list.empty()) KitGetImageSize(list.front(), &w, &h);
  w /= 4;
  h /= 4;
}

// The current partner drawn on the screen beside the heroine: she has a picture and
// stands on the screen near her, not hidden behind her (her centre out of the middle
// half of the heroine's picture). Riding her, her ability running and a block held
// show the partner in their own ways.
bool PartnerShownBesideHer() {
  const FieldState& f = F();
  const PlayerState& p = P();
  if (f.riding || f.partnerAbilityState != 0 || f.grabbedBlock != 0) return true;
  const int kind = p.partnerIndex;
  if (kind < 0 || kind >= kPartnerListKinds) return false;
  int w = 0, h = 0, heroW = 0, heroH = 0;
  DrawnSize(spriteBank.partnerLists[kind][0], w, h);
  DrawnSize(spriteBank.heroinePoses[kStandingPose], heroW, heroH);
  if (w <= 0 || h <= 0) return false;
  const double dx = std::fabs(f.partnerX - p.heroX), dy = std::fabs(f.partnerY - p.heroY);
  const bool behindHer = dx < heroW / 4.0 && dy < heroH / 4.0;
  return OnTheScreen(f.partnerX - f.scrollX, f.partnerY - f.scrollY) && dx <= kBeside && dy <= kBeside && !behindHer;
}

// After every area load and every change of partner (a scene's, the partner window's)
// the current partner is drawn beside the heroine within a few seconds of the field.
std::string ThePartnerFollowsHer(const RuleContext& context) {
  if (context.framesWithoutPartner < kPartnerDueFrames) return "";
  const FieldState& f = F();
  const PlayerState& p = P();
  std::ostringstream out;
  out << "partner " << p.partnerIndex << " not beside the heroine on the screen for " << context.framesWithoutPartner
      << " field frames in stage " << f.stage << " area " << f.area << ": she is at (" << f.partnerX << ", "
      << f.partnerY << "), the heroine at (" << p.heroX << ", " << p.heroY << "), the view at (" << f.scrollX << ", "
      << f.scrollY << ")";
  return out.str();
}

// The field never leaves her collision box in the map's solid cells: as each field frame
// (and each frame of the chase) ends, the cells her box covers are free, those the walls
// and the floor keep her out of (support/heroine_box.h).
std::string HerBoxInNoSolidCell(const RuleContext&) { return mirte_test::SolidCellsInHerBox(); }

// ---- the music --------------------------------------------------------------------

std::string TuneName(const HeardTune& tune) { return tune.file.substr(tune.file.find_last_of('\\') + 1); }

bool IsHeard(const HeardTune& tune) { return tune.playing && tune.volume > 0; }

// Outside the fades the game names, one tune is heard at a time: each tune stops the one
// before it (the area's for a battle, a scene, a room, a jingle; the battle's for the
// victory). Silent tunes do not count (the home's music faded to 0 under the rest tune).
// The one overlap named: the practice battle's victory tune plays out over the place's
// music coming back.
std::string OneTuneAtATime(const RuleContext& context) {
  std::vector<const HeardTune*> heard;
  for (const HeardTune& tune : *context.tunes)
    if (IsHeard(tune)) heard.push_back(&tune);
  if (heard.size() <= 1) return "";
  const bool victoryPlaysOut =
      heard.size() == 2 && B().underway == 0 &&
      std::any_of(heard.begin(), heard.end(), [](const HeardTune* t) { return TuneName(*t) == "Victory.mp3"; });
  if (victoryPlaysOut) return "";
  std::string names;
  for (const HeardTune* tune : heard) names += TuneName(*tune) + " at " + std::to_string(tune->volume) + " ";
  return std::to_string(heard.size()) + " tunes heard at once: " + names;
}

// Every tune heard is at the music volume, or on a fade's step: rising towards it (a
// tune may start low and come up: after a battle 3 a frame, the battle music in the
// transition, the town's after the inn's night) or falling gently (at most 3, or a
// sixtieth of the music volume, a frame: the fall in the field, the bed, a lost
// battle's end). The slowest rise, the transition's sixtieth of the music volume a
// frame, keeps a level for up to 60 / the music volume frames (two at 50). A tune held
// still below the music volume by more than a fade's last step, for longer than that,
// is no fade, unless the place's fade-in is on (paused under a menu or a window).
// Two levels are the game's own: the victory tune 50 above the music volume, and a lost
// battle's music fading from 160. A tune started in the frame counts, even when it has
// already ended (the rest tune, which the game waits on).
std::string TunesAtTheMusicVolume(const RuleContext& context) {
  const int music = gameConfig.bgmVolume;
  const int gentle = std::max(3, (music + 59) / 60);
  const int slowestHold = music > 0 ? (60 + music - 1) / music : 1;
  std::string wrong;
  for (const HeardTune& tune : *context.tunes) {
    if (!tune.playing && !tune.started) continue;
    const int v = tune.volume, last = tune.lastVolume;
    const std::string name = TuneName(tune);
    const bool playedOn = last >= 0;
    if (v == music) continue;
    if (name == "Victory.mp3" && v == std::min(music + 50, kit::kFullVolume)) continue;
    if (name == "Battle.mp3" && P().hp <= 0 && v == 160) continue;
    // Held low: a fade-in left where it was, with none running to raise it (the place's
    // fade-in keeps its step while the pause menu or a window is open). A fade ends
    // within its last step of the music volume; silence under another tune is no tune.
    const bool heldLow = playedOn && v == last && tune.heldFrames > slowestHold && v > 0 && music - v > gentle &&
                         F().bgmFadeStep == 0;
    if (v < music && (!playedOn || v >= last) && !heldLow) continue;  // fading in
    if (playedOn && v < last && last - v <= gentle) continue;  // fading out
    wrong += name + " at " + std::to_string(v) +
             (playedOn ? " after " + std::to_string(last) + " (" + std::to_string(tune.heldFrames) + " frames)"
                       : " as it starts") +
             " (music volume " + std::to_string(music) + ") ";
  }
  return wrong;
}

// After a battle that returns to the field (a field enemy's, a doll's of the chase, the
// practice battle's) the place's tune comes back from silence: as the battle's last
// frame is gone it plays at most one step of the fade-in (3) above 0, unless another
// tune has taken over (a scene the battle's end started), or the next battle begins at
// once (a won battle leaves no grace time, and another enemy may touch her in the
// first field frame): its transition stops the place's tune and starts the battles'
// tune from silence in that frame.
std::string ThePlacesTuneFadesInAfterABattle(const RuleContext& context) {
  const HeardTune* tune = context.placeTune;
  if (tune == nullptr) return "";
  if (tune->playing) {
    if (tune->volume <= 3) return "";
    return TuneName(*tune) + " comes back at " + std::to_string(tune->volume) + ", not from silence";
  }
  const HeardTune* battle = context.battleTune;
  const bool nextBattle = battle != nullptr && battle->started && battle->playing &&
                          battle->volume <= TransitionMusicVolume(gameConfig.bgmVolume, 1);
  if (nextBattle) return "";
  const bool otherTune = std::any_of(context.tunes->begin(), context.tunes->end(),
                                     [](const HeardTune& t) { return IsHeard(t); });
  return otherTune ? "" : TuneName(*tune) + " does not come back";
}

// Every effect playing, or started in the frame, is at the effect volume, from the
// moment that is set: the bank's slots (the get sound and the footsteps among them) and
// the sounds loaded for a moment (a battle's, the puzzle's). One level is the game's
// own: the puzzle's explosions at 3, never above the effect volume (its start signal,
// an explosion too, is at the effect volume).
std::string EffectsAtTheEffectVolume(const RuleContext& context) {
  const int effect = std::clamp(gameConfig.seVolume, 0, kit::kFullVolume);
  std::string wrong;
  for (const HeardTune& sound : *context.effects) {
    if (!sound.playing && !sound.started) continue;
    const std::string name = TuneName(sound);
    if (sound.volume == effect) continue;
    if (name == "Bakuon.wav" && sound.volume == std::min(3, effect)) continue;
    wrong += name + " at " + std::to_string(sound.volume) + " (effect volume " + std::to_string(effect) + ") ";
  }
  return wrong;
}

}  // namespace

GameValues RecordOfTheGame() {
  GameValues values;
  ValueList list(values);
  AddPlayer(list);
  AddField(list);
  return values;
}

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
      {"ANewGameIsTheNewGameTable", When::kGameStart, ANewGameIsTheNewGameTable},
      {"AContinuedGameIsItsSave", When::kGameStart, AContinuedGameIsItsSave},
      {"APressTheFieldActsOnIsAPressOfThePad", When::kFieldPad, APressTheFieldActsOnIsAPressOfThePad},
      {"AFallenEnemyDoesNotAct", When::kEnemyAction, AFallenEnemyDoesNotAct},
      {"HerBoxInNoSolidCell", When::kFieldFrameEnd, HerBoxInNoSolidCell},
      {"OneTuneAtATime", When::kEveryFrame, OneTuneAtATime},
      {"TunesAtTheMusicVolume", When::kEveryFrame, TunesAtTheMusicVolume},
      {"ThePlacesTuneFadesInAfterABattle", When::kBackFromBattle, ThePlacesTuneFadesInAfterABattle},
      {"EffectsAtTheEffectVolume", When::kEveryFrame, EffectsAtTheEffectVolume},
      {"SpeakersStandOnTheScreen", When::kBalloon, SpeakersStandOnTheScreen},
      {"ThePartnerFollowsHer", When::kPartnerUnseen, ThePartnerFollowsHer},
  };
  return rules;
}

// ---- following a run --------------------------------------------------------------

void RuleWatch::Check(When when, const RuleContext& context) {
  // Once the window has closed the game only unwinds: a scene left at once runs its
  // steps without a frame, its speakers and the heroine still where its walks began, and
  // none of it is seen. The starts of play are checked after the run, from its records.
  if (when != When::kGameStart && KitProcessMessages() != 0) return;
  for (const PlayRule& rule : Rules()) {
    if (rule.when != when || brokenRules_.count(rule.name)) continue;
    const std::string wrong = rule.broken(context);
    if (wrong.empty()) continue;
    brokenRules_[rule.name] = true;
    if (firstBreakFrame_ < 0 || frame_ < firstBreakFrame_) firstBreakFrame_ = frame_;
    breaks_.push_back("rule " + std::string(rule.name) + " broken at frame " + std::to_string(frame_) + " of " +
                      run_ + ": " + wrong);
  }
}

void RuleWatch::HearTunes() {
  tunes_.clear();
  effects_.clear();
  context_.tunes = &tunes_;
  context_.effects = &effects_;
  // What runs on while the window closes (a scene or a battle left at once) is heard no
  // more.
  if (KitProcessMessages() != 0) return;
  std::map<int, TuneMemory> memory;
  {
    std::lock_guard lock(kit::Audio().mutex);
    kit::Audio().sounds.ForEach([&](int handle, const kit::Sound& sound) {
      const bool isTune = mirte_test::IsTuneFile(sound.file);
      if (!isTune && !mirte_test::IsEffectFile(sound.file)) return;
      HeardTune tune{.handle = handle, .file = sound.file, .volume = sound.volume, .playing = sound.IsPlaying()};
      const auto before = tuneMemory_.find(handle);
      const int playsBefore = before == tuneMemory_.end() ? 0 : before->second.plays;
      tune.started = sound.playsStarted != playsBefore;
      if (!tune.started && before != tuneMemory_.end() && before->second.playing) tune.lastVolume = before->second.volume;
      if (tune.lastVolume == tune.volume) tune.heldFrames = before->second.held + 1;
      memory[handle] = {sound.playsStarted, sound.volume, tune.heldFrames, tune.playing};
      if (!isTune) {
        effects_.push_back(std::move(tune));
        return;
      }
      if (IsHeard(tune) || (tune.started && tune.volume > 0)) ++tuneFrames_[TuneName(tune)];
      tunes_.push_back(std::move(tune));
    });
  }
  tuneMemory_ = std::move(memory);
}

void RuleWatch::AfterFrame(int frame) {
  frame_ = frame;
  HearTunes();
  // While play is set up her defence is the new game's or the save's, whatever the lost
  // game's was.
  if (context_.settingUpPlay) context_.setUpDefence = P().heroineDefence;
  if (P().level == 0) return;  // no game started yet
  const bool inBattle = B().underway != 0;
  if (inBattle && !inBattle_) {
    ++battles_;
    context_.setUpDefence = P().heroineDefence;
    battleReturnsToField_ = sceneBattle_ < 0 || sceneBattle_ == static_cast<int>(::SceneBattle::kPractice);
    Check(When::kBattleSetUp, context_);
  }
  if (!inBattle && inBattle_ && battleReturnsToField_ && P().hp > 0) BackFromBattle();
  inBattle_ = inBattle;
  Check(When::kEveryFrame, context_);
  Check(inBattle ? When::kInBattle : When::kOutsideBattle, context_);
}

void RuleWatch::BackFromBattle() {
  RuleContext context = context_;
  const int place = soundBank.handles[PlaceMusicSlot()], battle = soundBank.handles[kBattleBgm];
  for (const HeardTune& tune : tunes_) {
    if (tune.handle == place) context.placeTune = &tune;
    if (tune.handle == battle) context.battleTune = &tune;
  }
  Check(When::kBackFromBattle, context);
}

void RuleWatch::SceneBattle(int battle, bool open) { sceneBattle_ = open ? battle : -1; }

void RuleWatch::AfterAreaLoad() {
  ++areaLoads_;
  framesWithoutPartner_ = 0;
  Check(When::kAreaLoad, context_);
  // A new game or a loaded one has had no battle yet: her defence is what it was left.
  if (!inBattle_) context_.setUpDefence = P().heroineDefence;
}

void RuleWatch::AfterSaveWrite(bool written) {
  if (written) saves_[F().saveSlot] = RecordOfWrittenSave();
}

void RuleWatch::AfterSaveRead(bool read) {
  const auto saved = saves_.find(F().saveSlot);
  if (!read || saved == saves_.end()) return;
  RuleContext context = context_;
  context.written = &saved->second;
  Check(When::kSaveRead, context);
}

void RuleWatch::BeforeGameStart(const std::string& gameFolder) {
  context_.settingUpPlay = true;
  GameStart start;
  start.frame = frame_;
  start.slot = F().saveSlot;
  std::ifstream file(gameFolder + "/" + SaveFilePath(start.slot), std::ios::binary);
  start.slotFileThere = file.is_open();
  if (file) start.slotFile.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  starts_.push_back(std::move(start));
}

void RuleWatch::AfterGameStart() {
  context_.settingUpPlay = false;
  // A game starts with no battle behind it: her defence is what the start gave her.
  context_.setUpDefence = P().heroineDefence;
  if (!starts_.empty()) starts_.back().seen = RecordOfTheGame();
}

void RuleWatch::CheckGameStarts() {
  const int lastFrame = frame_;
  for (const GameStart& start : starts_) {
    if (start.fresh.empty()) continue;
    RuleContext context = context_;
    context.start = &start;
    frame_ = start.frame;
    Check(When::kGameStart, context);
  }
  frame_ = lastFrame;
}

int RuleWatch::PadIndex() const { return static_cast<int>(kit::ProvidedPads().size()) - 1; }

void RuleWatch::AfterStartPlay() { lastFieldPad_ = PadIndex(); }

void RuleWatch::BeforeFieldFrame() {
  fieldFrameStartPad_ = PadIndex();
  fieldReadThePad_ = false;
}

void RuleWatch::AfterFieldFrame(int ownFlips) {
  ++fieldFrames_;
  WatchThePartner();
  Check(When::kFieldFrameEnd, context_);
  // The field took the pad when it read it and ended the frame with that word as its
  // previous one; while she is hurt or hiding it reads the pad but keeps its previous
  // word, so that a button held through counts as pressed when that ends.
  const PadEdges& pad = F().pad;
  if (PadIndex() - ownFlips != fieldFrameStartPad_) {
    lastFieldPad_ = PadIndex() - ownFlips;
  } else if (fieldReadThePad_ && pad.prev == pad.now) {
    lastFieldPad_ = lastPadRead_;
  }
}

void RuleWatch::FieldActionFrames(int frames) { fieldFrameStartPad_ += frames; }

void RuleWatch::WatchThePartner() {
  const PlayerState& p = P();
  if (p.partnerIndex != lastPartner_ || p.partnerCount != lastPartnerCount_) framesWithoutPartner_ = 0;
  lastPartner_ = p.partnerIndex;
  lastPartnerCount_ = p.partnerCount;
  if (framesWithoutPartner_ < 0) return;
  if (PartnerShownBesideHer()) {
    framesWithoutPartner_ = -1;
    return;
  }
  ++framesWithoutPartner_;
  RuleContext context = context_;
  context.framesWithoutPartner = framesWithoutPartner_;
  Check(When::kPartnerUnseen, context);
}

void RuleWatch::Balloon(const char* line1, int tailX, int tailY) {
  RuleContext context = context_;
  context.balloonLine = line1;
  context.tailX = tailX;
  context.tailY = tailY;
  Check(When::kBalloon, context);
}

void RuleWatch::NextChaseFrame() {
  AfterFieldFrame(1);
  BeforeFieldFrame();
}

void RuleWatch::PadRead() { lastPadRead_ = PadIndex(); }

void RuleWatch::FieldPadRead(int32_t now, int32_t prev) {
  const std::vector<int>& pads = kit::ProvidedPads();
  const int index = PadIndex();
  fieldReadThePad_ = true;
  RuleContext context = context_;
  context.newToField = now & ~prev;
  context.padFrame = index;
  context.lastFieldFrame = lastFieldPad_;
  for (int j = std::max(lastFieldPad_ + 1, 0); j <= index; ++j) {
    context.pressedOnPad |= pads[static_cast<size_t>(j)] & ~(j > 0 ? pads[static_cast<size_t>(j - 1)] : 0);
  }
  Check(When::kFieldPad, context);
}

void RuleWatch::EnemyActs(const char* what, int slot) {
  RuleContext context = context_;
  context.enemyAction = what;
  context.enemySlot = slot;
  Check(When::kEnemyAction, context);
}

// ---- the rules on the game's steps ------------------------------------------------

namespace {

// Sets `entry` to call `rule` first, then what the entry held (the run's own observer).
template <typename Entry, typename Rule>
void RuleFirst(Entry& entry, Rule rule) {
  Entry also = std::move(entry);
  if (!also) {
    entry = std::move(rule);
    return;
  }
  entry = [rule = std::move(rule), also = std::move(also)](auto&&... args) {
    rule(args...);
    also(args...);
  };
}

}  // namespace

RulesOnTheGame::RulesOnTheGame(RuleWatch& rules, const std::string& gameFolder, mirte_test::GameEntryWatch also) {
  mirte_test::GameEntryWatch& entries = mirte_test::GameEntries();
  entries = std::move(also);
  RuleFirst(entries.afterAreaLoad, [&rules] { rules.AfterAreaLoad(); });
  RuleFirst(entries.afterSaveWrite, [&rules](bool written) { rules.AfterSaveWrite(written); });
  RuleFirst(entries.afterSaveRead, [&rules](bool read) { rules.AfterSaveRead(read); });
  RuleFirst(entries.beforeGameStart, [&rules, gameFolder] { rules.BeforeGameStart(gameFolder); });
  RuleFirst(entries.afterGameStart, [&rules] { rules.AfterGameStart(); });
  RuleFirst(entries.afterStartPlay, [&rules] { rules.AfterStartPlay(); });
  RuleFirst(entries.beforeFieldFrame, [&rules] { rules.BeforeFieldFrame(); });
  RuleFirst(entries.sleeveGrapple, [&rules](int frames) { rules.FieldActionFrames(frames); });
  RuleFirst(entries.chaseFrame, [&rules] { rules.NextChaseFrame(); });
  RuleFirst(entries.afterFieldFrame, [&rules] { rules.AfterFieldFrame(); });
  RuleFirst(entries.fieldPadRead, [&rules](const PadEdges& pad) { rules.FieldPadRead(pad.now, pad.prev); });
  RuleFirst(entries.padRead, [&rules] { rules.PadRead(); });
  RuleFirst(entries.enemyActs, [&rules](const char* what, int slot) { rules.EnemyActs(what, slot); });
  RuleFirst(entries.sceneBattle, [&rules](int battle, bool open) { rules.SceneBattle(battle, open); });
  RuleFirst(entries.balloon, [&rules](const char* line1, int x, int y) { rules.Balloon(line1, x, y); });
}

RulesOnTheGame::~RulesOnTheGame() { mirte_test::ClearGameEntryWatch(); }

}  // namespace play_rules
