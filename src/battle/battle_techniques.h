// The techniques the battle runs: the heroine's and the partner's commands, the
// opening strikes of a field battle and the phoenix feather's revival. The
// techniques fill the table when the game starts (and the test fixture does the
// same); until then every entry does nothing.
//
//   battleTechniques.HammerMenu(kPlainContact);  // the heroine's hammer command
//
// What each technique does is written on it in src/techniques.
#pragma once

#include <cstdint>

using PartnerTechnique = void (*)();
constexpr int kPartnerSpecialEntries = 6;  // PartnerKind 0 to 4, then an empty entry

struct BattleTechniques {
  // ---- the heroine ----
  // openingKind: 0 the hammer command, 1 the opening strike after a hammer-swing
  // contact, 3 the opening strike after a thrown-hammer contact.
  void (*HammerMenu)(uint8_t openingKind) = [](uint8_t) {};
  void (*JumpMenu)(uint8_t unused) = [](uint8_t) {};
  void (*FireBShot)() = [] {};
  void (*FireCShot)() = [] {};
  void (*PlayHandCard)() = [] {};
  // True when the card command refuses `card` (its price in gauge units or in spirit
  // is not there): the command input refuses D on it, and the panel crosses the row.
  bool (*CardPlayRefused)(int card) = [](int) { return false; };
  void (*HeroineItemCommand)() = [] {};
  void (*HeroinePartnerChangeWindow)() = [] {};
  void (*HeroineGuard)() = [] {};
  void (*HeroineFlee)() = [] {};
  void (*PracticeLessonMenu)() = [] {};
  // The opening drop attack; returns its damage.
  int16_t (*HeroineFirstStrike)() = []() -> int16_t { return 0; };

  // ---- the partner ----
  void (*PartnerFirstStrike)() = [] {};
  void (*PartnerBasicAttack)() = [] {};
  // The two specials by PartnerKind; nullptr for an empty entry.
  PartnerTechnique PartnerSpecial1[kPartnerSpecialEntries] = {};
  PartnerTechnique PartnerSpecial2[kPartnerSpecialEntries] = {};
  void (*PartnerItemCommand)() = [] {};
  void (*PartnerChangeWindow)() = [] {};
  void (*PartnerGuard)() = [] {};
  void (*PartnerFlee)() = [] {};
  // The revival of the phoenix feather when the heroine falls with it armed.
  void (*PhoenixRevival)() = [] {};
};

extern BattleTechniques battleTechniques;
