/*
 * Exercises a tooltip layer that covers a stage and shows the text of the control under the mouse.
 * Mouse moves are sent to the scene as events, and a tick of the shared clock then updates the
 * panel; some tests call refresh with a position instead. The text comes from the hovered control
 * or the nearest ancestor that has one, is wrapped to a maximum width, and the panel is then
 * placed near the mouse and kept on the stage.
 */
#include "ui/controls/tooltip_layer.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QToolTip>
#include <gtest/gtest.h>

#include "ui/controls/frame_clock.h"

namespace {

// A 1280 × 720 stage with the layer over it and a few controls to hover.
class TooltipFixture : public ::testing::Test {
protected:
    // The scene owns root once it is added, and the layer is created under root. The layout pass
    // gives the layer the stage's size before a test reads it.
    void SetUp() override {
        FrameClock::reset_for_tests();
        root = new Control();
        root->set_size({1280, 720});
        scene.addItem(root);
        layer = new TooltipLayer(root);
        Control::run_layout_pass();
    }
    void TearDown() override { FrameClock::reset_for_tests(); }

    Control* add(Control* parent, QRectF rect, const QString& tooltip = {}) {
        auto* c = new Control(parent);
        c->set_rect(rect);
        c->set_tooltip_text(tooltip);
        return c;
    }
    // Sends the event straight to the scene, so no view or real cursor is needed. The panel does
    // not have to move until the next tick.
    void move_mouse(QPointF scene_pos) {
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setScenePos(scene_pos);
        QCoreApplication::sendEvent(&scene, &move);
    }

    QGraphicsScene scene;
    Control* root = nullptr;
    TooltipLayer* layer = nullptr;
};

}  // namespace

TEST_F(TooltipFixture, TheLayerCoversTheStageAboveEverything) {
    EXPECT_EQ(layer->size(), QSizeF(1280, 720));
    EXPECT_EQ(layer->z_index(), 200);
    EXPECT_EQ(layer->panel()->z_index(), 4096);
    EXPECT_EQ(layer->mouse_filter(), Control::MouseFilter::Ignore);
    EXPECT_FALSE(layer->panel()->isVisible());
}

TEST_F(TooltipFixture, WalkUpFromTheHoveredControl) {
    Control* outer = add(root, {100, 100, 400, 300}, "Внешний");
    Control* box = add(outer, {10, 10, 300, 200});
    Control* blank = add(box, {10, 10, 100, 100}, "   ");
    Control* own = add(box, {150, 10, 100, 100}, "  с отступом");
    Control* ignored = add(own, {0, 0, 50, 50}, "не видно мыши");
    ignored->set_mouse_filter(Control::MouseFilter::Ignore);

    EXPECT_EQ(TooltipLayer::hover_text(box), "Внешний");    // no text: the container's
    EXPECT_EQ(TooltipLayer::hover_text(blank), "Внешний");  // only blanks: passed over
    EXPECT_EQ(TooltipLayer::hover_text(own), "  с отступом");  // used untrimmed
    EXPECT_EQ(TooltipLayer::hover_text(nullptr), "");
    // The mouse-transparent child is not the hovered control; its parent is.
    EXPECT_EQ(layer->control_at({265, 125}), own);

    // A flag set to false suppresses nothing. Set to true on an ancestor, it silences the whole
    // branch, including a control with text of its own.
    box->set_meta(TooltipLayer::SUPPRESS_FLAG, false);
    EXPECT_EQ(TooltipLayer::hover_text(own), "  с отступом");
    outer->set_meta(TooltipLayer::SUPPRESS_FLAG, true);
    EXPECT_EQ(TooltipLayer::hover_text(own), "");
    EXPECT_EQ(TooltipLayer::hover_text(blank), "");
}

TEST_F(TooltipFixture, WrapsAtTheWidestLine) {
    // A word wider than the limit is not split: it gets a line to itself, and the spaces around it
    // become line breaks.
    const QString long_word(120, QChar('W'));
    EXPECT_EQ(TooltipLayer::wrap("a " + long_word + " b"), "a\n" + long_word + "\nb");
    EXPECT_EQ(TooltipLayer::wrap("один\n\nдва"), "один\n\nдва");
    EXPECT_EQ(TooltipLayer::wrap(""), "");
    QString many;
    for (int i = 0; i < 60; ++i) many += "слово ";
    const QString wrapped = TooltipLayer::wrap(many.trimmed());
    EXPECT_GT(wrapped.count('\n'), 1);
    for (const QString& line : wrapped.split('\n')) {
        EXPECT_LE(TextPainter::line_width(line, TooltipLayer::label_style()), TooltipLayer::MAX_WIDTH);
    }
}

TEST_F(TooltipFixture, FollowsTheMouseAndWrapsOnlyWhenTheTextChanges) {
    add(root, {100, 100, 200, 100}, "Первая подсказка");
    add(root, {400, 100, 200, 100}, "Вторая");
    move_mouse({150, 150});
    FrameClock::tick(0.016);
    ASSERT_TRUE(layer->panel()->isVisible());
    // The panel sits 18 right of and 20 below the mouse: 150 + 18 = 168 and 150 + 20 = 170.
    EXPECT_EQ(layer->panel()->position(), QPointF(168, 170));
    EXPECT_EQ(layer->wraps(), 1);
    move_mouse({160, 155});
    FrameClock::tick(0.016);
    EXPECT_EQ(layer->panel()->position(), QPointF(178, 175));
    // Moving within the same control moves the panel but keeps the wrapped text, so the count
    // stays at 1.
    EXPECT_EQ(layer->wraps(), 1);
    move_mouse({450, 150});
    FrameClock::tick(0.016);
    EXPECT_EQ(layer->shown_text(), "Вторая");
    EXPECT_EQ(layer->wraps(), 2);
    // Only root, which has no text, is under this point, so the panel hides.
    move_mouse({900, 600});
    FrameClock::tick(0.016);
    EXPECT_FALSE(layer->panel()->isVisible());
}

TEST_F(TooltipFixture, FlipsAtTheEdgesAndPinsOversizedPanels) {
    add(root, {0, 0, 1280, 720}, "Край экрана");
    layer->refresh({1270, 300});
    const QSizeF box = layer->panel()->size();
    // 1270 + 18 is past the right edge at 1280, so the panel goes to the left of the mouse with a
    // gap of 14. Down the stage there is room and the usual 20 stays.
    EXPECT_EQ(layer->panel()->position(), QPointF(1270 - box.width() - 14, 320));
    layer->refresh({300, 715});
    // Here only the height runs out: 715 + 20 is past 720, so the panel goes above the mouse.
    EXPECT_EQ(layer->panel()->position(), QPointF(318, 715 - box.height() - 14));

    // On a stage smaller than the panel neither side fits, so it is pinned 6 units from the
    // top-left corner.
    root->set_size({60, 30});
    Control::run_layout_pass();
    layer->refresh({20, 10});
    EXPECT_EQ(layer->panel()->position(), QPointF(6, 6));
}

TEST_F(TooltipFixture, WorksWhilePausedAndSwallowsQtTooltips) {
    Control* c = add(root, {100, 100, 200, 100}, "Пауза");
    FrameClock::set_paused(true);
    move_mouse({150, 150});
    FrameClock::tick(0.016);
    EXPECT_TRUE(layer->panel()->isVisible());
    FrameClock::set_paused(false);

    // The control also has Qt's own tooltip text, which the scene would show on a help event; the
    // layer has to stop that or two tooltips would appear.
    c->setToolTip("Qt");
    QGraphicsSceneHelpEvent help(QEvent::GraphicsSceneHelp);
    help.setScenePos({150, 150});
    help.setScreenPos({150, 150});
    QCoreApplication::sendEvent(&scene, &help);
    EXPECT_FALSE(QToolTip::isVisible());
}
