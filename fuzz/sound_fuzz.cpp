// WAV, MP3 and Ogg through the sound loader: the input loaded as a sound, played for
// a frame, and freed.
#include <cstdint>

#include "fuzz_support.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mirte_fuzz::WriteGameFile("Sound.wav", data, size);
  const int sound = KitLoadSound("Sound.wav");
  KitPlaySound(sound, 1);
  KitFlip();
  KitDeleteSound(sound);
  return 0;
}
