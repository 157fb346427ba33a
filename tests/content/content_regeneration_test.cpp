// The build's content step (tools/content/game_folder.cmake) writes the game folder again
// whenever a file of it is missing or the generator is newer than the last writing, and
// leaves a whole, current folder alone.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/game_folder.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;
using mirte_test::TempFolder;

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// The content step as the build runs it; returns its exit status. `said` gets its output.
int RunContentStep(const std::string& generator, const std::string& gameDir, const std::string& stamp,
                   std::string* said = nullptr) {
  TempFolder out;
  std::string command = Quote(MIRTE_CMAKE) + " -DGENERATOR=" + Quote(generator) + " -DGAME_DIR=" +
                        Quote(gameDir) + " -DSTAMP=" + Quote(stamp) + " -P " +
                        Quote(std::string(MIRTE_SOURCE_DIR) + "/tools/content/game_folder.cmake") +
                        " >" + Quote(out.Join("out.txt")) + " 2>&1";
  int status = std::system(command.c_str());
  if (said) *said = out.Read("out.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void MakeOlder(const fs::path& path) {
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
}

// A stand-in generator that writes a folder of one data file and counts its runs; it
// fails while a file "fail" lies beside it.
class ContentStep : public ::testing::Test {
 protected:
  void SetUp() override {
    work_.Write("generator.sh",
                "#!/bin/sh\n"
                "here=$(dirname \"$0\")\n"
                "echo run >>\"$here/runs\"\n"
                "[ -e \"$here/fail\" ] && exit 1\n"
                "mkdir -p \"$1/Data\"\n"
                "printf 'list\\n' >\"$1/Data/CardList.txt\"\n"
                "printf '# path\\tkind\\nData/CardList.txt\\tdata\\n' >\"$1/manifest.txt\"\n");
    fs::permissions(Generator(), fs::perms::owner_all);
    MakeOlder(Generator());
    ASSERT_EQ(Run(), 0);
    ASSERT_EQ(Runs(), 1);
  }

  std::string Generator() const { return work_.Join("generator.sh"); }
  std::string Game() const { return work_.Path() + "/game"; }
  std::string Stamp() const { return work_.Path() + "/game.stamp"; }
  int Run(std::string* said = nullptr) const { return RunContentStep(Generator(), Game(), Stamp(), said); }
  int Runs() const {
    const std::string runs = work_.Read("runs");
    return static_cast<int>(std::count(runs.begin(), runs.end(), '\n'));
  }

  TempFolder work_;
};

// The step says why in one line (the build shows it on the console); "" below: left alone.
TEST_F(ContentStep, WritesTheFolderAgainWhenAFileIsMissingOrTheGeneratorIsNewer) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string why;
  };
  const Case cases[] = {
      {"a whole, current folder", [] {}, ""},
      {"a listed file deleted", [&] { fs::remove(Game() + "/Data/CardList.txt"); },
       "Data/CardList.txt is missing"},
      {"the whole folder deleted", [&] { fs::remove_all(Game()); }, "manifest.txt is missing"},
      {"manifest.txt deleted", [&] { fs::remove(Game() + "/manifest.txt"); }, "manifest.txt is missing"},
      {"the stamp deleted", [&] { fs::remove(Stamp()); }, "not written yet"},
      {"a newer generator", [&] {
         fs::last_write_time(Stamp(), fs::last_write_time(Generator()) - std::chrono::hours(1));
       }, "the generator changed"},
  };
  for (const Case& c : cases) {
    const int before = Runs();
    const bool written = !c.why.empty();
    c.change();
    std::string said;
    EXPECT_EQ(Run(&said), 0) << c.what;
    EXPECT_EQ(Runs() - before, written ? 1 : 0) << c.what;
    EXPECT_EQ(said, written ? "-- Writing the stand-in game folder " + Game() + " (" + c.why + ")\n" : "")
        << c.what;
    EXPECT_TRUE(fs::exists(Game() + "/Data/CardList.txt")) << c.what;
    EXPECT_EQ(Run(), 0) << c.what;
    EXPECT_EQ(Runs() - before, written ? 1 : 0) << c.what << ": written once, then left alone";
  }
}

// A generator that failed leaves no stamp: the next build tries again.
TEST_F(ContentStep, AFailedWritingIsTriedAgainAtTheNextBuild) {
  work_.Write("fail", "");
  fs::remove(Game() + "/Data/CardList.txt");
  EXPECT_NE(Run(), 0);
  EXPECT_FALSE(fs::exists(Stamp()));
  fs::remove(work_.Join("fail"));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Runs(), 3);
  EXPECT_TRUE(fs::exists(Game() + "/Data/CardList.txt"));
}

// The real generator puts back a picture deleted from a copy of the generated folder, the
// same bytes as before.
TEST(ContentRegeneration, ADeletedPictureComesBackAsItWas) {
  TempFolder work;
  const std::string game = work.Path() + "/game", stamp = work.Path() + "/game.stamp";
  fs::copy(MIRTE_GAME_DIR, game, fs::copy_options::recursive);
  std::ofstream(stamp).put('\n');
  const std::string name = "Graphic/Title.png";
  std::string original;
  ASSERT_TRUE(content_test::ReadWhole(game + "/" + name, original));
  fs::remove(game + "/" + name);
  ASSERT_EQ(RunContentStep(MIRTE_MAKE_CONTENT, game, stamp), 0);
  std::string written;
  ASSERT_TRUE(content_test::ReadWhole(game + "/" + name, written)) << name << " was not written again";
  EXPECT_TRUE(written == original);
}

}  // namespace
