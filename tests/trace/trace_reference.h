// A run's trace against its reference (tests/trace/references/NAME.trace).
//
// The reference keeps, for every window of kWindow frames, a hash of the window's
// frames and a letter a frame (six bits of the frame's own hash), and the whole text of
// the frames where a scene starts: the first frame that draws pictures, and each frame
// whose pictures are mostly others than those of the last frame that drew any (a new
// screen, battle, area, scene or menu). A frame is the calls the game made since the
// last flip (kit::RecordTrace).
//
//   trace story frames 95900
//   w 1 9f0c2d4e11aa0b3c Ab3-x...      (first frame, window hash, a letter a frame)
//   scene 1
//   | clear
//   | picture Graphic\Title.png 0 0
//   end
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mirte_trace {

constexpr int kWindow = 60;

// What is kept of a run.
struct Reference {
  std::string run;
  int frames = 0;
  std::vector<uint64_t> windowHashes;  // window w holds frames w * kWindow + 1 ...
  std::string letters;                 // frame f's letter at f - 1
  std::map<int, std::string> scenes;   // scene-start frame -> its calls

  std::string Text() const;
  // Reads a reference's text; false (and `error`) when it is not one.
  static bool Parse(const std::string& text, Reference& out, std::string& error);
};

char FrameLetter(uint64_t frameHash);
uint64_t HashText(const std::string& text, uint64_t seed = 0xcbf29ce484222325ull);

// Follows a run frame by frame: makes its reference, and compares it with an old one.
class TraceFollower {
 public:
  explicit TraceFollower(std::string run, const Reference* old = nullptr) : old_(old) { now_.run = std::move(run); }

  // The frame's calls, as kit::RecordTrace hands them over.
  void Frame(int frame, const std::string& calls);
  // Ends the run: the last window's hash, and the comparison of the frame counts.
  void Finish();

  const Reference& Now() const { return now_; }
  // With an old reference: whether the run differs, and the report in words.
  bool Differs() const { return !report_.empty(); }
  const std::string& Report() const { return report_; }
  // The first frame of each stretch of differing frames (a frame whose letter differs,
  // or the first of a window whose hash alone differs), the first few.
  const std::vector<int>& FirstDifferingFrames() const { return firstDiffering_; }

 private:
  void Differ(int frame, const std::string& calls, bool letterCaught);
  bool SceneStarts(const std::string& calls);

  const Reference* old_;
  Reference now_;
  uint64_t windowHash_ = 0;
  std::vector<std::string> windowTexts_;  // this window's frames, for a window that differs by its hash alone
  std::string lastCalls_;                 // the frame before
  std::set<std::string> lastPictures_;    // the pictures of the last frame that drew any
  int lastDiffering_ = -10;
  int differingFrames_ = 0;
  std::vector<int> firstDiffering_;
  std::string report_;
};

}  // namespace mirte_trace
