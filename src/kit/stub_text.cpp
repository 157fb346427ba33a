// Placeholder text: every operation does nothing until the module is written.
#include "kit/kit.h"
#include "kit/kit_internal.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// Every request fails with font handle -1 whatever its face, size or edge, so no font handle is
// ever valid.
int CreateFontToHandle(const char* face, int size, int thickness, int type, int charSet, int edgeSize, int italic, int handle, int unused) { return -1; }
int KitDeleteFont(int font) { return 0; }
int KitResetFonts() { return 0; }
// Drawing reports 0 for any font, even a bad handle.
int KitDrawText(int x, int y, const char* text, unsigned colour, int font, unsigned edgeColour, int vertical) { return 0; }
int KitDrawTextFormatted(int x, int y, unsigned colour, int font, const char* format, ...) { return 0; }
int KitDrawTextDefault(int x, int y, const char* text, unsigned colour, unsigned edgeColour) { return 0; }
int KitDrawTextFormattedDefault(int x, int y, unsigned colour, const char* format, ...) { return 0; }
// Every text measures 0 wide, whatever its length or font, and the formatted forms below give 0
// too.
int KitMeasureText(const char* text, int byteLength, int font, int vertical) { return 0; }
int KitMeasureTextFormatted(int font, const char* format, ...) { return 0; }
int KitMeasureTextFormattedDefault(const char* format, ...) { return 0; }
int KitSetDefaultFontSize(int size) { return 0; }
int KitSetDefaultFontFace(const char* face, int charSet) { return 0; }
int KitSetDefaultFontType(int type) { return 0; }

namespace kit {
void TextReset() {}
// Both decoders return an empty string for any input, so code that measures or draws the result
// sees no characters.
std::u32string SjisToUtf32(const char*, size_t) { return {}; }
std::string SjisToUtf8(const char*, size_t) { return {}; }
// Returns its input unchanged, so the result holds the UTF-8 bytes themselves and not Shift-JIS.
std::string Utf8ToSjis(const std::string& utf8) { return utf8; }
}  // namespace kit
