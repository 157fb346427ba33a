#include "app/mirte_main.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_folder.h"
#include "core/state_dump.h"
#include "flow/game_main.h"
#include "kit/kit.h"
#include "kit/kit_host.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

// A screenshot asked for a frame the run never showed: one line for each; false when
// there was one.
bool ReportScreenshotsNotReached(const std::map<int, std::string>& screenshots, int lastFrame) {
  bool allReached = true;
  for (const auto& [frame, path] : screenshots) {
    if (frame <= lastFrame) continue;
    std::fprintf(stderr, "mirte: no screenshot %s: the run ended at frame %d, before frame %d\n",
                 path.c_str(), lastFrame, frame);
    allReached = false;
  }
  return allReached;
}

}  // namespace

int MirteMain(int argc, char** argv) {
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), line, error)) {
    std::fprintf(stderr, "mirte: %s\n", error.c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::string folder;
  if (!ChooseGameFolder(line.dataNamed ? line.host.dataDir : "", ProgramFolder(), folder, error)) {
    std::fprintf(stderr, "mirte: %s\n", error.c_str());
    return 1;
  }
  line.host.dataDir = folder;
  kit::Configure(line.host);
  // A kit that cannot start (no display) has said why on its own line.
  int status = RunGameMain() == -1 ? 1 : 0;
  if (kit::FailedScreenshots() > 0) status = 1;  // each failure said why on its own line
  if (status == 0 && !ReportScreenshotsNotReached(line.host.screenshots, kit::FrameCount())) status = 1;
  KitEnd();  // the app alone ends the kit, however the game ended
  if (!line.dumpStatePath.empty() && !WriteText(line.dumpStatePath, GameStateJson())) {
    std::fprintf(stderr, "mirte: cannot write the state dump %s\n", line.dumpStatePath.c_str());
    return 1;
  }
  return status;
}
