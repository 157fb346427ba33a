// The item, badge and card lists of the Data folder and the icons by number.
#include "core/item_data.h"

#include <cstdio>
#include <cstring>

#include "core/data_numbers.h"
#include "core/field_state.h"
#include "kit/kit.h"

namespace {

// The longest token kept; the rest of a longer run of bytes is skipped.
constexpr size_t kTokenLimit = 1024;

// The same six bytes as the C locale's isspace, so tabs and CR/LF line ends all separate tokens.
bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the next whitespace-separated token; false at the end of the file.
bool NextToken(FILE* file, std::string& token) {
  // Leading blanks are skipped, so consecutive separators never yield empty tokens.
  token.clear();
  int c = std::fgetc(file);
  while (c != EOF && IsBlank(c)) c = std::fgetc(file);
  if (c == EOF) return false;
  while (c != EOF && !IsBlank(c)) {
    // Bytes past kTokenLimit are still read and dropped, so the next call starts after the whole
    // run, not in its middle.
    if (token.size() < kTokenLimit) token.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  return true;
}

// Tokens first .. first + count - 1 (counted from 1) of a list; the missing ones empty.
void ReadTokens(const char* path, int first, int count, std::string* out) {
  // Every output is cleared first, so an early return or a short file leaves the unread ones
  // empty.
  for (int i = 0; i < count; ++i) out[i].clear();
  if (first < 1) return;
  FILE* file = KitOpenFile(path, "rb");
  if (!file) return;
  std::string token;
  bool more = true;
  // Skips first - 1 tokens; e.g. first 5, count 2 skips four tokens and reads tokens 5 and 6 into
  // out[0] and out[1].
  for (int i = 1; i < first && more; ++i) more = NextToken(file, token);
  for (int i = 0; i < count && more; ++i) {
    more = NextToken(file, token);
    // Once the file ends, `more` stays false and the later slots keep their cleared value.
    if (more) out[i] = token;
  }
  std::fclose(file);
}

// Shift-JIS lead-byte ranges; CopyName treats such a byte and the one after it as one two-byte
// character.
bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A badge's BP cost; a cost that is no number reads 0.
constexpr NumberRange kBadgeCost = Clamped(0, 99);

// Description lines are shown 79 bytes at most.
constexpr size_t kLineLimit = 79;

// A longer line goes through CopyName into an 80-byte buffer, so it is cut to at most 79 bytes
// without splitting a two-byte character.
std::string CutLine(const std::string& text) {
  if (text.size() <= kLineLimit) return text;
  char buffer[kLineLimit + 1];
  CopyName(buffer, sizeof buffer, text);
  return buffer;
}

// Index 0 is nullptr so a type indexes the table directly; types 2 and 3 share one picture.
const char* const kItemIcons[kItemTypeCount + 1] = {
    nullptr,
    ".\\Graphic\\Item-Momo.png",
    ".\\Graphic\\Item-MomoS.png",
    ".\\Graphic\\Item-MomoS.png",
    ".\\Graphic\\Item-Kaminari.png",
    ".\\Graphic\\Item-Potion.png",
    ".\\Graphic\\Item-ModoruGate.png",
};

// Index 0 is nullptr so badge ids 1 to 31 index the table directly.
const char* const kBadgeIcons[kBadgeIdCount + 1] = {
    nullptr,
    ".\\Graphic\\Badge-Gatsun.png",
    ".\\Graphic\\Badge-Dokan.png",
    ".\\Graphic\\Badge-PinchZeppeki.png",
    ".\\Graphic\\Badge-HP.png",
    ".\\Graphic\\Badge-Happy.png",
    ".\\Graphic\\Badge-Nerai.png",
    ".\\Graphic\\Badge-TamaniZeppeki.png",
    ".\\Graphic\\Badge-HPMieru.png",
    ".\\Graphic\\Badge-RP.png",
    ".\\Graphic\\Badge-PP.png",
    ".\\Graphic\\Badge-NiceBougyo.png",
    ".\\Graphic\\Badge-KatteniDraw.png",
    ".\\Graphic\\Badge-Tsuranuki.png",
    ".\\Graphic\\Badge-PPP.png",
    ".\\Graphic\\Badge-Itsumo.png",
    ".\\Graphic\\Badge-Ibuki.png",
    ".\\Graphic\\Badge-NingyouDraw.png",
    ".\\Graphic\\Badge-GrimoreDraw.png",
    ".\\Graphic\\Badge-UchiwaDraw.png",
    ".\\Graphic\\Badge-HyoutanDraw.png",
    ".\\Graphic\\Badge-SeigyobouDraw.png",
    ".\\Graphic\\Badge-TentekiDraw.png",
    ".\\Graphic\\Badge-SubayakuKawaru.png",
    ".\\Graphic\\Badge-Narikin.png",
    ".\\Graphic\\Badge-RSetsuyaku.png",
    ".\\Graphic\\Badge-RSetsuyakuP.png",
    ".\\Graphic\\Badge-HammerCharge.png",
    ".\\Graphic\\Badge-BougyoPlus.png",
    ".\\Graphic\\Badge-Jump.png",
    ".\\Graphic\\Badge-RenzokuJump.png",
    ".\\Graphic\\Badge-Skill.png",
};

}  // namespace

// With fieldSize 30 the limit is 29: a text of 28 single bytes followed by a two-byte character
// stops at 28 (28 + 2 > 29), and a lone lead byte at the very end of the text is dropped too.
void CopyName(char* field, int fieldSize, const std::string& text) {
  if (fieldSize <= 0) return;
  size_t limit = static_cast<size_t>(fieldSize - 1);
  size_t length = 0;
  // Never split a double-byte character at the cut.
  while (length < text.size()) {
    size_t step = IsSjisLeadByte(static_cast<unsigned char>(text[length])) ? 2 : 1;
    if (length + step > limit || length + step > text.size()) break;
    length += step;
  }
  std::memcpy(field, text.data(), length);
  // Zeroes everything after the copied bytes up to fieldSize, so the field is always terminated
  // and holds no stale bytes.
  std::memset(field + length, 0, static_cast<size_t>(fieldSize) - length);
}

std::string ReadListToken(const char* path, int n) {
  std::string token;
  ReadTokens(path, n, 1, &token);
  return token;
}

// Each item type has two tokens in the explain list: type t reads tokens 2t - 1 and 2t, e.g. type
// 3 reads tokens 5 and 6. Unlike MakeBadge it also loads the icon.
Item MakeItem(int type) {
  Item item;
  item.type = type;
  CopyName(item.name, kItemNameSize, ReadListToken(".\\Data\\ItemList.txt", type));
  std::string lines[2];
  ReadTokens(".\\Data\\ItemExplainList.txt", 2 * type - 1, 2, lines);
  item.description1 = CutLine(lines[0]);
  item.description2 = CutLine(lines[1]);
  LoadItemIcon(item);
  return item;
}

// The badge list holds a name and a cost per id, so id 4 reads tokens 7 and 8 of each list.
Badge MakeBadge(int id) {
  Badge badge;
  badge.id = id;
  std::string entry[2];
  ReadTokens(".\\Data\\BadgeList.txt", 2 * id - 1, 2, entry);
  CopyName(badge.name, kBadgeNameSize, entry[0]);
  // The clamped range 0 to 99 fits the int8_t field.
  badge.cost = static_cast<int8_t>(DataInt(entry[1], kBadgeCost));
  std::string lines[2];
  ReadTokens(".\\Data\\BadgeExplainList.txt", 2 * id - 1, 2, lines);
  badge.description1 = CutLine(lines[0]);
  badge.description2 = CutLine(lines[1]);
  return badge;
}

// The name is cut through a 30-byte field, so at most 29 bytes come back.
std::string CardName(int id) {
  char name[kCardNameSize];
  CopyName(name, kCardNameSize, ReadListToken(".\\Data\\CardList.txt", id));
  return name;
}

void CardLines(int id, std::string& line1, std::string& line2) {
  std::string lines[2];
  ReadTokens(".\\Data\\CardExplainList.txt", 2 * id - 1, 2, lines);
  line1 = CutLine(lines[0]);
  line2 = CutLine(lines[1]);
}

// Opens the card list once for all 25 names, rather than once per card as CardName does.
void ReadCardNames(char names[kCardIdCount][kCardNameSize]) {
  std::string tokens[kCardIdCount];
  ReadTokens(".\\Data\\CardList.txt", 1, kCardIdCount, tokens);
  for (int i = 0; i < kCardIdCount; ++i) CopyName(names[i], kCardNameSize, tokens[i]);
}

// Numbers outside 1 to 6 are refused before indexing the table.
const char* ItemIconPath(int type) {
  if (type < 1 || type > kItemTypeCount) return nullptr;
  return kItemIcons[type];
}

const char* BadgeIconPath(int id) {
  if (id < 1 || id > kBadgeIdCount) return nullptr;
  return kBadgeIcons[id];
}

// The id is written without padding after a fixed prefix: id 7 gives ".\Graphic\WS0007.png", id 12
// gives ".\Graphic\WS00012.png".
std::string CardPicturePath(int id) {
  char path[64];
  std::snprintf(path, sizeof path, ".\\Graphic\\WS000%d.png", id);
  return path;
}

void LoadItemIcon(Item& item) {
  // Only a number with a path loads; for any other number the handle is left as it was.
  if (const char* path = ItemIconPath(item.type)) item.icon = KitLoadImage(path);
}

void LoadBadgeIcon(Badge& badge) {
  if (const char* path = BadgeIconPath(badge.id)) badge.icon = KitLoadImage(path);
}

// Every kind except a key looks its id up in the item icon table.
void LoadFieldItemIcon(FieldItem& item) {
  if (item.kind == kFieldItemKey) {
    if (item.id == 1) item.picture = KitLoadImage(".\\Graphic\\Item-SHammerKey.png");
    return;
  }
  if (const char* path = ItemIconPath(item.id)) item.picture = KitLoadImage(path);
}

void LoadFieldBadgeIcon(FieldItem& item) {
  if (const char* path = BadgeIconPath(item.id)) item.picture = KitLoadImage(path);
}
