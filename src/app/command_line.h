// The command line of mirte, parsed into the kit's host options.
#pragma once

#include <string>
#include <vector>

#include "kit/kit_host.h"

struct CommandLine {
  kit::HostOptions host;
  std::string dumpStatePath;  // empty: no state dump
  bool dataNamed = false;     // --data was given
  bool help = false;
};

// The text of --help (src/app/usage.txt).
extern const char* const kUsage;

// Parses the arguments after the program name and reads the pad script of --input.
// On failure returns false and sets `error` to one line naming the problem.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error);
