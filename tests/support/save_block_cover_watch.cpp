/*
 * Sorts each drawn picture by its lowercased file name. Save-block pictures are collected for the
 * current flip. A speech-window picture drawn later in the same frame over one of them is recorded
 * once per window and field area, keeping the first block and frame and counting every later draw.
 * Covered turns these records into report lines.
 */
#include "support/save_block_cover_watch.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "core/field_state.h"
#include "kit/kit.h"

namespace mirte_test {

namespace {

// The file's name, lower case, without its folder.
std::string FileName(int image) {
  std::string file = kit::PictureFile(image);
  const size_t slash = file.find_last_of("/\\");
  if (slash != std::string::npos) file.erase(0, slash + 1);
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return file;
}

// The speech windows, by their files: what the scenes and the save question talk in.
const char* WindowName(const std::string& file) {
  if (file == "messagewindow.png") return "the speech balloon";
  if (file == "menuwindow.png") return "the two-line box";
  return nullptr;
}

}  // namespace

void SaveBlockCoverWatch::Picture(const kit::DrawnPicture& p) {
  const int frame = KitGetFlipCount();
  // A new flip count starts a new frame, so blocks from earlier frames never count against this
  // one.
  if (frame != frame_) {
    frame_ = frame;
    blocks_.clear();
  }
  const std::string file = FileName(p.image);
  // rfind at 0 is a prefix test: a file starting with saveblock is a block, noted and never
  // checked itself.
  if (file.rfind("saveblock", 0) == 0) {
    blocks_.push_back({p.x0, p.y0, p.x1, p.y1});
    return;
  }
  const char* window = WindowName(file);
  if (!window) return;
  for (const Box& b : blocks_) {
    // The boxes are half-open, so boxes that only touch (b.x1 == p.x0 == 200, say) do not overlap.
    if (std::max(b.x0, p.x0) >= std::min(b.x1, p.x1) || std::max(b.y0, p.y0) >= std::min(b.y1, p.y1)) continue;
    // try_emplace keeps the first frame and block for a window in an area; later draws only raise
    // frames.
    auto [at, added] = faults_.try_emplace({window, fieldState.stage, fieldState.area}, Fault{frame, b, 0});
    // Since frames is post-incremented, only a record's first draw can set firstFaultFrame_.
    if (at->second.frames++ == 0 && firstFaultFrame_ < 0) firstFaultFrame_ = frame;
    break;  // one a window is enough
  }
}

std::vector<std::string> SaveBlockCoverWatch::Covered() const {
  std::vector<std::string> lines;
  for (const auto& [key, fault] : faults_) {
    const auto& [window, stage, area] = key;
    const Box& b = fault.block;
    std::ostringstream line;
    line << window << " covers a save block in " << stage << "-" << area << ": first the one drawn at (" << b.x0 << ", "
         << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ") in frame " << fault.frame << ", " << fault.frames
         << " draws of it in all";
    lines.push_back(line.str());
  }
  return lines;
}

}  // namespace mirte_test
