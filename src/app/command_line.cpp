/*
 * Parses the program's arguments left to right into a CommandLine, stopping at the first bad one
 * with a one-line error. An option that takes a value consumes the next argument whatever it is. A
 * repeated option overrides the earlier one, while screenshots collect per frame. The --input
 * script is read and parsed during parsing, not later.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>

namespace {

template <typename Number>
bool ParseWhole(const std::string& text, Number& value, Number least) {
  // The whole text must be consumed and fit Number, so "12x", " 12", "" and an overflowing number
  // fail, as does one below `least`.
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
  // Resets everything so no option from an earlier call carries over.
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
    // Advancing i here keeps the value from being read as an option, so "--data --help" names a
    // folder called --help.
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
      // "120:shots/a.png" stores shots/a.png for frame 120; giving the same frame twice keeps the
      // later path.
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
