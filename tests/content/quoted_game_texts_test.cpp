// The game's fixed texts (tests/content/quoted_game_texts.txt, written by
// tools/quoted_game_texts.sh) are the game's own, word for word: each stands whole in
// the compiled program, as the Shift-JIS literal the game draws, or in one of the data
// lists the game reads its names and descriptions from.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/game_folder.h"
#include "kit/kit_internal.h"

namespace {

using namespace content_test;

// The listed texts, UTF-8, without the list's comment lines.
std::vector<std::string> ListedTexts() {
  std::string text;
  EXPECT_TRUE(ReadWhole(std::string(MIRTE_SOURCE_DIR) + "/tests/content/quoted_game_texts.txt", text));
  std::vector<std::string> texts;
  for (const std::string& line : Lines(text))
    if (!line.empty() && line[0] != '#') texts.push_back(line);
  return texts;
}

// The lines of every data list and the blank-separated words of each line (a badge's
// name stands before its cost).
std::set<std::string> DataListPieces() {
  std::set<std::string> pieces;
  for (const auto& entry : std::filesystem::directory_iterator(GamePath("Data"))) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 8 || name.compare(name.size() - 8, 8, "List.txt") != 0) continue;
    std::string text;
    EXPECT_TRUE(ReadWhole(entry.path().string(), text)) << name;
    for (const std::string& line : Lines(text)) {
      pieces.insert(line);
      for (const std::string& word : Tokens(line)) pieces.insert(word);
    }
  }
  return pieces;
}

// Whether the program holds the text as a whole literal (its end is the literal's
// end), or as the label before a number's format ("のこり　%d枚まで").
bool InProgram(const std::string& program, const std::string& sjis) {
  for (const std::string& after : {std::string(1, '\0'), std::string("\x81\x40%"), std::string(" %")})
    if (program.find(sjis + after) != std::string::npos) return true;
  return false;
}

TEST(QuotedGameTexts, EachStandsWordForWordInTheGame) {
  const std::vector<std::string> texts = ListedTexts();
  ASSERT_GT(texts.size(), 600u) << "the list was read";
  std::string program;
  ASSERT_TRUE(ReadWhole(MIRTE_BINARY, program));
  const std::set<std::string> lists = DataListPieces();
  ASSERT_GT(lists.size(), 100u) << "the data lists were read";
  for (const std::string& text : texts) {
    const std::string sjis = kit::Utf8ToSjis(text);
    EXPECT_TRUE(InProgram(program, sjis) || lists.count(sjis) > 0) << "not in the game: \"" << text << "\"";
  }
}

// The check itself: a line that lacks its last full-width space, or has one more, is
// not the game's.
TEST(QuotedGameTexts, ALineOffByOneSpaceIsNotFound) {
  std::string program;
  ASSERT_TRUE(ReadWhole(MIRTE_BINARY, program));
  const std::string whole = "お、すごい！　　　　　";  // compiled to Shift-JIS
  ASSERT_TRUE(InProgram(program, whole));
  EXPECT_FALSE(InProgram(program, whole.substr(0, whole.size() - 2)));
  EXPECT_FALSE(InProgram(program, whole + "\x81\x40"));
}

}  // namespace
