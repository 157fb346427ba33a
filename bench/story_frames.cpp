/*
 * Turns what the story benchmark records per frame into labels and report text: a kind from the
 * frame's facts, an event line and a slow cause from the marks of two successive flips,
 * percentiles of frame times, and a picture hash with its file line.
 */
#include "story_frames.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

const char* FrameKindName(FrameKind kind) {
  // The names are indexed by the enum's value, so their order must follow FrameKind's declaration.
  static const char* const kNames[kFrameKindCount] = {"title", "field",      "battle", "scene",
                                                      "zoomed scene", "pause menu", "shop", "puzzle"};
  return kNames[static_cast<int>(kind)];
}

FrameKind ClassifyFrame(const FrameFacts& facts) {
  // Innermost first: the puzzle is played from the shop counter, the counters and the
  // pause menu from the field, battles from the field and from scenes.
  if (facts.battle) return FrameKind::kBattle;
  if (facts.puzzle) return FrameKind::kPuzzle;
  if (facts.shop) return FrameKind::kShop;
  if (facts.pauseMenu) return FrameKind::kPauseMenu;
  if (facts.scene) return facts.screenCaptured ? FrameKind::kZoomedScene : FrameKind::kScene;
  // Only a frame with none of the flags above set reaches here: the title before play starts, the
  // field after.
  if (!facts.playStarted) return FrameKind::kTitle;
  return FrameKind::kField;
}

std::string DescribeEvents(int frame, const FrameMarks& before, const FrameMarks& now, const LoadedArea& lastLoad,
                           const std::string& sceneName) {
  std::string text;
  auto add = [&text](const std::string& event) { text += (text.empty() ? "" : ", ") + event; };
  if (frame == 1) add("boot");
  if (now.loadingScreen) add("loading screen");
  if (before.loadingScreen && !lastLoad.any) add("new game");
  if (before.loadingScreen && lastLoad.any) {
    char change[64];
    // Loading the same stage and area as the previous load is reported as "again" instead of as a
    // change to itself.
    if (lastLoad.stage == now.stage && lastLoad.area == now.area)
      std::snprintf(change, sizeof change, "area change %d-%d again", now.stage, now.area);
    else
      std::snprintf(change, sizeof change, "area change %d-%d -> %d-%d", lastLoad.stage, lastLoad.area, now.stage,
                    now.area);
    add(change);
  }
  // Room 0 is outside: entering names the new room, leaving names the old one.
  if (before.playStarted && now.room != before.room)
    add(now.room ? "into building " + std::to_string(now.room) : "out of building " + std::to_string(before.room));
  if (now.scenesEnded > before.scenesEnded) add("scene end");
  if (now.scenesBegun > before.scenesBegun) add("scene start " + sceneName);
  if (now.battle && !before.battle) add("battle start");
  if (!now.battle && before.battle) add("battle end");
  if (now.filesRead > before.filesRead) add("file load");
  if (now.picturesReadied > before.picturesReadied) add("pictures made ready");
  return text;
}

const char* SlowCauseName(SlowCause cause) {
  static const char* const kNames[kSlowCauseCount] = {"boot", "loading screen", "new game", "area change",
                                                      "hitch in play"};
  return kNames[static_cast<int>(cause)];
}

SlowCause CauseOfFrame(int frame, const FrameMarks& before, const FrameMarks& now, const LoadedArea& lastLoad) {
  // Checked in DescribeEvents' order, so the cause agrees with the first event that function lists
  // for the frame.
  if (frame == 1) return SlowCause::kBoot;
  if (now.loadingScreen) return SlowCause::kLoadingScreen;
  if (before.loadingScreen) return lastLoad.any ? SlowCause::kAreaChange : SlowCause::kNewGame;
  return SlowCause::kPlay;
}

Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  // Nearest rank is the ceil(share × n)-th smallest value, clamped to 1..n; with 10 values the
  // median is the 5th and the 99th percentile is the ceil(9.9) = 10th, the maximum.
  auto rank = [&values](double share) {
    const size_t index = static_cast<size_t>(std::ceil(share * values.size()));
    return values[std::clamp<size_t>(index, 1, values.size()) - 1];
  };
  return {rank(0.5), rank(0.99), values.back()};
}

uint64_t HashFrame(const uint16_t* pixels, int count) {
  uint64_t hash = 14695981039346656037ull;
  for (int i = 0; i < count; ++i) {
    // Feeds each 16-bit word as its low byte then its high byte, so the hash equals FNV-1a over
    // the buffer's bytes in little-endian order.
    hash = (hash ^ (pixels[i] & 0xFF)) * 1099511628211ull;
    hash = (hash ^ (pixels[i] >> 8)) * 1099511628211ull;
  }
  return hash;
}

std::string FrameHashesText(const std::vector<std::pair<int, uint64_t>>& hashes, const std::string& comment) {
  std::string text = "# " + comment + "\n";
  for (const auto& [frame, hash] : hashes) {
    char line[48];
    std::snprintf(line, sizeof line, "%d %016" PRIx64 "\n", frame, hash);
    text += line;
  }
  return text;
}
