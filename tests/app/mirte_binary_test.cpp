// Runs the mirte program itself, headless and in a real window under Xvfb.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/headless_fixture.h"

namespace {

using mirte_test::TempFolder;

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Runs a shell command line; returns its exit status (-1 when it did not exit).
int RunShell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole number after "key": in a JSON text, or -1.
long JsonNumber(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\"");
  if (at == std::string::npos) return -1;
  at = json.find(':', at);
  return at == std::string::npos ? -1 : std::strtol(json.c_str() + at + 1, nullptr, 10);
}

std::string Mirte(const std::string& arguments) {
  return Quote(MIRTE_BINARY) + " " + arguments;
}

TEST(MirteBinary, HeadlessRunWritesAScreenshotAndAStateDump) {
  TempFolder out;
  TempFolder game = TempFolder::CopyOf();
  std::string shot = out.Join("shot.png"), state = out.Join("s.json");
  ASSERT_EQ(RunShell(Mirte("--headless --data " + Quote(game.Path()) +
                      " --frames 10 --seed 1 --screenshot 5:" + Quote(shot) +
                      " --dump-state " + Quote(state))),
            0);
  EXPECT_EQ(out.Read("shot.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::string json = out.Read("s.json");
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(JsonNumber(json, "frame"), 10) << json;
}

// A screenshot that cannot be written says why in one line, and the run fails.
TEST(MirteBinary, AScreenshotThatCannotBeWrittenFailsTheRun) {
  TempFolder out;
  TempFolder game = TempFolder::CopyOf();
  const std::string shot = out.Join("missing/shot.png");
  EXPECT_EQ(RunShell("ASAN_OPTIONS=detect_leaks=0 " +
                     Mirte("--headless --data " + Quote(game.Path()) +
                           " --frames 6 --screenshot 3:" + Quote(shot)) +
                     " >/dev/null 2>" + Quote(out.Join("err.txt"))),
            1);
  EXPECT_EQ(out.Read("err.txt"),
            "mirte: cannot write the screenshot " + shot + ": No such file or directory\n");
}

// A screenshot of a frame after the run's last is not taken silently: the run says so
// in one line and fails; the frames it reached are still written.
TEST(MirteBinary, AScreenshotPastTheLastFrameFailsTheRun) {
  TempFolder out;
  TempFolder game = TempFolder::CopyOf();
  const std::string early = out.Join("early.png"), late = out.Join("late.png");
  EXPECT_EQ(RunShell("ASAN_OPTIONS=detect_leaks=0 " +
                     Mirte("--headless --data " + Quote(game.Path()) + " --frames 6 --screenshot 6:" +
                           Quote(early) + " --screenshot 7:" + Quote(late)) +
                     " >/dev/null 2>" + Quote(out.Join("err.txt"))),
            1);
  EXPECT_EQ(out.Read("err.txt"),
            "mirte: no screenshot " + late + ": the run ended at frame 6, before frame 7\n");
  EXPECT_TRUE(out.Exists("early.png"));
  EXPECT_FALSE(out.Exists("late.png"));
}

TEST(MirteBinary, AScriptAloneEndsTheRun) {
  TempFolder out;
  TempFolder game = TempFolder::CopyOf();
  out.Write("script.txt", "3 -\n4 A\n");
  ASSERT_EQ(RunShell(Mirte("--headless --data " + Quote(game.Path()) + " --input " +
                      Quote(out.Join("script.txt")) + " --dump-state " +
                      Quote(out.Join("s.json")))),
            0);
  // Seven frames of script; a loop may flip once more before it sees the close.
  long frames = JsonNumber(out.Read("s.json"), "frame");
  EXPECT_GE(frames, 7);
  EXPECT_LT(frames, 60);
}

// The crafted sounds of the reliability reproducers, loaded at start-up in place of the
// title music and two of the effects: the game runs on, with those sounds silent or
// as long as their data really is.
TEST(MirteBinary, SoundsThatClaimHugeLengthsDoNotStopTheStartUp) {
  TempFolder out;
  TempFolder game = TempFolder::CopyOf();
  const std::string dir = std::string(MIRTE_SOURCE_DIR) + "/tests/fuzz/reproducers/sound/";
  const std::string ogg = Quote(dir + "ogg-last-granule-claims-4e18-samples.ogg");
  ASSERT_EQ(RunShell("cp " + Quote(dir + "mp3-xing-claims-1700000-frames.mp3") + " " +
                     Quote(game.Join("BGM/Title.mp3")) + " && cp " + ogg + " " +
                     Quote(game.Join("SE/Cancel.ogg")) + " && cp " + ogg + " " +
                     Quote(game.Join("SE/Bom.ogg"))),
            0);
  ASSERT_EQ(RunShell(Mirte("--headless --data " + Quote(game.Path()) + " --frames 120 --dump-state " +
                           Quote(out.Join("s.json")))),
            0);
  EXPECT_EQ(JsonNumber(out.Read("s.json"), "frame"), 120);
}

TEST(MirteBinary, TheStartUpRemovesWhatCutShortSavesAndSettingsLeftBehind) {
  TempFolder game = TempFolder::CopyOf();
  game.Write("savefile2.pat", "old");
  game.Write("savefile2.pat.tmp-Q1w2E3", "half a sa");
  game.Write("savefile6.pat.tmp-000000", "");
  game.Write("Config.ini", "16 32 64 128 1024 2048 4096 8192\n100\n250\n");
  game.Write("Config.ini.tmp-a1B2c3", "16 32 6");
  game.Write("notes.txt.tmp-000000", "not ours");
  ASSERT_EQ(RunShell(Mirte("--headless --data " + Quote(game.Path()) + " --frames 3")), 0);
  EXPECT_FALSE(game.Exists("savefile2.pat.tmp-Q1w2E3"));
  EXPECT_FALSE(game.Exists("savefile6.pat.tmp-000000"));
  EXPECT_FALSE(game.Exists("Config.ini.tmp-a1B2c3"));
  EXPECT_EQ(game.Read("savefile2.pat"), "old");
  EXPECT_TRUE(game.Exists("Config.ini"));
  EXPECT_TRUE(game.Exists("notes.txt.tmp-000000"));
}

// A FIFO under the settings' name would make the start-up wait for a writer forever:
// it is not read, and the game starts with the default settings.
TEST(MirteBinary, AFifoNamedConfigIniDoesNotHoldUpTheStartUp) {
  TempFolder out;
  TempFolder game = TempFolder::CopyOf();
  ASSERT_EQ(mkfifo(game.Join("Config.ini").c_str(), 0644), 0);
  ASSERT_EQ(RunShell("timeout 60 " + Mirte("--headless --data " + Quote(game.Path()) + " --frames 30 --dump-state " +
                                              Quote(out.Join("s.json")))),
            0);
  EXPECT_EQ(JsonNumber(out.Read("s.json"), "frame"), 30);
}

// A FIFO in place of the title's music and of pictures (one loaded at the save
// selection, the backdrops of the areas the new game goes on to, which are also read
// ahead while she walks out) would wait for a writer forever: none is read, and the
// game starts and plays on to the end of its script.
TEST(MirteBinary, FifosInPlaceOfMusicAndPicturesDoNotHoldUpTheGame) {
  TempFolder out;
  TempFolder game = TempFolder::CopyOf();
  for (const char* file : {"BGM/Title.mp3", "Graphic/SaveFileS.png", "Graphic/Stage0-1B.png", "Graphic/Stage0-2B.png"}) {
    const std::string path = game.Join(file);
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << file;
  }
  // The new game of the story run (the prologue, Iku's talk and the practice battle end
  // in area 1), then a walk to the right.
  {
    std::ifstream in(std::string(MIRTE_SOURCE_DIR) + "/tests/story/new_game.pad");
    std::stringstream text;
    text << in.rdbuf();
    out.Write("play.pad", text.str() + "600 right\n");
  }
  const int frames = 1509 + 600;
  ASSERT_EQ(RunShell("timeout 300 " + Mirte("--headless --seed 1 --data " + Quote(game.Path()) + " --input " +
                                               Quote(out.Join("play.pad")) + " --dump-state " +
                                               Quote(out.Join("s.json")) + " 2>/dev/null")),
            0);
  const std::string json = out.Read("s.json");
  EXPECT_EQ(JsonNumber(json, "frame"), frames) << json;
  EXPECT_EQ(JsonNumber(json, "level"), 1) << json;
  EXPECT_GE(JsonNumber(json, "area"), 1) << json;
}

TEST(MirteBinary, BadOptionsExitWithStatusTwoAndOneLine) {
  TempFolder out;
  out.Write("bad.txt", "x A\n");
  // The parser's own test covers every problem; these two show how the program ends.
  const std::string cases[] = {"--frames many", "--input " + Quote(out.Join("bad.txt"))};
  for (const std::string& arguments : cases) {
    EXPECT_EQ(RunShell(Mirte("--headless " + arguments + " 2>" + Quote(out.Join("err.txt")))), 2)
        << arguments;
    std::string error = out.Read("err.txt");
    EXPECT_EQ(error.rfind("mirte: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
  }
}

TEST(MirteBinary, OpensAndClosesARealWindowUnderXvfb) {
  if (RunShell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
  TempFolder game = TempFolder::CopyOf();
  TempFolder out;
  // X and audio libraries keep a few allocations to the end; that is not ours to report.
  std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " +
                        Mirte("--data " + Quote(game.Path()) + " --frames 20 --dump-state " +
                              Quote(out.Join("s.json")));
  ASSERT_EQ(RunShell(command + " >/dev/null 2>" + Quote(out.Join("err.txt"))), 0)
      << out.Read("err.txt");
  EXPECT_EQ(JsonNumber(out.Read("s.json"), "frame"), 20);
}

// Start-up errors: each one line on the error output and status 1.
TEST(MirteBinary, StartUpErrorsSayWhatIsMissingInOneLine) {
  TempFolder empty;
  TempFolder out;
  TempFolder game = TempFolder::CopyOf();
  struct Case {
    std::string command;
    std::string begins;  // the line's start
    std::string names;   // a part that the line names
  };
  const Case cases[] = {
      // No display: SDL would fall back to drawing nowhere and run for ever.
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
           Mirte("--data " + Quote(game.Path()) + " --frames 30"),
       "mirte: no display", "--headless"},
      {Mirte("--data " + Quote(empty.Path()) + " --frames 30"),
       "mirte: the game folder \"" + empty.Path() + "\" lacks ", "Data/CardList.txt"},
      {Mirte("--headless --data " + Quote(empty.Path()) + " --frames 30"),
       "mirte: the game folder \"" + empty.Path() + "\" lacks ", "and 8 more"},
  };
  for (const Case& c : cases) {
    std::string command = "ASAN_OPTIONS=detect_leaks=0 " + c.command;
    EXPECT_EQ(RunShell(command + " >/dev/null 2>" + Quote(out.Join("err.txt"))), 1) << c.command;
    std::string error = out.Read("err.txt");
    EXPECT_EQ(error.rfind(c.begins, 0), 0u) << error;
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
  }
}

TEST(MirteBinary, StartedElsewhereItPlaysTheGameFolderBesideIt) {
  TempFolder elsewhere;
  TempFolder out;
  std::string command = "cd " + Quote(elsewhere.Path()) + " && " +
                        Mirte("--headless --frames 5 --dump-state " + Quote(out.Join("s.json")));
  ASSERT_EQ(RunShell(command), 0);
  EXPECT_EQ(JsonNumber(out.Read("s.json"), "frame"), 5);
  // Nothing was written where it was started.
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

TEST(MirteBinary, WithoutASoundDeviceItSaysSoOnceAndPlaysOn) {
  if (RunShell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
  TempFolder game = TempFolder::CopyOf();
  TempFolder out;
  std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=none xvfb-run -a " +
                        Mirte("--data " + Quote(game.Path()) + " --frames 10 --dump-state " +
                              Quote(out.Join("s.json")));
  ASSERT_EQ(RunShell(command + " >/dev/null 2>" + Quote(out.Join("err.txt"))), 0);
  EXPECT_EQ(out.Read("err.txt"), "mirte: no sound device: continuing without sound\n");
  EXPECT_EQ(JsonNumber(out.Read("s.json"), "frame"), 10);
}

}  // namespace
