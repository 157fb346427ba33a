// The revealing windows (the field's balloon and narration window, the battle's balloon
// and Iku's talk box) count a line as its bytes halved, every character taken as two
// bytes, and an odd byte left at the end as a whole cell, so that the cover of a
// finished line stands past its last glyph. The game's own texts are written
// full-width, padded with "　" where a pause is wanted; every stand-in line handed to
// those windows is written the same way; here each is checked as the reveal counts it. (The data lists' names and descriptions go to lists and the bottom
// box, which show their texts at once.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/game_folder.h"
#include "content/source_literals.h"
#include "core/message_windows.h"
#include "support/reveal_end_watch.h"
#include "support/text_fit_watch.h"
#include "techniques/enemy_lore.h"

namespace {

bool LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

// The characters of a Shift-JIS line, each as its bytes.
std::vector<std::string> Characters(const std::string& sjis) {
  std::vector<std::string> characters;
  for (size_t at = 0; at < sjis.size();) {
    const size_t size = LeadByte(static_cast<unsigned char>(sjis[at])) && at + 1 < sjis.size() ? 2 : 1;
    characters.push_back(sjis.substr(at, size));
    at += size;
  }
  return characters;
}

bool Space(const std::string& character) { return character == " " || character == "\x81\x40"; }

// What the cover still hides when the reveal of `sjis` has ended: the characters that
// reach past the bytes revealed (the window's cells, two bytes each) and are not
// spaces, as UTF-8; "" when every glyph stands whole.
std::string CutAtTheEnd(const std::string& sjis) {
  const size_t revealed = 2 * static_cast<size_t>(RevealCells(sjis.c_str()));
  std::string cut;
  size_t at = 0;
  for (const std::string& character : Characters(sjis)) {
    if (at + character.size() > revealed && !Space(character)) cut += character;
    at += character.size();
  }
  return mirte_test::ReadableText(cut);
}

// The half-width characters of a line (digits, letters, half-width kana), as UTF-8.
std::string HalfWidth(const std::string& sjis) {
  std::string half;
  for (const std::string& character : Characters(sjis))
    if (character.size() == 1 && !Space(character)) half += character;
  return mirte_test::ReadableText(half);
}

struct Line {
  std::string where;
  std::string sjis;
  bool name = false;  // the enemy list's name in 「」, as the battle shows it
};

// Iku's lore, every line of every page.
std::vector<Line> LoreLines() {
  std::vector<Line> lines;
  for (int kind = 0; kind < kLoreKinds; ++kind)
    for (int page = 0; page < LorePages(kind); ++page)
      for (int line = 0; line < 3; ++line)
        lines.push_back({"Iku's lore of kind " + std::to_string(kind) + ", page " + std::to_string(page + 1) +
                             ", line " + std::to_string(line + 1),
                         LoreLine(kind, page, line), page == 0 && line == 0});
  return lines;
}

// The sources whose texts go to the revealing windows: the scenes, the battles' talks
// and the practice's pages, the counters and the inn, the signs, the super block's
// pages, the levers' and the save block's notices.
const char* const kWindowSources[] = {
    "src/scenes",
    "src/techniques/battle_talk.cpp",
    "src/techniques/boss_parties.cpp",
    "src/techniques/story_battles.cpp",
    "src/techniques/kaguya_battles.cpp",
    "src/techniques/alice_battle.cpp",
    "src/techniques/practice_battle.cpp",
    "src/inventory/badge_exchange.cpp",
    "src/inventory/card_counter.cpp",
    "src/inventory/counter_pieces.cpp",
    "src/inventory/inn_and_bed.cpp",
    "src/inventory/item_counters.cpp",
    "src/inventory/shop_counter.cpp",
    "src/inventory/status_shop.cpp",
    "src/inventory/storage_counters.cpp",
    "src/field/signboards_flat_water.cpp",
    "src/field/super_block.cpp",
    "src/field/levers_water.cpp",
    "src/core/save_block.cpp",
};

// The stand-in lines of those sources: their texts (not the game's own fixed texts,
// held word for word elsewhere, nor formats, filled in before they are shown, nor
// plain ASCII: names of files and of things).
std::vector<Line> StandInLinesOfTheSources() {
  std::vector<std::string> files;
  for (const char* source : kWindowSources) {
    const std::filesystem::path path = std::filesystem::path(MIRTE_SOURCE_DIR) / source;
    if (!std::filesystem::is_directory(path)) {
      files.push_back(source);
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path))
      if (entry.path().extension() == ".cpp")
        files.push_back(std::filesystem::relative(entry.path(), MIRTE_SOURCE_DIR).string());
  }
  std::vector<Line> lines;
  for (const std::string& file : files) {
    std::string source;
    EXPECT_TRUE(content_test::ReadWhole(std::string(MIRTE_SOURCE_DIR) + "/" + file, source)) << file;
    for (const std::string& literal : content_test::StringLiteralsOf(source)) {
      bool ascii = true;
      for (char c : literal) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
      if (ascii || literal.find('%') != std::string::npos) continue;
      const std::string sjis = mirte_test::SjisText(literal);
      if (!mirte_test::IsTheGamesOwnText(sjis)) lines.push_back({file, sjis});
    }
  }
  return lines;
}

TEST(RevealedTexts, EveryStandInLineEndsItsRevealWhole) {
  std::vector<Line> lines = LoreLines();
  const std::vector<Line> sources = StandInLinesOfTheSources();
  ASSERT_GT(sources.size(), 100u);  // the scenes' talk among them
  lines.insert(lines.end(), sources.begin(), sources.end());
  for (const Line& line : lines) {
    if (mirte_test::IsTheGamesOwnText(line.sjis)) continue;
    const std::string readable = mirte_test::ReadableText(line.sjis);
    EXPECT_EQ(CutAtTheEnd(line.sjis), "") << line.where << ": \"" << readable << "\" (" << line.sjis.size()
                                          << " bytes) stays covered there when its reveal ends";
    // Written as the game's own texts are: full-width letters and digits.
    if (!line.name) {
      EXPECT_EQ(HalfWidth(line.sjis), "") << line.where << ": \"" << readable << "\" has half-width letters";
    }
  }
}

// The rule itself, as the reveal counts: a line of odd length (a half-width letter in
// it) ends its reveal with its last character whole, the cover a whole cell past it.
TEST(RevealedTexts, ALineOfOddLengthEndsItsRevealWithItsLastGlyphWhole) {
  // The literals here are the game's Shift-JIS; what the check names comes back as UTF-8.
  for (const char* line : {"C射撃の弾がたくさん当たって", "めんるいのF.U.Rは", "フィールドでCを押している間、",
                           "「ﾂﾝﾃﾞﾚボックス」　", "Ｃ射撃の弾がたくさん当たって"})
    EXPECT_EQ(CutAtTheEnd(line), "") << mirte_test::ReadableText(line);
  EXPECT_EQ(HalfWidth("ハンマー、B、Cの連続攻撃で"), "BC");
  // A line of 13 full-width characters and a half-width letter is 14 cells long: at the
  // reveal's end its cover starts 14 cells from the left, and only then is it complete.
  const char* line = "Cの弾がたくさん当たって痛い";
  EXPECT_EQ(RevealCells(line), 14);
  const RevealPlan early = PlanReveal(WindowStyle::kBalloon, 2 * 13, 14, 0, 0, false, false);
  EXPECT_FALSE(early.nextMark);
  const RevealPlan plan = PlanReveal(WindowStyle::kBalloon, 2 * 14 + 1, 14, 0, 0, false, false);
  EXPECT_EQ(plan.covers[0].x1, kRevealLeft + 18 * 14);
  EXPECT_TRUE(plan.nextMark);
}

}  // namespace
