/*
 * Feeds hand-built snapshots of a fighter to HudCombatFeedback::consume and compares the entries
 * it returns, each a player id, a text and a colour. The damage and healing in a snapshot are
 * running totals, so the feedback object remembers the last ones for each player and shows the
 * rise. It also remembers which event ids it has shown, until reset() forgets both. A call can
 * therefore change what the next one returns, and the order of calls within a test matters.
 */
#include "ui_base/hud_combat_feedback.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<CombatFeedbackEntry>;

const std::string kRed(HudCombatFeedback::DAMAGE_COLOR);
const std::string kGreen(HudCombatFeedback::HEALING_COLOR);
const std::string kBlue(HudCombatFeedback::AVOIDED_COLOR);

Dict side(double damage, double healing = 0.0, Dict healing_entries = Dict::array(),
          Dict events = Dict::array()) {
    return {{"playerId", "p1"},
            {"damageTakenStats", {{"total", damage}}},
            {"healingStats", {{"total", healing}, {"entries", std::move(healing_entries)}}},
            {"visualEvents", std::move(events)}};
}

// The target defaults to p2, the opponent of the side that carries the event, because the text is
// shown for the target and not for the carrier.
Dict event(const char* id, const char* type, const char* target = "p2") {
    return {{"id", id}, {"type", type}, {"targetId", target}};
}

}  // namespace

TEST(HudCombatFeedback, DamageRisesRoundedAndFractionsDropped) {
    struct Step {
        double damage;
        Entries expected;
    };
    // The rows build on each other: each is measured from the damage of the row before, even when
    // that row showed nothing. So 35.0 after 25.48 is a rise of 9.52 and shows 10, while 0.9 after
    // 0.5 rounds to 0 and is dropped.
    const Step steps[] = {
        {0.5, {{"p1", "−1", kRed}}},
        {0.9, {}},
        {12.99, {{"p1", "−12", kRed}}},  // a rise of 12.09
        {25.48, {{"p1", "−12", kRed}}},  // 12.49
        {35.0, {{"p1", "−10", kRed}}},
        {35.4, {}},
        {35.8, {}},  // compared with 35.4, not with the last shown total
        {10.0, {}},  // a lower total becomes the reference
        {12.0, {{"p1", "−2", kRed}}},
    };
    HudCombatFeedback feedback;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.damage);
        EXPECT_EQ(feedback.consume(side(step.damage)), step.expected);
    }
}

TEST(HudCombatFeedback, SmallRisesAreNeverCarriedOver) {
    HudCombatFeedback feedback;
    EXPECT_TRUE(feedback.consume(side(10.2)).size() == 1);
    // Two rises of 0.4 in a row make 0.8, which would show as 1 if the dropped part were kept.
    EXPECT_TRUE(feedback.consume(side(10.6)).empty());
    EXPECT_TRUE(feedback.consume(side(11.0)).empty());
}

TEST(HudCombatFeedback, HealingLessRegeneration) {
    HudCombatFeedback feedback;
    const Dict regen_only = Dict::array({{{"key", "regen"}, {"amount", 12.0}}});
    EXPECT_TRUE(feedback.consume(side(0, 12.0, regen_only)).empty());
    const Dict with_lifesteal =
        Dict::array({{{"key", "regen"}, {"amount", 20.0}}, {{"key", "lifesteal"}, {"amount", 7.0}}});
    // The total rose by 15 and regeneration by 8, which leaves 7 to show.
    EXPECT_EQ(feedback.consume(side(0, 27.0, with_lifesteal)), (Entries{{"p1", "+7", kGreen}}));
}

TEST(HudCombatFeedback, EventsOnceInOrderAfterDamage) {
    HudCombatFeedback feedback;
    // Cast and Shield have no text, and the Evade with an empty id is dropped. The last event
    // names no target, so it falls to the side's own player, p1.
    const Dict events = Dict::array({event("p1:1", "Cast"), event("p1:2", "Evade"),
                                     event("", "Evade"), event("p1:3", "Shield"),
                                     event("p1:4", "Blocked"),
                                     {{"id", "p1:5"}, {"type", "Evade"}}});
    const Entries first = feedback.consume(side(4.0, 3.0, Dict::array(), events));
    EXPECT_EQ(first, (Entries{{"p1", "−4", kRed},
                              {"p1", "+3", kGreen},
                              {"p2", "УКЛОНЕНИЕ", kBlue},
                              {"p2", "БЛОК", kBlue},
                              {"p1", "УКЛОНЕНИЕ", kBlue}}));
    // The next snapshot carries the same events again; only the new one shows.
    Dict more = events;
    more.push_back(event("p1:6", "Blocked"));
    EXPECT_EQ(feedback.consume(side(4.0, 3.0, Dict::array(), more)),
              (Entries{{"p2", "БЛОК", kBlue}}));
}

TEST(HudCombatFeedback, ResetStartsTheNextDuelAfresh) {
    HudCombatFeedback feedback;
    const Dict events = Dict::array({event("p1:1", "Evade")});
    EXPECT_EQ(feedback.consume(side(50.0, 0, Dict::array(), events)).size(), 2u);
    // Without a reset the next duel's repeated ids and lower totals stay silent.
    EXPECT_TRUE(feedback.consume(side(35.0, 0, Dict::array(), events)).empty());
    feedback.reset();
    // Damage counts from 0 again and the id p1:1 is new again.
    EXPECT_EQ(feedback.consume(side(35.0, 0, Dict::array(), events)),
              (Entries{{"p1", "−35", kRed}, {"p2", "УКЛОНЕНИЕ", kBlue}}));
}

TEST(HudCombatFeedback, SidesWithoutIdOrFields) {
    HudCombatFeedback feedback;
    Dict anonymous = side(20.0);
    anonymous.erase("playerId");
    EXPECT_TRUE(feedback.consume(anonymous).empty());
    EXPECT_TRUE(feedback.consume({{"playerId", "p1"}}).empty());
    // The anonymous side recorded nothing: p1's first damage still counts from 0.
    EXPECT_EQ(feedback.consume(side(20.0)), (Entries{{"p1", "−20", kRed}}));
    // Two fighters keep separate totals.
    Dict other = side(20.0);
    // With a shared total, 20 after p1's 20 would be no rise and show nothing.
    other["playerId"] = "p2";
    EXPECT_EQ(feedback.consume(other), (Entries{{"p2", "−20", kRed}}));
}
