// The save file: the text read over the game's records, the records written back,
// and the save selection's summary of the same file. What is read must lie within the
// ranges the game can reach (the fuzzer finds a value that is not held as a crash).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/field_state.h"
#include "core/game_records.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/save_slots.h"
#include "fuzz_support.h"

namespace {

void Require(bool held, const char* what) {
  if (held) return;
  std::fprintf(stderr, "save value out of range: %s\n", what);
  std::abort();
}

void RequireHeldValues() {
  const PlayerState& p = playerState;
  Require(p.level >= 1, "level");
  Require(p.maxHp >= 1, "max HP");
  Require(p.hp >= 1 && p.hp <= p.maxHp, "HP");
  Require(p.maxSpirit >= 0 && p.spirit >= 0 && p.spirit <= p.maxSpirit, "spirit");
  Require(p.bpUsed >= 0 && p.bpUsed <= p.bpMax, "BP used");
  Require(p.expToNext >= 0 && p.expToNext <= kExpLimit, "EXP");
  Require(p.money >= kDebtLimit && p.money <= kMoneyLimit, "money");
  Require(p.peachCoins >= 0 && p.peachCoins <= kPeachCoinLimit, "peach coins");
  Require(p.partnerCount >= 1 && p.partnerIndex >= 0 && p.partnerIndex < p.partnerCount, "partner");
  Require(p.currentDeck >= 0 && p.currentDeck < kDeckCount, "current deck");
  Require(p.inventory.size() <= static_cast<size_t>(kInventoryLimit), "bag");
  Require(p.storageBox.size() <= static_cast<size_t>(kStorageBoxLimit), "storage box");
  Require(p.badges.size() <= static_cast<size_t>(kBadgeLimit), "badges");
  for (int id = 0; id < kCardIdCount; ++id) {
    Require(p.ownedCardCount[id] >= 0 && p.ownedCardCount[id] <= kCardCountLimit, "card count");
  }
  for (int d = 0; d < kDeckCount; ++d) {
    Require(p.decks[d].size() <= static_cast<size_t>(std::max(0, std::min(p.deckMax, kDeckCardLimit))), "deck");
    for (int id = 0; id < kCardIdCount; ++id) {
      Require(p.deckCardCount[d][id] <= p.ownedCardCount[id], "deck copies");
    }
  }
  Require(IsGameArea(fieldState.stage, fieldState.area), "place");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mirte_fuzz::StartKit();
  ResetCoreRecords();
  if (DecodeSaveFile(std::string(reinterpret_cast<const char*>(data), size))) {
    RequireHeldValues();
    EncodeSaveFile();
  }
  mirte_fuzz::WriteGameFile("savefile1.pat", data, size);
  SaveSummary summary;
  ReadSaveSlot(1, summary);
  return 0;
}
