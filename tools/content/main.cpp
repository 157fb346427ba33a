// Writes the stand-in game folder: make_content OUTPUT_DIR
// Every file of the manifest is written, "manifest.txt" lists them, and any file in the
// four asset folders that the manifest does not name is removed (a stale extra frame
// would lengthen a numbered series).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <atomic>

#include "area_builder.h"
#include "audio_files.h"
#include "data_lists.h"
#include "manifest.h"
#include "paint.h"

namespace fs = std::filesystem;

namespace {

// Ground that rises by less than a step she can see stops the heroine where it looks
// flat: no area is written with such a rise.
bool NoHiddenRises() {
  // Every area is checked rather than stopping at the first bad one, so all of them are reported,
  // though at most three rises are printed for each area.
  bool fine = true;
  for (const StageArea& a : StageAreas()) {
    const std::vector<std::string> rises = area_kit::HiddenRises(a);
    for (size_t i = 0; i < rises.size() && i < 3; ++i)
      std::fprintf(stderr, "make_content: stage %d area %d rises by less than a visible step at %s\n", a.stage, a.area,
                   rises[i].c_str());
    fine = fine && rises.empty();
  }
  return fine;
}

uint32_t Seed(const std::string& s) {
  // Each byte is xored in and then multiplied, wrapping mod 2^32. A path therefore always gives
  // the same seed, and the tone made for a file depends only on its name.
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool WritePicture(const fs::path& path, const ContentFile& f) {
  Canvas c = PaintPicture(f);
  std::string lower = f.path;
  // The extension is compared in lower case, so ".BMP" or ".Jpg" picks the same writer. Anything
  // else is written as PNG.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (EndsWith(lower, ".bmp")) return WriteBmp(path.string(), c);
  if (EndsWith(lower, ".jpg")) return WriteJpeg(path.string(), c, 90);
  return WritePng(path.string(), c, f.look == Look::WaterOverlay);
}

bool WriteFile(const fs::path& root, const ContentFile& f) {
  fs::path path = root / fs::path(f.path);
  switch (f.kind) {
    case FileKind::Picture: return WritePicture(path, f);
    case FileKind::Sound:
      // For sounds, ".ogg" picks Ogg and anything else WAV.
      if (EndsWith(f.path, ".ogg")) return WriteOgg(path.string(), MakeEffectTone(Seed(f.path), f.rate, f.millis), f.rate, Seed(f.path));
      return WriteWav(path.string(), MakeEffectTone(Seed(f.path), f.rate, f.millis), f.rate);
    case FileKind::Music: return WriteMp3(path.string(), MakeTune(Seed(f.path), f.rate, f.millis), f.rate);
    case FileKind::Data: {
      std::string text;
      // Nothing is written unless DataFileText supplies the text; if it returns false, the file
      // counts as a failure.
      return DataFileText(f.path, text) && WriteText(path, text);
    }
  }
  // Reached only for a kind the switch does not handle.
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_content OUTPUT_DIR\n");
    return 2;
  }
  // Both checks run before any file is touched, so a failed check leaves the folder as it was.
  if (!EveryKindHasOnePainter() || !NoHiddenRises()) return 1;
  fs::path root = argv[1];
  const std::vector<ContentFile>& files = ContentManifest();
  std::set<std::string> wanted;
  for (const ContentFile& f : files) wanted.insert(f.path);
  // Missing folders are created. Any entry whose "folder/name" is not in the manifest is removed,
  // even a subfolder, before anything new is written.
  for (const char* folder : {"Graphic", "BGM", "SE", "Data"}) {
    fs::create_directories(root / folder);
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      std::string rel = std::string(folder) + "/" + entry.path().filename().string();
      if (!wanted.count(rel)) fs::remove_all(entry.path());
    }
  }

  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex report;
  auto work = [&]() {
    // Each worker takes the next index with `next++`, so every file is written by exactly one
    // thread and the work ends when the index passes the end.
    for (size_t i = next++; i < files.size(); i = next++) {
      if (!WriteFile(root, files[i])) {
        // The lock keeps the failure messages from different threads from interleaving.
        std::lock_guard<std::mutex> lock(report);
        std::fprintf(stderr, "make_content: could not write %s\n", files[i].path.c_str());
        ++failures;
      }
    }
  };
  // hardware_concurrency may return 0, so at least one worker is used, and never more than 8.
  unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < workers; ++i) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();

  // The manifest is written only after every worker has joined. A failure here also makes the exit
  // code 1, while a wrong argument count gives 2.
  if (!WriteText(root / "manifest.txt", ManifestText())) ++failures;
  return failures == 0 ? 0 : 1;
}
