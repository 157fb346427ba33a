/*
 * Reports what a save slot holds and copies a slot's unreadable file aside before a new save
 * replaces it. ReadSaveSlot separates a missing file from one that opens but does not parse.
 * KeepUnreadableSave uses that answer, reads the whole file with ReadBytes, then walks the copy
 * names in order. It stops at a copy that already holds the same bytes, or writes into the first
 * name that is missing.
 */
#include "core/save_slots.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "kit/kit.h"

namespace {

// An unreadable file larger than this is not copied (and not replaced).
constexpr size_t kCopyLimit = 64u << 20;

enum class FileRead { kMissing, kRead, kFailed };

FileRead ReadBytes(const std::string& path, std::string& bytes) {
  FILE* file = KitOpenFile(path.c_str(), "rb");
  // errno after the failed open separates a missing file (kMissing) from one that exists but
  // cannot be opened (kFailed).
  if (!file) return errno == ENOENT ? FileRead::kMissing : FileRead::kFailed;
  bytes.clear();
  char buffer[4096];
  size_t got;
  bool ok = true;
  while (ok && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // A file past kCopyLimit ends the loop as kFailed, so KeepUnreadableSave returns false and no
    // save replaces it.
    ok = bytes.size() + got <= kCopyLimit;
    if (ok) bytes.append(buffer, got);
  }
  ok = ok && !std::ferror(file);
  std::fclose(file);
  return ok ? FileRead::kRead : FileRead::kFailed;
}

std::string CopyName(int slot, int copy) {
  std::string name = SaveFilePath(slot) + ".bad";
  return copy > 1 ? name + std::to_string(copy) : name;
}

}  // namespace

SaveSlotState ReadSaveSlot(int slot, SaveSummary& summary) {
  FILE* file = KitOpenFile(SaveFilePath(slot).c_str(), "rb");
  if (!file) return errno == ENOENT ? SaveSlotState::kEmpty : SaveSlotState::kUnreadable;
  std::fclose(file);
  return ReadSaveSummary(slot, summary) ? SaveSlotState::kSaved : SaveSlotState::kUnreadable;
}

bool KeepUnreadableSave(int slot) {
  SaveSummary summary;
  if (ReadSaveSlot(slot, summary) != SaveSlotState::kUnreadable) return true;
  std::string bytes;
  if (ReadBytes(SaveFilePath(slot), bytes) != FileRead::kRead) return false;
  for (int copy = 1; copy <= kKeptUnreadableCopies; ++copy) {
    const std::string name = CopyName(slot, copy);
    std::string kept;
    switch (ReadBytes(name, kept)) {
      case FileRead::kRead:
        // A copy holding exactly these bytes means this file is already kept; a copy with other
        // bytes is passed over.
        if (kept == bytes) return true;
        break;
      // A name that exists but cannot be read is skipped, never overwritten.
      case FileRead::kFailed:
        break;
      case FileRead::kMissing:
        return KitWriteFileAtomic(name.c_str(), bytes.data(), bytes.size());
    }
  }
  return false;
}
