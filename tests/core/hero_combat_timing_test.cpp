// Attack clip timing per hero: table rows, alternate clips, the default and broken timings.
#include "core/hero_combat_timing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(HeroCombatTiming, TableRowsAlternateClipsAndTheDefault) {
    const AttackTiming butcher = HeroCombatTiming::attack("butcher", 2, 0.6);
    EXPECT_EQ(butcher.clip, "attack_alt");
    EXPECT_DOUBLE_EQ(butcher.duration, 0.6);
    EXPECT_NEAR(butcher.contactPhase, 0.5154, 1e-4);
    // The windup is the contact phase times the duration: 0.5154 * 0.6 is about 0.3092.
    EXPECT_NEAR(butcher.windup, 0.3092, 1e-4);

    const AttackTiming plain = HeroCombatTiming::attack("nobody", 1, 2.0);
    EXPECT_EQ(plain.clip, "attack");
    // The third argument of 2.0 does not stretch the swing, which stays at 0.8.
    EXPECT_DOUBLE_EQ(plain.duration, 0.8);
    EXPECT_DOUBLE_EQ(plain.contactPhase, 0.5);
    EXPECT_DOUBLE_EQ(plain.windup, 0.4);

    const AttackTiming ursa = HeroCombatTiming::attack("ursa", 2, 2.0);
    EXPECT_EQ(ursa.clip, "attack_alt");
    EXPECT_DOUBLE_EQ(ursa.contactPhase, 0.3);
    EXPECT_EQ(HeroCombatTiming::attack("zuus", 2, 2.0).clip, "attack");
    // The phase is a fraction of the clip, not a time: 11/30 divided by the length 0.8 is about
    // 0.458.
    EXPECT_DOUBLE_EQ(HeroCombatTiming::attack("bonelord", 1, 2.0).contactPhase, 11.0 / 30.0 / 0.8);
}

TEST(HeroCombatTiming, AZeroLengthClipPlaysAsTheDefaultSwing) {
    EXPECT_FALSE(HeroCombatTiming::from_record({{"length", 0.0}, {"contact", 0.3}}));
    EXPECT_FALSE(HeroCombatTiming::from_record({{"contact", 0.3}}));
    // This timing skips from_record, so attack_with must itself avoid dividing by the zero length.
    // It falls back to the default swing, whose windup is 0.5 * 0.8 = 0.4.
    const AttackTiming timing = HeroCombatTiming::attack_with({0.0, 0.3, 0.2, 0.0}, 2, 1.0);
    EXPECT_TRUE(std::isfinite(timing.contactPhase));
    EXPECT_TRUE(std::isfinite(timing.windup));
    EXPECT_DOUBLE_EQ(timing.windup, 0.4);
    // A usable package timing is taken as it is.
    const auto package = HeroCombatTiming::from_record(
        {{"length", 1.2}, {"contact", 0.6}, {"alternate_contact", 0.3}, {"alternate_length", 0.6}});
    ASSERT_TRUE(package);
    // Both clips have phase 0.5 (0.6 / 1.2 and 0.3 / 0.6), so the name and the duration show that
    // the alternate was taken.
    const AttackTiming alt = HeroCombatTiming::attack_with(*package, 4, 2.0);
    EXPECT_EQ(alt.clip, "attack_alt");
    EXPECT_DOUBLE_EQ(alt.duration, 0.6);
    EXPECT_DOUBLE_EQ(alt.contactPhase, 0.5);
}

}  // namespace
