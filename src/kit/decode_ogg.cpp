// Ogg Vorbis files through libvorbisfile, read from memory through callbacks.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

#include "kit/audio_decode.h"

namespace kit {
namespace {

// The file's bytes and a read position: what the callbacks read from.
struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t at;
};

size_t ReadMemory(void* into, size_t size, size_t count, void* source) {
  auto* memory = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  size_t left = memory->size - memory->at;
  size_t items = count < left / size ? count : left / size;
  std::memcpy(into, memory->data + memory->at, items * size);
  memory->at += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* memory = static_cast<MemorySource*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(memory->at)
                                                                 : ogg_int64_t(memory->size);
  ogg_int64_t target = base + offset;
  if (target < 0 || target > ogg_int64_t(memory->size)) return -1;
  memory->at = size_t(target);
  return 0;
}

int CloseMemory(void*) { return 0; }  // the caller owns the bytes

long TellMemory(void* source) { return long(static_cast<MemorySource*>(source)->at); }

const ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, CloseMemory, TellMemory};

bool DecodeOpened(OggVorbis_File& vf, DecodedSound& out) {
  vorbis_info* info = ov_info(&vf, -1);
  if (info == nullptr || info->channels < 1 || info->rate < 1) return false;
  out.rate = int(info->rate);
  out.channels = info->channels;
  // The buffer grows as the stream decodes: the length the last page claims is not
  // trusted.
  char buffer[1 << 15];
  int section = 0;
  for (;;) {
    long got = ov_read(&vf, buffer, sizeof buffer, /*bigendian=*/0, /*word=*/2, /*signed=*/1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: carry on after it
    if (got <= 0) break;           // end of the stream, or damage past repair
    vorbis_info* now = ov_info(&vf, section);
    if (now != nullptr && (now->channels != out.channels || now->rate != out.rate)) break;
    const int16_t* samples = reinterpret_cast<const int16_t*>(buffer);
    size_t count = size_t(got) / sizeof(int16_t);
    if (!SoundHasRoom(out.samples.size(), count)) return false;
    out.samples.insert(out.samples.end(), samples, samples + count);
  }
  out.samples.resize(out.samples.size() / out.channels * out.channels);
  if (out.samples.capacity() > out.samples.size() + out.samples.size() / 4) out.samples.shrink_to_fit();
  return !out.samples.empty();
}

}  // namespace

bool DecodeOgg(const uint8_t* data, size_t size, DecodedSound& out) {
  MemorySource source{data, size, 0};
  OggVorbis_File vf;
  if (ov_open_callbacks(&source, &vf, nullptr, 0, kMemoryCallbacks) != 0) return false;
  bool ok = DecodeOpened(vf, out);
  ov_clear(&vf);
  return ok;
}

}  // namespace kit
