#include "app/game_folder.h"

#include <unistd.h>

#include "kit/kit_host.h"

namespace {

// What start-up reads before the first field frame: the data lists, the title and
// the save selection, the heroine and the first area.
const char* const kStartUpFiles[] = {
    "Data/CardList.txt",     "Data/ItemList.txt",   "Data/BadgeList.txt",
    "Data/EnemyList.txt",    "Graphic/Title.png",   "Graphic/Press.png",
    "Graphic/SaveFile.png",  "Graphic/icon.bmp",    "Graphic/Mirte-Default1.png",
    "Graphic/Stage0-0.png",  "Graphic/Stage0-0M.png",
};

constexpr size_t kNamedAtMost = 3;

// How a damaged or deleted stand-in folder is mended.
const char* const kHowToRegenerate =
    "; ./play.sh (or building the target content) writes the stand-in game folder again";

// "A, B, C and 4 more".
std::string ListOf(const std::vector<std::string>& names) {
  std::string list;
  for (size_t i = 0; i < names.size() && i < kNamedAtMost; ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  if (names.size() > kNamedAtMost) list += " and " + std::to_string(names.size() - kNamedAtMost) + " more";
  return list;
}

}  // namespace

std::vector<std::string> MissingGameFiles(const std::string& dir) {
  std::vector<std::string> missing;
  for (const char* file : kStartUpFiles) {
    if (!kit::GameFileExistsIn(dir, file)) missing.push_back(file);
  }
  return missing;
}

std::string ProgramFolder() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  std::string program(path, static_cast<size_t>(length));
  size_t slash = program.rfind('/');
  return slash == std::string::npos ? "" : program.substr(0, slash == 0 ? 1 : slash);
}

bool ChooseGameFolder(const std::string& named, const std::string& programFolder,
                      std::string& chosen, std::string& error) {
  if (!named.empty()) {
    std::vector<std::string> missing = MissingGameFiles(named);
    if (missing.empty()) {
      chosen = named;
      return true;
    }
    error = "the game folder \"" + named + "\" lacks " + ListOf(missing) + kHowToRegenerate;
    return false;
  }
  const std::string here(".");
  std::vector<std::string> missing = MissingGameFiles(here);
  if (missing.empty()) {
    chosen = here;
    return true;
  }
  constexpr size_t kAll = sizeof kStartUpFiles / sizeof kStartUpFiles[0];
  // A current folder with some of the game's files is a damaged game folder: say so
  // rather than play another one.
  if (missing.size() == kAll && !programFolder.empty()) {
    std::string beside = programFolder + "/game";
    std::vector<std::string> besideMissing = MissingGameFiles(beside);
    if (besideMissing.empty()) {
      chosen = beside;
      return true;
    }
    if (besideMissing.size() < kAll) {
      error = "the game folder \"" + beside + "\" lacks " + ListOf(besideMissing) + kHowToRegenerate;
      return false;
    }
    error = "no game files in the current folder nor in \"" + beside + "\" (" + ListOf(missing) +
            "); give the game folder with --data DIR" + kHowToRegenerate;
    return false;
  }
  error = "the current folder lacks " + ListOf(missing) + "; give the game folder with --data DIR";
  return false;
}
