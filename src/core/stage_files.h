// The token files of an area in the Data folder: its field enemies, pick-ups and
// stage objects, and the battle parties of its field enemies.
//
// Each file is a stream of white-space-separated tokens (a row may spread over
// lines), read as strings of at most 99 characters and converted like atoi and
// atof, but checked and held to what the game can use (one table per file in
// stage_files.cpp): positions within a map's side of its edges, speeds within 32
// pixels a frame, and a kind, id or flag index the game does not have read as -1.
// A header of a fixed number of tokens comes first and is skipped. A row that the
// end of the file cuts short is dropped; a missing file reads as empty and says so in
// one line on stderr.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of ".\Data\Stage%d-%d_Enemy.txt": kind, x, y, speed and five unused tokens.
struct EnemyFileRow {
  int32_t kind = 0;
  double x = 0, y = 0;
  double speed = 0;
};

// One row of ".\Data\Stage%d-%d_Item.txt": kind, id, x, y and the storyFlags index.
struct ItemFileRow {
  int32_t kind = 0;
  int32_t id = 0;
  double x = 0, y = 0;
  int32_t flag = 0;
};

// One row of ".\Data\Stage%d-%dObject.txt".
struct ObjectFileRow {
  int32_t kind = 0;
  int32_t x = 0, y = 0;
  double vx = 0, vy = 0;
  int32_t rangeX = 0, rangeY = 0;
  int32_t param = 0;
  int32_t id = 0;
};

constexpr int kPartyPlaces = 4;
constexpr int kEnemyKindCount = 35;  // EnemyKind 0 to 34

// The paths of an area's files, with backslashes as the game writes them.
std::string EnemyFilePath(int stage, int area);
std::string ItemFilePath(int stage, int area);
std::string ObjectFilePath(int stage, int area);
std::string EnemyPartyFilePath(int stage, int area);

// One line on stderr about a file of an area: "mirte: Data/Stage0-3Object.txt " and
// what is wrong with it and what the game does instead.
void SayStageFileProblem(const std::string& gamePath, const std::string& problem);

std::vector<EnemyFileRow> ReadEnemyFile(const std::string& path);
std::vector<ItemFileRow> ReadItemFile(const std::string& path);
std::vector<ObjectFileRow> ReadObjectFile(const std::string& path);

// The party of the area's field enemy of row `row` in
// ".\Data\Stage%d-%d_EnemyParty.txt" (no header, four places a row): the kinds
// (0 to kEnemyKindCount - 1) packed to the front in file order, then -1 for the
// rest. An empty place (a negative number), a kind out of range, a place past the
// end of the file and a missing file all read as empty. Returns the number of kinds.
int ReadEnemyParty(int stage, int area, int row, int kinds[kPartyPlaces]);
