/*
 * Tests three pieces of battle state: how ShotBullets keeps its size within its arrays and counts
 * releases, which badge ids own one of the twenty flag bytes, and how each charge of the card
 * gauge adds a quarter and deals a card at each whole unit.
 */
#include "battle/battle_state.h"

#include <gtest/gtest.h>

#include "battle/card_gauge.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "flow/game_reset.h"

namespace {

TEST(ShotBullets, NoShotGetsMoreRoomThanTheArraysHave) {
  ShotBullets bullets;
  // Allocate holds the size to 0..kShotBulletCapacity, so 300 gives the capacity and -4 gives 0.
  bullets.Allocate(300);  // more than any byte hit count
  EXPECT_EQ(bullets.size, kShotBulletCapacity);
  bullets.Allocate(-4);
  EXPECT_EQ(bullets.size, 0);
  EXPECT_FALSE(bullets.ReleaseOne());

  bullets.Allocate(3);
  bullets.x[2] = 5;
  EXPECT_TRUE(bullets.ReleaseOne());
  EXPECT_TRUE(bullets.ReleaseOne());
  EXPECT_TRUE(bullets.ReleaseOne());
  EXPECT_FALSE(bullets.ReleaseOne());  // a longer spawn list releases nothing more
  EXPECT_EQ(bullets.released, 3);
  // Setting a release count past the size (8 > 3) is ignored.
  bullets.SetReleased(8);
  EXPECT_EQ(bullets.released, 3);
  bullets.Allocate(3);
  // A new Allocate zeroes the positions and the release count.
  EXPECT_EQ(bullets.x[2], 0.0f);
  EXPECT_EQ(bullets.released, 0);
  bullets.Free();
  EXPECT_EQ(bullets.size, 0);
}

TEST(BadgeFlags, TwentyBytesForTheFlaggedBadges) {
  ResetGameRecords();
  EXPECT_EQ(BadgeFlagIndex(3), 0);
  EXPECT_EQ(BadgeFlagIndex(14), 7);
  EXPECT_EQ(BadgeFlagIndex(26), 19);
  // Only some ids own a byte, and ids 0 and 40 fall outside the table as well.
  for (int id : {1, 2, 4, 9, 10, 13, 27, 28, 29, 30, 31, 0, 40}) EXPECT_EQ(BadgeFlagIndex(id), -1) << id;
  SetBadgeFlag(13, 1);  // no byte: nothing changes
  EXPECT_EQ(BadgeFlag(13), 0);
  SetBadgeFlag(14, 3);
  // PartnerPowerBonus reads badge 14's byte as it stands.
  EXPECT_EQ(PartnerPowerBonus(), 3);
}

TEST(CardGauge, AQuarterAChargeAndACardAtEachWholeUnit) {
  ResetGameRecords();
  PlayerState& p = playerState;
  p.drawPile = {4, 9, 2};
  for (int i = 0; i < 3; ++i) ChargeCardGauge();
  EXPECT_DOUBLE_EQ(p.cardGauge, 0.75);
  EXPECT_EQ(p.hand[0], 0);
  ChargeCardGauge();
  EXPECT_DOUBLE_EQ(p.cardGauge, 1.0);
  EXPECT_EQ(p.hand[0], 4);
  EXPECT_EQ(p.drawPile.size(), 2u);

  p.cardGauge = 4.75;
  ChargeCardGauge();
  EXPECT_DOUBLE_EQ(p.cardGauge, 5.0);
  // Crossing 5 deals into hand slot 5 - 1 = 4.
  EXPECT_EQ(p.hand[4], 9);  // the fifth slot, never past it
  ChargeCardGauge();
  // At 5 the gauge stays put, yet a further charge still takes a card off the pile.
  EXPECT_DOUBLE_EQ(p.cardGauge, 5.0);
  EXPECT_EQ(p.drawPile.size(), 1u);

  p.drawPile.clear();
  p.cardGauge = 2;
  ChargeCardGauge();
  EXPECT_DOUBLE_EQ(p.cardGauge, 2.0);  // an empty pile holds the gauge
}

}  // namespace
