// Headless runs for tests: a temporary game folder, a seed, a pad script and a number
// of frames, with no window, no sound device and a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/kit_host.h"

namespace mirte_test {

// A temporary folder removed with everything in it at the end.
//
// A copy of a game folder is made lazily: its files at the top (settings, saves) are
// copied, its folders are links to the game folder's. Join and Write make the path
// they are given private first (the folders on the way become real folders of links,
// a linked file becomes a copy), so a test may write, replace or remove any file
// through them without touching the game folder. The game itself writes only at the
// top.
class TempFolder {
 public:
  TempFolder();
  // A copy of `gameDir` (default: the generated stand-in game folder).
  static TempFolder CopyOf(const std::string& gameDir = MIRTE_GAME_DIR);
  TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& Path() const { return path_; }
  // The file-system path of a file inside, e.g. "Data/EnemyList.txt", made private.
  std::string Join(const std::string& relative) const;
  // Writes a file inside, making its folders.
  void Write(const std::string& relative, const std::string& contents) const;
  // The whole contents of a file inside, or "" when it cannot be read.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  void MakePrivate(const std::string& relative) const;

  std::string path_;
};

constexpr int kSafetyFrames = 60 * 60 * 10;

struct HeadlessOptions {
  std::string dataDir = ".";
  std::string padScript;  // pad-script text; empty: no script
  uint32_t seed = 1;
  // -1: a script closes the window when it ends; with no script either, the window
  // closes after kSafetyFrames so that a loop waiting for input cannot hang a test.
  int frameLimit = -1;
  std::map<int, std::string> screenshots;  // flip number -> PNG path
  // When set, the pad of each frame comes from here instead of a script (asked after
  // every flip, so it can also watch the game's records frame by frame); the window
  // then closes at frameLimit, or after kSafetyFrames.
  std::function<int(int frame)> padProvider;
  // When set, called once a frame (at the start, then after each flip) with the
  // frame's number; it may read the game's records to see what happened when. The
  // pad still comes from the script.
  std::function<void(int frame)> watch;
};

// Configures the kit headless and starts it (fails the test on a bad script).
void StartHeadless(const HeadlessOptions& options);

// The pad of each frame of a pad script (fails the test on a bad script).
std::vector<int> ScriptFramePads(const std::vector<kit::PadStep>& script);
std::vector<int> ScriptFramePads(const std::string& script);

// A pad provider giving a parsed script's pads frame by frame, as the script itself would
// (0 once it has ended), with `watch` called first each frame with the frame's number.
std::function<int(int frame)> ScriptPadsWatched(const std::vector<kit::PadStep>& script,
                                                std::function<void(int frame)> watch);

// Runs up to `frames` frames of the plain loop (messages, `eachFrame`, flip); stops
// early when the window closes. Returns the number of frames run.
template <typename EachFrame>
int RunFrames(int frames, EachFrame&& eachFrame);
int RunFrames(int frames);

// What a test's game folder holds: a copy of the generated game folder, or nothing
// (every file the game reads is missing unless the test writes it).
enum class TestFolder { kGameCopy, kEmpty };

// A test of the game: the layers connected and every game record reset, as at the
// program's start, and a fresh headless kit over a temporary game folder; afterwards
// the kit and the records are reset again. The fixtures of each test folder derive
// from it, naming their folder and options in their constructor:
//
//   class TurnOrder : public mirte_test::HeadlessTest {
//    protected:
//     TurnOrder() : HeadlessTest(TestFolder::kEmpty, {.frameLimit = 2000}) {}
//   };
class HeadlessTest : public ::testing::Test {
 protected:
  explicit HeadlessTest(TestFolder folder = TestFolder::kGameCopy, HeadlessOptions options = {});
  void SetUp() override;
  void TearDown() override;
  // Restarts the kit with a script, seed or frame limit (the folder and the records
  // stay).
  void Start(HeadlessOptions options);

  TempFolder folder_;
  HeadlessOptions options_;  // what SetUp starts the kit with
};

}  // namespace mirte_test

#include "kit/kit.h"

template <typename EachFrame>
int mirte_test::RunFrames(int frames, EachFrame&& eachFrame) {
  int run = 0;
  while (run < frames && KitProcessMessages() == 0) {
    eachFrame();
    KitFlip();
    ++run;
  }
  return run;
}
