/*
 * Pins the number generator to exact draws and 32-bit states, so any change to its arithmetic,
 * seeding or scaling shows up.
 */
#include "core/rng.h"

#include <gtest/gtest.h>

TEST(GameRng, GoldenSequenceFromSeedOne) {
    GameRng rng(1);
    EXPECT_DOUBLE_EQ(rng.next_number(), 0.11427655187435448);
    EXPECT_EQ(rng.state(), 1831565814u);
    EXPECT_DOUBLE_EQ(rng.next_number(), 0.2634031081106514);
    EXPECT_EQ(rng.state(), 3663131627u);
    EXPECT_DOUBLE_EQ(rng.next_number(), 0.17428705608472228);
    // The state grows by 1831565813 per draw, modulo 2^32: 3663131627 + 1831565813 = 5494697440,
    // less 4294967296 is 1199730144.
    EXPECT_EQ(rng.state(), 1199730144u);
}

TEST(GameRng, EquivalentSeedsGiveOneSequence) {
    // 4294967296 is 2^32 and wraps to 0 in 32 bits, and seed 0 takes the state 2654435769, so all
    // three start alike.
    GameRng zero(0), wrapped(4294967296LL), golden(2654435769LL);
    EXPECT_EQ(zero.state(), 2654435769u);
    for (int i = 0; i < 50; ++i) {
        const double v = zero.next_number();
        EXPECT_EQ(v, wrapped.next_number());
        EXPECT_EQ(v, golden.next_number());
    }
    EXPECT_EQ(GameRng(-1).state(), 4294967295u);
}

TEST(GameRng, DegenerateBoundsStillAdvance) {
    GameRng rng(7);
    const uint32_t before = rng.state();
    EXPECT_EQ(rng.next_number(5.0, 5.0), 5.0);
    EXPECT_NE(rng.state(), before);
    const uint32_t middle = rng.state();
    EXPECT_EQ(rng.next_integer(0, 0), 0);
    EXPECT_NE(rng.state(), middle);
}

TEST(GameRng, DiceFromSeedOne) {
    GameRng rng(1);
    // The first three rolls agree with 1 + floor(v * 6) over the golden values: 0.114 gives 1,
    // 0.263 gives 2 and 0.174 gives 2.
    const int expected[] = {1, 2, 2, 3, 4};
    for (int value : expected) EXPECT_EQ(rng.next_integer(1, 6), value);
}

TEST(GameRng, UnitValueStaysBelowOne) {
    GameRng rng(12345);
    for (int i = 0; i < 100000; ++i) {
        const double v = rng.next_number();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
    EXPECT_LT(4294967295.0 / 4294967296.0, 1.0);
}
