#include "core/stage_files.h"

#include <cstdio>
#include <iterator>

#include "core/data_numbers.h"
#include "core/field_state.h"
#include "kit/kit.h"

namespace {

// One token of a row: a real or a whole number, and the values the game can use.
struct Column {
  bool real;
  NumberRange range;
};

// A map is one picture of at most 16384 pixels a side; positions and swing ranges
// stay within a map's side of its edges, speeds within a few pixels a frame.
constexpr NumberRange kPosition = Clamped(-16384, 16384);
constexpr NumberRange kReach = Clamped(-16384, 16384);
constexpr NumberRange kSpeed = Clamped(-32, 32);
// A token the game does not use.
constexpr Column kUnused = {false, Clamped(0, 0)};

// kind, x, y, speed and five unused tokens. A kind the game does not have reads as -1.
constexpr Column kEnemyColumns[] = {
    {false, IndexOr(0, kEnemyKindCount - 1, -1)},
    {true, kPosition}, {true, kPosition}, {true, kSpeed},
    kUnused, kUnused, kUnused, kUnused, kUnused,
};
// kind, id, x, y and the storyFlags index; an unknown kind, id or index reads as -1.
constexpr Column kItemColumns[] = {
    {false, IndexOr(0, 4, -1)},
    {false, IndexOr(0, 255, -1)},
    {true, kPosition}, {true, kPosition},
    {false, IndexOr(0, kStoryFlagCount - 1, -1)},
};
// kind, x, y, vx, vy, range x, range y, param and id (a flag index or a pipe link).
constexpr Column kObjectColumns[] = {
    {false, IndexOr(0, kMapObjectKindCount - 1, -1)},
    {false, kPosition}, {false, kPosition},
    {true, kSpeed}, {true, kSpeed},
    {false, kReach}, {false, kReach},
    {false, Clamped(-128, 127)},
    {false, IndexOr(0, 255, -1)},
};
// One place of a party: a kind, or -1 for an empty place.
constexpr NumberRange kPartyPlace = IndexOr(0, kEnemyKindCount - 1, -1);

// Reads white-space-separated tokens of at most 99 characters; a longer run of
// characters is cut into tokens of 99, as the game's "%99s" reads do.
class TokenReader {
 public:
  // `without`: what the game goes without when the file is missing, for the line it
  // then says ("its objects").
  TokenReader(const std::string& path, const char* without) : file_(KitOpenFile(path.c_str(), "r")) {
    if (!file_) SayStageFileProblem(path, std::string("is missing: the area goes without ") + without);
  }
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
  int Int(const NumberRange& range) const { return DataInt(token_, range); }

  // Reads one row of `count` tokens into `values` by their columns; false when the
  // file ends first.
  bool Row(int count, const Column* columns, double* values) {
    for (int i = 0; i < count; ++i) {
      if (!Next()) return false;
      const Column& column = columns[i];
      values[i] = column.real ? DataReal(token_, column.range) : DataInt(token_, column.range);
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

constexpr int kEnemyTokens = std::size(kEnemyColumns);
constexpr int kItemTokens = std::size(kItemColumns);
constexpr int kObjectTokens = std::size(kObjectColumns);

}  // namespace

void SayStageFileProblem(const std::string& gamePath, const std::string& problem) {
  std::string shown = gamePath;
  for (char& c : shown)
    if (c == '\\') c = '/';
  if (shown.rfind("./", 0) == 0) shown.erase(0, 2);
  std::fprintf(stderr, "mirte: %s %s\n", shown.c_str(), problem.c_str());
}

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
  TokenReader reader(path, "its field enemies");
  if (!reader.Skip(kEnemyTokens)) return rows;
  double v[kEnemyTokens];
  while (reader.Row(kEnemyTokens, kEnemyColumns, v))
    rows.push_back({static_cast<int32_t>(v[0]), v[1], v[2], v[3]});
  return rows;
}

std::vector<ItemFileRow> ReadItemFile(const std::string& path) {
  std::vector<ItemFileRow> rows;
  TokenReader reader(path, "its pick-ups");
  if (!reader.Skip(kItemTokens)) return rows;
  double v[kItemTokens];
  while (reader.Row(kItemTokens, kItemColumns, v))
    rows.push_back({static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), v[2], v[3],
                    static_cast<int32_t>(v[4])});
  return rows;
}

std::vector<ObjectFileRow> ReadObjectFile(const std::string& path) {
  std::vector<ObjectFileRow> rows;
  TokenReader reader(path, "its objects");
  if (!reader.Skip(kObjectTokens)) return rows;
  double v[kObjectTokens];
  while (reader.Row(kObjectTokens, kObjectColumns, v)) {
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
  TokenReader reader(EnemyPartyFilePath(stage, area), "the enemies of its battles");
  if (!reader.Skip(kPartyPlaces * row)) return 0;
  int count = 0;
  for (int place = 0; place < kPartyPlaces && reader.Next(); ++place) {
    int kind = reader.Int(kPartyPlace);
    if (kind >= 0) kinds[count++] = kind;
  }
  return count;
}
