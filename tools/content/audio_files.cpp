// Tone synthesis and the three audio encoders. Everything is derived from the seed, so
// the same manifest always gives the same bytes.
#include "audio_files.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One step of a linear congruential generator, wrapping modulo 2^32 through unsigned overflow; it
// returns the upper 24 bits because the low bits of such a generator repeat soonest.
uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Appends the low `bytes` bytes of v, lowest first: v = 0x1234 with bytes = 2 gives 0x34 then
// 0x12.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The file is closed even when the write falls short, and true comes back only when every byte was
// written and the close succeeded.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

// All random draws come from one state seeded here, in a fixed order: pitch, sweep and shape, then
// the noise of shape 2. Equal seeds thus give equal samples.
std::vector<int16_t> MakeEffectTone(uint32_t seed, int rate, int millis) {
  uint32_t state = seed;
  // 48 steps of 25 Hz put the start pitch between 220 and 1395 Hz.
  double f0 = 220.0 + NextRandom(state) % 48 * 25.0;          // start pitch
  // The factor runs from 0.5 to 0.5 + 99/66 = 2.0, so the sweep ends between an octave down and an
  // octave up.
  double f1 = f0 * (0.5 + (NextRandom(state) % 100) / 66.0);  // end pitch: a sweep up or down
  int shape = NextRandom(state) % 3;                          // sine, square or a noisy buzz
  // For 44100 Hz and 250 ms this is 11025 samples; zero millis gives an empty vector, and the loop
  // never divides by n.
  size_t n = static_cast<size_t>(rate) * millis / 1000;
  std::vector<int16_t> out(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / n;
    // Phase is summed from the instantaneous frequency, so the pitch glides from f0 to f1 without
    // jumps in the wave.
    phase += kTwoPi * (f0 + (f1 - f0) * t) / rate;
    double v = std::sin(phase);
    if (shape == 1) v = v >= 0 ? 0.6 : -0.6;
    // The noise term lies in [-1, 1] in steps of 0.001, so the buzz still peaks at 1.0 and the
    // sample at 12000, within int16.
    if (shape == 2) v = 0.7 * v + 0.3 * ((NextRandom(state) % 2001) / 1000.0 - 1.0);
    // Rises over the first fortieth of the tone, then falls with (1 - t); at t = 0.025 it is
    // 0.975, and it reaches zero at the end.
    double envelope = std::min(1.0, t * 40.0) * (1.0 - t);
    out[i] = static_cast<int16_t>(v * envelope * 12000.0);
  }
  return out;
}

std::vector<int16_t> MakeTune(uint32_t seed, int rate, int millis) {
  uint32_t state = seed;
  static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};  // a pentatonic run
  // The root is 196 Hz raised by 0 to 6 semitones.
  double root = 196.0 * std::pow(2.0, (NextRandom(state) % 7) / 12.0);
  size_t n = static_cast<size_t>(rate) * millis / 1000;
  size_t noteLength = static_cast<size_t>(rate) / 4;
  std::vector<int16_t> out(n);
  double phase = 0, freq = root;
  for (size_t i = 0; i < n; ++i) {
    // A new note starts every quarter second (rate / 4 samples), picked from the eight scale
    // steps; the phase carries on, so the change leaves no jump in the wave.
    if (i % noteLength == 0) freq = root * std::pow(2.0, kScale[NextRandom(state) % 8] / 12.0);
    phase += kTwoPi * freq / rate;
    double inNote = static_cast<double>(i % noteLength) / noteLength;
    double v = 0.7 * std::sin(phase) + 0.3 * std::sin(phase * 2.0);
    // Each note rises over its first thirtieth, then decays to 0.4 of full by its end.
    double envelope = std::min(1.0, inNote * 30.0) * (1.0 - 0.6 * inNote);
    // The last rate / 20 samples (50 ms) ramp down; n - i is at least 1, so the last sample is
    // scaled by 1 / (rate / 20). At 44100 Hz the ramp is 2205 samples.
    double fade = std::min(1.0, static_cast<double>(n - i) / (rate / 20.0));
    out[i] = static_cast<int16_t>(v * envelope * fade * 10000.0);
  }
  return out;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> out;
  // Two bytes per mono 16-bit sample.
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts everything after its own 8 bytes: the 36 header bytes that follow, plus
  // the data.
  PutLe(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, rate, 4);
  // Byte rate, then block align: two bytes per frame because the data is mono and 16-bit.
  PutLe(out, rate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(out, dataBytes, 4);
  // The cast to uint16 keeps a negative sample's two's-complement bits for the little-endian
  // write.
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  return WriteAll(path, out);
}

bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, int rate, uint32_t serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Mono, variable bitrate at quality 0.3; on failure only the info needs clearing, since nothing
  // else is set up yet.
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The caller's serial names the logical stream, so the same serial keeps the output bytes the
  // same.
  ogg_stream_init(&os, static_cast<int>(serial));
  std::vector<uint8_t> bytes;
  auto take = [&bytes](const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  // The three header packets are flushed now, so the first audio packet begins on a page of its
  // own, as Ogg Vorbis streams expect.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) take(page);

  const size_t chunk = 1024;
  for (size_t pos = 0; pos <= samples.size(); pos += chunk) {
    // A position past the end gives a count of 0.
    size_t count = std::min(chunk, samples.size() - std::min(pos, samples.size()));
    if (count == 0) {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(count));
      // Samples are scaled into [-1, 1) and fill channel 0 only, matching the one channel set up
      // above.
      for (size_t i = 0; i < count; ++i) buffer[0][i] = samples[pos + i] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(count));
    }
    // Every block the analysis has ready is drained, and each may give several packets; pages go
    // out only as they fill, until the final flush.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) take(page);
      }
    }
    if (count == 0) break;
  }
  while (ogg_stream_flush(&os, &page) != 0) take(page);
  // The encoder state is cleared in the reverse order of setup.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return WriteAll(path, bytes);
}

bool WriteMp3(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  lame_global_flags* lame = lame_init();
  if (!lame) return false;
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  // Constant 64 kbps mono at quality 7. With no VBR tag frame, the stream holds only audio frames.
  lame_set_brate(lame, 64);
  lame_set_quality(lame, 7);
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return false;
  }
  // Sized by lame's worst case of 1.25 bytes per sample plus 7200, with another 7200 for the
  // flush. For 11025 samples that is 13781 + 14400 = 28181 bytes.
  std::vector<uint8_t> bytes(samples.size() * 5 / 4 + 7200 + 7200);
  std::vector<int16_t> pcm = samples;  // lame takes a non-const buffer
  // In mono mode lame reads only the left buffer, so passing the same data twice is harmless.
  int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), bytes.data(),
                                   static_cast<int>(bytes.size()));
  if (written < 0) {
    lame_close(lame);
    return false;
  }
  // The flush writes the last frames right after the encoded bytes, into the space left in the
  // buffer.
  int tail = lame_encode_flush(lame, bytes.data() + written, static_cast<int>(bytes.size()) - written);
  lame_close(lame);
  if (tail < 0) return false;
  // The buffer is trimmed to the bytes actually produced.
  bytes.resize(static_cast<size_t>(written + tail));
  return WriteAll(path, bytes);
}
