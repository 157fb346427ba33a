// The save file: the text read over the game's records, the records written back,
// and the save selection's summary of the same file.
#include <cstdint>
#include <string>

#include "core/game_records.h"
#include "core/save_file.h"
#include "core/save_slots.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mirte_fuzz::StartKit();
  ResetCoreRecords();
  if (DecodeSaveFile(std::string(reinterpret_cast<const char*>(data), size))) EncodeSaveFile();
  mirte_fuzz::WriteGameFile("savefile1.pat", data, size);
  SaveSummary summary;
  ReadSaveSlot(1, summary);
  return 0;
}
