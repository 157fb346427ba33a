#include "app/mirte_main.h"

#include <cstdio>
#include <string>

#include "core/game_main.h"
#include "core/state_dump.h"
#include "kit/kit_host.h"

int MirteMain(int argc, char** argv) {
  kit::HostOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") options.headless = true;
    else if (arg == "--data" && i + 1 < argc) options.dataDir = argv[++i];
  }
  kit::Configure(options);
  return RunGameMain();
}
