// Stand-in sounds and music: short tones as 16-bit PCM WAV, Ogg Vorbis and MP3.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A mono tone of `millis` at `rate`, its pitch and shape chosen by `seed`.
std::vector<int16_t> MakeEffectTone(uint32_t seed, int rate, int millis);
// A short melody of `millis` at `rate`, its notes chosen by `seed`.
std::vector<int16_t> MakeTune(uint32_t seed, int rate, int millis);

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate);
bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, int rate, uint32_t serial);
bool WriteMp3(const std::string& path, const std::vector<int16_t>& samples, int rate);
