// The game's main records as one JSON object, for --dump-state and the tests.
#include "core/state_dump.h"

#include <cstdio>
#include <string>

#include "core/field_state.h"
#include "core/player_state.h"
#include "kit/kit_host.h"

namespace {

// Builds one flat JSON object by appending to text_. Each call writes its key and value at once,
// so keys come out in call order and a repeated key is written twice. Close returns the text with
// "}" added and leaves text_ unchanged.
class JsonObject {
 public:
  void Number(const char* key, long long value) { Key(key) += std::to_string(value); }
  // "%.10g" keeps ten significant digits and drops trailing zeros, so 1.5 prints as 1.5 and 100.0
  // as 100.
  void Real(const char* key, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    Key(key) += text;
  }
  // The text is appended unchanged, so the caller must pass valid JSON, such as the arrays built
  // below.
  void Raw(const char* key, const std::string& json) { Key(key) += json; }
  std::string Close() { return text_ + "}"; }

 private:
  // text_ starts as "{" (size 1), so only the first key goes in without a leading comma. After
  // Number("a", 1) the text is {"a": 1, and the next key adds ", \"".
  std::string& Key(const char* key) {
    text_ += text_.size() > 1 ? ", \"" : "\"";
    text_ += key;
    text_ += "\": ";
    return text_;
  }
  std::string text_ = "{";
};

// Writes only each item's type, as a number array such as [3, 7].
std::string ItemTypes(const std::vector<Item>& items) {
  std::string json = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) json += ", ";
    json += std::to_string(items[i].type);
  }
  return json + "]";
}

// Goes through std::to_string, so equipped comes out as a number, not true or false.
std::string Badges(const std::vector<Badge>& badges) {
  std::string json = "[";
  for (size_t i = 0; i < badges.size(); ++i) {
    if (i > 0) json += ", ";
    json += "{\"id\": " + std::to_string(badges[i].id) +
            ", \"equipped\": " + std::to_string(badges[i].equipped) + "}";
  }
  return json + "]";
}

// A row of numbers as a JSON array.
template <typename Number>
std::string Numbers(const Number* values, int count) {
  // Each value is cast to long long first, so a uint8_t prints as digits and not as a character.
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) json += ", ";
    json += std::to_string(static_cast<long long>(values[i]));
  }
  return json + "]";
}

std::string DeckCards(const Deck& deck) {
  std::string json = "[";
  for (size_t i = 0; i < deck.size(); ++i) {
    if (i > 0) json += ", ";
    json += std::to_string(deck[i]);
  }
  return json + "]";
}

}  // namespace

// The flag tables are reduced to how many entries are nonzero, not listed. The trailing newline
// ends the line for --dump-state.
std::string GameStateJson() {
  const PlayerState& p = playerState;
  const FieldState& f = fieldState;
  int defeated = 0;
  for (uint8_t flag : f.defeatedFlags) defeated += flag != 0;
  int storyFlagsSet = 0;
  for (uint8_t flag : f.storyFlags) storyFlagsSet += flag != 0;

  JsonObject json;
  json.Number("frame", kit::FrameCount());
  json.Number("stage", f.stage);
  json.Number("area", f.area);
  json.Number("room", f.room);
  json.Number("storyProgress", f.storyProgress);
  json.Number("sideProgress", f.sideProgress);
  json.Number("saveSlot", f.saveSlot);
  json.Number("continueGame", f.continueGame);
  json.Real("heroX", p.heroX);
  json.Real("heroY", p.heroY);
  json.Number("hp", p.hp);
  json.Number("maxHp", p.maxHp);
  json.Real("spirit", p.spirit);
  json.Number("maxSpirit", p.maxSpirit);
  json.Number("level", p.level);
  json.Real("expToNext", p.expToNext);
  json.Number("bpMax", p.bpMax);
  json.Number("bpUsed", p.bpUsed);
  json.Number("money", p.money);
  json.Number("peachCoins", p.peachCoins);
  json.Number("partnerCount", p.partnerCount);
  json.Number("partnerIndex", p.partnerIndex);
  json.Raw("inventory", ItemTypes(p.inventory));
  json.Raw("storageBox", ItemTypes(p.storageBox));
  json.Raw("badges", Badges(p.badges));
  json.Raw("ownedCards", Numbers(p.ownedCardCount, kCardIdCount));
  json.Raw("itemPurchaseCount", Numbers(f.itemPurchaseCount + 1, kItemTypeCount));
  json.Raw("badgeExchangeBought", Numbers(f.badgeExchangeBought, kBadgeExchangeOffers));
  json.Number("deckMax", p.deckMax);
  json.Number("currentDeck", p.currentDeck);
  // A currentDeck outside 0..kDeckCount-1 falls back to deck 0 so the index stays in range. The
  // currentDeck field above still shows the raw value.
  json.Raw("deck", DeckCards(p.decks[p.currentDeck >= 0 && p.currentDeck < kDeckCount ? p.currentDeck : 0]));
  json.Number("storyFlagsSet", storyFlagsSet);
  json.Number("defeatedCount", defeated);
  json.Number("fieldEnemyCount", f.fieldEnemyCount);
  json.Number("mapObjectCount", static_cast<long long>(f.mapObjects.size()));
  json.Number("fieldItemCount", static_cast<long long>(f.fieldItems.size()));
  return json.Close() + "\n";
}
