// Small sound files made on the spot: WAV by hand, MP3 through LAME, Ogg Vorbis
// through libvorbisenc. Shared by the sound tests and the mixer benchmark.
#pragma once

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace audio_fixtures {

// Appends the low `bytes` bytes of value, least significant first, as RIFF fields are stored.
inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// A RIFF/WAVE file around raw sample bytes. `format` 1 is PCM, 3 float, 0xFFFE extensible
// (PCM subformat). A "LIST" chunk before the data checks that unknown chunks are skipped.
inline std::vector<uint8_t> WavFile(int format, int channels, int rate, int bits,
                                    const std::vector<uint8_t>& data) {
  // The format chunk's body: tag, channels, rate, bytes per second and bytes per frame, then bits.
  // For 48000 Hz stereo 16-bit that is 192000 bytes a second and 4 a frame.
  std::vector<uint8_t> fmt;
  PutLe(fmt, uint32_t(format), 2);
  PutLe(fmt, uint32_t(channels), 2);
  PutLe(fmt, uint32_t(rate), 4);
  PutLe(fmt, uint32_t(rate * channels * bits / 8), 4);
  PutLe(fmt, uint32_t(channels * bits / 8), 2);
  PutLe(fmt, uint32_t(bits), 2);
  // Extensible format adds 22 bytes: their count, the valid bits, a zero channel mask and the
  // 16-byte subformat, making the body 40 bytes.
  if (format == 0xFFFE) {
    PutLe(fmt, 22, 2);
    PutLe(fmt, uint32_t(bits), 2);
    PutLe(fmt, 0, 4);
    // The subformat: PCM's GUID, 00000001-0000-0010-8000-00aa00389b71.
    const uint8_t pcm[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), pcm, pcm + 16);
  }
  // The RIFF size is left at zero here and filled in once every chunk is appended.
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  auto chunk = [&](const char* id, const std::vector<uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    PutLe(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    // A chunk of odd length is padded to an even one; the 5-byte LIST body takes this path, so
    // readers must skip the pad byte.
    if (body.size() & 1) out.push_back(0);
  };
  chunk("fmt ", fmt);
  chunk("LIST", {'I', 'N', 'F', 'O', 'x'});
  chunk("data", data);
  // The RIFF size counts everything after its own 8 bytes of id and size.
  uint32_t riffSize = uint32_t(out.size() - 8);
  std::memcpy(&out[4], &riffSize, 4);
  return out;
}

inline std::vector<uint8_t> Wav16(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> data;
  for (int16_t s : samples) PutLe(data, uint16_t(s), 2);
  return WavFile(1, channels, rate, 16, data);
}

// `frames` frames of a sine wave, the same in every channel.
inline std::vector<int16_t> Sine(int frames, int channels, int rate, double hz, double amplitude) {
  std::vector<int16_t> out;
  for (int i = 0; i < frames; ++i) {
    // Sample i is round(A·sin(2π·hz·i/rate)), copied into each channel of the frame.
    auto s = int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    for (int c = 0; c < channels; ++c) out.push_back(s);
  }
  return out;
}

inline std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int channels, int rate) {
  lame_global_flags* lame = lame_init();
  lame_set_num_channels(lame, channels);
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(lame, 128);
  lame_set_quality(lame, 7);
  lame_init_params(lame);
  int frames = int(samples.size() / channels);
  // Room for the encoded frames plus the final flush.
  std::vector<uint8_t> out(size_t(frames) * 5 / 4 + 7200 + 8192);
  std::vector<int16_t> copy = samples;  // LAME takes non-const buffers
  int written = channels == 1
      ? lame_encode_buffer(lame, copy.data(), copy.data(), frames, out.data(), int(out.size()))
      : lame_encode_buffer_interleaved(lame, copy.data(), frames, out.data(), int(out.size()));
  // A negative result from the encode call is treated as nothing written, so the flush still
  // starts at the front of the buffer.
  if (written < 0) written = 0;
  written += lame_encode_flush(lame, out.data() + written, int(out.size()) - written);
  lame_close(lame);
  out.resize(size_t(written));
  return out;
}

// Ogg Vorbis at VBR quality 0.3 from interleaved 16-bit samples. The three header packets are
// flushed onto their own pages first, then the audio is analysed block by block.
inline std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, channels, rate, 0.3f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_page page;
  ogg_packet packet;
  auto writePage = [&] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  while (ogg_stream_flush(&stream, &page) != 0) writePage();
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) writePage();
      }
    }
  };
  int frames = int(samples.size() / channels);
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i) {
    // Vorbis takes planar floats, so each interleaved sample is split into its channel and divided
    // by 32768; 16384 becomes 0.5.
    for (int c = 0; c < channels; ++c) buffer[c][i] = samples[size_t(i) * channels + c] / 32768.0f;
  }
  vorbis_analysis_wrote(&dsp, frames);
  drain();
  vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) writePage();
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // An empty vector writes nothing, leaving an empty file; a short write makes the result false
  // even if closing succeeds.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

// A fresh folder under /tmp for one test's files.
inline std::string MakeTempDir() {
  char name[] = "/tmp/mirte_audio_XXXXXX";
  // mkdtemp replaces the six X's with a unique suffix and creates the folder.
  return mkdtemp(name) != nullptr ? std::string(name) : std::string("/tmp");
}

}  // namespace audio_fixtures
