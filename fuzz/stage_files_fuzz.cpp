// An area's token files: the input is read as its field enemies, its pick-ups and its
// objects, and every number must come out within the ranges the readers promise. (The
// battle parties are read by the EnemyList harness.)
#include <cmath>
#include <cstdint>

#include "core/stage_files.h"
#include "fuzz_support.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Positions within a map's side of its edges, speeds within 32 pixels a frame.
bool Place(double value) { return std::isfinite(value) && std::fabs(value) <= 16384; }
bool Speed(double value) { return std::isfinite(value) && std::fabs(value) <= 32; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* file : {"Data/Stage1-1_Enemy.txt", "Data/Stage1-1_Item.txt", "Data/Stage1-1Object.txt"})
    mirte_fuzz::WriteGameFile(file, data, size);
  for (const EnemyFileRow& row : ReadEnemyFile(EnemyFilePath(1, 1)))
    Check(Place(row.x) && Place(row.y) && Speed(row.speed));
  for (const ItemFileRow& row : ReadItemFile(ItemFilePath(1, 1))) Check(Place(row.x) && Place(row.y));
  for (const ObjectFileRow& row : ReadObjectFile(ObjectFilePath(1, 1)))
    Check(Place(row.x) && Place(row.y) && Speed(row.vx) && Speed(row.vy) && Place(row.rangeX) &&
          Place(row.rangeY));
  return 0;
}
