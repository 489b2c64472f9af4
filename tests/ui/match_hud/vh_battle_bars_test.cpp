// The battle bars: the easing factor, the mana drip between frames, the snap for a new
// fighter and the stack badges.
#include "ui/match_hud/vh_battle_bars.h"

#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/match_hud/vh_match_hud.h"

#undef emit

namespace {

// Maximum mana is always 100, and regeneration is 0 unless given, so a side does not drip mana by
// default.
Dict side(const char* id, double hp, double max_hp, double mana, double regen = 0.0) {
    return Dict{{"playerId", id}, {"name", id},        {"hp", hp},
                {"maxHp", max_hp}, {"mana", mana},     {"maxMana", 100.0},
                {"manaRegenPerSecond", regen}};
}

// The bars read time through a callback, so the tests move the clock by hand and nothing depends
// on real time. The order of the members matters: now_us exists before the bars that read it, and
// the bars are destroyed before the parent they were built into.
class BattleBarsTest : public ::testing::Test {
protected:
    BattleBarsTest() : bars([this] { return now_us; }) {
        parent.set_size(QSizeF(1920, 1080));
        bars.build(&parent);
    }
    // Frames of 1/60 s for that many seconds, the clock moving with them.
    void run(double seconds, bool live = true) {
        const double dt = 1.0 / 60.0;
        // The small margin absorbs the rounding of repeated additions, which could otherwise let
        // one extra frame in: 0.5 s is meant to be 30 frames.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            // The clock moves before the bars are processed, so they see the time at the end of
            // the frame. The cast drops the fraction, 16666 of 16666.67 microseconds, which is
            // about 20 microseconds over 30 frames.
            now_us += std::int64_t(dt * 1e6);
            bars.process(dt, live);
        }
    }
    std::int64_t now_us = 1'000'000;
    Control parent;
    VhBattleBars bars;
};

// The numbers fit 1 - exp(-16 * dt), so easing does not depend on the frame rate: two frames of
// 1/60 s leave 0.766 * 0.766 = 0.587 of the distance, as one frame of 1/30 s does. A 2 s hitch
// gives the same factor as 0.04 s, so a long frame cannot jump straight to the target.
TEST(BattleBarsEasing, FactorPerFrameRate) {
    EXPECT_NEAR(VhBattleBars::ease_factor(1.0 / 60.0), 0.234, 5e-4);
    EXPECT_NEAR(VhBattleBars::ease_factor(1.0 / 30.0), 0.413, 5e-4);
    EXPECT_NEAR(VhBattleBars::ease_factor(0.04), 0.473, 5e-4);
    EXPECT_NEAR(VhBattleBars::ease_factor(2.0), 0.473, 5e-4);
}

TEST_F(BattleBarsTest, ManaDripsBetweenFramesAndAgreesWithTheNext) {
    bars.update(side("a", 900, 1000, 20, 10), side("b", 800, 1000, 0), true);
    EXPECT_DOUBLE_EQ(bars.half(0).mana.target_value, 20);  // a new fighter snaps
    run(0.5);
    const double poured = bars.half(0).mana.target_value;
    // 20 mana plus 10 per second for half a second. The tolerance leaves room for frame steps.
    EXPECT_NEAR(poured, 25.0, 0.3);
    // Within 1.0 of the poured value: the larger one stays.
    bars.update(side("a", 900, 1000, poured - 0.6, 10), side("b", 800, 1000, 0), true);
    // Keeping the larger value stops the bar from twitching back when a frame arrives slightly
    // behind the local drip.
    EXPECT_DOUBLE_EQ(bars.half(0).mana.target_value, poured);
    // Mana spent: the frame's value is the new target and the bar eases down to it.
    bars.update(side("a", 900, 1000, 2, 10), side("b", 800, 1000, 0), true);
    EXPECT_DOUBLE_EQ(bars.half(0).mana.target_value, 2);
    const double before = bars.half(0).mana.shown_value;
    run(0.1);
    EXPECT_LT(bars.half(0).mana.shown_value, before);
    // No drip past the deadline, nor while paused.
    run(1.0);
    // By now 1.1 s have passed since the last update. The target is still far below the maximum of
    // 100, so it is the deadline that holds it and not a full bar.
    const double settled = bars.half(0).mana.target_value;
    run(0.5);
    EXPECT_DOUBLE_EQ(bars.half(0).mana.target_value, settled);
    // A new update opens a new drip period, so in the next run only the paused flag can keep the
    // mana at 2.
    bars.update(side("a", 900, 1000, 2, 10), side("b", 800, 1000, 0), true);
    run(0.3, false);
    EXPECT_DOUBLE_EQ(bars.half(0).mana.target_value, 2);
}

// The other side's health reaching 0 ends the fight. The record still says 10 mana per second, but
// the stored regeneration becomes 0.
TEST_F(BattleBarsTest, FightOverStopsTheDrip) {
    bars.update(side("a", 900, 1000, 20, 10), side("b", 800, 1000, 0), true);
    bars.update(side("a", 900, 1000, 20.5, 10), side("b", 0, 1000, 0), true);
    EXPECT_TRUE(bars.fight_over());
    EXPECT_DOUBLE_EQ(bars.half(0).mana.target_value, 20.5);  // exactly the side's mana
    EXPECT_DOUBLE_EQ(bars.half(0).mana.regen, 0.0);
    run(0.5);
    EXPECT_DOUBLE_EQ(bars.half(0).mana.target_value, 20.5);
}

TEST_F(BattleBarsTest, NewMaximumSnapsEqualMaximumEases) {
    bars.update(side("a", 1000, 1000, 0), side("b", 500, 500, 0), true);
    bars.update(side("a", 800, 1000, 0), side("b", 300, 600, 0), true);
    // Left: same maximum, eases; the label shows numbers in between.
    EXPECT_DOUBLE_EQ(bars.half(0).health.shown_value, 1000);
    // A single frame, to catch the value on its way from 1000 to 800. The label must show that
    // moving number, rounded, and not the target.
    run(1.0 / 60.0);
    const double mid = bars.half(0).health.shown_value;
    EXPECT_LT(mid, 1000);
    EXPECT_GT(mid, 800);
    EXPECT_EQ(bars.half(0).health.label->text(), QString("%1 / 1000").arg(std::llround(mid)));
    // Right: a new maximum snaps both bars at once.
    EXPECT_DOUBLE_EQ(bars.half(1).health.shown_ratio, 0.5);
    EXPECT_DOUBLE_EQ(bars.half(1).health.shown_value, 300);
    run(2.0);
    // Two seconds are enough for the easing to settle. The fill is measured against 326 pixels, so
    // a ratio of 0.8 is about 260.8 wide.
    EXPECT_NEAR(bars.half(0).health.fill->size().width(), (328 - 2) * 0.8, 0.5);
}

// Fractions are cut, so 2.7 shows as 2, and a negative count shows its size in a neutral colour,
// so -3 reads 3. A count of zero hides the chip.
TEST_F(BattleBarsTest, BadgesShowWholeCountsInTheirColours) {
    Dict left = side("a", 900, 1000, 0);
    left["poisonStacks"] = 5;
    left["shield"] = 40;
    left["furyStacks"] = 2.7;
    left["vulnerability"] = 0;
    Dict right = side("b", 900, 1000, 0);
    right["furyStacks"] = -3;
    bars.update(left, right, true);
    struct Row {
        int half;
        size_t badge;  // index in the bars' style order
        const char* text;
        QColor colour;
        bool shown;
    };
    const Row rows[] = {
        {0, 2, "5", VhMatchHud::RED500, true},     {0, 3, "40", VhMatchHud::GREEN500, true},
        {0, 0, "2", VhMatchHud::GREEN500, true},   {1, 0, "3", VhMatchHud::INK300, true},
        {0, 4, "0", VhMatchHud::INK300, false},
    };
    for (const Row& row : rows) {
        const VhBattleBars::Badge& badge = bars.half(row.half).badges[row.badge];
        EXPECT_EQ(badge.count->text(), row.text) << row.badge;
        EXPECT_EQ(badge.count->style().color, row.colour) << row.badge;
        EXPECT_EQ(badge.chip->isVisible(), row.shown) << row.badge;
        // Both sides are booleans: a shown badge must have its image untinted, and a badge without
        // stacks must have some other tint.
        EXPECT_EQ(badge.image->self_modulate() == QColor(255, 255, 255), row.shown) << row.badge;
        EXPECT_EQ(badge.node->meta("player_id").toString(), row.half == 0 ? "a" : "b");
    }
}

TEST(BattleBarsHover, BadgeReportsStyleAndFighter) {
    UiHarness ui(QSize(1920, 1080));
    auto* layer = new Control();
    layer->set_size(QSizeF(1920, 1080));
    // The layer covers the whole stage, so it ignores the mouse to leave the pointer to the
    // badges.
    layer->set_mouse_filter(Control::MouseFilter::Ignore);
    ui.stage()->add_child(layer);
    auto* bars = new VhBattleBars();
    layer->add_child(bars);
    bars->build(layer);
    bars->update(side("a", 900, 1000, 0), side("b", 900, 1000, 0), true);
    ui.step(2);
    QString style, player;
    int left = 0;
    QObject::connect(bars, &VhBattleBars::style_hovered, [&](Control*, const QString& s, const QString& p) {
        style = s;
        player = p;
    });
    QObject::connect(bars, &VhBattleBars::style_unhovered, [&] { ++left; });
    ui.move(UiHarness::window_point(bars->half(1).badges[2].node));
    EXPECT_EQ(style, "sect_poison");
    EXPECT_EQ(player, "b");
    // The corner lies off the badge, and leaving it must be reported exactly once.
    ui.move(QPointF(5, 5));
    EXPECT_EQ(left, 1);
}

}  // namespace
