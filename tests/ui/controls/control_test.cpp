// The control layer: layout of the containers, internal children, freeing, modulate.

#include "ui/controls/control.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "ui/controls/box_container.h"
#include "ui/controls/center_container.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/grid_container.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/scroll_container.h"

namespace {

// Small control trees are sized by hand, the frame clock is ticked, and the resulting rectangles
// are compared with sums worked out from minimums, gaps and flags. A container places its children
// during a tick, so a case sets sizes first, ticks, and then reads positions. Minimum sizes,
// scroll offsets and modulate are read without a tick in between, because they answer at once.
// Removal has two halves: a cleared child leaves the tree immediately and is destroyed by the
// following tick.
class ControlTest : public ::testing::Test {
protected:
    // The clock is static state shared by the whole process, so whatever a case leaves registered
    // would otherwise reach the next one.
    void TearDown() override { FrameClock::reset_for_tests(); }
};

// Makes a child that the parent lays out. Only the horizontal flags are set here; the vertical
// ones keep their default, which fills the height of a row.
Control* sized(Control* parent, double w, double h, int h_flags = Control::Fill) {
    auto* c = new Control(parent);
    c->set_custom_minimum_size(QSizeF(w, h));
    c->set_h_size_flags(h_flags);
    return c;
}

TEST_F(ControlTest, BoxSharesSpareRoomByStretchAndKeepsMinimums) {
    BoxContainer row(Qt::Horizontal, 10);
    Control* fixed = sized(&row, 50, 20);
    Control* wide = sized(&row, 10, 30, Control::Fill | Control::Expand);
    Control* wider = sized(&row, 10, 10, Control::Fill | Control::Expand);
    wider->set_stretch_ratio(3);
    Control* centred = sized(&row, 20, 10, Control::ShrinkCenter);
    centred->set_v_size_flags(Control::ShrinkCenter);
    // Widths add up with three gaps of 10, while the height is that of the tallest child. The
    // stretch ratio plays no part in the minimum.
    EXPECT_EQ(row.minimum_size(), QSizeF(50 + 10 + 10 + 20 + 30, 30));

    row.set_size(QSizeF(330, 40));
    FrameClock::tick(0.016);
    // Fill without Expand takes the full height of 40 but gets none of the spare width.
    EXPECT_EQ(fixed->rect(), QRectF(0, 0, 50, 40));
    // 330 - 50 - 20 - 30 separation = 230 spare, shared 1:3.
    EXPECT_DOUBLE_EQ(wide->size().width(), 57.5);
    EXPECT_DOUBLE_EQ(wider->size().width(), 172.5);
    // x is 50 + 57.5 + 172.5 plus three gaps of 10, which is 310; y is (40 - 10) / 2 = 15.
    EXPECT_EQ(centred->rect(), QRectF(310, 15, 20, 10));

    // An expanding child whose share would fall below its minimum keeps the minimum.
    wide->set_custom_minimum_size(QSizeF(200, 30));
    row.set_size(QSizeF(400, 40));
    FrameClock::tick(0.016);
    EXPECT_DOUBLE_EQ(wide->size().width(), 200);
    // The 1:3 split of 300 would give the first child 75, under its minimum of 200. It is held at
    // 200 and the other gets the remaining 100, not 225.
    EXPECT_DOUBLE_EQ(wider->size().width(), 400 - 50 - 20 - 30 - 200);
}

TEST_F(ControlTest, LayoutWaitsForTheFrameAndHiddenChildrenTakeNoRoom) {
    BoxContainer column(Qt::Vertical, 4);
    column.set_size(QSizeF(100, 300));
    Control* a = sized(&column, 10, 40);
    Control* b = sized(&column, 10, 40);
    FrameClock::tick(0.016);
    EXPECT_EQ(b->position(), QPointF(0, 44));

    a->hide();
    EXPECT_EQ(b->position(), QPointF(0, 44)) << "one layout pass a frame, not on every change";
    // The minimum is already up to date while the positions are still old. The hidden child gives
    // up its gap as well as its height, so this is 40 and not 44.
    EXPECT_EQ(column.minimum_size(), QSizeF(10, 40));
    FrameClock::tick(0.016);
    EXPECT_EQ(b->position(), QPointF(0, 0));
}

TEST_F(ControlTest, NestedContainersSettleInOnePass) {
    MarginContainer outer(QMarginsF(5, 6, 7, 8));
    auto* inner = new BoxContainer(Qt::Horizontal, 0, &outer);
    Control* leaf = sized(inner, 10, 10, Control::Fill | Control::Expand);
    auto* centre = new CenterContainer(inner);
    centre->set_h_expand(true);
    Control* dot = sized(centre, 4, 4);
    // The inner row needs 10 + 4 across and max(10, 4) down; the margins are added around that.
    EXPECT_EQ(outer.minimum_size(), QSizeF(5 + 14 + 7, 6 + 10 + 8));

    outer.set_size(QSizeF(112, 54));
    FrameClock::tick(0.016);
    EXPECT_EQ(inner->rect(), QRectF(5, 6, 100, 40));
    EXPECT_EQ(leaf->rect(), QRectF(0, 0, 50, 40));
    EXPECT_EQ(centre->rect(), QRectF(50, 0, 50, 40));
    // Each level depends on the size its parent has just received: 112 - 5 - 7 = 100, halved to
    // 50, then (50 - 4) / 2 = 23 across and (40 - 4) / 2 = 18 down. One tick must therefore lay
    // out parents before children.
    EXPECT_EQ(dot->rect(), QRectF(23, 18, 4, 4));
}

TEST_F(ControlTest, GridColumnsTakeTheWidestAndExpandingColumnsShare) {
    GridContainer grid(2);
    grid.set_separation(2, 3);
    Control* a = sized(&grid, 30, 10);
    Control* b = sized(&grid, 10, 10, Control::Fill | Control::Expand);
    Control* c = sized(&grid, 20, 15);
    // Children fill the two columns row by row, so the third starts row two. Column one is max(30,
    // 20) wide, and the rows are 10 and 15 high.
    EXPECT_EQ(grid.minimum_size(), QSizeF(30 + 2 + 10, 10 + 3 + 15));
    grid.set_size(QSizeF(100, 28));
    FrameClock::tick(0.016);
    EXPECT_EQ(a->rect(), QRectF(0, 0, 30, 10));
    // Only the second column expands, so it takes all that is left: 100 - 30 - 2 = 68.
    EXPECT_EQ(b->rect(), QRectF(32, 0, 68, 10));
    EXPECT_EQ(c->rect(), QRectF(0, 13, 30, 15));
}

TEST_F(ControlTest, ScrollAreaClampsAndShowsADescendant) {
    ScrollContainer scroll;
    scroll.set_scroll_enabled(false, true);
    scroll.set_size(QSizeF(100, 50));
    auto* list = new BoxContainer(Qt::Vertical, 0, &scroll);
    std::vector<Control*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(sized(list, 80, 20));
    FrameClock::tick(0.016);
    EXPECT_EQ(list->size(), QSizeF(100, 200));
    // The axis that cannot scroll passes on its content's minimum of 80; the scrolling axis asks
    // for nothing, however long the list is.
    EXPECT_EQ(scroll.minimum_size(), QSizeF(80, 0));
    scroll.set_scroll_v(1000);
    // The furthest offset is content less window, 200 - 50.
    EXPECT_EQ(scroll.scroll_v(), 150);
    scroll.set_scroll_v(0);
    scroll.ensure_visible(rows[4]);  // 80..100
    // The scroll moves just far enough to bring the row's bottom edge into view: 100 - 50 = 50.
    EXPECT_EQ(scroll.scroll_v(), 50);
    EXPECT_EQ(list->position(), QPointF(0, -50));
}

TEST_F(ControlTest, InternalChildrenStayOutOfLayoutAndClear) {
    BoxContainer box(Qt::Vertical, 0);
    auto* chrome = new Control;
    chrome->setObjectName("Chrome");
    box.add_internal_child(chrome);
    // The box does not place an internal child, so it follows the box's size through its own
    // full-rect setting.
    chrome->set_full_rect();
    Control* regular = sized(&box, 10, 10);
    EXPECT_EQ(box.children().size(), 1u);
    EXPECT_EQ(box.internal_children().size(), 1u);
    // Qt lists child items in stacking order, so a lower index is painted earlier.
    EXPECT_LT(box.childItems().indexOf(chrome), box.childItems().indexOf(regular))
        << "drawn under the content";

    box.set_size(QSizeF(60, 40));
    FrameClock::tick(0.016);
    EXPECT_EQ(chrome->rect(), QRectF(0, 0, 60, 40));

    QPointer<Control> gone = regular;
    box.clear();
    EXPECT_EQ(regular->parentItem(), nullptr) << "freeing detaches at once";
    EXPECT_TRUE(box.children().empty());
    // The object must survive until the tick, so code still holding the pointer in this frame can
    // finish with it.
    ASSERT_TRUE(gone);
    FrameClock::tick(0.016);
    EXPECT_FALSE(gone) << "and deletes after the frame";
    EXPECT_EQ(box.find("Chrome"), chrome);
}

TEST_F(ControlTest, ModulateMultipliesDownAndSelfModulateStaysHome) {
    Control parent;
    auto* child = new Control(&parent);
    auto* grandchild = new Control(child);
    parent.set_modulate(QColor::fromRgbF(1, 0.5, 1, 0.5));
    child->set_self_modulate(QColor::fromRgbF(1, 1, 1, 0.25));
    child->set_modulate(QColor::fromRgbF(1, 1, 1, 0.5));
    // Parent 0.5 times child 0.5. Had the child's self-modulate leaked down, this would be 0.0625.
    EXPECT_NEAR(grandchild->effectiveOpacity(), 0.25, 1e-3);
    EXPECT_NEAR(grandchild->effective_modulate().alphaF(), 0.25, 1e-3);
    EXPECT_NEAR(grandchild->effective_modulate().greenF(), 0.5, 1e-3);
    child->set_self_modulate(QColor::fromRgbF(0.5, 1, 1, 0.25));
    EXPECT_NEAR(child->tint(Qt::white).redF(), 0.5, 1e-3);
    EXPECT_NEAR(grandchild->tint(Qt::white).redF(), 1.0, 1e-3) << "self-modulate stays home";
}

}  // namespace
