// Reading the generated game folder in tests: the manifest, whole files, tokens and masks.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content_test {

// The generated folder (MIRTE_GAME_DIR) joined with a relative path.
std::string GamePath(const std::string& relative);

struct ManifestLine {
  std::string path, kind, key, purpose;
  std::string look;  // a picture's kind ("party", "enemy", "block"...), "-" for other files
  int width = 0, height = 0, frames = 0, rate = 0, millis = 0;
};

// The lines of "manifest.txt" (empty when it is missing).
const std::vector<ManifestLine>& ManifestLines();

// The manifest line of a file name as the game's code spells it (".\\Graphic\\kedama1.png",
// Shift-JIS bytes, backslashes, any letter case), or nullptr when the manifest has no such file.
// The game's file tables are checked against the manifest with this.
const ManifestLine* FindInManifest(const std::string& gamePath);

bool ReadWhole(const std::string& path, std::string& bytes);
bool FileExists(const std::string& path);

// Whitespace tokens as the game reads them: runs of bytes without an ASCII blank, tab or line break.
std::vector<std::string> Tokens(const std::string& text);
std::vector<std::string> Lines(const std::string& text);  // without their line ends

// (stage, area) of every area of the game folder (each has an enemy file), in order.
std::vector<std::pair<int, int>> GameFolderAreas();

// Where an object row of an area's object file puts an object of some kind.
struct ObjectRowPlace {
  int stage = 0, area = 0, x = 0, y = 0;
};
// Every row of `kind` in the object files of the game folder's areas, area by area in
// order, each area's rows in file order.
std::vector<ObjectRowPlace> GameFolderObjectRows(int kind);

// Pixel size from a PNG or BMP header; false when the header is not readable.
bool PictureSize(const std::string& path, int& width, int& height);

// A decoded picture as RGB bytes.
struct Rgb8Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  bool Solid(int x, int y) const;  // exact black
};
bool ReadPngRgb(const std::string& path, Rgb8Picture& out);
// A PNG, or an uncompressed 24-bit BMP as the generator writes them.
bool ReadPictureRgb(const std::string& path, Rgb8Picture& out);

}  // namespace content_test
