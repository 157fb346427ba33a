// Files of the game folder: game paths to file-system paths, and the KitFile
// operations over handles.
#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "kit/handle_table.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "kit/kit_loop.h"

namespace kit {
namespace {

std::string& DataDirRecord() {
  static std::string dir = ".";
  return dir;
}

bool IsAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

std::string IconvCp932ToUtf8(const std::string& text) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  std::string out(text.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return text;
  out.resize(out.size() - outLeft);
  return out;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `dir` named `name` in any case, or `name` itself when there is none.
std::string MatchName(const std::string& dir, const std::string& name) {
  if (Exists(dir + "/" + name)) return name;
  std::string found = name;
  if (DIR* listing = opendir(dir.c_str())) {
    while (dirent* entry = readdir(listing)) {
      if (strcasecmp(entry->d_name, name.c_str()) == 0) {
        found = entry->d_name;
        break;
      }
    }
    closedir(listing);
  }
  return found;
}

struct KitFile {
  explicit KitFile(FILE* opened) : stream(opened) {}
  ~KitFile() { std::fclose(stream); }
  FILE* stream;
};

HandleTable<KitFile>& Files() {
  static HandleTable<KitFile> files;
  return files;
}

FILE* StreamOf(int file) {
  KitFile* found = Files().Get(file);
  return found ? found->stream : nullptr;
}

}  // namespace

std::string ShiftJisToUtf8(const std::string& text) {
  if (IsAscii(text)) return text;
  std::string converted = SjisToUtf8(text.data(), text.size());
  return converted.empty() ? IconvCp932ToUtf8(text) : converted;
}

void SetDataDir(const std::string& dir) { DataDirRecord() = dir.empty() ? "." : dir; }
const std::string& DataDir() { return DataDirRecord(); }

std::string ResolvePathIn(const std::string& dir, const char* gamePath) {
  if (!gamePath || !*gamePath) return dir;
  if (gamePath[0] == '/') return gamePath;
  std::string path = dir;
  std::string rest = ShiftJisToUtf8(gamePath);
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find_first_of("/\\", start);
    if (end == std::string::npos) end = rest.size();
    std::string name = rest.substr(start, end - start);
    if (!name.empty() && name != ".") {
      std::string matched = MatchName(path, name);
      path += '/';
      path += matched;
    }
    start = end + 1;
  }
  return path;
}

std::string ResolvePath(const char* gamePath) { return ResolvePathIn(DataDir(), gamePath); }

bool GameFileExistsIn(const std::string& dir, const char* gamePath) {
  struct stat info;
  return stat(ResolvePathIn(dir, gamePath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void FilesReset() { Files().Clear(); }

}  // namespace kit

namespace kit {

// The file is opened without waiting for a writer and only then examined.
FILE* OpenRegularForReading(const std::string& path, const char* mode) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FILE* stream = ::fdopen(fd, mode);
  if (!stream) ::close(fd);
  return stream;
}

}  // namespace kit

namespace {

bool ReadsOnly(const char* mode) { return mode[0] == 'r' && std::strchr(mode, '+') == nullptr; }

}  // namespace

int KitFileOpen(const char* path) {
  if (!path) return -1;
  FILE* stream = kit::OpenRegularForReading(kit::ResolvePath(path), "rb");
  if (!stream) return -1;
  return kit::Files().Add(std::make_unique<kit::KitFile>(stream));
}

int KitFileScanf(int file, const char* format, ...) {
  FILE* stream = kit::StreamOf(file);
  if (!stream || !format) return EOF;
  va_list args;
  va_start(args, format);
  int result = std::vfscanf(stream, format, args);
  va_end(args);
  return result;
}

// Reads one line without its line break (a CR before it is dropped too); the part of
// a line that does not fit is skipped. -1 at the end of the file.
int KitFileReadLine(int file, char* buffer, int size) {
  FILE* stream = kit::StreamOf(file);
  if (!stream || !buffer || size <= 0) return -1;
  int length = 0;
  int c = std::fgetc(stream);
  if (c == EOF) {
    buffer[0] = '\0';
    return -1;
  }
  for (; c != EOF && c != '\n'; c = std::fgetc(stream)) {
    if (length < size - 1) buffer[length++] = static_cast<char>(c);
  }
  if (length > 0 && buffer[length - 1] == '\r') --length;
  buffer[length] = '\0';
  return length;
}

// True when no byte is left: right after the final line break, a trailing newline
// making no extra line.
int KitFileAtEnd(int file) {
  FILE* stream = kit::StreamOf(file);
  if (!stream) return 1;
  int c = std::fgetc(stream);
  if (c == EOF) return 1;
  std::ungetc(c, stream);
  return 0;
}

int KitFileClose(int file) { return kit::Files().Remove(file) ? 0 : -1; }

FILE* KitOpenFile(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  if (ReadsOnly(mode)) return kit::OpenRegularForReading(kit::ResolvePath(path), mode);
  return std::fopen(kit::ResolvePath(path).c_str(), mode);
}

namespace kit {

// The system's own calls, each with its error in errno.
FileSystemCalls& AtomicWriteCalls() {
  static FileSystemCalls calls = {
      [](char* name) { return ::mkstemp(name); },
      [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
      [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
      [](int fd) { return ::fsync(fd); },
      [](int fd) { return ::close(fd); },
      [](const char* from, const char* to) { return std::rename(from, to); },
      [](const char* folder) { return ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC); },
      [](const char* path) { return ::unlink(path); },
  };
  return calls;
}

}  // namespace kit

namespace {

// The temporary file of a write to `target`: "NAME.tmp-" and six random characters.
constexpr char kTempMark[] = ".tmp-";
constexpr size_t kTempRandom = 6;

bool WriteAll(const kit::FileSystemCalls& fs, int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = fs.write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable: until the folder is flushed, a power loss may
// bring the old file back.
bool SyncFolder(const kit::FileSystemCalls& fs, const std::string& folder) {
  int fd = fs.openFolder(folder.c_str());
  if (fd < 0) return false;
  bool ok = fs.fsync(fd) == 0;
  return fs.close(fd) == 0 && ok;
}

}  // namespace

// Writes a temporary file beside the target, flushes it to the disk, renames it over
// the old file and flushes the folder, so that a crash or a power loss leaves either
// the old file or the new one. True only when all of it succeeded.
bool KitWriteFileAtomic(const char* path, const void* data, size_t size) {
  if (!path || (!data && size > 0)) return false;
  const kit::FileSystemCalls& fs = kit::AtomicWriteCalls();
  std::string target = kit::ResolvePath(path);
  std::string temp = target + kTempMark + std::string(kTempRandom, 'X');
  int fd = fs.makeTemp(temp.data());
  if (fd < 0) return false;
  bool ok = fs.chmod(fd, 0644) == 0 && WriteAll(fs, fd, static_cast<const char*>(data), size) &&
            fs.fsync(fd) == 0;
  ok = fs.close(fd) == 0 && ok;
  bool renamed = ok && fs.rename(temp.c_str(), target.c_str()) == 0;
  if (!renamed) {
    const int why = errno;  // the caller may report it; the clean-up must not change it
    fs.unlink(temp.c_str());
    errno = why;
    return false;
  }
  return SyncFolder(fs, FolderOf(target));
}

// Removes what a write to `path` that was cut short (by a crash or a kill) left
// behind: its temporary files "NAME.tmp-XXXXXX". Returns how many were removed.
int KitRemoveUnfinishedWrites(const char* path) {
  if (!path) return 0;
  std::string target = kit::ResolvePath(path);
  std::string folder = FolderOf(target);
  std::string prefix = target.substr(target.rfind('/') + 1) + kTempMark;
  DIR* listing = opendir(folder.c_str());
  if (!listing) return 0;
  int removed = 0;
  while (dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name.size() != prefix.size() + kTempRandom || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    if (unlink((folder + "/" + name).c_str()) == 0) ++removed;
  }
  closedir(listing);
  return removed;
}
