/*
 * Tests the kit's file layer against a fresh temporary game folder: turning game paths into real
 * ones, numbered text-file handles with line reading, scanning and end checks, stdio opening, and
 * the atomic write with its cleanup of leftover temporary files. Each test's SetUp points the
 * kit's data folder at its own TempFolder, and TearDown configures a default kit, so files written
 * by one test never reach the next. CallLog swaps the atomic write's system calls for recording
 * wrappers, so that one test can fail each step in turn and check what is left on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "support/headless_fixture.h"

namespace {

using mirte_test::TempFolder;

// Reinterprets the bytes of a u8 literal as a plain std::string, so UTF-8 names can be joined and
// compared with the std::string paths the kit returns.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class Files : public ::testing::Test {
 protected:
  void SetUp() override { kit::Configure({.headless = true, .dataDir = folder_.Path()}); }
  void TearDown() override { kit::Configure({}); }

  TempFolder folder_;
};

TEST_F(Files, ResolvesBackslashesAndAnyCase) {
  folder_.Write("Data/EnemyList.txt", "x");
  folder_.Write("Graphic/Kedama1.png", "x");
  folder_.Write(Utf8(u8"Graphic/！.png"), "x");
  folder_.Write(Utf8(u8"Graphic/ソフト.png"), "x");
  const std::string root = folder_.Path();
  struct Case {
    const char* gamePath;
    std::string expected;
  };
  const Case cases[] = {
      {".\\Data\\EnemyList.txt", root + "/Data/EnemyList.txt"},
      {"data/enemylist.TXT", root + "/Data/EnemyList.txt"},
      {".\\GRAPHIC\\kedama1.png", root + "/Graphic/Kedama1.png"},
      {".\\Graphic\\！.png", root + Utf8(u8"/Graphic/！.png")},  // a Shift-JIS name
      {".\\Graphic\\ソフト.png", root + Utf8(u8"/Graphic/ソフト.png")},  // 0x5C in a character
      {"Config.ini", root + "/Config.ini"},                  // missing: kept as written
      {"Data\\New\\File.txt", root + "/Data/New/File.txt"},
      {"/tmp/elsewhere.txt", "/tmp/elsewhere.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::ResolvePath(c.gamePath), c.expected) << c.gamePath;
}

TEST_F(Files, ReadsLinesAndScansNumbers) {
  // The first line ends in CR LF and ReadLine returns 9 for it, so the CR is dropped along with
  // the LF. The last line has no break at all.
  folder_.Write("Data/List.txt", "head line\r\n12 34\nlast");
  int file = KitFileOpen(".\\data\\list.txt");
  ASSERT_GT(file, 0);
  char line[100];
  EXPECT_EQ(KitFileReadLine(file, line, sizeof line), 9);
  EXPECT_STREQ(line, "head line");
  int a = 0, b = 0;
  // Scanf continues from where ReadLine stopped and leaves the line break after "34" unread.
  EXPECT_EQ(KitFileScanf(file, "%d %d", &a, &b), 2);
  EXPECT_EQ(a + b, 46);
  EXPECT_EQ(KitFileReadLine(file, line, sizeof line), 0);  // the rest of "12 34"
  EXPECT_FALSE(KitFileAtEnd(file));
  EXPECT_EQ(KitFileReadLine(file, line, 3), 2);  // a long line is cut to fit
  EXPECT_STREQ(line, "la");
  EXPECT_TRUE(KitFileAtEnd(file));
  // Past the end ReadLine returns -1, unlike the 0 it returns for an empty rest of a line.
  EXPECT_EQ(KitFileReadLine(file, line, sizeof line), -1);
  EXPECT_EQ(KitFileClose(file), 0);
}

TEST_F(Files, AtEndComesRightAfterTheFinalLineBreak) {
  struct Case {
    const char* contents;
    int lines;  // lines read while not at the end
  };
  // A final line break ends the file: "a\n" gives one line and no empty second one, while "a\n\n"
  // gives two, because the second break ends an empty line.
  const Case cases[] = {{"", 0}, {"a\n", 1}, {"a\nb\n", 2}, {"a\nb", 2}, {"a\n\n", 2}, {"\n", 1}};
  for (const Case& c : cases) {
    folder_.Write("lines.txt", c.contents);
    int file = KitFileOpen("lines.txt");
    ASSERT_GT(file, 0);
    int lines = 0;
    char line[100];
    // The cap of 10 ends the loop even if AtEnd never turns true.
    while (!KitFileAtEnd(file) && lines < 10) {
      KitFileReadLine(file, line, sizeof line);
      ++lines;
    }
    EXPECT_EQ(lines, c.lines) << '"' << c.contents << '"';
    KitFileClose(file);
  }
}

TEST_F(Files, BadMissingAndClosedHandlesDoNothing) {
  EXPECT_EQ(KitFileOpen("Data/Missing.txt"), -1);
  EXPECT_EQ(KitFileOpen(nullptr), -1);
  folder_.Write("a.txt", "1\n");
  int file = KitFileOpen("a.txt");
  ASSERT_GT(file, 0);
  EXPECT_EQ(KitFileClose(file), 0);
  char line[10] = "keep";
  int value = 5;
  // -1 and 0 are never issued, file is already closed and file + 1000 was never opened. Each call
  // must refuse without writing its out arguments, which is checked after the loop.
  for (int bad : {-1, 0, file, file + 1000}) {
    EXPECT_EQ(KitFileScanf(bad, "%d", &value), EOF);
    EXPECT_EQ(KitFileReadLine(bad, line, sizeof line), -1);
    EXPECT_TRUE(KitFileAtEnd(bad));
    EXPECT_EQ(KitFileClose(bad), -1);
  }
  EXPECT_EQ(value, 5);
  EXPECT_STREQ(line, "keep");
  // A new file never takes the closed file's number, and a reset closes every file.
  int next = KitFileOpen("a.txt");
  EXPECT_NE(next, file);
  kit::FilesReset();
  EXPECT_TRUE(KitFileAtEnd(next));
}

TEST_F(Files, OpenFileUsesTheSamePathRules) {
  folder_.Write("Config.ini", "16 32\n");
  // KitOpenFile resolves its path like KitFileOpen, so "config.INI" reaches Config.ini.
  FILE* file = KitOpenFile("config.INI", "r");
  ASSERT_NE(file, nullptr);
  int a = 0, b = 0;
  EXPECT_EQ(fscanf(file, "%d %d", &a, &b), 2);
  fclose(file);
  // A file that does not exist yet keeps its name as written and is created in the data folder.
  file = KitOpenFile("savefile1.pat", "w+");
  ASSERT_NE(file, nullptr);
  fputs("1\n", file);
  fclose(file);
  EXPECT_EQ(folder_.Read("savefile1.pat"), "1\n");
}

TEST_F(Files, WriteAtomicReplacesTheWholeFile) {
  folder_.Write("savefile1.pat", "old contents that are longer");
  // The upper-case name resolves to the existing file. Reading back exactly "new" shows the longer
  // old contents were replaced whole, not overwritten in place.
  EXPECT_TRUE(KitWriteFileAtomic("SAVEFILE1.pat", "new", 3));
  EXPECT_EQ(folder_.Read("savefile1.pat"), "new");
  EXPECT_TRUE(KitWriteFileAtomic("empty.txt", nullptr, 0));
  EXPECT_TRUE(folder_.Exists("empty.txt"));
  EXPECT_FALSE(KitWriteFileAtomic("No\\Such\\Folder\\x.txt", "x", 1));
  // A null buffer is accepted only with a size of 0. With 4 the write is refused and, as the next
  // line checks, no file is created.
  EXPECT_FALSE(KitWriteFileAtomic("x.txt", nullptr, 4));
  EXPECT_FALSE(folder_.Exists("x.txt"));
}

TEST_F(Files, WriteAtomicLeavesNoTemporaryFileWhenTheRenameFails) {
  folder_.Write("Saves/keep.txt", "old");  // a folder where the file should go
  // The rename onto a folder fails. The folder's contents stay, and the directory holds only
  // "Saves", so the temporary file was removed.
  EXPECT_FALSE(KitWriteFileAtomic("Saves", "new", 3));
  EXPECT_EQ(folder_.Read("Saves/keep.txt"), "old");
  auto entries = std::filesystem::directory_iterator(folder_.Path());
  EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);  // just "Saves"
}

// Records the calls of the atomic write in order, each passed on to the system
// unless it is the one asked to fail.
struct CallLog {
  // The kit's own calls, captured by Install and put back by Remove; every wrapper below passes
  // through to them.
  static inline kit::FileSystemCalls real;
  static inline std::vector<std::string> calls;
  // The one step name to fail; an empty string fails none.
  static inline std::string failing;
  // The descriptor openFolder returned, which lets fsync and close be logged as the folder's or
  // the file's.
  static inline int folderFd = -1;

  // Logs every call. Only on a match it sets errno to EIO and returns true, and the wrapper then
  // returns -1 without calling the real function.
  static bool Fails(const std::string& call) {
    calls.push_back(call);
    if (call != failing) return false;
    errno = EIO;
    return true;
  }
  static void Install() {
    real = kit::AtomicWriteCalls();
    calls.clear();
    folderFd = -1;
    kit::FileSystemCalls& fs = kit::AtomicWriteCalls();
    fs.makeTemp = [](char* name) { return Fails("makeTemp") ? -1 : real.makeTemp(name); };
    fs.chmod = [](int fd, mode_t mode) { return Fails("chmod") ? -1 : real.chmod(fd, mode); };
    fs.write = [](int fd, const void* data, size_t size) {
      return Fails("write") ? ssize_t(-1) : real.write(fd, data, size);
    };
    fs.fsync = [](int fd) { return Fails(fd == folderFd ? "fsync folder" : "fsync file") ? -1 : real.fsync(fd); };
    fs.close = [](int fd) {
      int result = real.close(fd);  // always closed, so nothing leaks
      const bool folder = fd == folderFd;
      if (folder) folderFd = -1;  // the number may come back for the next file
      return Fails(folder ? "close folder" : "close file") ? -1 : result;
    };
    fs.rename = [](const char* from, const char* to) { return Fails("rename") ? -1 : real.rename(from, to); };
    fs.openFolder = [](const char* folder) {
      return Fails("openFolder") ? -1 : (folderFd = real.openFolder(folder));
    };
    // unlink is logged but never failed, so the cleanup after a failed step always really removes
    // the temporary file.
    fs.unlink = [](const char* path) {
      calls.push_back("unlink");
      return real.unlink(path);
    };
  }
  static void Remove() { kit::AtomicWriteCalls() = real; }
};

TEST_F(Files, WriteAtomicFlushesTheFolderAfterTheRenameAndFailsWhenAnyStepFails) {
  const std::vector<std::string> order = {"makeTemp", "chmod", "write", "fsync file", "close file",
                                          "rename", "openFolder", "fsync folder", "close folder"};
  CallLog::Install();
  CallLog::failing = "";
  folder_.Write("savefile1.pat", "old");
  // A run with no failures makes every step exactly once, in this order.
  EXPECT_TRUE(KitWriteFileAtomic("savefile1.pat", "new", 3));
  EXPECT_EQ(CallLog::calls, order);
  EXPECT_EQ(folder_.Read("savefile1.pat"), "new");

  for (const std::string& step : order) {
    SCOPED_TRACE(step);
    folder_.Write("savefile1.pat", "old");
    CallLog::calls.clear();
    CallLog::failing = step;
    EXPECT_FALSE(KitWriteFileAtomic("savefile1.pat", "new", 3));
    // The comparison is <=, so a failing rename counts as before the rename. For example, "fsync
    // file" (index 3) and "rename" (5) are before it, and "openFolder" (6) is after.
    bool beforeRename = std::find(order.begin(), order.end(), step) <= std::find(order.begin(), order.end(), "rename");
    // Until the rename the old file stays; after it, the new file is in place but
    // may not survive a power loss, so the write is not reported done either.
    EXPECT_EQ(folder_.Read("savefile1.pat"), beforeRename ? "old" : "new");
    auto entries = std::filesystem::directory_iterator(folder_.Path());
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);  // no temporary file left
    // A failure before the rename stops the write: the temporary file is removed and
    // nothing is renamed.
    auto called = [](const char* call) {
      return std::count(CallLog::calls.begin(), CallLog::calls.end(), call);
    };
    // The rename is attempted when it is the failing step itself, or when the failing step comes
    // after it.
    EXPECT_EQ(called("rename"), step == "rename" || !beforeRename ? 1 : 0);
    // Temporary file removal happens for every failure up to and including the rename, except a
    // failing makeTemp, which leaves no temporary file to remove.
    EXPECT_EQ(called("unlink"), beforeRename && step != "makeTemp" ? 1 : 0);
  }
  CallLog::Remove();
}

TEST_F(Files, UnfinishedWritesOfAFileAreRemoved) {
  for (const char* name : {"savefile1.pat", "savefile1.pat.tmp-a8Bc9z", "savefile1.pat.tmp-000000",
                           "savefile1.pat.tmp-short", "savefile1.pat.bad", "savefile2.pat.tmp-a8Bc9z",
                           "xsavefile1.pat.tmp-a8Bc9z"})
    folder_.Write(name, "x");
  // Of the seven files only the two with exactly six characters after ".tmp-", belonging to
  // savefile1.pat itself, are removed. The upper-case name still resolves to them.
  EXPECT_EQ(KitRemoveUnfinishedWrites("SAVEFILE1.PAT"), 2);
  EXPECT_FALSE(folder_.Exists("savefile1.pat.tmp-a8Bc9z"));
  EXPECT_FALSE(folder_.Exists("savefile1.pat.tmp-000000"));
  for (const char* kept : {"savefile1.pat", "savefile1.pat.tmp-short", "savefile1.pat.bad",
                           "savefile2.pat.tmp-a8Bc9z", "xsavefile1.pat.tmp-a8Bc9z"})
    EXPECT_TRUE(folder_.Exists(kept)) << kept;
  // A second run finds nothing left, and a null name removes nothing.
  EXPECT_EQ(KitRemoveUnfinishedWrites("savefile1.pat"), 0);
  EXPECT_EQ(KitRemoveUnfinishedWrites(nullptr), 0);
}

}  // namespace
