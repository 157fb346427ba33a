// The list menu runner and the yes/no question: the cursor rules of their options,
// the way out (choice, B, a closing window) and what they leave in the caller's pad.
#include "core/list_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/game_records.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class ListMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameRecords(); }
  void TearDown() override {
    kit::Configure({});
    ResetGameRecords();
  }
  // Starts the kit with a script (the window closes when it ends). The first frame
  // holds nothing, since the runner's pad starts from what is held then.
  void Start(const std::string& script) {
    mirte_test::StartHeadless({.padScript = "1 -\n" + script});
    gameConfig = kDefaultGameConfig;
    drawn.clear();
  }
  // A menu of `rows` that notes the cursor of every frame it draws.
  ListMenu Menu(int rows) {
    ListMenu menu;
    menu.rows = rows;
    menu.drawBeforeInput = [this](const ListMenu& m) { drawn.push_back(m.cursor); };
    return menu;
  }
  int Run(ListMenu& menu) {
    PadEdges pad = PadEdges::Settled();
    return RunListMenu(menu, pad);
  }
  std::vector<int> drawn;
};

TEST_F(ListMenuTest, TheOptionsDecideWhereTheCursorEnds) {
  struct Case {
    const char* name;
    const char* script;
    int rows;
    void (*options)(ListMenu&);
    int result;
  };
  const Case cases[] = {
      {"down twice, up once", "1 -\n1 down\n1 -\n1 down\n1 -\n1 up\n1 -\n1 A\n", 3, [](ListMenu&) {}, 1},
      {"up from the first row wraps", "1 up\n1 A\n", 3, [](ListMenu&) {}, 2},
      {"down from the last row wraps", "1 up\n1 -\n1 down\n1 A\n", 3, [](ListMenu&) {}, 0},
      {"no wrap: up stops at the first row", "1 up\n1 A\n", 3, [](ListMenu& m) { m.wrap = false; }, 0},
      {"no wrap: down stops at the last row", "1 down\n1 -\n1 down\n1 -\n1 down\n1 A\n", 2,
       [](ListMenu& m) { m.wrap = false; }, 1},
      {"both moves in one frame cancel out", "1 down+up\n1 A\n", 3, [](ListMenu&) {}, 0},
      {"one move a frame: down wins", "1 down+up\n1 A\n", 3, [](ListMenu& m) { m.bothMoves = false; }, 1},
      {"A with a move chooses the new row", "1 down+A\n", 3, [](ListMenu&) {}, 1},
      {"a move takes the frame", "1 down+A\n1 -\n1 A\n", 3, [](ListMenu& m) { m.moveTakesFrame = true; }, 1},
      {"the choice before the moves", "1 down+A\n", 3, [](ListMenu& m) { m.choiceFirst = true; }, 0},
      {"B cancels", "1 down\n1 B\n", 3, [](ListMenu&) {}, kMenuCancelled},
      {"A before B", "1 A+B\n", 3, [](ListMenu&) {}, 0},
      {"B left to the screen", "1 B\n1 -\n1 down\n1 A\n", 3, [](ListMenu& m) { m.cancelWithB = false; }, 1},
      {"right and left move a horizontal menu", "1 right\n1 -\n1 right\n1 -\n1 down\n1 left\n1 A\n", 4,
       [](ListMenu& m) { m.horizontal = true; }, 1},
      {"a start outside the rows", "1 A\n", 3, [](ListMenu& m) { m.cursor = 7; }, 2},
      {"the window closes", "1 down\n", 3, [](ListMenu&) {}, kMenuClosed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.script);
    ListMenu menu = Menu(c.rows);
    c.options(menu);
    EXPECT_EQ(Run(menu), c.result);
    if (c.result >= 0) {
      EXPECT_EQ(menu.cursor, c.result);
    }
  }
}

TEST_F(ListMenuTest, RowsAreRefusedOrKeptByTheScreen) {
  // Row 1 is refused, row 2 stays silently; B then leaves.
  Start("1 down\n1 A\n1 -\n1 down\n1 A\n1 -\n1 B\n");
  ListMenu menu = Menu(3);
  std::vector<int> asked;
  menu.answer = [&asked](int row) {
    asked.push_back(row);
    return row == 1 ? RowAnswer::kRefuse : RowAnswer::kStay;
  };
  EXPECT_EQ(Run(menu), kMenuCancelled);
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));
  EXPECT_EQ(menu.cursor, 2);
}

TEST_F(ListMenuTest, DrawingBeforeTheInputShowsTheCursorWhereTheFrameFoundIt) {
  // Frames: nothing, down, nothing, down, A. Drawn first, the choosing frame is drawn
  // too but not flipped.
  Start("1 down\n1 -\n1 down\n1 A\n");
  ListMenu first = Menu(3);
  EXPECT_EQ(Run(first), 2);
  EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1, 1, 2}));
  EXPECT_EQ(kit::FrameCount(), 4);

  Start("1 down\n1 -\n1 down\n1 A\n");
  ListMenu after = Menu(3);
  after.drawAfterInput = after.drawBeforeInput;
  after.drawBeforeInput = nullptr;
  EXPECT_EQ(Run(after), 2);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(ListMenuTest, AHeldOnEntryIsNoChoiceAndTheChoosingPressIsSettled) {
  mirte_test::StartHeadless({.padScript = "3 A\n1 -\n1 down\n2 A+down\n"});
  gameConfig = kDefaultGameConfig;
  ListMenu menu = Menu(3);
  PadEdges pad = PadEdges::Settled();
  EXPECT_EQ(RunListMenu(menu, pad), 1);
  EXPECT_EQ(kit::FrameCount(), 5);
  // The A that chose is no new press for whoever reads this pad next.
  EXPECT_EQ(pad.prev, gameConfig.padA | kPadDown);
  pad.Read();
  EXPECT_FALSE(pad.Pressed(gameConfig.padA));
}

TEST_F(ListMenuTest, AScrollingListKeepsTheCursorShown) {
  struct Case {
    const char* script;
    int cursor, top;
  };
  const Case cases[] = {
      {"1 up\n1 B\n", 24, 15},                                  // to the last page
      {"1 up\n1 -\n1 down\n1 B\n", 0, 0},                       // and back to the top
      {"10 -\n", 0, 0},                                         // nothing pressed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Start(c.script);
    ListMenu menu = Menu(25);
    menu.shownRows = 10;
    Run(menu);
    EXPECT_EQ(menu.cursor, c.cursor);
    EXPECT_EQ(menu.top, c.top);
  }
  // Ten presses of down: the tenth passes the window's last row and scrolls by one;
  // up from the top row of the window scrolls back.
  std::string script;
  for (int i = 0; i < 10; ++i) script += "1 down\n1 -\n";
  Start(script + "1 B\n");
  ListMenu menu = Menu(25);
  menu.shownRows = 10;
  Run(menu);
  EXPECT_EQ(menu.cursor, 10);
  EXPECT_EQ(menu.top, 1);
  menu.cursor = 1;
  Start("1 up\n1 B\n");
  Run(menu);
  EXPECT_EQ(menu.cursor, 0);
  EXPECT_EQ(menu.top, 0);
}

TEST_F(ListMenuTest, AMenuWithoutRowsDoesNotMove) {
  Start("1 down\n1 up\n1 B\n");
  ListMenu menu = Menu(0);
  EXPECT_EQ(Run(menu), kMenuCancelled);
  EXPECT_EQ(menu.cursor, 0);
  EXPECT_EQ(MoveMenuRow(0, 1, 0, true), 0);
}

TEST_F(ListMenuTest, TheYesNoQuestionTogglesWithBothKeys) {
  struct Case {
    const char* name;
    const char* script;
    bool cancel;
    int answer;
  };
  const Case cases[] = {
      {"A at once", "1 A\n", false, kYes},
      {"down", "1 down\n1 A\n", false, kNo},
      {"up", "1 up\n1 A\n", false, kNo},
      {"both in one frame", "1 up+down\n1 A\n", false, kYes},
      {"B without a cancel", "1 B\n1 -\n1 down\n1 A\n", false, kNo},
      {"B with a cancel", "1 down\n1 B\n", true, kMenuCancelled},
      {"the window closes", "1 down\n", false, kMenuClosed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.script);
    int behind = 0;
    YesNoQuestion question;
    question.drawBehind = [&behind] { ++behind; };
    question.cancelWithB = c.cancel;
    PadEdges pad = PadEdges::Settled();
    EXPECT_EQ(AskYesNoQuestion(question, pad), c.answer);
    EXPECT_EQ(behind, kit::FrameCount());  // drawn after the input: not on the answering frame
  }
}

TEST_F(ListMenuTest, TheAnswerBoxIsWhiteWithTheCursorBesideTheAnswer) {
  Start("");
  KitClearScreen();
  const int cursor = KitMakeImage(8, 8);
  DrawYesNoBox(kNo, cursor);
  const uint16_t* screen = kit::BackBuffer();
  EXPECT_EQ(screen[205 * kit::kScreenWidth + 300], KitGetColor(255, 255, 255));
  EXPECT_EQ(screen[279 * kit::kScreenWidth + 379], KitGetColor(255, 255, 255));
  EXPECT_EQ(screen[280 * kit::kScreenWidth + 380], 0);
  KitDeleteImage(cursor);
}

}  // namespace
