// The game kit: every platform operation the game calls.
//
// Handles: pictures, pixel images, fonts, sounds and files are int handles;
// -1 means failure. 0 and -1 are never issued, a freed number is never issued
// again, and every operation given a bad, freed or stale handle does nothing.
//
// Texts are Shift-JIS (CP932) bytes; the kit converts them only to draw.
// Paths are relative to the game folder; backslashes work as separators and a
// name that does not exist with its exact case is looked up case-insensitively.
#pragma once

#include <cstdint>
#include <cstdio>

// ---- window and loop -------------------------------------------------------
int ChangeWindowMode(int windowed);
int KitSetLogEnabled(int enabled);
int KitSetWindowTitle(const char* title);
int KitInit();  // 0, or -1 on failure
int KitSetScreenMode(int width, int height, int depth, int refreshRate);
int KitSetAlwaysRun(int enabled);
int KitSetDrawTarget(int target);  // -2: the back buffer
int KitProcessMessages();          // 0, or -1 once the window is closing (sticky)
int KitClearScreen();
int KitFlip();
int KitGetFlipCount();  // the frames presented since KitInit
int KitEnd();

// ---- time and random -------------------------------------------------------
int KitGetMilliseconds();
int KitWait(int milliseconds);  // pumps messages, draws nothing
int KitWaitForKey();            // waits until no key is held, then for a press
int KitRandom(int n);           // 0..n inclusive; 0 for n <= 0

// ---- input -----------------------------------------------------------------
int KitGetPadInput(int source);  // bits 1 down, 2 left, 4 right, 8 up, 16.. buttons
int KitGetMouseButtons();        // bit 0 left, bit 1 right, bit 2 middle
int KitGetMousePosition(int* x, int* y);

// ---- pictures ----------------------------------------------------------------
int KitSetTransparentColor(int r, int g, int b);
int KitLoadImage(const char* path, int unused = 0);
int KitLoadImageAlpha(const char* path);
int KitGetImageSize(int image, int* width, int* height);  // -1 and 0x0 on a bad handle
int KitMakeImage(int width, int height, int unused = 0);
int KitCaptureScreen(int x1, int y1, int x2, int y2, int image, int unused = 1);
int KitDeriveImage(int x, int y, int width, int height, int source);
int KitDeleteImage(int image, int unused = 0);
int KitDeleteAllImages(int unused = 0);

// Starts decoding a picture file on a worker thread under key colour (r, g, b), so
// that a later KitLoadImage of it under that key colour takes its pixels without
// decoding them then (its screen words for plain copies made as well: meant for the
// layers of an area about to be loaded). A load of another file or under another key
// colour, or of a file changed since, decodes on the spot as ever. 0, or -1 for a
// null path.
int KitDecodeAhead(const char* path, int r, int g, int b);
// Forgets every picture decoded ahead that no load took (the load did not come).
int KitDropDecodedAhead();

// A loaded picture's pixels are decoded at its first draw, and those no draw has read
// for a while are dropped and decoded again at the next. KitPrepareImage starts
// decoding the pixels of `image` on a worker thread when they are not in memory, so
// that its next draw finds them ready: they are taken in at a flip, or by that draw,
// which waits for the worker if it is not done. With hold 1..32 the pixels are also
// kept from the idle drop until KitReleaseImages(hold) (pictures to be drawn soon: the
// coming battle's, the scene's); hold 0 keeps nothing. 0, or -1 for a bad handle or hold.
int KitPrepareImage(int image, int hold);
// Lets the idle drop have again the pictures held under `hold`. 0, or -1 for a bad hold.
int KitReleaseImages(int hold);

// Pixel images: plain RGBA pixel arrays that are not drawn directly.
int KitLoadPixelImage(const char* path);
int KitMakePixelImage(int width, int height);
int KitGetPixelImageSize(int pixelImage, int* width, int* height);
int KitGetPixel(int pixelImage, int x, int y, int* r, int* g, int* b, int* a);
int KitSetPixel(int pixelImage, int x, int y, int r, int g, int b, int a);
// Row y's first `count` pixels (at most the width) as r, g, b, a bytes into `rgba`;
// -1 for a bad handle or row.
int KitGetPixelRow(int pixelImage, int y, uint8_t* rgba, int count);
// Writes row y's first `count` pixels (at most the width) from r, g, b, a bytes.
int KitSetPixelRow(int pixelImage, int y, const uint8_t* rgba, int count);
int KitImageFromPixels(int pixelImage);  // a drawable copy
int KitDeletePixelImage(int pixelImage);
// The length and a hash of a picture file's bytes: what tells the file a worker read
// from the same file changed (or deleted) since.
struct KitFileStamp {
  uint64_t length = 0, hash = 0;
  bool operator==(const KitFileStamp&) const = default;
};
// Reads a picture file row by row without keeping its pixels: size(context, width,
// height), when given, hears the picture's size first and may refuse it (false: no row
// comes); then row(context, y, rgba, width) gets each row once, in any order, as r, g,
// b, a bytes. 0, or -1 when the file cannot be read or decoded or its size was refused
// (rows already passed stay passed). `stamp`, when given, gets the stamp of the bytes
// read, whenever they could be read (decoded or not).
int KitReadImageRows(const char* path, bool (*size)(void* context, int width, int height),
                     void (*row)(void* context, int y, const uint8_t* rgba, int width), void* context,
                     KitFileStamp* stamp = nullptr);
// The stamp of a picture file as it is now: 0, or -1 when the file cannot be read
// (missing, or larger than any picture file).
int KitStampPictureFile(const char* path, KitFileStamp* stamp);

// ---- drawing -----------------------------------------------------------------
// Colours are packed 5-6-5 words from KitGetColor.
unsigned KitGetColor(int r, int g, int b);
int KitDrawImage(int x, int y, int image, int transparent);
int KitDrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                        int mirror = 0);  // centred at (x, y); angle clockwise in radians
int KitDrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int image,
                     int transparent, int mirror = 0);
int KitDrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                     int transparent);  // corners top-left, top-right, bottom-right, bottom-left
int KitDrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
int KitDrawBox(int x1, int y1, int x2, int y2, unsigned colour, int fill);  // x2, y2 exclusive
int KitDrawLine(int x1, int y1, int x2, int y2, unsigned colour, int thickness = 1);
int KitDrawCircle(int cx, int cy, int radius, unsigned colour, int fill);
int KitDrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned colour, int fill);
int KitDrawEllipse(int cx, int cy, int rx, int ry, unsigned colour, int fill);
int KitSetBlendMode(int mode, int param);  // 0 opaque, 1 alpha (param 0..255), 11 multiply
int KitSetDrawBrightness(int r, int g, int b);
int KitSetScaleFilter(int mode);  // 1 bilinear, 0 nearest

// ---- fonts and text ----------------------------------------------------------
int CreateFontToHandle(const char* face, int size, int thickness, int type, int charSet = -1,
                       int edgeSize = -1, int italic = 0, int handle = -1, int unused = -1);
int KitDeleteFont(int font);
int KitResetFonts();  // deletes every font and rebuilds the default font
int KitDrawText(int x, int y, const char* text, unsigned colour, int font, unsigned edgeColour = 0,
                int vertical = 0);
int KitDrawTextFormatted(int x, int y, unsigned colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int KitDrawTextDefault(int x, int y, const char* text, unsigned colour, unsigned edgeColour = 0);
int KitDrawTextFormattedDefault(int x, int y, unsigned colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int KitMeasureText(const char* text, int byteLength, int font, int vertical = 0);
int KitMeasureTextFormatted(int font, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
int KitMeasureTextFormattedDefault(const char* format, ...) __attribute__((format(printf, 1, 2)));
int KitSetDefaultFontSize(int size);
int KitSetDefaultFontFace(const char* face, int charSet = -1);
int KitSetDefaultFontType(int type);

// The box the texts drawn next stand in, as their drawer names it (x2, y2 exclusive):
// a window's inside, a balloon's lines, a tab. Boxes nest; each begin has its end, and
// outside every box a text stands on the screen alone. Nothing is drawn: a host that
// watches the texts drawn measures each against its box (`name` must outlive the box).
void KitBeginTextBox(int x1, int y1, int x2, int y2, const char* name);
void KitEndTextBox();
// A text the drawer will show at (x, y) in `font` once its turn comes (a revealing
// window's later line): a watching host measures it as drawn; nothing is drawn.
void KitNoteTextToCome(int x, int y, const char* text, int font);
// A box named for the life of the scope.
class KitTextBox {
 public:
  KitTextBox(int x1, int y1, int x2, int y2, const char* name) { KitBeginTextBox(x1, y1, x2, y2, name); }
  ~KitTextBox() { KitEndTextBox(); }
  KitTextBox(const KitTextBox&) = delete;
  KitTextBox& operator=(const KitTextBox&) = delete;
};

// ---- sound -------------------------------------------------------------------
int KitLoadSound(const char* path, int buffers = 3, int unused = -1);
int KitPlaySound(int sound, int type, int fromStart = 1);  // type 0 blocking, 1 once, 3 loop
int KitStopSound(int sound);
int KitDeleteSound(int sound, int unused = 0);
int KitDeleteAllSounds();
int KitIsSoundPlaying(int sound);
int KitSetSoundVolume(int volume, int sound);  // 0 silent .. 255 full
int KitSetSoundFrequency(int hz, int sound);   // -1 restores the file's own rate

// ---- files in the game folder --------------------------------------------------
int KitFileOpen(const char* path);  // read only; -1 when missing or not a regular file
int KitFileScanf(int file, const char* format, ...) __attribute__((format(scanf, 2, 3)));
int KitFileReadLine(int file, char* buffer, int size);
int KitFileAtEnd(int file);
int KitFileClose(int file);

// Standard-library access to the game folder, with the same path rules; a file opened
// for reading only must be a regular file (a FIFO or a device is refused, not waited on).
FILE* KitOpenFile(const char* path, const char* mode);
// Writes a whole file safely: a new file renamed over the old one, the file and then
// its folder flushed to the disk. True only when all of that succeeded.
bool KitWriteFileAtomic(const char* path, const void* data, size_t size);
// Removes the temporary files that writes to `path` cut short left behind; returns
// how many there were.
int KitRemoveUnfinishedWrites(const char* path);
