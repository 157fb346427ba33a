// What the story benchmark makes of each frame: its kind (what the player looks at),
// the events that happened in it (an area change, a scene's start, a battle's), the
// figures of a set of frame times, and the hashes of the frames' pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class FrameKind : uint8_t {
  kTitle,        // the title and the save selection, before play starts
  kField,
  kBattle,
  kScene,
  kZoomedScene,  // a scene frame drawn scaled about the centre
  kPauseMenu,
  kShop,         // the shop counters
  kPuzzle,       // the puzzle corner
};
constexpr int kFrameKindCount = 8;

const char* FrameKindName(FrameKind kind);

// What the game was doing when a frame was presented.
struct FrameFacts {
  bool playStarted = false;  // a new game (or a continued one) has begun
  bool battle = false;       // a battle on screen
  bool puzzle = false;       // inside the puzzle corner
  bool shop = false;         // inside a shop counter
  bool pauseMenu = false;
  bool scene = false;        // inside a story scene
  bool screenCaptured = false;  // the frame captured the screen (a scene's zoom does)
};

FrameKind ClassifyFrame(const FrameFacts& facts);

// Where the game stood at a flip, to tell what changed between two flips.
struct FrameMarks {
  bool playStarted = false;
  int stage = 0, area = 0, room = 0;
  int scenesBegun = 0, scenesEnded = 0;
  bool battle = false;
  bool loadingScreen = false;  // the flip was the loading screen's
  int filesRead = 0;           // files the game loaded so far (pictures, sounds, data, fonts)
  int picturesReadied = 0;     // pictures the game asked to have made ready ahead so far
};

// An area's load: every one shows the loading screen, then loads in the frame that
// follows; the first is the new game's.
struct LoadedArea {
  bool any = false;
  int stage = 0, area = 0;
};

// The events between two flips as a line ("area change 0-7 -> 0-8, scene start
// town arrival"), or "" for a steady frame. The first frame is the boot; the frame
// after the loading screen is the new game or the area change from `lastLoad`.
std::string DescribeEvents(int frame, const FrameMarks& before, const FrameMarks& now, const LoadedArea& lastLoad,
                           const std::string& sceneName);

// Why a frame took long. A player does not see the boot, the loading screen, the new
// game's first frame or an area's load in the frame after the loading screen (behind
// an exit walk, a door or a pipe) as a hitch; any other slow frame is one, in play.
enum class SlowCause : uint8_t {
  kBoot,
  kLoadingScreen,
  kNewGame,
  kAreaChange,
  kPlay,
};
constexpr int kSlowCauseCount = 5;

const char* SlowCauseName(SlowCause cause);

// The cause a frame between two flips is slow for, were it slow (the arguments as
// DescribeEvents takes them).
SlowCause CauseOfFrame(int frame, const FrameMarks& before, const FrameMarks& now, const LoadedArea& lastLoad);

// Median and 99th percentile (nearest rank) of a set of values; 0 for none.
struct Spread {
  double median = 0, p99 = 0, max = 0;
};
Spread SpreadOf(std::vector<double> values);

// FNV-1a over a 640 x 480 back buffer of 5-6-5 words.
uint64_t HashFrame(const uint16_t* pixels, int count);

// The frame hashes file: a comment line, then "FRAME HASH" a line (16 hex digits).
std::string FrameHashesText(const std::vector<std::pair<int, uint64_t>>& hashes, const std::string& comment);
