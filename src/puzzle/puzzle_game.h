// The block puzzle: its one game record and the rules of play.
//
// Coloured blocks fall one by one into an 8 x 16 board. The player moves blocks so
// that enough of one colour touch; such a group flashes, explodes and disappears,
// the blocks above drop, and removals that follow one another while blocks still
// fall or explode make a chain. Points grow with the size of a removal and the
// length of the chain; removals fill a gauge that, when full, buys a Rush in which
// groups of four are enough. The game ends when new blocks have nowhere to enter.
//
// The rules read the time and draw random numbers through `puzzleHooks`, so tests
// can drive them on their own clock and dice; the screens live in puzzle_screens.h.
#pragma once

#include <cstdint>

#include "core/pad_input.h"

constexpr int kPuzzleColumns = 8;
constexpr int kPuzzleRows = 16;
constexpr int kPuzzleCells = kPuzzleColumns * kPuzzleRows;
constexpr int kPuzzleSlots = 48;          // falling pieces in flight at most
constexpr int kRemovalRecordSize = 50;    // columns kept by the chain record
constexpr int kExplosionSoundCopies = 50;
constexpr int kExplosionVolume = 3;  // an explosion's volume at most: quiet under the count
constexpr int kRushGaugeFull = 30000;
constexpr int kPuzzleColours = 5;

// What a board cell holds. Any non-zero value is "occupied"; 1 to 5 are colours.
enum PuzzleCell : uint8_t {
  kCellEmpty = 0,
  kCellRed = 1,
  kCellGreen = 2,
  kCellBlue = 3,
  kCellYellow = 4,
  kCellPurple = 5,
  kCellHole = 7,  // the sliding hole of the slide control
};

// How a group is counted and how long it flashes before it explodes.
enum PuzzleMode : uint8_t {
  kPuzzleSimple = 0,  // "シンプルモード"
  kPuzzleLinked = 1,  // "連結モード": fresh blocks join a counting group; A sets them off
};

// How the player moves blocks.
enum PuzzleControl : uint8_t {
  kPuzzleSlide = 0,  // "15パズルモード": the pad moves a hole, pushing blocks the other way
  kPuzzleGrab = 1,   // "グラブモード": the mouse drags blocks
};

// The held pad bit that lets pieces enter while an explosion is going off (the
// game's default L button; the raw bit, whatever the button assignment).
constexpr int32_t kSpawnDuringExplosionBit = 0x400;

struct FallingPiece {
  int8_t column = -1;  // -1 for an emptied slot
  int8_t row = 0;      // -1: just above the board
  uint8_t colour = 0;  // 0: no piece
  uint8_t moving = 0;
};

// The puzzle's pictures and sounds, loaded by the screens for one call of
// RunPuzzleGame.
struct PuzzleResources {
  int background = 0, menuCursor = 0, frame = 0, cursor = 0;
  int dimmedBackground = 0;  // the background as the screens show it, captured on first use
                             // into the sprite bank's second kept capture
  int blocks[kPuzzleColours] = {};
  int explosionSheet = 0, flash = 0;
  int gauge = 0, gaugeBlink = 0, gaugeRush = 0;
  int music = 0, cursorSound = 0, countSound = 0;
  int explosionSounds[kExplosionSoundCopies] = {};
  int textSize = 0;  // the default font size the screens last set; 0: not known
};

// The one record of the puzzle; nothing outside the puzzle reads it.
struct PuzzleGame {
  PuzzleResources resources;

  uint8_t quitRequested = 0;
  // Millisecond accumulators of the fall, spawn, speed-up and drop steps.
  int16_t fallClock = 0, spawnClock = 0, speedClock = 0, dropClock = 0;
  int32_t frameTime = 0;  // milliseconds of the last frame
  int32_t lastTick = 0;
  int16_t fallInterval = 200, spawnInterval = 1000;
  int8_t nextPieceSlot = 0;
  int16_t speedStep = 0;  // 0 to 190
  int32_t startTick = 0;
  int32_t elapsed = 0;    // play time in milliseconds
  int16_t calibrationSamples[12] = {};
  int16_t averageFrameTime = 0;
  uint8_t somethingFalls = 0;
  int32_t score = 0;
  // The best score of the games ended since RunPuzzleGame began: what it returns.
  int32_t bestScore = 0;
  int32_t chainCount = 0;
  // The chain record: the columns removed by the latest removing clearing step and
  // the row of its last removed cell. It outlives games.
  uint8_t removalColumns[kRemovalRecordSize] = {};
  int8_t lastRemovedRow = 0;
  int32_t removalCount = 0;
  uint8_t groupMarks[kPuzzleCells] = {};
  uint8_t supportCopy[kPuzzleCells] = {};
  int32_t removedThisStep = 0;  // shown as "同時消し数"
  double fps = 60;
  double measuredFrameTime = 0;
  uint8_t exploding[kPuzzleCells] = {};
  int16_t explosionTimer[kPuzzleCells] = {};   // frames of a cell's explosion
  int16_t previousTimer[kPuzzleCells] = {};    // as the previous clearing step left it
  int16_t explosionLength = 30;
  int8_t explosionSoundIndex = 0;
  int8_t menuRow = 0;
  uint8_t gameOver = 0;
  PadEdges pad;  // this frame's pad word and the previous frame's, of every screen
  int32_t previousMouseButtons = 0;
  uint8_t rush = 0;
  int16_t rushGauge = 0;
  int16_t gaugeFlash = 0;
  int8_t clearThreshold = 5;
  uint8_t puzzleMode = kPuzzleSimple;
  uint8_t control = kPuzzleSlide;
  uint8_t board[kPuzzleCells] = {};
  uint8_t loose[kPuzzleCells] = {};
  FallingPiece pieces[kPuzzleSlots];
  int8_t cursorColumn = 4, cursorRow = 13, previousCursorColumn = 4, previousCursorRow = 13;
  int32_t mouseX = 0, mouseY = 0;
};

extern PuzzleGame puzzleGame;

// Where the rules get the time, their random numbers and their two sounds. The
// defaults are the kit's clock and dice and the sounds the screens loaded.
struct PuzzleHooks {
  int (*milliseconds)();
  int (*random)(int n);               // 0 to n inclusive
  void (*playCursorSound)();
  bool (*playExplosionSound)(int copy);  // false while that copy still plays
};
extern PuzzleHooks puzzleHooks;
void ResetPuzzleHooks();

// The record back to its program-start state (the chain record cleared too); the
// hooks back to the kit's.
void ResetPuzzleRecords();

// ---- the board --------------------------------------------------------------------
bool InPuzzleBoard(int column, int row);
// The per-cell index: all rows of column 0 first. Only for cells inside the board.
inline int PuzzleCellIndex(int column, int row) { return column * kPuzzleRows + row; }
// The cell's value, or empty outside the board.
uint8_t PuzzleCellAt(int column, int row);
bool IsPuzzleColour(uint8_t value);

// ---- the rules ----------------------------------------------------------------------
// A new game: a fresh start board, the cursor at (4, 13) (the hole there in slide
// control), score, gauge, speed and clocks back to their start. The chain record
// keeps what the previous game left.
void ResetPuzzleBoard();
// The input step's start of every frame: the normal fall and spawn intervals.
void BeginPuzzleFrame();
// The timed part of one frame; `pad` is this frame's pad word.
void StepPuzzleTimers(int32_t pad);

void SpawnPuzzlePiece();
void MarkMovablePieces();
void StepFallingPieces();
void LandPuzzlePiece(int column, int row, int slot);
void FindLooseBlocks();
void DropLooseBlocks();

// Exchanges the cursor cell with the cell at cursor + (dx, dy); a part that leaves
// the board is dropped, and a target that is falling or already exploding refuses.
void SwapAtCursor(int dx, int dy);

bool IsGroupClearable(int column, int row);
int CountGroupSimple(int column, int row, int count);
int CountGroupLinked(int column, int row, int count);
// One clearing step: explosions started, finished explosions removed, the chain
// kept or ended, points and gauge.
void ResolvePuzzleClears();
void UpdateChainCounters();

// Points and gauge change of one removing step of n cells at chain c.
int64_t PuzzleRemovalPoints(int n, int threshold, int chain);
int64_t PuzzleGaugeGain(int n, int chain);

// Linked mode: every pending explosion goes off at the next frame.
void Detonate();
// Held: the fastest fall and spawn for this frame.
void Hurry();
// With a full gauge: Rush, in which four blocks make a group.
void StartRush();
// Once per drawn frame: sounds the explosions that reach their length and moves every
// exploding cell's timer on.
void AdvancePuzzleExplosions();
// True while some cell's explosion has gone off (timer at or past the length).
bool AnyPuzzleExplosionGoingOff();
