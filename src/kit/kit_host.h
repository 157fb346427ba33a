// What the program's host (main and the tests) sets up around the kit:
// the backend, the game folder, the pad script, frame limits and screenshots.
// Game code never includes this header.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kit {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// One step of a pad script: hold `pad` (and the mouse) for `frames` flips.
struct PadStep {
  int frames = 1;
  int pad = 0;
  bool hasMouse = false;
  int mouseX = 0;
  int mouseY = 0;
  int mouseButtons = 0;
};

// Parses a pad script ("COUNT BUTTONS [mouse=X,Y,BUTTONS]" a line, '#' comments).
// On failure returns false and sets `error` to one line naming the problem.
bool ParsePadScript(const std::string& text, std::vector<PadStep>& steps, std::string& error);

struct HostOptions {
  bool headless = false;
  std::string dataDir = ".";
  bool hasScript = false;
  std::vector<PadStep> script;
  int frameLimit = -1;  // close the window after this many flips; -1 none
                        // (with a script and no limit it closes when the script ends)
  bool seeded = false;
  uint32_t seed = 0;
  std::map<int, std::string> screenshots;  // flip number -> PNG path
  // When set, the pad of each frame comes from here instead of the script: it is
  // asked once a frame (frame 0 at KitInit, then after each frame's flip) and may
  // read the game's records to choose. What it returns is kept (ProvidedPads).
  std::function<int(int frame)> padProvider;
  // When set, called at the end of every flip with the number of frames presented so
  // far (the story benchmark measures each frame from here); unset, it costs nothing.
  std::function<void(int frame)> afterFlip;
};

// Applies host options; call before KitInit. Also resets the kit to a fresh state
// (every handle table emptied, clocks and counters zeroed), so tests call it first.
void Configure(const HostOptions& options);

// The next draws of KitRandom, given back once each and in order ahead of the seeded
// sequence, each kept within the range asked for; Configure drops any left.
void QueueRandomDraws(const std::vector<int>& draws);

// The pads the pad provider gave, one a frame, in order.
const std::vector<int>& ProvidedPads();

// The box a text was drawn in, as the game named it (KitBeginTextBox); x1, y1 exclusive.
struct TextBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const char* name = nullptr;  // null: no box was named, the text stands on the screen
};
// One text as the game drew it: where its line starts and ends on the screen, its
// font's height, the text itself (Shift-JIS) and the box it was drawn in.
struct DrawnText {
  int x = 0, y = 0;
  int right = 0;   // x plus the text's advance
  int inkRight = 0;  // right of the last column any glyph (or its edge) covers
  int height = 0;  // the font's line height
  std::string text;
  TextBox box;
  bool shown = true;  // false: only noted as to come (KitNoteTextToCome)
};
// Calls `watch` for every text drawn, or noted as to come, from now until the next
// Configure (tests measure what the game writes against the boxes it stands in); an
// empty function stops.
void WatchDrawnTexts(std::function<void(const DrawnText&)> watch);

// One picture as the game drew it: the screen box its opaque pixels landed in (the
// whole picture when drawn without transparency), cut to the screen, and its handle.
struct DrawnPicture {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  int image = 0;
};
// The file a picture's pixels were loaded from, as the kit found it on the disk ("" for
// a picture made or drawn on in memory, or a bad handle).
std::string PictureFile(int image);
// Calls `watch` for every picture drawn that shows on the screen, from now until the
// next Configure (tests check what the game lays over its texts); an empty function stops.
void WatchDrawnPictures(std::function<void(const DrawnPicture&)> watch);

// One filled box as the game drew it (KitDrawBox with fill, or the box round a filled
// circle or ellipse), cut to the screen.
struct DrawnBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
};
// Calls `watch` for every filled box drawn that shows on the screen, from now until the
// next Configure (tests tell a text written on a box from one written on a picture); an
// empty function stops.
void WatchDrawnBoxes(std::function<void(const DrawnBox&)> watch);

// The trace of what the game draws and plays: from now on, at each flip, `frameEnd` gets
// the frame's number (as FrameCount() after the flip) and every drawing and sound call
// the game made since the last flip, a line each, in order ("picture Graphic\\x.png
// 10 20 keyed", "text 8 8 #ffffff ..."). Pictures, fonts and sounds are named by their
// files or by how and in which order they were made, never by handle, so the lines are
// the same from run to run and from build to build. It goes on across Configure (which
// forgets the names with the handles) until called with an empty function; off, each
// call costs one branch.
void RecordTrace(std::function<void(int frame, const std::string& calls)> frameEnd);

// Frames presented since KitInit.
int FrameCount();
// Screenshots asked for that could not be written (each said so on stderr).
int FailedScreenshots();
// The 640 x 480 back buffer, 5-6-5 words, row after row.
const uint16_t* BackBuffer();
// What the last flip presented (the back buffer keeps its contents across a flip).
bool SaveBackBufferPng(const std::string& path);
// Asks the window to close, as the player closing it would.
void RequestClose();
bool IsHeadless();
// Whether the game folder `dir` holds the file of a game path (".\\Data\\CardList.txt"
// or "Data/CardList.txt"), its names matched in any letter case as the game's reads are.
bool GameFileExistsIn(const std::string& dir, const char* gamePath);

// The file-system calls of KitWriteFileAtomic, in the order it makes them; tests
// replace them to see that order and to make any of them fail.
struct FileSystemCalls {
  int (*makeTemp)(char* name);  // mkstemp
  int (*chmod)(int fd, mode_t mode);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*openFolder)(const char* folder);  // open(O_RDONLY | O_DIRECTORY)
  int (*unlink)(const char* path);
};
FileSystemCalls& AtomicWriteCalls();

}  // namespace kit
