// Placeholder audio: every operation does nothing until the module is written.
#include "kit/kit.h"
#include "kit/kit_internal.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// Every path fails to load with handle -1, while the other sound calls report 0 whatever handle
// they get, so callers keep running with no sound loaded.
int KitLoadSound(const char* path, int buffers, int unused) { return -1; }
int KitPlaySound(int sound, int type, int fromStart) { return 0; }
int KitStopSound(int sound) { return 0; }
int KitDeleteSound(int sound, int unused) { return 0; }
int KitDeleteAllSounds() { return 0; }
int KitIsSoundPlaying(int sound) { return 0; }
int KitSetSoundVolume(int volume, int sound) { return 0; }
int KitSetSoundFrequency(int hz, int sound) { return 0; }

namespace kit {
void AudioReset() {}
void AudioAdvanceVirtual(double) {}
// Writes silence for two samples a frame, so `out` must hold `frames * 2` values: 512 frames zero
// 1024 samples. The third argument is ignored.
void AudioMix(int16_t* out, int frames, int) {
  for (int i = 0; i < frames * 2; ++i) out[i] = 0;
}
}  // namespace kit
