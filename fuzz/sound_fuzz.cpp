// WAV, MP3 and Ogg through the sound loader: the input loaded as a sound, played and
// mixed for a device's callback (at a playback rate its last byte picks, so the
// resampler meets many ratios), and freed.
#include <cstdint>

#include "fuzz_support.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mirte_fuzz::WriteGameFile("Sound.wav", data, size);
  const int sound = KitLoadSound("Sound.wav");
  KitSetSoundFrequency(size > 0 ? 4000 + data[size - 1] * 1000 : -1, sound);
  KitPlaySound(sound, 1);
  int16_t out[512 * 2];
  kit::AudioMix(out, 512, 48000);
  KitFlip();
  KitDeleteSound(sound);
  return 0;
}
