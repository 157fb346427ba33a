// Placeholder files: every operation does nothing until the module is written.
#include "kit/kit.h"
#include "kit/kit_internal.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// Every path fails to open with handle -1, the same failure value the image and sound loaders
// return.
int KitFileOpen(const char* path) { return -1; }
int KitFileScanf(int file, const char* format, ...) { return 0; }
int KitFileReadLine(int file, char* buffer, int size) { return 0; }
int KitFileAtEnd(int file) { return 0; }
int KitFileClose(int file) { return 0; }
// No file is ever opened, so callers get nullptr and must handle it.
FILE* KitOpenFile(const char* path, const char* mode) { return nullptr; }
// Nothing is written, and every call reports failure.
bool KitWriteFileAtomic(const char* path, const void* data, size_t size) { return false; }

namespace kit {
// Starts at ".", so paths resolve against the working directory until Configure or SetDataDir sets
// another.
static std::string g_dataDir = ".";
void SetDataDir(const std::string& dir) { g_dataDir = dir; }
const std::string& DataDir() { return g_dataDir; }
// Joins with a single "/" and no checks: "data" and "img/a.png" give "data/img/a.png".
std::string ResolvePath(const char* gamePath) { return g_dataDir + "/" + gamePath; }
void FilesReset() {}
}  // namespace kit
