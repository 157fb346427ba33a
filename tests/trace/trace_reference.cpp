/*
 * Writes and reads a run's reference text, and compares a run with an old reference frame by
 * frame. TraceFollower::Frame hashes each frame's calls into a letter and into a running window
 * hash, keeps whole frames where SceneStarts sees new pictures, and calls Differ on a mismatch.
 * Differ counts stretches of differing frames but writes the report for the first differing frame
 * only. Finish must follow the last frame: it hashes a partial last window, reports a shorter run
 * and appends the summary.
 */
#include "trace/trace_reference.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <sstream>

namespace mirte_trace {
namespace {

// 64 characters, one for each value of the six bits FrameLetter keeps.
constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_";
constexpr size_t kFirstStretches = 5;  // the first differing frames kept for the pictures
constexpr size_t kShownLines = 60;     // a frame's calls printed at most
constexpr int kSettleFrames = 10;      // scene starts this close are one

// Splits on '\n'; a trailing newline adds no empty last line, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The picture a call draws: the second word of a picture's line.
std::string PictureOf(const std::string& line) {
  // Only lines starting with one of these words name a picture; the name runs to the next space,
  // or to the line's end when there is none.
  static const char* const kPictureCalls[] = {"picture ", "turned ", "part ", "stretched ", "quad "};
  for (const char* call : kPictureCalls) {
    const size_t length = std::char_traits<char>::length(call);
    if (line.compare(0, length, call) == 0) return line.substr(length, line.find(' ', length) - length);
  }
  return "";
}

std::string Hex(uint64_t value) {
  char buffer[20];
  // Sixteen zero-padded hex digits, so every hash passes Parse's size check of 16.
  std::snprintf(buffer, sizeof buffer, "%016" PRIx64, value);
  return buffer;
}

uint64_t Chain(uint64_t hash, uint64_t value) {
  // Feeds the value's eight bytes, lowest first, through the same xor-then-multiply step as
  // HashText, so the window hash depends on each frame hash and on their order.
  for (int i = 0; i < 8; ++i) hash = (hash ^ ((value >> (8 * i)) & 0xff)) * 0x100000001b3ull;
  return hash;
}

constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;

}  // namespace

uint64_t HashText(const std::string& text, uint64_t seed) {
  uint64_t hash = seed;
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
  return hash;
}

// Folds the high 32 bits onto the low ones before keeping six bits, so both halves of the hash
// sway the letter.
char FrameLetter(uint64_t frameHash) { return kLetters[(frameHash ^ (frameHash >> 32)) & 63]; }

std::string Reference::Text() const {
  std::string text = "trace " + run + " frames " + std::to_string(frames) + "\n";
  for (size_t w = 0; w < windowHashes.size(); ++w) {
    const size_t first = w * kWindow;
    // Window w starts at frame w * 60 + 1: w = 1 writes "w 61 ..." with letters 60..119. substr
    // clamps, so a partial last window writes only its own letters.
    text += "w " + std::to_string(first + 1) + " " + Hex(windowHashes[w]) + " " + letters.substr(first, kWindow) + "\n";
  }
  for (const auto& [frame, calls] : scenes) {
    text += "scene " + std::to_string(frame) + "\n";
    for (const std::string& line : Lines(calls)) text += "| " + line + "\n";
    text += "end\n";
  }
  return text;
}

bool Reference::Parse(const std::string& text, Reference& out, std::string& error) {
  out = Reference();
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  ++lineNumber;
  if (!std::getline(in, line)) return fail("empty");
  {
    std::istringstream head(line);
    std::string word, framesWord;
    if (!(head >> word >> out.run >> framesWord >> out.frames) || word != "trace" || framesWord != "frames")
      return fail("not a trace's first line: " + line);
  }
  int scene = -1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (scene >= 0) {
      if (line == "end") {
        scene = -1;
      } else if (line.compare(0, 2, "| ") == 0) {
        out.scenes[scene] += line.substr(2) + "\n";
      } else {
        return fail("a scene's line without '| '");
      }
      continue;
    }
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "w") {
      size_t first = 0;
      std::string hash, letters;
      // Windows must come in order with no gap: each one's first frame is one past the letters
      // read so far.
      if (!(words >> first >> hash >> letters) || first != out.letters.size() + 1 || hash.size() != 16)
        return fail("a bad window: " + line);
      out.windowHashes.push_back(std::stoull(hash, nullptr, 16));
      out.letters += letters;
    } else if (kind == "scene") {
      if (!(words >> scene)) return fail("a bad scene: " + line);
      // Creates the entry, so a scene with no call lines is still kept.
      out.scenes[scene];
    } else if (!kind.empty()) {
      return fail("unknown: " + line);
    }
  }
  // The letters, not the window count, must match the frame count of the first line.
  if (static_cast<int>(out.letters.size()) != out.frames) return fail("the letters do not cover the frames");
  return true;
}

bool TraceFollower::SceneStarts(const std::string& calls) {
  std::set<std::string> pictures;
  for (const std::string& line : Lines(calls)) {
    std::string picture = PictureOf(line);
    if (!picture.empty()) pictures.insert(std::move(picture));
  }
  // A frame drawing no pictures neither starts a scene nor replaces lastPictures_, so a later
  // frame is compared with the last one that drew any.
  if (pictures.empty()) return false;
  size_t shared = 0;
  for (const std::string& picture : pictures) shared += lastPictures_.count(picture);
  // A scene starts on the first picture frame, or when fewer than half the pictures were in the
  // last set: 1 of 4 shared starts one (2 < 4), 2 of 4 do not.
  const bool starts = lastPictures_.empty() || shared * 2 < pictures.size();
  lastPictures_ = std::move(pictures);
  return starts;
}

// The frame number handed in is ignored; frames are counted here from 1.
void TraceFollower::Frame(int, const std::string& calls) {
  const int frame = ++now_.frames;
  const uint64_t hash = HashText(calls);
  const char letter = FrameLetter(hash);
  now_.letters += letter;
  if (SceneStarts(calls)) {
    // A screen that comes in over a few frames (a flash, then the battle) starts once,
    // at its last such frame.
    if (!now_.scenes.empty() && now_.scenes.rbegin()->first >= frame - kSettleFrames)
      now_.scenes.erase(std::prev(now_.scenes.end()));
    // With kSettleFrames 10, starts at 100 and 110 keep only 110; starts at 100 and 111 both stay.
    now_.scenes[frame] = calls;
  }
  windowHash_ = Chain(windowHash_ == 0 ? kHashStart : windowHash_, hash);
  if (old_) {
    windowTexts_.push_back(calls);
    // A run longer than the reference differs once, at its first extra frame; later extra frames
    // are not counted.
    if (frame > old_->frames) {
      if (frame == old_->frames + 1) Differ(frame, calls, true);
    } else if (old_->letters[frame - 1] != letter) {
      Differ(frame, calls, true);
    }
  }
  if (frame % kWindow == 0) {
    const size_t window = now_.windowHashes.size();
    now_.windowHashes.push_back(windowHash_);
    // Only windows whose letters all matched are checked by hash: a letter-caught difference
    // inside the window sets lastDiffering_ above frame - kWindow.
    if (old_ && window < old_->windowHashes.size() && old_->windowHashes[window] != windowHash_ &&
        lastDiffering_ <= frame - kWindow) {
      // The letters all agree: find the frame by the scenes kept, else name the window.
      const int first = frame - kWindow + 1;
      int at = first;
      for (int f = first; f <= frame; ++f) {
        auto kept = old_->scenes.find(f);
        // Frame f is at f - first in windowTexts_; when no kept scene in the window differs, the
        // window's first frame is named.
        if (kept != old_->scenes.end() && kept->second != windowTexts_[f - first]) {
          at = f;
          break;
        }
      }
      Differ(at, windowTexts_[at - first], false);
    }
    windowTexts_.clear();
    windowHash_ = 0;
  }
  // Stored after the comparisons, so Differ sees the frame before as lastCalls_.
  lastCalls_ = calls;
}

void TraceFollower::Differ(int frame, const std::string& calls, bool letterCaught) {
  // A frame not right after the last differing one starts a new stretch; lastDiffering_ starting
  // at -10 makes frame 1 count as one. At most five stretch starts are kept here.
  if (frame > lastDiffering_ + 1 && firstDiffering_.size() < kFirstStretches) firstDiffering_.push_back(frame);
  lastDiffering_ = frame;
  ++differingFrames_;
  // Counts go on for every differing frame, but the report is written only once.
  if (!report_.empty()) return;
  std::string& r = report_;
  r = "run " + now_.run + ": frame " + std::to_string(frame) + " differs from the reference";
  if (!letterCaught) r += " (or another frame of frames " + std::to_string(frame) + ".." +
                          std::to_string((frame - 1) / kWindow * kWindow + kWindow) + ": their window's hash differs)";
  r += "\n";
  const std::vector<std::string> now = Lines(calls);
  auto kept = old_->scenes.find(frame);
  if (frame > old_->frames) {
    r += "  the reference ends at frame " + std::to_string(old_->frames) + "\n";
  } else if (kept != old_->scenes.end()) {
    const std::vector<std::string> before = Lines(kept->second);
    size_t i = 0;
    while (i < before.size() && i < now.size() && before[i] == now[i]) ++i;
    r += "  the first call that differs, call " + std::to_string(i + 1) + " of the frame:\n";
    r += "    reference: " + (i < before.size() ? before[i] : "(no more calls)") + "\n";
    r += "    now:       " + (i < now.size() ? now[i] : "(no more calls)") + "\n";
  } else {
    // The frame before matched: its calls show what this frame changed.
    const std::vector<std::string> previous = Lines(lastCalls_);
    const std::set<std::string> was(previous.begin(), previous.end());
    r += "  the reference keeps a hash of this frame (its text only where a scene starts); its calls now,\n"
         "  '+' where the frame before (the same in both) had no such call:\n";
    // Set lookup ignores order and repeats: a call that moved within the frame, or is drawn twice,
    // gets no '+'.
    for (size_t i = 0; i < now.size() && i < kShownLines; ++i) r += (was.count(now[i]) ? "    " : "  + ") + now[i] + "\n";
    if (now.size() > kShownLines) r += "    ... " + std::to_string(now.size() - kShownLines) + " more\n";
    std::vector<std::string> gone;
    const std::set<std::string> is(now.begin(), now.end());
    for (const std::string& line : previous)
      if (!is.count(line)) gone.push_back(line);
    if (!gone.empty() && gone.size() <= kShownLines) {
      r += "  calls of the frame before that it lacks now:\n";
      for (const std::string& line : gone) r += "  - " + line + "\n";
    }
  }
}

void TraceFollower::Finish() {
  if (now_.frames % kWindow != 0) {
    const size_t window = now_.windowHashes.size();
    now_.windowHashes.push_back(windowHash_);
    // With 130 frames: 130 / 60 * 60 + 1 = 121, the partial window's first frame.
    const int first = now_.frames / kWindow * kWindow + 1;
    if (old_ && window < old_->windowHashes.size() && old_->windowHashes[window] != windowHash_ &&
        lastDiffering_ < first && !windowTexts_.empty())
      Differ(first, windowTexts_[0], false);
  }
  if (!old_) return;
  // A shorter run differs even when every frame it has matched; its last frame is listed among the
  // stretch starts.
  if (now_.frames < old_->frames && report_.empty()) {
    report_ = "run " + now_.run + " ends at frame " + std::to_string(now_.frames) + "; its reference at frame " +
              std::to_string(old_->frames) + "\n";
    firstDiffering_.push_back(now_.frames);
  }
  if (report_.empty()) return;
  report_ += "  " + std::to_string(differingFrames_) + " frames differ (of " + std::to_string(now_.frames) +
             " now, " + std::to_string(old_->frames) + " in the reference); the first of each stretch:";
  for (int frame : firstDiffering_) {
    report_ += ' ';  // appended: GCC 12 misreads a literal put in front (-Wrestrict)
    report_ += std::to_string(frame);
  }
  report_ += "\n  tools/trace.sh show " + now_.run +
             " draws those frames of the reference and of now side by side; tools/trace.sh renew " + now_.run +
             " takes the new trace once it is right\n";
}

}  // namespace mirte_trace
