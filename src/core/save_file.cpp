// Writing and reading the save file.
#include "core/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/save_slots.h"
#include "kit/kit.h"

namespace {

// A list in a save file longer than the longest list the game keeps is damage, not a
// game. The writer writes each list within its own limit, so the reader never refuses
// what the game wrote.
constexpr int kListLimit = 999;
static_assert(kInventoryLimit <= kListLimit && kStorageBoxLimit <= kListLimit && kBadgeLimit <= kListLimit &&
              kDeckCardLimit <= kListLimit);
// Nor is a file larger than this.
constexpr long kFileLimit = 1 << 20;

// A packed number as the file holds it: computed in 64 bits, kept as the 32-bit
// word the file prints (wrapping, never overflowing).
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

int64_t Clamp(int64_t value, int64_t low, int64_t high) {
  return value < low ? low : (value > high ? high : value);
}

// The low byte of a packed pair is kept within it, so it cannot spill into the high part.
int64_t Low(int64_t value) { return Clamp(value, 0, 255); }

// A real cut toward zero, kept within 32 bits.
int64_t Trunc(double value) {
  if (!(value == value)) return 0;  // NaN
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int64_t>(std::trunc(value));
}

int64_t Pair(int64_t high, int64_t low) { return high * 256 + Low(low); }

// The cards one deck keeps: no more than the deck may hold.
int DeckRoom(int32_t deckMax) { return static_cast<int>(Clamp(deckMax, 0, kDeckCardLimit)); }

int32_t PackFlags(const uint8_t* flags, int count) {
  uint32_t packed = 0;
  for (int i = 0; i < count; ++i) {
    if (flags[i]) packed |= 1u << i;
  }
  return static_cast<int32_t>(packed);
}

void UnpackFlags(int32_t packed, uint8_t* flags, int count) {
  for (int i = 0; i < count; ++i) flags[i] = (static_cast<uint32_t>(packed) >> i) & 1u;
}

int32_t PackBytes(const uint8_t* bytes, int count) {
  uint32_t packed = 0;
  for (int i = 0; i < count; ++i) packed |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return static_cast<int32_t>(packed);
}

void UnpackBytes(int32_t packed, uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) bytes[i] = (static_cast<uint32_t>(packed) >> (8 * i)) & 255u;
}

int32_t LowOf(int32_t v) { return v & 255; }
int32_t HighOf(int32_t v) { return v >> 8; }

class Writer {
 public:
  void Line(int64_t value) { Put(value, '\n'); }
  void Number(int64_t value) { Put(value, ' '); }
  void End() { text_ += '\n'; }
  void Terminator() { text_ += "0\n"; }
  std::string& Text() { return text_; }

 private:
  void Put(int64_t value, char after) {
    text_ += std::to_string(Wrap(value));
    text_ += after;
  }
  std::string text_;
};

// The file's numbers, read in order, before any of them is used.
struct SaveData {
  int32_t place = 0, progress = 0, hpLevel = 0, spiritMaxHp = 0, expMaxSpirit = 0, bp = 0;
  std::vector<int32_t> badges, items;
  int32_t deck = 0, partner = 0, heroYCoins = 0, money = 0, ranks = 0;
  std::vector<int32_t> decks[kDeckCount];
  int32_t owned[kCardIdCount] = {};
  int32_t story[kStoryFlagCount / 16] = {};
  std::vector<int32_t> storage;
  int32_t hammerShot = 0, skillShot = 0;
  int32_t known[kEnemyKindSlots / 16] = {};
  int32_t objects[kObjectFlagCount / 16] = {};
  int32_t exchange = 0;
  int32_t purchases[3] = {};
};

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  // The next number; false at the end or on anything that is not a 32-bit number.
  bool Next(int32_t& value) {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return false;
    size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
    std::string token = text_.substr(start, pos_ - start);
    if (token.size() > 12) return false;
    errno = 0;
    char* end = nullptr;
    long long number = std::strtoll(token.c_str(), &end, 10);
    if (errno != 0 || end == token.c_str() || *end != '\0') return false;
    // A packed word may have been printed signed or unsigned.
    if (number < INT32_MIN || number > static_cast<long long>(UINT32_MAX)) return false;
    value = Wrap(number);
    return true;
  }

  // Numbers up to the 0 that ends a list.
  bool List(std::vector<int32_t>& list) {
    for (;;) {
      int32_t value;
      if (!Next(value)) return false;
      if (value == 0) return true;
      if (list.size() >= static_cast<size_t>(kListLimit)) return false;
      list.push_back(value);
    }
  }

  // A deck: numbers while they are above 0.
  bool Deck(std::vector<int32_t>& deck) {
    for (;;) {
      int32_t value;
      if (!Next(value)) return false;
      if (value <= 0) return true;
      if (deck.size() >= static_cast<size_t>(kListLimit)) return false;
      deck.push_back(value);
    }
  }

  bool Numbers(int32_t* values, int count) {
    for (int i = 0; i < count; ++i) {
      if (!Next(values[i])) return false;
    }
    return true;
  }

 private:
  static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  }
  const std::string& text_;
  size_t pos_ = 0;
};

bool Parse(const std::string& text, SaveData& data) {
  Reader in(text);
  return in.Next(data.place) && in.Next(data.progress) && in.Next(data.hpLevel) &&
         in.Next(data.spiritMaxHp) && in.Next(data.expMaxSpirit) && in.Next(data.bp) &&
         in.List(data.badges) && in.List(data.items) && in.Next(data.deck) &&
         in.Next(data.partner) && in.Next(data.heroYCoins) && in.Next(data.money) &&
         in.Next(data.ranks) && in.Deck(data.decks[0]) && in.Deck(data.decks[1]) &&
         in.Deck(data.decks[2]) && in.Deck(data.decks[3]) &&
         in.Numbers(data.owned, kCardIdCount) && in.Numbers(data.story, kStoryFlagCount / 16) &&
         in.List(data.storage) && in.Next(data.hammerShot) && in.Next(data.skillShot) &&
         in.Numbers(data.known, kEnemyKindSlots / 16) &&
         in.Numbers(data.objects, kObjectFlagCount / 16) && in.Next(data.exchange) &&
         in.Numbers(data.purchases, 3);
}

bool IsPlace(int32_t stage, int32_t area) { return IsGameArea(stage, area); }
bool IsBadgeId(int32_t id) { return id >= 1 && id <= kBadgeIdCount; }
bool IsItemType(int32_t type) { return type >= 1 && type <= kItemTypeCount; }
bool IsCardId(int32_t card) { return card >= 1 && card <= kCardIdCount; }

// An item list: the types of its real items, at most `limit` of them, and the 0.
void WriteItems(Writer& out, const std::vector<Item>& items, int limit) {
  int written = 0;
  for (const Item& item : items) {
    if (!IsItemType(item.type) || written >= limit) continue;
    out.Number(item.type);
    ++written;
  }
  out.Terminator();
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  FILE* file = KitOpenFile(path.c_str(), "rb");
  if (!file) return false;
  text.clear();
  char buffer[4096];
  size_t got;
  bool ok = true;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (text.size() + got > static_cast<size_t>(kFileLimit)) {
      ok = false;
      break;
    }
    text.append(buffer, got);
  }
  if (std::ferror(file)) ok = false;
  std::fclose(file);
  return ok;
}

void Apply(const SaveData& data) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;

  // 1: the place; one that is not one of the game's areas is dropped, and with it the
  // height she stood at there.
  const bool placeKept = IsPlace(LowOf(data.place), HighOf(data.place));
  if (placeKept) {
    f.stage = static_cast<int16_t>(LowOf(data.place));
    f.area = static_cast<int16_t>(HighOf(data.place));
  }
  // 2: progress, and what the story has unlocked by then.
  f.storyProgress = static_cast<int16_t>(LowOf(data.progress));
  f.sideProgress = static_cast<int16_t>(Clamp(HighOf(data.progress), INT16_MIN, INT16_MAX));
  if (f.storyProgress >= kStoryKedamaKingBeaten) p.comboUnlocked = 1;
  if (f.storyProgress >= kStoryBlackBoxBeaten) p.flatModeUnlocked = 1;
  if (f.storyProgress >= kStorySuperHammerFound) p.hammerGrade = 1;
  if (f.storyProgress >= kStorySuperBootsFound) p.superBoots = 1;
  // 3 to 6: statistics, each held to what the game can reach: a living heroine of
  // level 1 or more, spirit and BP used within their maximums, no EXP owed.
  p.level = std::max(1, LowOf(data.hpLevel));
  p.maxHp = std::max(1, LowOf(data.spiritMaxHp));
  p.hp = std::clamp(HighOf(data.hpLevel), 1, p.maxHp);
  p.maxSpirit = LowOf(data.expMaxSpirit);
  p.spirit = std::clamp(HighOf(data.spiritMaxHp) / 4.0, 0.0, static_cast<double>(p.maxSpirit));
  p.expToNext = std::clamp(HighOf(data.expMaxSpirit), 0, kExpLimit);
  p.bpMax = LowOf(data.bp);
  p.bpUsed = std::clamp(HighOf(data.bp), 0, p.bpMax);
  // 7: badges; an unknown id is dropped.
  for (int32_t v : data.badges) {
    int id = LowOf(v);
    if (!IsBadgeId(id)) continue;
    if (static_cast<int>(p.badges.size()) >= kBadgeLimit) break;
    Badge badge = MakeBadge(id);
    badge.equipped = HighOf(v) != 0 ? 1 : 0;
    p.badges.push_back(badge);
  }
  // 8: the carried items; unknown types are dropped, and no more than are carried.
  for (int32_t type : data.items) {
    if (!IsItemType(type)) continue;
    if (static_cast<int>(p.inventory.size()) >= kInventoryLimit) break;
    p.inventory.push_back(MakeItem(type));
  }
  // 9, 10: deck and party; a deck that does not exist is dropped, and a partner the
  // party does not hold gives way to the first partner.
  p.deckMax = LowOf(data.deck);
  if (HighOf(data.deck) >= 0 && HighOf(data.deck) < kDeckCount) p.currentDeck = HighOf(data.deck);
  p.partnerCount = std::clamp(LowOf(data.partner), 1, kPartnerKinds);
  const int32_t partner = HighOf(data.partner);
  p.partnerIndex = partner >= 0 && partner < p.partnerCount ? partner : kPartnerIku;
  // 11: height, peach coins and money; the camera follows the height.
  p.peachCoins = static_cast<int32_t>(static_cast<uint32_t>(data.heroYCoins) & 65535u);
  if (placeKept) p.heroY = static_cast<double>(static_cast<uint32_t>(data.heroYCoins) >> 16);
  f.scrollY = static_cast<int32_t>(p.heroY - 240);
  f.scrollX = static_cast<int32_t>(p.heroX - 320);
  p.money = std::max(kDebtLimit, data.money);  // a debt the thief left is kept
  // 12: the partners' ranks, two bits each.
  for (int k = 0; k < kPartnerKinds; ++k) {
    partnerStats[k].rank = (static_cast<uint32_t>(data.ranks) >> (2 * k)) & 3u;
  }
  // 14: the copies owned of each card (read before the decks, which they bound).
  for (int i = 0; i < kCardIdCount; ++i) p.ownedCardCount[i] = std::clamp(data.owned[i], 0, kCardCountLimit);
  // 13: the decks, each within deckMax and within the copies owned; unknown card
  // numbers are dropped.
  for (int d = 0; d < kDeckCount; ++d) {
    for (int32_t card : data.decks[d]) {
      if (!IsCardId(card)) continue;
      if (static_cast<int>(p.decks[d].size()) >= DeckRoom(p.deckMax)) break;
      if (p.deckCardCount[d][card - 1] >= p.ownedCardCount[card - 1]) continue;
      p.decks[d].push_back(static_cast<int8_t>(card));
      p.deckCardCount[d][card - 1] += 1;
    }
    p.deckSize[d] = static_cast<uint8_t>(p.decks[d].size());
  }
  // 15, 16: story flags, the storage box.
  for (int g = 0; g < kStoryFlagCount / 16; ++g) UnpackFlags(data.story[g], f.storyFlags + 16 * g, 16);
  for (int32_t type : data.storage) {
    if (!IsItemType(type)) continue;
    if (static_cast<int>(p.storageBox.size()) >= kStorageBoxLimit) break;
    p.storageBox.push_back(MakeItem(type));
  }
  // 17, 18: powers and skill.
  p.hammerPower = LowOf(data.hammerShot);
  p.bShotPower = HighOf(data.hammerShot) * 0.5;
  p.cShotPower = LowOf(data.skillShot) * 0.5;
  p.skillLevel = HighOf(data.skillShot);
  RecomputeSkillValues();
  // 19 to 22: flag arrays and counters.
  for (int g = 0; g < kEnemyKindSlots / 16; ++g) UnpackFlags(data.known[g], knownEnemyKinds + 16 * g, 16);
  for (int g = 0; g < kObjectFlagCount / 16; ++g) UnpackFlags(data.objects[g], f.objectFlags + 16 * g, 16);
  UnpackFlags(data.exchange, f.badgeExchangeBought, kBadgeExchangeOffers);
  UnpackBytes(data.purchases[0], f.itemPurchaseCount, 4);
  UnpackBytes(data.purchases[1], f.itemPurchaseCount + 4, 4);
  UnpackBytes(data.purchases[2], f.itemPurchaseCount + 8, 2);
}

}  // namespace

std::string SaveFilePath(int slot) { return "savefile" + std::to_string(slot) + ".pat"; }

std::string EncodeSaveFile() {
  const PlayerState& p = playerState;
  const FieldState& f = fieldState;
  Writer out;
  out.Line(Pair(f.area, f.stage));                                          // 1
  out.Line(Pair(f.sideProgress, f.storyProgress));                          // 2
  out.Line(Pair(p.hp, p.level));                                            // 3
  out.Line(Pair(Trunc(p.spirit * 4), p.maxHp));                             // 4
  out.Line(Pair(Clamp(Trunc(p.expToNext), -kExpLimit - 1, kExpLimit), p.maxSpirit));  // 5
  out.Line(Pair(p.bpUsed, p.bpMax));                                        // 6
  // 7, 8: a number that is not a real badge or item (a 0 would end its list early)
  // is left out of the lists, and no list goes past its limit.
  int written = 0;
  for (const Badge& badge : p.badges) {
    if (!IsBadgeId(badge.id) || written >= kBadgeLimit) continue;
    out.Number(Pair(badge.equipped != 0, badge.id));
    ++written;
  }
  out.Terminator();
  WriteItems(out, p.inventory, kInventoryLimit);
  out.Line(Pair(p.currentDeck, p.deckMax));                                 // 9
  out.Line(Pair(p.partnerIndex, p.partnerCount));                           // 10
  // 11: the height in the high half, the coins in the low half.
  out.Number(Clamp(Trunc(p.heroY), 0, 32767) * 65536 + Clamp(p.peachCoins, 0, 65535));
  out.Line(p.money);
  int64_t ranks = 0;                                                        // 12
  for (int k = 0; k < kPartnerKinds; ++k) ranks += Clamp(partnerStats[k].rank, 0, 3) << (2 * k);
  out.Line(ranks);
  for (int d = 0; d < kDeckCount; ++d) {                                    // 13
    written = 0;
    for (int8_t card : p.decks[d]) {
      if (written >= DeckRoom(p.deckMax)) break;
      if (!IsCardId(card)) continue;
      out.Number(card);
      ++written;
    }
    out.Terminator();
  }
  for (int i = 0; i < kCardIdCount; ++i) out.Number(p.ownedCardCount[i]);    // 14
  out.End();
  for (int g = 0; g < kStoryFlagCount / 16; ++g) out.Number(PackFlags(f.storyFlags + 16 * g, 16));  // 15
  out.End();
  WriteItems(out, p.storageBox, kStorageBoxLimit);                          // 16
  out.Line(Pair(Trunc(p.bShotPower * 2), p.hammerPower));                  // 17
  out.Line(Pair(Trunc(p.skillLevel), Trunc(p.cShotPower * 2)));            // 18
  for (int g = 0; g < kEnemyKindSlots / 16; ++g) out.Number(PackFlags(knownEnemyKinds + 16 * g, 16));  // 19
  out.End();
  for (int g = 0; g < kObjectFlagCount / 16; ++g) out.Number(PackFlags(f.objectFlags + 16 * g, 16));  // 20
  out.End();
  out.Line(PackFlags(f.badgeExchangeBought, kBadgeExchangeOffers));         // 21
  out.Number(PackBytes(f.itemPurchaseCount, 4));                              // 22
  out.Number(PackBytes(f.itemPurchaseCount + 4, 4));
  out.Line(PackBytes(f.itemPurchaseCount + 8, 2));
  out.Terminator();                                                         // 23
  return out.Text();
}

bool WriteSaveFile() {
  int slot = fieldState.saveSlot;
  if (slot < 1 || slot > kSaveSlots) {
    std::fprintf(stderr, "mirte: cannot save: no save slot was chosen (slot %d)\n", slot);
    return false;
  }
  const std::string path = SaveFilePath(slot);
  errno = 0;
  if (!KeepUnreadableSave(slot)) {
    std::fprintf(stderr, "mirte: cannot save %s: the unreadable file there could not be kept aside (%s)\n",
                 path.c_str(), errno != 0 ? std::strerror(errno) : "no free name for its copy");
    return false;
  }
  std::string text = EncodeSaveFile();
  errno = 0;
  if (!KitWriteFileAtomic(path.c_str(), text.data(), text.size())) {
    std::fprintf(stderr, "mirte: cannot save %s: %s\n", path.c_str(),
                 errno != 0 ? std::strerror(errno) : "the file could not be written");
    return false;
  }
  return true;
}

void RemoveUnfinishedSaves() {
  for (int slot = 1; slot <= kSaveSlots; ++slot) KitRemoveUnfinishedWrites(SaveFilePath(slot).c_str());
}

bool DecodeSaveFile(const std::string& text) {
  SaveData data;
  if (!Parse(text, data)) return false;
  Apply(data);
  return true;
}

bool ReadSaveFile() {
  std::string text;
  if (!ReadWholeFile(SaveFilePath(fieldState.saveSlot), text)) return false;
  return DecodeSaveFile(text);
}

bool ReadSaveSummary(int slot, SaveSummary& summary) {
  std::string text;
  SaveData data;
  if (!ReadWholeFile(SaveFilePath(slot), text) || !Parse(text, data)) return false;
  summary = SaveSummary{};
  if (IsPlace(LowOf(data.place), HighOf(data.place))) {
    summary.stage = LowOf(data.place);
    summary.area = HighOf(data.place);
  }
  summary.level = std::max(1, LowOf(data.hpLevel));
  return true;
}
