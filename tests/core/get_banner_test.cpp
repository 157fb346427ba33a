// The get banner: its window, and the full-bag warning only for an item.
#include <gtest/gtest.h>

#include "core/get_banner.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/drawing_test_support.h"

namespace {

using namespace drawing_test;

class GetBanner : public DrawingTest {};

TEST_F(GetBanner, TheWindowAlwaysAndTheFullBagWarningOnlyForAnItem) {
  spriteBank.getItemWindow = Solid(320, 40, kBlue);
  struct Case {
    int kind;
    size_t items;
    bool warning;
  };
  const Case cases[] = {{kFieldItemItem, 11, true}, {kFieldItemItem, 10, false}, {kFieldItemBadge, 11, false}};
  for (const Case& c : cases) {
    playerState.inventory.assign(c.items, Item{});
    KitClearScreen();
    DrawGetBanner("", c.kind);
    EXPECT_TRUE(Shows(161, 44, kBlue));
    EXPECT_EQ(Shows(162, 112, kWhite), c.warning) << "kind " << c.kind << ", " << c.items << " items";
  }
  KitClearScreen();
  DrawGetBanner(nullptr, kFieldItemBadge);  // no name draws the window alone
  EXPECT_TRUE(Shows(161, 44, kBlue));
}

}  // namespace
