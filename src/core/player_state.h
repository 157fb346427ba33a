// The heroine's persistent record and the small records kept beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/item_data.h"
#include "core/partner_kinds.h"

constexpr int kDeckCount = 4;
constexpr int kDeckCardLimit = 255;  // cards one deck keeps at most (the save keeps deckMax in a byte)
constexpr int kHandSlots = 5;
constexpr int kPartnerKinds = kPartnerYuuka + 1;
constexpr int kEnemyKindSlots = 96;   // one knownEnemyKinds byte per EnemyKind
constexpr int kTechniqueRows = 8;

// StatusEffect: low byte the effect id, high byte the turns left (signed).
using StatusEffect = uint16_t;

// One row of the hammer or jump technique menu.
struct TechniqueRow {
  std::string name;
  uint8_t techniqueId = 0;
  std::string line1;
  std::string line2;
};

struct TechniqueMenu {
  TechniqueRow rows[kTechniqueRows];
  uint8_t count = 0;
};

// A Deck keeps its card numbers (1 to 25) in ascending order.
using Deck = std::vector<int8_t>;

struct PlayerState {
  // Statistics.
  int32_t level = 0;
  int32_t hp = 0;
  int32_t maxHp = 0;
  double spirit = 0;        // quarter steps; never above maxSpirit after loading
  int32_t maxSpirit = 0;
  double spiritRegen = 0;   // regained at each battle round
  double expToNext = 0;
  int32_t bpMax = 0;
  int32_t bpUsed = 0;
  int32_t deckMax = 0;

  // Battle values (reset by the battle set-up).
  double cardGauge = 0;     // CardGauge, 0 to 5
  int8_t playedCard = 0;
  double heroX = 0, heroY = 0, heroVx = 0, heroVy = 0;  // map pixels in the field, screen pixels in battle
  int32_t homeX = 0, homeY = 0;                         // the place in the battle scene (heroHomeX, heroHomeY)
  int16_t heroinePose = 0;
  int16_t comboCount = 0;
  int16_t heroineDefence = 0;
  int8_t attackBonus = 0;
  int8_t defenceBonus = 0;
  int16_t grazeFrames = 0;

  // Cards. Arrays by card id keep card k at entry k - 1.
  std::vector<uint8_t> drawPile;
  Deck decks[kDeckCount];
  int32_t currentDeck = 0;
  int32_t ownedCardCount[kCardIdCount] = {};
  int32_t deckCardCount[kDeckCount][kCardIdCount] = {};
  char cardNames[kCardIdCount][kCardNameSize] = {};
  int8_t hand[kHandSlots] = {};   // Hand: card numbers, 0 empty; slot 0 is played
  uint8_t deckSize[kDeckCount] = {};

  // Badges, status and items.
  std::vector<Badge> badges;
  uint8_t guardStance = 0;
  std::vector<StatusEffect> statusEffects;
  Inventory inventory;
  StorageBox storageBox;

  // Money, party and menus.
  int32_t money = 0;
  int32_t partnerCount = 0;
  int32_t partnerIndex = kPartnerIku;  // PartnerKind of the partner who walks and fights
  TechniqueMenu hammerTechniques;
  TechniqueMenu jumpTechniques;
  uint8_t guardCommandUsed = 0;
  int32_t peachCoins = 0;

  // Unlock and field-action bytes, then the heroine's powers.
  uint8_t comboUnlocked = 0;
  uint8_t flatModeUnlocked = 0;
  uint8_t flatModeActive = 0;
  uint8_t hammerGrade = 0;
  uint8_t superBoots = 0;
  uint8_t heroAction = 0;     // 0 none, 1 swing, 2 thrown shot, 3 drop attack
  uint8_t jumpMenuUnlocked = 0;
  int32_t hammerPower = 0;
  double bShotPower = 0;
  double cShotPower = 0;
  double skillLevel = 0;
  uint8_t hammerCharged = 0;
};

// One record per PartnerKind 0 to 5; only the ranks are saved.
struct PartnerStats {
  int32_t rank = 0;            // 0 to 2
  int32_t power = 0;           // the basic attack
  double special1Power = 0;
  double special2Power = 0;
};

extern PlayerState playerState;
extern PartnerStats partnerStats[kPartnerKinds];
// SkillValues, derived from skillLevel s: 0.4s + 0.8, 2s + 5, 2s + 4, 0.2s + 0.4, 2s + 4, 5s + 10.
extern float skillValues[6];
extern uint8_t knownEnemyKinds[kEnemyKindSlots];
extern uint8_t difficulty;

// Recomputes skillValues from playerState.skillLevel.
void RecomputeSkillValues();

// ---- amounts held to what the game and its save keep ---------------------------------
// Every addition to an amount is held at its limit; the save reader holds each value
// read to the range the game can reach.

constexpr int32_t kMoneyLimit = 2147483647;  // yen: the save keeps a whole 32-bit number
constexpr int32_t kDebtLimit = -kMoneyLimit;  // the lowest money a theft takes her to
constexpr int32_t kPeachCoinLimit = 65535;   // the save keeps 16 bits of the coins
constexpr int32_t kExpLimit = 8388607;       // expToNext: the save keeps 24 signed bits of it

// value + amount (an addition, amount >= 0), held at `limit`; a value already beyond
// the limit is left as it is.
int32_t AddHeld(int32_t value, int64_t amount, int32_t limit = kMoneyLimit);
// value - amount (a subtraction, amount >= 0), held at `floor`; a value already below
// the floor is left as it is.
int32_t TakeHeld(int32_t value, int64_t amount, int32_t floor = kDebtLimit);

// The HP a screen shows: an overkill takes HP below 0, but no screen shows less than 0.
inline int32_t ShownHp(int32_t hp) { return hp < 0 ? 0 : hp; }
