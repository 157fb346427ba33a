#include "support/headless_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/kit_host.h"

namespace fs = std::filesystem;

namespace mirte_test {
namespace {

constexpr std::uintmax_t kLinkFilesFrom = 64 * 1024;  // bytes

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "mirte-test-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
  EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
}

TempFolder TempFolder::CopyOf(const std::string& gameDir) {
  TempFolder folder;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(gameDir, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    fs::path target = fs::path(folder.path_) / fs::relative(it->path(), gameDir);
    if (it->is_directory()) fs::create_directories(target);
    else if (it->file_size() >= kLinkFilesFrom) fs::create_symlink(it->path(), target);
    else fs::copy_file(it->path(), target);
  }
  return folder;
}

TempFolder::~TempFolder() {
  std::error_code error;
  if (!path_.empty()) fs::remove_all(path_, error);
}

void TempFolder::Write(const std::string& relative, const std::string& contents) const {
  fs::path target = Join(relative);
  fs::create_directories(target.parent_path());
  std::error_code error;
  fs::remove(target, error);
  std::ofstream(target, std::ios::binary) << contents;
}

std::string TempFolder::Read(const std::string& relative) const {
  std::ifstream file(Join(relative), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool TempFolder::Exists(const std::string& relative) const {
  std::error_code error;
  return fs::exists(Join(relative), error);
}

void StartHeadless(const HeadlessOptions& options) {
  kit::HostOptions host;
  host.headless = true;
  host.dataDir = options.dataDir;
  host.seeded = true;
  host.seed = options.seed;
  host.frameLimit = options.frameLimit < 0 && options.padScript.empty() ? kSafetyFrames
                                                                       : options.frameLimit;
  if (!options.padScript.empty()) {
    std::string error;
    host.hasScript = kit::ParsePadScript(options.padScript, host.script, error);
    if (!host.hasScript) ADD_FAILURE() << "bad pad script: " << error;
  }
  kit::Configure(host);
  EXPECT_EQ(KitInit(), 0);
}

int RunFrames(int frames) {
  return RunFrames(frames, [] {});
}

void HeadlessTest::SetUp() {
  HeadlessOptions options;
  Start(options);
}

void HeadlessTest::TearDown() { kit::Configure(kit::HostOptions{.headless = true}); }

void HeadlessTest::Start(HeadlessOptions options) {
  options.dataDir = folder_.Path();
  StartHeadless(options);
}

}  // namespace mirte_test
