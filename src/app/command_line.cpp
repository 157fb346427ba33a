#include "app/command_line.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>

const char* const kUsage =
    "usage: mirte [--data DIR] [--headless] [--input FILE] [--frames N] [--seed N]\n"
    "             [--screenshot N:PATH]... [--dump-state PATH] [-h|--help]\n"
    "  --data DIR          the game folder; without it the current folder, or else the\n"
    "                      folder \"game\" that the build makes beside this program\n"
    "  --headless          no window, no sound device, a virtual clock\n"
    "  --input FILE        a pad script, a step a line: COUNT BUTTONS [mouse=X,Y,BUTTONS]\n"
    "                      holds BUTTONS for COUNT frames; BUTTONS is -, a number, or\n"
    "                      names joined by +: down left right up A B C D L R START SELECT;\n"
    "                      # starts a comment; without --frames the run ends with it\n"
    "  --frames N          close the window after N frames\n"
    "  --seed N            seed the random numbers\n"
    "  --screenshot N:PATH write the picture shown at frame N as a PNG\n"
    "  --dump-state PATH   write the game's state as JSON at exit\n"
    "\n"
    "controls (keyboard; the first game controller works too):\n"
    "  arrow keys, keypad 2 4 6 8   move; Up enters doors, Down enters pipes\n"
    "  Z      A       jump (higher while held), talk, check; confirm in menus\n"
    "  X      B       swing the hammer, run while held; cancel in menus\n"
    "  C      C       the partner's field ability\n"
    "  A      D       throw the hammer (once it is upgraded)\n"
    "  Q      L       change partner\n"
    "  W      R       flatten (once learned)\n"
    "  Esc    START   start on the title; the pause menu in the field\n"
    "  Space  SELECT  show or hide the HP strip\n"
    "  S, D   buttons 5 and 6, free for the pause menu's key settings\n"
    "  in battle, hold Left for the second page: items, partners, guard, flee\n"
    "  Alt+Enter, F11 fullscreen on and off\n"
    "  closing the window quits (the game saves only at save blocks)\n";

namespace {

template <typename Number>
bool ParseWhole(const std::string& text, Number& value, Number least) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
         value >= least;
}

bool ReadFile(const std::string& path, std::string& text) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char block[4096];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

bool ReadScript(const std::string& path, kit::HostOptions& host, std::string& error) {
  std::string text, problem;
  if (!ReadFile(path, text)) {
    error = "cannot read the input script " + path;
    return false;
  }
  if (!kit::ParsePadScript(text, host.script, problem)) {
    error = path + ": " + problem;
    return false;
  }
  host.hasScript = true;
  return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error) {
  line = CommandLine();
  kit::HostOptions& host = line.host;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    bool takesValue = option == "--data" || option == "--input" || option == "--frames" ||
                      option == "--seed" || option == "--screenshot" || option == "--dump-state";
    if (takesValue && i + 1 >= args.size()) {
      error = option + " needs a value";
      return false;
    }
    const std::string value = takesValue ? args[++i] : "";
    if (option == "--help" || option == "-h") {
      line.help = true;
    } else if (option == "--headless") {
      host.headless = true;
    } else if (option == "--data") {
      struct stat info;
      if (stat(value.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "--data: no folder \"" + value + "\"";
        return false;
      }
      host.dataDir = value;
      line.dataNamed = true;
    } else if (option == "--input") {
      if (!ReadScript(value, host, error)) return false;
    } else if (option == "--frames") {
      if (!ParseWhole(value, host.frameLimit, 0)) {
        error = "--frames needs a whole number of frames, not \"" + value + "\"";
        return false;
      }
    } else if (option == "--seed") {
      if (!ParseWhole(value, host.seed, 0u)) {
        error = "--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"";
        return false;
      }
      host.seeded = true;
    } else if (option == "--screenshot") {
      size_t colon = value.find(':');
      int frame = 0;
      if (colon == std::string::npos || !ParseWhole(value.substr(0, colon), frame, 1) ||
          colon + 1 == value.size()) {
        error = "--screenshot needs N:PATH with a frame number from 1, not \"" + value + "\"";
        return false;
      }
      host.screenshots[frame] = value.substr(colon + 1);
    } else if (option == "--dump-state") {
      line.dumpStatePath = value;
    } else {
      error = "unknown option \"" + option + "\" (see --help)";
      return false;
    }
  }
  return true;
}
