/*
 * Checks that kit::HandleTable numbers are positive and unique across separate tables, so a handle
 * from one table finds nothing in another, and that numbers stay retired after Remove and Clear.
 */
#include "kit/handle_table.h"

#include <gtest/gtest.h>

namespace {

TEST(HandleTable, NumbersAreNeverZeroOrReusedAcrossTables) {
  kit::HandleTable<int> pictures;
  kit::HandleTable<int> sounds;
  int a = pictures.Add(std::make_unique<int>(1));
  int b = sounds.Add(std::make_unique<int>(2));
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(sounds.Get(a), nullptr);  // a picture handle never reaches a sound
  pictures.Remove(a);
  pictures.Clear();
  int c = pictures.Add(std::make_unique<int>(3));
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(pictures.Get(a), nullptr);
  EXPECT_EQ(pictures.Get(-1), nullptr);
  EXPECT_EQ(pictures.Get(0), nullptr);
  EXPECT_EQ(*pictures.Get(c), 3);
}

}  // namespace
