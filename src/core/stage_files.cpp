#include "core/stage_files.h"

#include <cstdio>
#include <cstdlib>

#include "kit/kit.h"

namespace {

// Reads white-space-separated tokens of at most 99 characters; a longer run of
// characters is cut into tokens of 99, as the game's "%99s" reads do.
class TokenReader {
 public:
  explicit TokenReader(const std::string& path) : file_(KitOpenFile(path.c_str(), "r")) {}
  ~TokenReader() {
    if (file_) std::fclose(file_);
  }
  TokenReader(const TokenReader&) = delete;
  TokenReader& operator=(const TokenReader&) = delete;

  // False at the end of the file (or when the file is missing).
  bool Next() { return file_ && std::fscanf(file_, "%99s", token_) == 1; }
  bool Skip(int count) {
    for (int i = 0; i < count; ++i)
      if (!Next()) return false;
    return true;
  }
  int Int() const { return std::atoi(token_); }
  double Real() const { return std::atof(token_); }

  // Reads one row of `count` tokens into `values`; false when the file ends first.
  bool Row(int count, const char* kinds, double* values) {
    for (int i = 0; i < count; ++i) {
      if (!Next()) return false;
      values[i] = kinds[i] == 'r' ? Real() : static_cast<double>(Int());
    }
    return true;
  }

 private:
  FILE* file_;
  char token_[100] = {};
};

std::string AreaPath(const char* format, int stage, int area) {
  char path[96];
  std::snprintf(path, sizeof path, format, stage, area);
  return path;
}

constexpr int kEnemyTokens = 9;
constexpr int kItemTokens = 5;
constexpr int kObjectTokens = 9;

}  // namespace

std::string EnemyFilePath(int stage, int area) {
  return AreaPath(".\\Data\\Stage%d-%d_Enemy.txt", stage, area);
}
std::string ItemFilePath(int stage, int area) {
  return AreaPath(".\\Data\\Stage%d-%d_Item.txt", stage, area);
}
std::string ObjectFilePath(int stage, int area) {
  return AreaPath(".\\Data\\Stage%d-%dObject.txt", stage, area);
}
std::string EnemyPartyFilePath(int stage, int area) {
  return AreaPath(".\\Data\\Stage%d-%d_EnemyParty.txt", stage, area);
}

std::vector<EnemyFileRow> ReadEnemyFile(const std::string& path) {
  std::vector<EnemyFileRow> rows;
  TokenReader reader(path);
  if (!reader.Skip(kEnemyTokens)) return rows;
  double v[kEnemyTokens];
  while (reader.Row(kEnemyTokens, "irrriiiii", v))
    rows.push_back({static_cast<int32_t>(v[0]), v[1], v[2], v[3]});
  return rows;
}

std::vector<ItemFileRow> ReadItemFile(const std::string& path) {
  std::vector<ItemFileRow> rows;
  TokenReader reader(path);
  if (!reader.Skip(kItemTokens)) return rows;
  double v[kItemTokens];
  while (reader.Row(kItemTokens, "iirri", v))
    rows.push_back({static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), v[2], v[3],
                    static_cast<int32_t>(v[4])});
  return rows;
}

std::vector<ObjectFileRow> ReadObjectFile(const std::string& path) {
  std::vector<ObjectFileRow> rows;
  TokenReader reader(path);
  if (!reader.Skip(kObjectTokens)) return rows;
  double v[kObjectTokens];
  while (reader.Row(kObjectTokens, "iiirriiii", v)) {
    ObjectFileRow row;
    row.kind = static_cast<int32_t>(v[0]);
    row.x = static_cast<int32_t>(v[1]);
    row.y = static_cast<int32_t>(v[2]);
    row.vx = v[3];
    row.vy = v[4];
    row.rangeX = static_cast<int32_t>(v[5]);
    row.rangeY = static_cast<int32_t>(v[6]);
    row.param = static_cast<int32_t>(v[7]);
    row.id = static_cast<int32_t>(v[8]);
    rows.push_back(row);
  }
  return rows;
}

int ReadEnemyParty(int stage, int area, int row, int kinds[kPartyPlaces]) {
  for (int place = 0; place < kPartyPlaces; ++place) kinds[place] = -1;
  if (row < 0) return 0;
  TokenReader reader(EnemyPartyFilePath(stage, area));
  if (!reader.Skip(kPartyPlaces * row)) return 0;
  int count = 0;
  for (int place = 0; place < kPartyPlaces && reader.Next(); ++place) {
    int kind = reader.Int();
    if (kind >= 0 && kind < kEnemyKindCount) kinds[count++] = kind;
  }
  return count;
}
