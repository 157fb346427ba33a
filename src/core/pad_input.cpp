/*
 * Reads the combined keyboard and first-pad word and tracks its edges. IsNewlyPressed steps one
 * game-wide PadEdges.
 */
#include "core/pad_input.h"

#include "core/game_records.h"
#include "kit/kit.h"

int32_t ReadPad() { return KitGetPadInput(kPadSource); }

PadEdges PadEdges::Settled() {
  const int32_t word = ReadPad();
  return PadEdges{word, word};
}

int32_t PadEdges::Read() {
  now = ReadPad();
  return Newly();
}

// Rolling at once makes each call compare with the previous call, not the previous frame.
int32_t PadEdges::Step() {
  const int32_t newly = Read();
  Roll();
  return newly;
}

bool IsNewlyPressed(int32_t mask) { return (mainLoopStatics.newlyPressed.Step() & mask) != 0; }
