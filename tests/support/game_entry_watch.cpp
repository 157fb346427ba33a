#include "support/game_entry_watch.h"

#include "flow/start_play.h"

namespace mirte_test {

GameEntryWatch& GameEntries() {
  static GameEntryWatch watch;
  return watch;
}

void ClearGameEntryWatch() { GameEntries() = GameEntryWatch{}; }

}  // namespace mirte_test

// The wrappers, by the linker names of LoadStageData(int), WriteSaveFile(),
// ReadSaveFile() and StartPlay(PlayStart).
extern "C" {
void __real__Z13LoadStageDatai(int atSaveBlock);
bool __real__Z13WriteSaveFilev();
bool __real__Z12ReadSaveFilev();
void __real__Z9StartPlay9PlayStart(PlayStart from);

void __wrap__Z13LoadStageDatai(int atSaveBlock) {
  __real__Z13LoadStageDatai(atSaveBlock);
  if (mirte_test::GameEntries().afterAreaLoad) mirte_test::GameEntries().afterAreaLoad();
}

bool __wrap__Z13WriteSaveFilev() {
  const bool written = __real__Z13WriteSaveFilev();
  if (mirte_test::GameEntries().afterSaveWrite) mirte_test::GameEntries().afterSaveWrite(written);
  return written;
}

bool __wrap__Z12ReadSaveFilev() {
  const bool read = __real__Z12ReadSaveFilev();
  if (mirte_test::GameEntries().afterSaveRead) mirte_test::GameEntries().afterSaveRead(read);
  return read;
}

void __wrap__Z9StartPlay9PlayStart(PlayStart from) {
  if (mirte_test::GameEntries().settingUpPlay) mirte_test::GameEntries().settingUpPlay(true);
  __real__Z9StartPlay9PlayStart(from);
  if (mirte_test::GameEntries().settingUpPlay) mirte_test::GameEntries().settingUpPlay(false);
}
}
