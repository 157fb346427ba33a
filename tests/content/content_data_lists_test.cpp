// The data lists tokenise as the game reads them: whitespace tokens, Shift-JIS names,
// the counts and byte limits of each list, and enemy statistics that fit each kind's attacks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/game_folder.h"

namespace {

using namespace content_test;

std::vector<std::string> ListTokens(const char* name) {
  std::string text;
  EXPECT_TRUE(ReadWhole(GamePath(std::string("Data/") + name), text)) << name;
  return Tokens(text);
}

bool IsInteger(const std::string& s) {
  char* end = nullptr;
  std::strtol(s.c_str(), &end, 10);
  return !s.empty() && *end == '\0';
}

bool IsReal(const std::string& s) {
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

// A token of valid Shift-JIS: single bytes below 0x80 or half-width kana, or lead/trail pairs.
bool IsShiftJis(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t c = uint8_t(s[i]);
    if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) continue;
    if (!((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) || i + 1 >= s.size()) return false;
    uint8_t t = uint8_t(s[++i]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
  }
  return true;
}

TEST(ContentDataLists, CountsAndByteLimits) {
  struct Case {
    const char* name;
    size_t tokens;
    size_t limit;  // longest token in bytes
  };
  const Case cases[] = {{"ItemList.txt", 6, 29},       {"ItemExplainList.txt", 12, 49},
                        {"BadgeList.txt", 62, 29},     {"BadgeExplainList.txt", 62, 79},
                        {"CardList.txt", 25, 29},      {"CardExplainList.txt", 50, 79}};
  for (const Case& c : cases) {
    std::vector<std::string> t = ListTokens(c.name);
    EXPECT_EQ(t.size(), c.tokens) << c.name;
    for (const std::string& token : t) {
      EXPECT_LE(token.size(), c.limit) << c.name << ": " << token;
      EXPECT_TRUE(IsShiftJis(token)) << c.name;
    }
  }
}

TEST(ContentDataLists, BadgeCostsAndTheNamesTheGameGives) {
  std::vector<std::string> badges = ListTokens("BadgeList.txt");
  ASSERT_EQ(badges.size(), 62u);
  for (size_t i = 1; i < badges.size(); i += 2) {
    ASSERT_TRUE(IsInteger(badges[i])) << "badge " << (i + 1) / 2;
    int cost = std::atoi(badges[i].c_str());
    EXPECT_GE(cost, -128);
    EXPECT_LE(cost, 127);
  }
  struct Given {
    int id;
    const char* name;
    int cost;
  };
  const Given given[] = {{7, "タマーニゼッペキ", 3},   {8, "HPミエール", 2},        {10, "パワープラス", 9},
                         {14, "パワープラスP", 6},     {15, "イツーモケンコー", 3}, {16, "ショウリノイブーキ", 3},
                         {17, "ニンギョウドロー", 2},  {18, "グリモワドロー", 1},   {19, "ウチワドロー", 1},
                         {20, "ヒョウタンドロー", 3},  {21, "セイギョボウドロー", 2}, {22, "テンテキドロー", 1},
                         {23, "スバヤクカワール", 5},  {25, "レイリョクセツヤク", 4}, {26, "レイリョクセツヤクP", 4}};
  for (const Given& g : given) {
    EXPECT_EQ(badges[2 * g.id - 2], g.name) << "badge " << g.id;
    EXPECT_EQ(std::atoi(badges[2 * g.id - 1].c_str()), g.cost) << "badge " << g.id;
  }
  std::vector<std::string> lines = ListTokens("BadgeExplainList.txt");
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[2 * 23 - 2], "戦闘中なかまチェンジをしても");
  EXPECT_EQ(lines[2 * 23 - 1], "ターンを消費しなくなる");
  EXPECT_EQ(lines[2 * 15 - 1], "　");  // an empty second line is still one token
}

TEST(ContentDataLists, CardNamesAndLinesTheGameGives) {
  std::vector<std::string> names = ListTokens("CardList.txt");
  ASSERT_EQ(names.size(), 25u);
  EXPECT_EQ(names[10 - 1], "身代わり人形");
  EXPECT_EQ(names[11 - 1], "グリモワール");
  EXPECT_EQ(names[13 - 1], "伊吹瓢");
  EXPECT_EQ(names[14 - 1], "天狗団扇");
  EXPECT_EQ(names[15 - 1], "制御棒");
  EXPECT_EQ(names[16 - 1], "三粒の天滴");
  std::vector<std::string> lines = ListTokens("CardExplainList.txt");
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[2 * 7 - 2], "霊力を全回復する");
  EXPECT_EQ(lines[2 * 20 - 1], "攻撃力は緋想の剣の2倍");
}

// Per kind: whether it has a strike, and the most bullets its B and C shots release
// (0: the kind has no such attack, so its power must be 0). The black box's strike is
// its crush; Kaguya's B hits are the bullets of her dragon jewel.
struct AttackLimits {
  bool strike;
  int bMost, cMost;
};
const AttackLimits kLimits[35] = {
    {true, 1, 3},   {false, 1, 0},  {true, 0, 0},   {false, 3, 5},  {true, 3, 5},   {true, 1, 1},  {false, 4, 0},
    {false, 1, 5},  {true, 0, 0},   {true, 6, 4},   {true, 7, 0},   {true, 0, 0},   {false, 9, 0}, {true, 0, 0},
    {true, 0, 0},   {true, 0, 0},   {true, 0, 0},   {true, 3, 3},   {true, 0, 0},   {true, 1, 8},  {true, 1, 8},
    {true, 6, 1},   {true, 2, 4},   {true, 0, 0},   {true, 0, 1},   {true, 5, 0},   {true, 1, 6},  {false, 1, 3},
    {true, 1, 0},   {true, 1, 1},   {true, 1, 0},   {true, 1, 0},   {true, 1, 0},   {true, 1, 0},  {true, 0, 0},
};

TEST(ContentDataLists, EnemyListRowsFitEachKind) {
  std::vector<std::string> t = ListTokens("EnemyList.txt");
  ASSERT_EQ(t.size(), 10u * 36u);  // a header row and kinds 0..34
  for (int kind = 0; kind < 35; ++kind) {
    const std::string* row = &t[10 * (kind + 1)];
    EXPECT_LE(row[0].size(), 19u) << "kind " << kind;
    EXPECT_TRUE(IsShiftJis(row[0]));
    for (int i : {1, 2, 3, 5, 7, 8, 9}) EXPECT_TRUE(IsInteger(row[i])) << "kind " << kind << " token " << i;
    for (int i : {4, 6}) EXPECT_TRUE(IsReal(row[i])) << "kind " << kind << " token " << i;
    int strike = std::atoi(row[3].c_str()), bHits = std::atoi(row[5].c_str()), cHits = std::atoi(row[7].c_str());
    double bPower = std::atof(row[4].c_str()), cPower = std::atof(row[6].c_str());
    int altitude = std::atoi(row[9].c_str());
    EXPECT_GT(std::atoi(row[2].c_str()), 0) << "kind " << kind;
    EXPECT_TRUE(altitude >= 0 && altitude <= 2) << "kind " << kind;
    const AttackLimits& l = kLimits[kind];
    if (!l.strike) {
      EXPECT_EQ(strike, 0) << "kind " << kind;
    }
    if (l.bMost == 0) {
      EXPECT_EQ(bPower, 0.0) << "kind " << kind;
    }
    if (l.cMost == 0) {
      EXPECT_EQ(cPower, 0.0) << "kind " << kind;
    }
    if (bPower > 0) {
      EXPECT_TRUE(bHits >= 1 && bHits <= l.bMost) << "kind " << kind;
    }
    if (cPower > 0) {
      EXPECT_TRUE(cHits >= 1 && cHits <= l.cMost) << "kind " << kind;
    }
    EXPECT_TRUE(strike > 0 || bPower > 0 || cPower > 0) << "kind " << kind << " has no attack";
  }
  // The kinds that charge with their B shot need a B power; the beam releases three bullets.
  EXPECT_GT(std::atof(t[10 * 20 + 4].c_str()), 0.0);
  EXPECT_GT(std::atof(t[10 * 21 + 4].c_str()), 0.0);
  EXPECT_EQ(std::atoi(t[10 * 28 + 7].c_str()), 3);
  EXPECT_EQ(std::atoi(t[10 * 21 + 7].c_str()), 8);  // kind 20 releases all eight
}

// What the boss battles need of the list: bosses that strike, a spirit whose C power
// (its drawing scale) is 0, a big Suika above 120 HP so that every band of her turn can
// come, and a jewel of at least one bullet.
TEST(ContentDataLists, EnemyListRowsLetEveryBossBattleBePlayed) {
  std::vector<std::string> t = ListTokens("EnemyList.txt");
  ASSERT_EQ(t.size(), 10u * 36u);
  auto token = [&](int kind, int i) { return std::atof(t[10 * (kind + 1) + i].c_str()); };
  for (int boss : {4, 11, 13, 14, 21, 24, 33}) EXPECT_GT(token(boss, 3), 0) << "kind " << boss;
  for (int minion : {9, 10, 28}) EXPECT_GT(token(minion, 3) + token(minion, 4) + token(minion, 6), 0) << "kind " << minion;
  EXPECT_EQ(token(23, 6), 0);
  EXPECT_GT(token(33, 2), 120);
  EXPECT_GE(token(21, 5), 1);
  EXPECT_GT(token(21, 4), 0);
}

}  // namespace
