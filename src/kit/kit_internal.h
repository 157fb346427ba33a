// How the kit's modules reach each other. Only src/kit includes this header.
//
//   backend   window or headless: events, pad, clock, pacing, presenting
//   render    back buffer, pictures, drawing state (blend, brightness, filter)
//   text      fonts and glyphs; draws through render's glyph blitter
//   audio     sounds, voices and the mixer; the device is opened by the backend
//   files     game-folder paths
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "kit/kit_host.h"

namespace kit {

// ---- backend --------------------------------------------------------------------
// Milliseconds since KitInit: the virtual clock when headless, else real time.
double NowMs();
// True between KitInit and KitEnd.
bool IsRunning();
// Headless: moves the virtual clock on by `ms` without a flip (a blocking sound's
// length). The audio module has already moved its voices on; do not call
// AudioAdvanceVirtual from here.
void AdvanceVirtualClock(double ms);

// ---- render -----------------------------------------------------------------------
void RenderReset();  // back buffer black, every picture freed, drawing state to defaults
// At each flip: the pixels of files whose last picture went a flip or two ago are
// freed now, and those no draw has read for a while dropped. Until then a load of the
// same file takes them back without decoding (an area change deletes its pictures and
// loads the next area's, many of them the same).
void ImagesFrameEnd();
// Draws an 8-bit coverage mask (0..255) in one colour at (x, y), through the current
// blend mode and brightness, clipped to the screen. Text uses this for its glyphs.
void BlitCoverage(int x, int y, const uint8_t* coverage, int width, int height, int pitch,
                  uint8_t r, uint8_t g, uint8_t b);
// Tells the box watch (WatchDrawnBoxes) of a filled box drawn from (x1, y1) to (x2, y2).
void NoteFilledBox(long long x1, long long y1, long long x2, long long y2);
// Writes 5-6-5 pixels as a PNG (24-bit).
bool WritePng565(const std::string& path, const uint16_t* pixels, int width, int height);

// ---- text ---------------------------------------------------------------------------
void TextReset();  // every font freed, the default font settings restored

// ---- audio --------------------------------------------------------------------------
void AudioReset();                      // every sound freed, voices stopped
void AudioAdvanceVirtual(double ms);    // headless: the play state follows the virtual clock
// The mixer the audio device calls: fills `frames` stereo 16-bit frames at `rate` Hz.
void AudioMix(int16_t* out, int frames, int rate);

// ---- files --------------------------------------------------------------------------
void SetDataDir(const std::string& dir);
const std::string& DataDir();
// The file-system path of a game path: backslashes as separators, relative to the
// game folder, each missing component matched case-insensitively, Shift-JIS names
// converted to the file system's UTF-8. Absolute paths are kept as they are.
std::string ResolvePath(const char* gamePath);
std::string ResolvePathIn(const std::string& dir, const char* gamePath);
void FilesReset();  // every open KitFile closed
// Opens a file (a file-system path) for reading only when it is a regular file: a
// FIFO, a device or a folder under a game file's name would block the game or feed it
// endless bytes. Null otherwise. Every game file the kit reads is opened through it.
FILE* OpenRegularForReading(const std::string& path, const char* mode);

// ---- trace (draw_trace.cpp) ---------------------------------------------------------
// True while the host records the trace (RecordTrace): every call that draws or sounds
// then writes its line, behind `if (g_tracing) [[unlikely]]`.
extern bool g_tracing;
// One line of this frame's trace, from a printf format; `drawn` adds the drawing state
// the call draws under (blend, brightness; the filter as well when `resampled`).
void TraceCall(bool drawn, bool resampled, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Hands the frame's lines to the host and starts the next frame's.
void TraceFrameEnd(int frame);
// Forgets every name and line (a fresh kit: handles start again).
void TraceReset();
// A number as the trace prints it: whole, or to four places; a colour word as #rrggbb.
std::string TraceNumber(double value);
std::string TraceColour(unsigned colour);
// What the trace calls each handle, given when it was made.
void TraceNamePicture(int image, const char* format, ...) __attribute__((format(printf, 2, 3)));
const std::string& TracePictureName(int image);
int TraceNextMadePicture();  // 1, 2, ...: the order of the pictures made in memory
void TraceForgetPicture(int image);
void TraceForgetAllPictures();
void TraceNamePixelImage(int pixelImage, const std::string& name);
const std::string& TracePixelImageName(int pixelImage);
int TraceNextMadePixelImage();
void TraceNameFont(int font, const std::string& name);
const std::string& TraceFontName(int font);
void TraceNameSound(int sound, const std::string& name);
const std::string& TraceSoundName(int sound);

// ---- text encoding --------------------------------------------------------------------
// Shift-JIS (CP932) bytes to UTF-32 code points; bad bytes become U+FFFD.
std::u32string SjisToUtf32(const char* text, size_t byteLength);
std::string SjisToUtf8(const char* text, size_t byteLength);
std::string Utf8ToSjis(const std::string& utf8);

}  // namespace kit
