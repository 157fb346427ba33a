// One game of the puzzle: the frame-time measurement, the countdown, play frame by
// frame, and the pad and mouse of play.
#include <algorithm>

#include "core/game_config.h"
#include "kit/kit.h"
#include "puzzle/puzzle_game.h"
#include "puzzle/puzzle_screens.h"

namespace {

constexpr int32_t kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 4;
constexpr int kCalibrationFrames = 12;
constexpr int kFramesPerMeasure = 60;

int Now() { return puzzleHooks.milliseconds(); }

// Frames a second from milliseconds a frame; a frame measured under a millisecond
// counts as one.
double FramesPerSecond(double frameMs) { return 1000.0 / std::max(frameMs, 1.0); }

void MeasureFrameTime() {
  PuzzleGame& g = puzzleGame;
  int previous = Now();
  int sum = 0;
  for (int i = 0; i < kCalibrationFrames && KitProcessMessages() == 0; ++i) {
    KitFlip();
    const int now = Now();
    g.calibrationSamples[i] = static_cast<int16_t>(std::clamp(now - previous, 0, 1000));
    sum += g.calibrationSamples[i];
    previous = now;
  }
  g.averageFrameTime = static_cast<int16_t>(sum / kCalibrationFrames);
  g.measuredFrameTime = g.averageFrameTime;
}

// Slide control: the pad pushes the hole, down, up, left and right in that order.
void ReadSlideInput() {
  PuzzleGame& g = puzzleGame;
  if (g.pad.Pressed(kPadDown) && g.cursorRow < kPuzzleRows - 1) SwapAtCursor(0, 1);
  if (g.pad.Pressed(kPadUp) && g.cursorRow > 0) SwapAtCursor(0, -1);
  if (g.pad.Pressed(kPadLeft) && g.cursorColumn > 0) SwapAtCursor(-1, 0);
  if (g.pad.Pressed(kPadRight) && g.cursorColumn < kPuzzleColumns - 1) SwapAtCursor(1, 0);
}

// Grab control: the left button drags the block under the pointer along, the right
// one sets off the explosions (linked mode), the middle one hurries.
int32_t ReadGrabInput() {
  PuzzleGame& g = puzzleGame;
  const PadEdges mouse{KitGetMouseButtons(), g.previousMouseButtons};
  if (mouse.Held(kMouseLeft)) {
    KitGetMousePosition(&g.mouseX, &g.mouseY);
    if (g.mouseX > 220 && g.mouseX < 412 && g.mouseY > 50 && g.mouseY < 434) {
      g.cursorColumn = static_cast<int8_t>((g.mouseX - 220) / 24);
      g.cursorRow = static_cast<int8_t>((g.mouseY - 50) / 24);
    }
    const bool moved = g.cursorColumn != g.previousCursorColumn || g.cursorRow != g.previousCursorRow;
    if ((mouse.prev & kMouseLeft) && moved)
      SwapAtCursor(g.previousCursorColumn - g.cursorColumn, g.previousCursorRow - g.cursorRow);
  }
  if (mouse.Pressed(kMouseRight)) Detonate();
  if (mouse.Held(kMouseMiddle)) Hurry();
  g.previousCursorColumn = g.cursorColumn;
  g.previousCursorRow = g.cursorRow;
  return mouse.now;
}

// A game has ended (over, left from the pause, or the window closed): its score counts
// toward the best.
void CountEndedGame() {
  PuzzleGame& g = puzzleGame;
  g.bestScore = std::max(g.bestScore, g.score);
}

// One frame of play: input, clocks, drawing. False when the game has ended.
bool PlayFrame() {
  PuzzleGame& g = puzzleGame;
  if (g.gameOver) {
    CountEndedGame();  // before a retry from the game-over menu starts the next
    RunPuzzleGameOver();
    return false;
  }
  ReadPuzzleInput();
  if (g.quitRequested) return false;
  StepPuzzleTimers(g.pad.now);
  DrawPuzzleScreen();
  KitFlip();
  return true;
}

// One game from its countdown until it ends or the window closes.
void PlayRound() {
  PuzzleGame& g = puzzleGame;
  ResetPuzzleBoard();
  MeasureFrameTime();
  RunPuzzleCountdown();
  g.startTick = g.lastTick = Now();
  g.fps = FramesPerSecond(g.measuredFrameTime);
  while (KitProcessMessages() == 0) {
    const int passStart = Now();
    for (int frame = 0; frame < kFramesPerMeasure; ++frame) {
      if (KitProcessMessages() != 0 || !PlayFrame()) return;
    }
    g.measuredFrameTime = (Now() - passStart) / kFramesPerMeasure;
    g.fps = FramesPerSecond(g.measuredFrameTime);
  }
}

}  // namespace

void RunPuzzleRound() {
  PlayRound();
  CountEndedGame();
}

void RunPuzzleCountdown() {
  const PuzzleResources& r = puzzleGame.resources;
  DrawPuzzleScreen();
  KitWait(1000);
  static const char* const kCounts[3] = {"3", "2", "1"};
  const int start = Now();
  int sounded = 0;  // seconds whose count has sounded
  while (KitProcessMessages() == 0) {
    const int second = (Now() - start) / 1000;
    if (second >= 3 || second < 0) break;
    DrawPuzzleScreen();
    UsePuzzleTextSize(64);
    if (sounded <= second) {
      KitPlaySound(r.countSound, 1, 1);
      sounded = second + 1;
    }
    KitDrawTextDefault(300, 200, kCounts[second], KitGetColor(255, 200, 220));
    KitFlip();
  }
  // The start signal: an explosion at the effect volume (the game's own explosions are
  // quieter, PlayExplosionSound).
  KitSetSoundVolume(gameConfig.seVolume, r.explosionSounds[0]);
  KitPlaySound(r.explosionSounds[0], 1, 1);
}

void ReadPuzzleInput() {
  PuzzleGame& g = puzzleGame;
  BeginPuzzleFrame();
  g.pad.Read();
  int32_t buttons = 0;
  if (g.control == kPuzzleSlide) ReadSlideInput();
  else buttons = ReadGrabInput();
  if (g.pad.Pressed(gameConfig.padA)) Detonate();
  if (g.pad.Held(gameConfig.padL)) Hurry();
  if (g.pad.Pressed(gameConfig.padStart)) {
    RunPuzzlePause();
    // The press that closed the pause does not act again in play.
    g.pad.Settle();
    g.pad.now = g.pad.prev;
  }
  if (g.pad.Pressed(gameConfig.padD)) StartRush();
  g.pad.Roll();
  g.previousMouseButtons = buttons;
}
