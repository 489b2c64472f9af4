// The rank popover: its content per rating, its placement, and the hover, pin and
// stale-hide rules on a real medal.
#include "ui/kit/rank_popover.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/ui_harness.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_career.h"
#include "ui/kit/menu_skin.h"

namespace {

// Puts a real medal button on a full-size root in the harness, so pointer and key events take the
// same route as in the menu. Each test binds a popover to that medal and then advances time by
// stepping the harness.
class RankPopoverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        root_ = new Control;
        root_->set_size(QSizeF(1920, 1080));
        root_->set_mouse_filter(Control::MouseFilter::Ignore);
        harness_->stage()->add_child(root_);
        medal_ = MenuSkin::button(root_, "", QRectF(300, 100, 60, 64), {}, false, true);
        medal_->setObjectName("Medal");
    }
    void TearDown() override {
        // The root goes first, while the stage it was added to still exists.
        delete root_;
        harness_.reset();
    }
    RankPopover* bind(const Dict& player) {
        popover_ = MenuCareer::bind_medal(root_, medal_, player);
        harness_->step();
        return popover_;
    }
    // A label that cannot be found yields a marker text, so the comparison fails with a readable
    // message instead of dereferencing null.
    QString text(const QString& name) {
        auto* label = harness_->find_as<Label>(name);
        return label ? label->text() : "<missing>";
    }

    std::unique_ptr<UiHarness> harness_;
    Control* root_ = nullptr;
    MenuButton* medal_ = nullptr;
    RankPopover* popover_ = nullptr;
};

TEST_F(RankPopoverTest, ContentFollowsTheRatingAndTheLadderLightsItsLeague) {
    struct Row {
        int rating;
        const char* league;
        const char* way;
        const char* counter;
        double bar;
        int lit;
    };
    // The counter shows the rating against the next league's threshold, while the bar shows
    // progress within the current step. At 50 the counter reads 50 / 120 but the bar is empty,
    // since the step starts at 50; at 49 it fills 0.98 of its 586 width. The top league has no
    // next threshold and shows a full bar.
    const Row rows[] = {
        {49, "Бронза", "До лиги «Серебро»", "49 / 50", 586 * 0.98, 0},
        {50, "Серебро", "До лиги «Золото»", "50 / 120", 0, 1},
        {350, "Алмаз", "Высшая лига", "350", 586, 4},
        {-15, "Бронза", "До лиги «Серебро»", "-15 / 50", 0, 0},
    };
    for (const Row& row : rows) {
        const Dict record{{"rating", row.rating}, {"rank", row.rating < 0 ? "Новичок" : row.league}};
        RankPopover* p = bind(record);
        p->show_for(medal_, record, true);
        harness_->step();
        EXPECT_EQ(text("RankPopoverLeague"), row.league) << row.rating;
        EXPECT_EQ(text("RankPopoverRating"), QString("%1  рейтинга").arg(row.rating));
        EXPECT_EQ(text("RankPopoverWay"), row.way);
        EXPECT_EQ(text("RankPopoverCounter"), row.counter);
        EXPECT_NEAR(p->find("RankPopoverBar")->size().width(), row.bar, 1e-6);
        // Exactly one of the five ladder entries is fully opaque; the others are dimmed to 153,
        // which is 0.6 of 255.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(p->find(QString("RankLadder_%1").arg(i))->modulate().alpha(), i == row.lit ? 255 : 153);
        // Labels are looked up by name across the harness, so a popover left from the previous row
        // could answer for the next one.
        delete p;
    }
    // A record without a rating is not treated as rating 0: the text says the rank is unavailable
    // and the first league stays dimmed.
    const Dict stranger{{"name", "Чужой"}};
    RankPopover* unrated = bind(stranger);
    unrated->show_for(medal_, stranger);
    EXPECT_EQ(text("RankPopoverWay"), "Ранг игрока пока недоступен");
    EXPECT_EQ(unrated->find("RankLadder_0")->modulate().alpha(), 153);
}

TEST_F(RankPopoverTest, PlacementPrefersTheRightAndStaysInside) {
    const QSizeF parent(1920, 1080);
    // The popover stands 14 to the right of the medal with their tops level: 300 + 60 + 14 = 374.
    EXPECT_EQ(RankPopover::placement(QRectF(300, 100, 60, 64), parent), QPointF(374, 100));
    // On the right it would end at 1574 + 690 = 2264, beyond 1920, so it moves to the left of the
    // medal. Its top is pulled up from 900 to keep a margin of 12 below its height of 440.
    EXPECT_EQ(RankPopover::placement(QRectF(1500, 900, 60, 64), parent), QPointF(1500 - 14 - 690, 1080 - 440 - 12));
    // Neither side has room for 690 here, and 460 - 440 - 12 would leave only 8 at the top, so
    // both coordinates stop at the margin of 12.
    EXPECT_EQ(RankPopover::placement(QRectF(0, 0, 60, 64), QSizeF(700, 460)), QPointF(12, 12));
}

TEST_F(RankPopoverTest, HoverShowsPressPinsAndAStaleHideDoesNothing) {
    RankPopover* p = bind({{"rating", 75}});
    const QPointF on = UiHarness::window_point(medal_);
    const QPointF away(1800, 1000);

    harness_->move(on);
    harness_->step();
    EXPECT_TRUE(p->is_open());
    EXPECT_FALSE(p->pinned);
    // Leaving, then onto the popover within 0.18 s, keeps it.
    harness_->move(away);
    harness_->step(1, 0.05);
    // Called directly instead of moving the pointer there; it has to cancel the hide that is still
    // pending after 0.05 s.
    p->pointer_entered();
    // Twenty steps of 0.02 s make 0.4 s, well past the 0.18 s delay, so a hide still in force
    // would have run by now.
    harness_->step(20, 0.02);
    EXPECT_TRUE(p->is_open()) << "the scheduled hide was overtaken";
    // Leaving for good hides it.
    p->schedule_hide();
    harness_->step(30, 0.02);
    EXPECT_FALSE(p->is_open());

    // A press pins it; leaving no longer closes it; a second press closes it.
    harness_->click(on);
    harness_->step();
    EXPECT_TRUE(p->is_open());
    EXPECT_TRUE(p->pinned);
    harness_->move(away);
    harness_->step(30, 0.02);
    EXPECT_TRUE(p->is_open());
    // Coming back onto the medal unpins first, so that press pins again; a second press with
    // the pointer still there closes it.
    harness_->click(on);
    harness_->step();
    EXPECT_TRUE(p->is_open());
    EXPECT_TRUE(p->pinned);
    harness_->click(on);
    harness_->step(30, 0.02);
    EXPECT_FALSE(p->is_open());

    // Esc closes an open one.
    harness_->click(on);
    harness_->step();
    harness_->key(Qt::Key_Escape);
    harness_->step(30, 0.02);
    EXPECT_FALSE(p->is_open());
}

TEST_F(RankPopoverTest, APressOutsidePopoverAndMedalClosesItAPressOnEitherDoesNot) {
    RankPopover* p = bind({{"rating", 75}});
    const QPointF on = UiHarness::window_point(medal_);
    harness_->click(on);
    harness_->step(20, 0.02);
    // The pin is a precondition: without it the popover could also close because the pointer left
    // the medal, and the presses below would prove nothing.
    ASSERT_TRUE(p->pinned);
    harness_->click(UiHarness::window_point(p));
    harness_->step(20, 0.02);
    EXPECT_TRUE(p->is_open()) << "a press on the popover";
    harness_->click(QPointF(1800, 1000));
    harness_->step(30, 0.02);
    EXPECT_FALSE(p->is_open());
    // Closing also clears the pin, so the next hover starts unpinned.
    EXPECT_FALSE(p->pinned);
}

TEST_F(RankPopoverTest, KeyboardFocusOnTheMedalOpensItAndLeavingSchedulesTheHide) {
    RankPopover* p = bind({{"rating", 75}});
    // A graphics item accepts focus only with this flag set.
    medal_->setFlag(QGraphicsItem::ItemIsFocusable, true);
    medal_->setFocus(Qt::MouseFocusReason);
    harness_->step();
    EXPECT_FALSE(p->is_open()) << "a click's focus leaves it to the press";
    // Setting focus on an item that already has it sends no new focus event, so it must be dropped
    // before the Tab case.
    medal_->clearFocus();
    medal_->setFocus(Qt::TabFocusReason);
    harness_->step();
    EXPECT_TRUE(p->is_open());
    EXPECT_FALSE(p->pinned);
    // Losing focus only schedules the hide, hence the 0.6 s of steps before the check.
    medal_->clearFocus();
    harness_->step(30, 0.02);
    EXPECT_FALSE(p->is_open());
}

}  // namespace
