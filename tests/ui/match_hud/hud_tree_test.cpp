// The hero tree overlay: the star of emblems, the chain of card chips by tier, the level box
// and the match screen's handling of a chip's buy button.
#include "ui/match_hud/hud_tree.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/screens/match_screen.h"

#undef emit

namespace {

// The id doubles as the name, and the description is a filler, so a test varies only the rarity
// and the sect, the two values that decide a card's place in the tree.
Dict card(const char* id, const char* rarity, const char* sect) {
    return Dict{{"id", id}, {"name", id}, {"rarity", rarity}, {"sect", sect}, {"description", "d"}};
}

// Screen y grows downwards, so -90 degrees is straight up and the angles run clockwise: emblem 0
// is at the top, emblem 2 at 0 degrees on the right, emblem 4 at 90 degrees at the bottom.
TEST(HudTree, EmblemsEveryFortyFiveDegreesFirstStraightUp) {
    HudTree tree;
    tree.set_catalogue(Dict::array());
    Dict styles = Dict::array({"sect_fury", "sect_ice", "sect_poison", "sect_ulti", "sect_regen", "sect_shield",
                               "sect_crit", "sect_injury"});
    tree.set_hero_data(styles, "h_warden", Dict::array(), false);
    ASSERT_EQ(tree.emblems().size(), 8u);
    // The hub of the star in field coordinates. The dragging test below expects the same point in
    // the middle of the window after center_view.
    const QPointF centre(1200, 800);
    for (size_t i = 0; i < 8; ++i) {
        const QPointF at = tree.emblems().at(styles[i].get<std::string>())->rect().center() - centre;
        const double angle = std::atan2(at.y(), at.x()) * 180.0 / M_PI;
        double expected = -90.0 + 45.0 * double(i);
        // atan2 answers between -180 and 180, so the raw angle of the last emblem, -90 + 45 * 7 =
        // 225, has to be compared as -135. Index 6 gives exactly 180 and stays as it is.
        if (expected > 180) expected -= 360;
        EXPECT_NEAR(angle, expected, 1e-6) << i;
        EXPECT_NEAR(std::hypot(at.x(), at.y()), 84.0, 1e-6);
    }
}

// Five cards go in and four chips come out: l1 belongs to sect_fury, which is not among the hero's
// styles. Two commons share the row at radius 148, the third moves out to 212, and the rare sits
// at 310 although the catalogue lists it second.
TEST(HudTree, ChainByTierAndRows) {
    HudTree tree;
    tree.set_catalogue(Dict::array({card("c1", "Common", "sect_ice"), card("r1", "Rare", "sect_ice"),
                                    card("c2", "Common", "sect_ice"), card("c3", "Common", "sect_ice"),
                                    card("l1", "Legendary", "sect_fury")}));
    tree.set_hero_data(Dict::array({"sect_ice"}), "h_warden", Dict::array({"c1", "c1"}), true);
    // Collected in child order, so the comparison below checks the order of the chips as well as
    // their radii.
    std::vector<std::pair<QString, double>> chips;
    for (Control* child : tree.field()->child_controls())
        if (child->objectName() == "TreeChip")
            chips.emplace_back(child->meta("card_id").toString(), child->meta("radius").toDouble());
    ASSERT_EQ(chips.size(), 4u);
    const std::vector<std::pair<QString, double>> expected{{"c1", 148}, {"c2", 148}, {"c3", 212}, {"r1", 310}};
    EXPECT_EQ(chips, expected);
    // The chain: emblem, first common, second common, third common, rare.
    const auto& segments = tree.lines()->segments;
    // Fatal on a mismatch, because the checks below index segments up to 3.
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].start, tree.emblems().at("sect_ice")->rect().center());
    for (size_t i = 1; i < segments.size(); ++i) EXPECT_EQ(segments[i].start, segments[i - 1].finish);
    EXPECT_EQ(segments[3].color, HudTree::RARE_COLOR);
    // The last argument of set_hero_data was true here, which gives the button its "level reached"
    // text and enables it. The next test passes false and finds the button disabled.
    EXPECT_TRUE(tree.talent_button()->text().startsWith(QString::fromUtf8("Достигнут уровень")));
    EXPECT_FALSE(tree.talent_button()->is_disabled());
}

// A single owned copy of a legendary already closes the purchase: one star on the chip and a
// disabled buy button.
TEST(HudTree, LegendaryOwnedOnceAndTheLevelBox) {
    HudTree tree;
    tree.set_catalogue(Dict::array({card("l1", "Legendary", "sect_fury")}));
    tree.set_hero_data(Dict::array({"sect_fury"}), "", Dict::array({"l1"}), false);
    Control* chip = tree.field()->find("TreeChip");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->find_as<Label>("TreeStars")->text(), QString::fromUtf8("★"));
    EXPECT_TRUE(chip->find_as<Button>("TreeBuy")->is_disabled());
    EXPECT_TRUE(tree.talent_button()->is_disabled());
    // A level above 30 keeps its own number in the label, while the progress stops at 30 of 30 and
    // the bar's share at 1.0.
    tree.set_level(35);
    EXPECT_EQ(tree.level_label()->text(), QString::fromUtf8("УРОВЕНЬ 35 · 30 из 30"));
    EXPECT_DOUBLE_EQ(tree.level_bar_fill()->meta("share").toDouble(), 1.0);
    // The lower bound: a level of 0 is raised to 1.
    tree.set_level(0);
    EXPECT_EQ(tree.level(), 1);
}

// Three requests cover the three outcomes: "a" is on offer but already purchased, "b" is open in
// slot 2, and "zzz" is not on offer. Only the second may reach buy_card, translated from a card id
// into a slot number.
TEST(HudTree, MatchScreenBuysTheOfferOfAChipsCardAndNeverShowsTheTree) {
    UiHarness ui(QSize(1920, 1080));
    auto* screen = new MatchScreen();
    ui.stage()->add_child(screen);
    std::vector<int> bought;
    QObject::connect(screen, &MatchScreenSeam::buy_card, [&](int slot) { bought.push_back(slot); });
    screen->update_shop(Dict{{"playerId", "player"},
                             {"offers", Dict::array({Dict{{"slot", 1}, {"cardId", "a"}, {"purchased", true}},
                                                     Dict{{"slot", 2}, {"cardId", "b"}, {"purchased", false}}})}});
    // The requests are raised directly on the tree, so no chip has to exist or be clicked.
    screen->tree()->autobuy_requested("a");
    screen->tree()->autobuy_requested("b");
    screen->tree()->autobuy_requested("zzz");
    EXPECT_EQ(bought, std::vector<int>{2});
    screen->tree()->tree_closed();
    EXPECT_FALSE(screen->tree()->isVisible());
}

TEST(HudTree, DraggingMovesTheFieldOnlyWhileTheButtonIsHeld) {
    UiHarness ui(QSize(1280, 720));
    Stage* stage = ui.add_stage(QSizeF(1280, 720), Stage::Fit::Letterbox, 0.1, 1);
    auto* tree = new HudTree();
    tree->set_full_rect();
    stage->add_child(tree);
    ui.step();
    tree->set_hero_data(Dict::array({"sect_fury", "sect_ice", "sect_poison", "sect_ulti", "sect_regen",
                                     "sect_shield", "sect_crit", "sect_injury"}),
                        "h_warden", Dict::array(), false);
    tree->set_level(12);
    tree->center_view();
    ui.step(2);
    const QPointF start = tree->field()->position();
    // The field is shifted so that its point (1200, 800) falls on the window's middle (640, 360),
    // which gives a position of (-560, -440).
    EXPECT_EQ(start, QPointF(1280 / 2.0 - 1200, 720 / 2.0 - 800));
    UiHarness::save(ui.render(), "hud_tree.png");
    // The level box and the close button under it lie inside the window at the top right.
    const QRectF box = tree->find("TreeLevelBox")->rect();
    const QRectF close = tree->find("TreeClose")->rect();
    EXPECT_GT(box.height(), 0);
    EXPECT_GT(close.height(), 0);
    EXPECT_TRUE(tree->local_rect().contains(box) && tree->local_rect().contains(close)) << box.right();
    EXPECT_GT(close.top(), box.bottom());
    // Pressed on empty field, two moves, released: the field follows; later motion does not.
    ui.press(QPointF(1100, 600));
    ui.move(QPointF(1140, 570));
    ui.move(QPointF(1150, 580));
    ui.release(QPointF(1150, 580));
    ui.move(QPointF(1200, 700));
    ui.step();
    // The two moves add up to (40, -30) + (10, 10) = (50, -20). The motion after the release,
    // another (50, 120), must not be in the sum.
    EXPECT_EQ(tree->field()->position(), start + QPointF(50, -20));
}

}  // namespace
