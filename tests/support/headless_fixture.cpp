/*
 * Implements the headless test fixture. TempFolder makes a unique temporary folder and can fill it
 * as a copy of a game folder whose subfolders are symlinks. Before a write, it turns the linked
 * path into private copies. StartHeadless turns HeadlessOptions into kit host options and starts
 * the kit. HeadlessTest owns one TempFolder; around each test it reconnects the layers, resets the
 * game records and starts the kit on that folder, and afterwards it reconfigures the kit and
 * resets the records again.
 */
#include "support/headless_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "flow/connect_layers.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"

namespace fs = std::filesystem;

namespace mirte_test {

namespace {

// Every test runs with the layers connected, as the game's start-up leaves them.
class LayersConnected : public ::testing::Environment {
 public:
  void SetUp() override { ConnectLayers(); }
};

// Registered during static initialisation, so the layers are connected once before any test; gtest
// takes ownership of the environment object.
const ::testing::Environment* const kLayersConnected =
    ::testing::AddGlobalTestEnvironment(new LayersConnected);

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "mirte-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and creates the folder. On failure path_ stays empty, the
  // expectation fails, and the destructor removes nothing.
  if (mkdtemp(pattern.data())) path_ = pattern;
  EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
}

TempFolder TempFolder::CopyOf(const std::string& gameDir) {
  TempFolder folder;
  std::error_code error;
  // Errors go to `error` instead of throwing. Top-level directories become directory symlinks and
  // top-level files are copied.
  for (const auto& entry : fs::directory_iterator(fs::absolute(gameDir), error)) {
    fs::path target = fs::path(folder.path_) / entry.path().filename();
    if (entry.is_directory()) fs::create_directory_symlink(entry.path(), target);
    else fs::copy_file(entry.path(), target);
  }
  EXPECT_FALSE(error) << "cannot read the game folder " << gameDir;
  return folder;
}

void TempFolder::MakePrivate(const std::string& relative) const {
  fs::path at = path_;
  // Walks the path one component at a time, so "Data/List.txt" checks Data and then Data/List.txt.
  // A linked folder is replaced by a real folder of links to its entries, which makes the next
  // component a link in turn; a linked file becomes a copy.
  for (const fs::path& part : fs::path(relative)) {
    at /= part;
    if (!fs::is_symlink(at)) continue;
    fs::path shared = fs::read_symlink(at);
    fs::remove(at);
    if (fs::is_directory(shared)) {
      fs::create_directory(at);
      for (const auto& entry : fs::directory_iterator(shared)) {
        fs::create_symlink(entry.path(), at / entry.path().filename());
      }
    } else {
      fs::copy_file(shared, at);
    }
  }
}

std::string TempFolder::Join(const std::string& relative) const {
  // Makes the path private before returning it, so a caller that opens it for writing never writes
  // through a link into the shared game folder.
  MakePrivate(relative);
  return path_ + "/" + relative;
}

TempFolder::~TempFolder() {
  std::error_code error;
  // The error_code overload keeps the destructor from throwing when removal fails.
  if (!path_.empty()) fs::remove_all(path_, error);
}

void TempFolder::Write(const std::string& relative, const std::string& contents) const {
  fs::path target = Join(relative);
  fs::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary | std::ios::trunc) << contents;
}

std::string TempFolder::Read(const std::string& relative) const {
  // Reads the path as it stands, without MakePrivate, so reading never alters links; a file that
  // cannot be opened yields an empty string.
  std::ifstream file(path_ + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool TempFolder::Exists(const std::string& relative) const {
  std::error_code error;
  return fs::exists(path_ + "/" + relative, error);
}

void StartHeadless(const HeadlessOptions& options) {
  kit::HostOptions host;
  host.headless = true;
  host.dataDir = options.dataDir;
  host.seeded = true;
  host.seed = options.seed;
  // kSafetyFrames applies only when frameLimit is negative and no script is given; a negative
  // limit with a script is passed on unchanged.
  host.frameLimit = options.frameLimit < 0 && options.padScript.empty() ? kSafetyFrames
                                                                       : options.frameLimit;
  host.screenshots = options.screenshots;
  host.padProvider = options.padProvider;
  if (!options.padScript.empty()) {
    std::string error;
    host.hasScript = kit::ParsePadScript(options.padScript, host.script, error);
    if (!host.hasScript) ADD_FAILURE() << "bad pad script: " << error;
  }
  // A watch overrides any padProvider given: the provider then replays host.script, calling the
  // watch first in each frame.
  if (options.watch) host.padProvider = ScriptPadsWatched(host.script, options.watch);
  kit::Configure(host);
  EXPECT_EQ(KitInit(), 0);
}

std::vector<int> ScriptFramePads(const std::vector<kit::PadStep>& script) {
  std::vector<int> pads;
  // Expands each step into step.frames copies of its pad, so steps {2, A} and {1, B} give A, A, B.
  for (const kit::PadStep& step : script) pads.insert(pads.end(), static_cast<size_t>(step.frames), step.pad);
  return pads;
}

std::vector<int> ScriptFramePads(const std::string& script) {
  std::vector<kit::PadStep> steps;
  std::string error;
  EXPECT_TRUE(kit::ParsePadScript(script, steps, error)) << error;
  return ScriptFramePads(steps);
}

std::function<int(int frame)> ScriptPadsWatched(const std::vector<kit::PadStep>& script,
                                                std::function<void(int frame)> watch) {
  std::vector<int> pads = ScriptFramePads(script);
  return [pads = std::move(pads), watch = std::move(watch)](int frame) {
    watch(frame);
    // Frames past the script's end get 0.
    return frame < static_cast<int>(pads.size()) ? pads[static_cast<size_t>(frame)] : 0;
  };
}

int RunFrames(int frames) {
  return RunFrames(frames, [] {});
}

HeadlessTest::HeadlessTest(TestFolder folder, HeadlessOptions options)
    : folder_(folder == TestFolder::kGameCopy ? TempFolder::CopyOf() : TempFolder()), options_(std::move(options)) {}

void HeadlessTest::SetUp() {
  ConnectLayers();  // undoes a test's own stand-ins in the tables
  ResetGameRecords();
  Start(options_);
}

void HeadlessTest::TearDown() {
  // Reconfigures with nothing set but headless, which drops this test's data folder, script and
  // pad provider before folder_ is destroyed.
  kit::Configure(kit::HostOptions{.headless = true});
  ResetGameRecords();
}

void HeadlessTest::Start(HeadlessOptions options) {
  // Always replaces dataDir with this test's folder, whatever options the caller passes.
  options.dataDir = folder_.Path();
  StartHeadless(options);
}

}  // namespace mirte_test
