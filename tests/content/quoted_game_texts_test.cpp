// The game's fixed texts (tests/content/quoted_game_texts.txt, written by
// tools/quoted_game_texts.sh) are the game's own, word for word: each stands whole in
// a string literal of the sources the game is built from (the game's own and the
// content generator's data lists), or in one of the generated data lists the game
// reads its names and descriptions from. The literals are read from the sources, not
// from the built program, where an optimising compiler may build a short text inside
// the machine code: the check gives one verdict in every build type.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/game_folder.h"
#include "content/source_literals.h"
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

// The string literals of the game's sources and of the generator of its data lists,
// as written (UTF-8), adjacent literals joined.
const std::vector<std::string>& GameLiterals() {
  const std::string root = MIRTE_SOURCE_DIR;
  static const std::vector<std::string> literals =
      SourceLiterals({root + "/src"}, {root + "/tools/content/data_lists.cpp"});
  return literals;
}

// A text of this file as written (UTF-8): its plain literals are the game's Shift-JIS.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether a literal holds the text whole (its end is the literal's end), or as the
// label before a number's format ("のこり　%d枚まで").
bool InLiterals(const std::vector<std::string>& literals, const std::string& text) {
  const std::string labels[] = {text + U8(u8"　%"), text + " %"};
  for (const std::string& literal : literals) {
    if (literal.size() < text.size()) continue;
    if (EndsWith(literal, text)) return true;
    for (const std::string& label : labels)
      if (literal.find(label) != std::string::npos) return true;
  }
  return false;
}

TEST(QuotedGameTexts, EachStandsWordForWordInTheGame) {
  const std::vector<std::string> texts = ListedTexts();
  ASSERT_GT(texts.size(), 600u) << "the list was read";
  const std::vector<std::string>& literals = GameLiterals();
  ASSERT_GT(literals.size(), 2000u) << "the sources were read";
  const std::set<std::string> lists = DataListPieces();
  ASSERT_GT(lists.size(), 100u) << "the data lists were read";
  for (const std::string& text : texts) {
    EXPECT_TRUE(InLiterals(literals, text) || lists.count(kit::Utf8ToSjis(text)) > 0)
        << "not in the game: \"" << text << "\"";
  }
}

// The check itself: a line that lacks its last full-width space, or has one more, is
// not the game's.
TEST(QuotedGameTexts, ALineOffByOneSpaceIsNotFound) {
  const std::vector<std::string>& literals = GameLiterals();
  const std::string whole = U8(u8"お、すごい！　　　　　");
  ASSERT_TRUE(InLiterals(literals, whole));
  EXPECT_FALSE(InLiterals(literals, whole.substr(0, whole.size() - 3)));  // one full-width space less
  EXPECT_FALSE(InLiterals(literals, whole + U8(u8"　")));
}

// The reading of the sources: escapes undone, adjacent literals joined across blanks
// and comments, nothing from comments, character literals or digit separators.
TEST(QuotedGameTexts, SourcesAreReadAsTheCompilerReadsThem) {
  struct Case {
    const char8_t* source;
    std::vector<const char8_t*> literals;
  };
  const Case cases[] = {
      {u8"f(\"霊力が\" \"全回復した！\");", {u8"霊力が全回復した！"}},
      {u8"a = \"から\"  // the first half\n  /* and */ \"っぽ\";", {u8"からっぽ"}},
      {u8"x(\"a\\\"b\\n\\x41\\101\\\\\", 'c', '\"', \"ピーチコイン\");",
       {u8"a\"b\nAA\\", u8"ピーチコイン"}},
      {u8"// \"not a text\"\n/* \"nor this\" */ int n = 1'000; s = u8\"桃\";", {u8"桃"}},
      {u8"s = R\"(a \"raw\" \\n)\";", {u8"a \"raw\" \\n"}},
      {u8"t = \"一\"; u = \"二\";", {u8"一", u8"二"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const char8_t* literal : c.literals) expected.push_back(U8(literal));
    EXPECT_EQ(StringLiteralsOf(U8(c.source)), expected) << U8(c.source);
  }
}

}  // namespace
