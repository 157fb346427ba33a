// The enemy list is read token by token; a token is everything between blanks.
#include "battle/enemy_list.h"

#include <algorithm>
#include <cstdio>

#include "core/data_numbers.h"
#include "core/player_state.h"
#include "kit/kit.h"

namespace {

constexpr int kRowTokens = 10;
constexpr size_t kTokenBytes = kEnemyNameSize - 1;

// The values the battle can use of each number of a row (tokens 2 to 10); a number
// outside is moved to the nearer end, a token with no number (or "nan", "inf") reads 0.
constexpr NumberRange kLevel = Clamped(0, 99);
constexpr NumberRange kMaxHp = Clamped(0, 9999);
constexpr NumberRange kPower = Clamped(0, 99);     // strike, and B and C shots per hit
constexpr NumberRange kHits = Clamped(0, 255);     // bullets of a shot
constexpr NumberRange kDefence = Clamped(0, 99);
constexpr NumberRange kAltitude = Clamped(0, 2);   // ground, low air, high air

struct SpawnRow {
  int kind;
  std::vector<int16_t> b, c, extraB, extraC;
};

const std::vector<SpawnRow>& SpawnTable() {
  static const std::vector<SpawnRow> kTable = {
      {0, {0}, {10, 20}, {}, {}},
      {1, {0}, {}, {}, {}},
      {3, {10, 30}, {10, 20, 30, 40}, {40}, {50}},
      {4, {10, 20}, {10, 20, 30, 40}, {30}, {50, 60}},
      {6, {5, 10, 15}, {}, {20, 25}, {}},
      {7, {}, {1, 2, 3, 4}, {10}, {5, 6}},
      {9, {8, 16, 24, 32, 40}, {10, 20, 30}, {48}, {40}},
      {10, {4, 8, 12, 16, 20, 24}, {}, {}, {}},
      {12, {4, 8, 12, 16, 20, 24, 28, 32}, {}, {}, {}},
      {17, {0, 24}, {0, 24}, {}, {}},
      {19, {}, {8, 16, 24, 32, 40, 48, 56}, {}, {64, 72}},
      {20, {}, {0, 20, 40, 40, 60, 80, 80}, {}, {}},
      {22, {20}, {10, 20, 30}, {}, {}},
      {25, {5, 10, 15, 20}, {}, {}, {}},
      {26, {}, {10, 20, 30, 40, 50}, {}, {60}},
  };
  return kTable;
}

}  // namespace

EnemyList::EnemyList(const char* path) {
  FILE* file = KitOpenFile(path, "r");
  if (!file) return;
  // A token is read whole (up to 255 bytes) and then cut, so that an over-long
  // name never spills into the next field.
  int c;
  std::string current;
  while ((c = std::fgetc(file)) != EOF) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      if (!current.empty()) tokens_.push_back(current.substr(0, kTokenBytes));
      current.clear();
    } else if (current.size() < 255) {
      current.push_back(static_cast<char>(c));
    }
  }
  if (!current.empty()) tokens_.push_back(current.substr(0, kTokenBytes));
  std::fclose(file);
}

EnemyStats EnemyList::Row(int kind) const {
  EnemyStats stats;
  if (!IsEnemyKind(kind)) return stats;
  size_t first = static_cast<size_t>(kRowTokens) * (kind + 1);
  if (first + kRowTokens > tokens_.size()) return stats;
  const std::string* t = &tokens_[first];
  // Cut the name on a whole Shift-JIS character.
  size_t length = 0;
  while (length < t[0].size()) {
    unsigned char lead = static_cast<unsigned char>(t[0][length]);
    size_t width = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
    if (length + width > t[0].size()) break;
    length += width;
  }
  std::copy_n(t[0].data(), length, stats.name);
  stats.level = static_cast<int16_t>(DataInt(t[1], kLevel));
  stats.maxHp = static_cast<int16_t>(DataInt(t[2], kMaxHp));
  stats.strikePower = DataInt(t[3], kPower);
  stats.bPower = DataReal(t[4], kPower);
  stats.bHits = static_cast<uint8_t>(DataInt(t[5], kHits));
  stats.cPower = DataReal(t[6], kPower);
  stats.cHits = static_cast<uint8_t>(DataInt(t[7], kHits));
  stats.defence = static_cast<int16_t>(DataInt(t[8], kDefence));
  stats.altitude = static_cast<uint8_t>(DataInt(t[9], kAltitude));
  return stats;
}

void ApplyEnemyStats(BattleEnemy& enemy, const EnemyStats& stats) {
  std::copy(std::begin(stats.name), std::end(stats.name), enemy.name);
  enemy.level = stats.level;
  enemy.maxHp = stats.maxHp;
  enemy.hp = stats.maxHp;
  enemy.strikePower = stats.strikePower;
  enemy.bPower = stats.bPower;
  enemy.bHits = stats.bHits;
  enemy.cPower = stats.cPower;
  enemy.cHits = stats.cHits;
  enemy.defence = stats.defence;
  enemy.altitude = stats.altitude;
}

std::vector<int16_t> BulletSpawnFrames(int kind, bool cShot, int difficultyLevel) {
  for (const SpawnRow& row : SpawnTable()) {
    if (row.kind != kind) continue;
    std::vector<int16_t> frames = cShot ? row.c : row.b;
    if (difficultyLevel > 1) {
      const std::vector<int16_t>& extra = cShot ? row.extraC : row.extraB;
      frames.insert(frames.end(), extra.begin(), extra.end());
    }
    return frames;
  }
  return {};
}
