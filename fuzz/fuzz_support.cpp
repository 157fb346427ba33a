#include "fuzz_support.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kit/kit.h"
#include "kit/kit_host.h"

namespace mirte_fuzz {
namespace {

std::string MakeFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mirte-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("mirte-fuzz: mkdtemp");
    std::abort();
  }
  return pattern;
}

// Removes the folder's files at exit (the harnesses write only these).
std::string* folderForCleanUp = nullptr;

void RemoveFolder() {
  std::error_code ignored;
  if (folderForCleanUp) std::filesystem::remove_all(*folderForCleanUp, ignored);
}

}  // namespace

const std::string& StartKit() {
  static const std::string folder = [] {
    std::string made = MakeFolder();
    mkdir((made + "/Data").c_str(), 0700);
    kit::Configure({.headless = true, .dataDir = made, .seeded = true, .seed = 1});
    if (KitInit() != 0) {
      std::fprintf(stderr, "mirte-fuzz: the kit did not start\n");
      std::abort();
    }
    folderForCleanUp = new std::string(made);
    std::atexit(RemoveFolder);
    return made;
  }();
  return folder;
}

void WriteGameFile(const std::string& relative, const uint8_t* data, size_t size) {
  const std::string path = StartKit() + "/" + relative;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
}

}  // namespace mirte_fuzz

// libvorbisfile 1.3.7 itself loses 8 bytes when ov_open_callbacks fails on some
// damaged headers (tests/fuzz/reproducers/sound/ogg-open-fails-inside-vorbisfile.ogg:
// the call cleans up after itself and leaves nothing for the caller to free). Such a
// leak is not the game's, and is bounded by the sounds loaded, so the harnesses do
// not stop at it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\n"; }
