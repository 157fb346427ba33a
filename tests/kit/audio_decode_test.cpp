/*
 * Tests for turning sound file bytes into 16-bit samples, built from the audio fixtures: hand-made
 * WAV files of each sample format, MP3 and Ogg Vorbis encoded on the spot, and damaged or
 * oversized inputs that must be refused. kit::DecodeSoundData takes a byte buffer and fills a
 * kit::DecodedSound with its rate, channel count and interleaved samples, returning false on
 * refusal. DecodeSoundFile reads a path instead, and the last test goes through KitLoadSound with
 * kit::Configure pointing the data folder at a temporary directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "kit/audio_decode.h"
#include "kit/audio_fixtures.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace {

using namespace audio_fixtures;

// Root mean square of samples[from, to); the range must be non-empty. A steady sine of amplitude A
// gives A/√2, which is the expectation in the MP3 and Ogg tests, e.g. 10000/√2 ≈ 7071.
double Rms(const std::vector<int16_t>& samples, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(to - from));
}

// One WAV input: the format tag, bits, channels and rate written into the header, the raw data
// bytes, and the 16-bit samples they must decode to.
struct WavCase {
  const char* name;
  int format, bits, channels, rate;
  std::vector<uint8_t> data;
  std::vector<int16_t> samples;
};

// Each format lands in 16 bits the way the expected values show: 8-bit unsigned is centred on 0x80
// and shifted up 8 bits, wider integers keep their top two bytes, float is scaled by 32768 and
// clamped, and extensible PCM reads as plain PCM.
TEST(AudioDecode, WavSampleFormatsBecome16Bits) {
  const WavCase cases[] = {
      {"8-bit unsigned mono", 1, 8, 1, 11025, {0x80, 0xFF}, {0, 127 << 8}},
      {"8-bit unsigned stereo", 1, 8, 2, 22050, {0x00, 0x80, 0xFF, 0x40}, {-32768, 0, 127 << 8, -64 << 8}},
      {"16-bit mono", 1, 16, 1, 22050, {0x34, 0x12, 0x00, 0x80}, {0x1234, -32768}},
      {"16-bit stereo", 1, 16, 2, 44100, {0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F},
       {0x1234, -1, -32768, 32767}},
      {"16-bit at an odd rate", 1, 16, 1, 12345, {0x01, 0x00, 0xFE, 0xFF}, {1, -2}},
      {"24-bit keeps the top bytes", 1, 24, 1, 48000, {0xAA, 0x34, 0x12, 0xFF, 0xFF, 0xFF}, {0x1234, -1}},
      {"32-bit", 1, 32, 1, 8000, {0, 0, 0x34, 0x12, 0, 0, 0, 0x80}, {0x1234, -32768}},
      {"float, clamped", 3, 32, 1, 11025, {0, 0, 0, 0x3F, 0, 0, 0xC0, 0xBF}, {16384, -32768}},
      {"extensible PCM", 0xFFFE, 16, 2, 96000, {0x34, 0x12, 0xFF, 0xFF}, {0x1234, -1}},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = WavFile(c.format, c.channels, c.rate, c.bits, c.data);
    kit::DecodedSound sound;
    ASSERT_TRUE(kit::DecodeSoundData(file.data(), file.size(), sound));
    EXPECT_EQ(sound.rate, c.rate);
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.samples, c.samples);
  }
}

// Files with more than two channels come out as stereo: of each 4-channel frame {1,2,3,4} and
// {5,6,7,8}, only the first two samples are kept, giving {1,2,5,6}.
TEST(AudioDecode, WavKeepsStereoAndTheFirstTwoOfWiderFiles) {
  std::vector<uint8_t> stereo = Wav16({1, 2, 3, 4}, 2, 48000);
  kit::DecodedSound sound;
  ASSERT_TRUE(kit::DecodeSoundData(stereo.data(), stereo.size(), sound));
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{1, 2, 3, 4}));

  std::vector<uint8_t> quad = Wav16({1, 2, 3, 4, 5, 6, 7, 8}, 4, 48000);
  ASSERT_TRUE(kit::DecodeSoundData(quad.data(), quad.size(), sound));
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{1, 2, 5, 6}));
}

TEST(AudioDecode, BrokenDataIsRefused) {
  std::vector<uint8_t> good = Wav16({100, 200, 300, 400}, 1, 8000);
  // 30 bytes stop inside the format chunk: 12 bytes of RIFF header and 8 of chunk header put its
  // 16-byte body at bytes 20 to 35.
  std::vector<uint8_t> cut(good.begin(), good.begin() + 30);  // inside the format chunk
  std::vector<uint8_t> noData = WavFile(1, 1, 8000, 16, {});
  std::vector<uint8_t> noChannels = WavFile(1, 0, 8000, 16, {1, 2, 3, 4});
  std::vector<uint8_t> noRate = WavFile(1, 1, 0, 16, {1, 2, 3, 4});
  std::vector<uint8_t> adpcm = WavFile(2, 1, 8000, 4, {1, 2, 3, 4});  // not a format the game's files use
  std::vector<uint8_t> noFormat = good;
  // Byte 12 is where the first chunk's id starts, right after "RIFF", the size and "WAVE".
  std::memcpy(&noFormat[12], "junk", 4);  // the format chunk renamed
  std::string text = "this is a text file, not a sound";
  std::vector<uint8_t> words(text.begin(), text.end());
  // The Ogg signature with nothing decodable after it.
  std::vector<uint8_t> fakeOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0};
  for (const auto* bytes : {&cut, &noData, &noChannels, &noRate, &adpcm, &noFormat, &words, &fakeOgg}) {
    kit::DecodedSound sound;
    EXPECT_FALSE(kit::DecodeSoundData(bytes->data(), bytes->size(), sound)) << bytes - &cut;
  }
  kit::DecodedSound sound;
  // A null buffer of length zero is refused rather than read.
  EXPECT_FALSE(kit::DecodeSoundData(nullptr, 0, sound));
}

TEST(AudioDecode, WavCutShortKeepsTheWholeFramesItHas) {
  std::vector<uint8_t> file = Wav16({100, 200, 300, 400}, 2, 8000);
  // Two stereo 16-bit frames are 8 data bytes; dropping 3 leaves 5, one whole frame of 4 bytes and
  // one stray byte.
  file.erase(file.end() - 3, file.end());  // the last frame is incomplete
  kit::DecodedSound sound;
  ASSERT_TRUE(kit::DecodeSoundData(file.data(), file.size(), sound));
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{100, 200}));

  // A data chunk claiming 4 GB of the few bytes there: those bytes are the sound.
  file = Wav16({100, 200, 300, 400}, 1, 8000);
  // With 4 mono 16-bit samples the data chunk is the last 8 bytes, so its 4-byte size field sits
  // 12 bytes from the end.
  std::memset(&file[file.size() - 12], 0xFF, 4);
  ASSERT_TRUE(kit::DecodeSoundData(file.data(), file.size(), sound));
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{100, 200, 300, 400}));
}

TEST(AudioDecode, Mp3DecodesAtItsOwnRateAndChannels) {
  const int rate = 44100;
  std::vector<int16_t> tone = Sine(rate / 2, 2, rate, 440, 10000);
  std::vector<uint8_t> mp3 = EncodeMp3(tone, 2, rate);
  ASSERT_GT(mp3.size(), 1000u);
  kit::DecodedSound sound;
  ASSERT_TRUE(kit::DecodeSoundData(mp3.data(), mp3.size(), sound));
  EXPECT_EQ(sound.rate, rate);
  EXPECT_EQ(sound.channels, 2);
  // The encoder pads the start and end by up to a few frames of 1152 samples.
  EXPECT_NEAR(double(sound.Frames()), rate / 2.0, 3 * 1152);
  size_t middle = sound.samples.size() / 2;
  EXPECT_NEAR(Rms(sound.samples, middle - 4000, middle + 4000), 10000 / std::sqrt(2.0), 1000);
}

TEST(AudioDecode, MonoMp3AtAnotherRate) {
  std::vector<uint8_t> mp3 = EncodeMp3(Sine(11025, 1, 22050, 300, 8000), 1, 22050);
  kit::DecodedSound sound;
  ASSERT_TRUE(kit::DecodeSoundData(mp3.data(), mp3.size(), sound));
  EXPECT_EQ(sound.rate, 22050);
  EXPECT_EQ(sound.channels, 1);
}

TEST(AudioDecode, OggDecodesExactlyItsLength) {
  const int rate = 22050;
  std::vector<int16_t> tone = Sine(rate / 2, 1, rate, 440, 10000);
  std::vector<uint8_t> ogg = EncodeOgg(tone, 1, rate);
  ASSERT_GT(ogg.size(), 100u);
  kit::DecodedSound sound;
  ASSERT_TRUE(kit::DecodeSoundData(ogg.data(), ogg.size(), sound));
  EXPECT_EQ(sound.rate, rate);
  EXPECT_EQ(sound.channels, 1);
  // Unlike MP3, the Ogg result must match the input length to the frame: 22050/2 = 11025.
  EXPECT_EQ(sound.Frames(), size_t(rate / 2));
  size_t middle = sound.samples.size() / 2;
  EXPECT_NEAR(Rms(sound.samples, middle - 2000, middle + 2000), 10000 / std::sqrt(2.0), 700);

  // 4410 frames at 44100 Hz is a tenth of a second, checked exactly in stereo as well.
  std::vector<uint8_t> stereo = EncodeOgg(Sine(4410, 2, 44100, 440, 10000), 2, 44100);
  ASSERT_TRUE(kit::DecodeSoundData(stereo.data(), stereo.size(), sound));
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.Frames(), 4410u);
}

// Crafted files whose headers claim lengths far beyond their data: an Ogg whose last
// page claims 2^62 samples (the decoder reserved that and died with bad_alloc) and
// an MP3 whose Xing header claims 1.7 million frames (2 GB reserved). The buffers
// grow with what really decodes.
TEST(AudioDecode, LengthsClaimedByHeadersAreNotTrusted) {
  const std::string dir = std::string(MIRTE_SOURCE_DIR) + "/tests/fuzz/reproducers/sound/";
  for (const char* name : {"ogg-last-granule-claims-4e18-samples.ogg", "mp3-xing-claims-1700000-frames.mp3"}) {
    SCOPED_TRACE(name);
    kit::DecodedSound sound;
    ASSERT_TRUE(kit::DecodeSoundFile(dir + name, sound));  // the audio itself is sound
    EXPECT_GT(sound.Frames(), 1000u);
    EXPECT_LT(sound.Frames(), 100000u);
    // The capacity check shows the buffer was not sized from the header's claim.
    EXPECT_LT(sound.samples.capacity(), 2 * sound.samples.size());
  }
}

TEST(AudioDecode, ASoundLongerThanTenMinutesIsRefused) {
  // 16 channels of 8 bits: one sample a byte, just past 10 minutes of 48 kHz stereo.
  const size_t samples = kit::kMaxSoundSamples + 16;
  std::vector<uint8_t> file = WavFile(1, 16, 48000, 8, std::vector<uint8_t>(samples, 0x80));
  kit::DecodedSound sound;
  EXPECT_FALSE(kit::DecodeSoundData(file.data(), file.size(), sound));
  // Dropping 32 bytes removes two 16-channel frames, while the data chunk still claims the longer
  // size; the decoder keeps what is there.
  file.resize(file.size() - 32);  // 16 samples under the limit
  EXPECT_TRUE(kit::DecodeSoundData(file.data(), file.size(), sound));
}

TEST(AudioDecode, KitLoadSoundReadsEachFormatFromTheGameFolder) {
  std::string dir = MakeTempDir();
  kit::HostOptions options;
  options.headless = true;
  options.dataDir = dir;
  // Sound names given to KitLoadSound are looked up in this temporary folder.
  kit::Configure(options);
  ASSERT_TRUE(WriteBytes(dir + "/a.wav", Wav16(Sine(800, 1, 8000, 440, 9000), 1, 8000)));
  ASSERT_TRUE(WriteBytes(dir + "/b.mp3", EncodeMp3(Sine(8000, 2, 32000, 440, 9000), 2, 32000)));
  ASSERT_TRUE(WriteBytes(dir + "/c.ogg", EncodeOgg(Sine(8000, 1, 16000, 440, 9000), 1, 16000)));
  ASSERT_TRUE(WriteBytes(dir + "/empty.wav", {}));
  std::vector<uint8_t> damaged = Wav16(Sine(800, 1, 8000, 440, 9000), 1, 8000);
  damaged.resize(30);  // cut inside the format chunk
  ASSERT_TRUE(WriteBytes(dir + "/damaged.wav", damaged));
  for (const char* name : {"a.wav", "b.mp3", "c.ogg"}) {
    SCOPED_TRACE(name);
    int sound = KitLoadSound(name, 3, -1);
    EXPECT_GT(sound, 0);
    // Each loaded format must also start playing, not only load.
    EXPECT_EQ(KitPlaySound(sound, 1, 1), 0);
    EXPECT_EQ(KitIsSoundPlaying(sound), 1);
  }
  EXPECT_EQ(KitLoadSound("missing.wav", 3, -1), -1);
  EXPECT_EQ(KitLoadSound("empty.wav", 3, -1), -1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(KitLoadSound("damaged.wav", 3, -1), -1);  // refused with one line; nothing plays
  std::string said = testing::internal::GetCapturedStderr();
  // A damaged file is reported on exactly one stderr line that names the file.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("damaged.wav"), std::string::npos) << said;
  EXPECT_EQ(KitLoadSound(nullptr, 3, -1), -1);
  // The kit's audio is reset before the folder holding the loaded files is removed.
  kit::AudioReset();
  std::filesystem::remove_all(dir);
}

}  // namespace
