// The README's table of action commands tells a player what each instruction in the
// battle's message bar asks: every instruction the game can show there (an order that
// ends "…ろ！" or "…せ！", the battle's one form of them) stands word for word in a row
// of that table, so a new card or partner move cannot come without its row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/game_folder.h"
#include "content/source_literals.h"

namespace {

using namespace content_test;

// A UTF-8 text written here (the sources' other literals become Shift-JIS).
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first cells of the README's instruction table: the rows under the header
// "| instruction | what to do |".
std::string InstructionCells() {
  std::string readme;
  EXPECT_TRUE(ReadWhole(std::string(MIRTE_SOURCE_DIR) + "/README.md", readme));
  std::string cells;
  bool inTable = false;
  for (const std::string& line : Lines(readme)) {
    const size_t bar = line.find('|');
    if (bar == std::string::npos) {
      inTable = false;
      continue;
    }
    if (line.find("| instruction | what to do |") != std::string::npos) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    const size_t next = line.find('|', bar + 1);
    if (next != std::string::npos) cells += line.substr(bar + 1, next - bar - 1) + "\n";
  }
  return cells;
}

TEST(ReadmeInstructions, EveryInstructionOfTheMessageBarHasItsRow) {
  const std::string cells = InstructionCells();
  ASSERT_FALSE(cells.empty()) << "no instruction table in README.md";
  std::set<std::string> orders;
  for (const std::string& literal : SourceLiterals({std::string(MIRTE_SOURCE_DIR) + "/src"}, {}))
    if (EndsWith(literal, Utf8(u8"ろ！")) || EndsWith(literal, Utf8(u8"せ！"))) orders.insert(literal);
  // The battle's own instructions are there to be found: the hammer's, and the laser card's.
  EXPECT_TRUE(orders.count(Utf8(u8"メーターが最大になるタイミングでAを押せ！")));
  EXPECT_TRUE(orders.count(Utf8(u8"攻撃範囲をAで決めろ！")));
  for (const std::string& order : orders)
    EXPECT_NE(cells.find(order), std::string::npos) << "README.md's instruction table lacks \"" << order << "\"";
}

}  // namespace
