// The item, badge and card lists and their description lists: the input is read as
// each of them, for the ids at both ends, one in the middle and those just outside.
// (Each entry is read by opening its list afresh, so every id is not tried.)
#include <cstdint>
#include <string>

#include "core/item_data.h"
#include "fuzz_support.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* file : {"Data/ItemList.txt", "Data/ItemExplainList.txt", "Data/BadgeList.txt",
                           "Data/BadgeExplainList.txt", "Data/CardList.txt", "Data/CardExplainList.txt"})
    mirte_fuzz::WriteGameFile(file, data, size);
  for (int type = -1; type <= kItemTypeCount + 1; ++type) {
    const Item item = MakeItem(type);
    Check(item.name[kItemNameSize - 1] == 0);
  }
  for (int id : {-1, 0, 1, kBadgeIdCount / 2, kBadgeIdCount, kBadgeIdCount + 1}) {
    const Badge badge = MakeBadge(id);
    Check(badge.name[kBadgeNameSize - 1] == 0 && badge.cost >= 0 && badge.cost <= 99);
  }
  for (int id : {-1, 0, 1, kCardIdCount / 2, kCardIdCount, kCardIdCount + 1}) {
    std::string line1, line2;
    CardName(id);
    CardLines(id, line1, line2);
  }
  char names[kCardIdCount][kCardNameSize];
  ReadCardNames(names);
  for (const auto& name : names) Check(name[kCardNameSize - 1] == 0);
  return 0;
}
