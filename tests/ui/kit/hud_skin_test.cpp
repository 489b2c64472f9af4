/*
 * Pins the sizes, colours and states that HudSkin gives to the controls it builds, read back from
 * the controls' own properties rather than from a rendered picture. The test owns what a factory
 * returns, hence the unique_ptr around each one. Helpers such as selected and ellipsis then change
 * a control that already exists. Only the clear test needs a UiHarness, because its result depends
 * on a frame passing.
 */
#include "ui/kit/hud_skin.h"

#include <QPointer>
#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui_base/hud_combat_feedback.h"

TEST(HudSkin, SurfaceCornersBorderAndPadding) {
    const StyleBox box = HudSkin::surface(Qt::red, Qt::blue, 5);
    EXPECT_EQ(box.background, QColor(Qt::red));
    EXPECT_EQ(box.border_color, QColor(Qt::blue));
    // The corners go in diagonal pairs: 9 at top left and bottom right, 3 at the other two.
    EXPECT_EQ(box.radius_top_left, 9);
    EXPECT_EQ(box.radius_bottom_right, 9);
    EXPECT_EQ(box.radius_top_right, 3);
    EXPECT_EQ(box.radius_bottom_left, 3);
    EXPECT_EQ(box.border_left, 1);
    EXPECT_EQ(box.border_bottom, 1);
    EXPECT_EQ(box.content_margins, QMarginsF(5, 5, 5, 5));
    EXPECT_EQ(HudSkin::surface().background, HudSkin::PANEL);
}

TEST(HudSkin, ButtonStatesAndToggleLook) {
    // 40 comes back as the minimum height and 6 as the left content margin; the text size of 12 is
    // not passed in.
    std::unique_ptr<Button> b(HudSkin::button("Купить", HudSkin::GOLD, 40, 6));
    EXPECT_EQ(b->custom_minimum_size().height(), 40);
    EXPECT_EQ(b->text_style().pixel_size, 12);
    EXPECT_EQ(b->text_colour(Button::State::Hover), QColor(Qt::white));
    EXPECT_EQ(b->text_colour(Button::State::Disabled), QColor("#78889e"));
    const StyleBox& hover = b->surface(Button::State::Hover)->flat;
    EXPECT_EQ(hover.background, QColor("#2a3034"));
    EXPECT_EQ(hover.border_color, HudSkin::GOLD);
    EXPECT_EQ(hover.content_margins.left(), 6);
    // Pressing thickens only the bottom edge, 3 px against 1 px at the top.
    const StyleBox& pressed = b->surface(Button::State::Pressed)->flat;
    EXPECT_EQ(pressed.border_bottom, 3);
    EXPECT_EQ(pressed.border_top, 1);
    EXPECT_EQ(b->surface(Button::State::Disabled)->flat.border_color, QColor("#3c4248"));
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);

    // The toggle look is written into the Normal state. Switching it off has to restore both the
    // background and the 1 px bottom border, or a deselected button would still look chosen.
    HudSkin::selected(b.get(), true, HudSkin::RED);
    EXPECT_EQ(b->surface(Button::State::Normal)->flat.border_color, HudSkin::RED);
    EXPECT_EQ(b->surface(Button::State::Normal)->flat.border_bottom, 3);
    HudSkin::selected(b.get(), false);
    EXPECT_EQ(b->surface(Button::State::Normal)->flat.background, QColor("#1e2327"));
    EXPECT_EQ(b->surface(Button::State::Normal)->flat.border_bottom, 1);
}

TEST(HudSkin, LabelsRulesPanelsAndIcons) {
    std::unique_ptr<Label> text(HudSkin::text("Щит", 14));
    EXPECT_EQ(text->style().pixel_size, 14);
    EXPECT_EQ(text->style().outline_width, 2);
    EXPECT_EQ(text->style().color, HudSkin::TEXT);
    std::unique_ptr<Label> para(HudSkin::paragraph("Длинный текст"));
    EXPECT_TRUE(para->style().wrap);
    EXPECT_EQ(para->custom_minimum_size().width(), 310);
    EXPECT_EQ(para->style().color, HudSkin::MUTED);
    HudSkin::ellipsis(text.get());
    EXPECT_TRUE(text->style().ellipsis);

    std::unique_ptr<ColorRect> rule(HudSkin::line(HudSkin::GOLD));
    // The line keeps the given colour but at 0.55 opacity. The tolerance leaves room for rounding:
    // in 8 bits, 0.55 becomes 140/255, about 0.549.
    EXPECT_NEAR(rule->colour().alphaF(), 0.55, 0.01);
    EXPECT_EQ(rule->mouse_filter(), Control::MouseFilter::Ignore);
    EXPECT_EQ(rule->minimum_size().height(), 1);

    std::unique_ptr<PanelContainer> panel(HudSkin::panel(HudSkin::BLUE, 10));
    EXPECT_EQ(panel->surface().flat.border_color, HudSkin::BLUE);
    EXPECT_EQ(panel->surface().flat.shadow_size, 7);
    EXPECT_EQ(panel->surface().flat.shadow_offset, QPointF(0, 3));

    for (const char* name : {"settings", "pause", "stats", "pass", "inventory"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(HudSkin::icon(name, QSize(24, 24)).isNull());
    }
    // An unknown name gives a null image, so a caller can test for it.
    EXPECT_TRUE(HudSkin::icon("no_such_icon").isNull());
}

TEST(HudSkin, ClearDetachesNowAndFreesAfterTheFrame) {
    UiHarness ui;
    auto* box = new Control(ui.stage());
    // QPointer turns null when its object is destroyed, which lets the test tell a detached child
    // from a freed one. After clear the child has left the box but is still alive, so code running
    // inside it can finish; the next step frees it.
    QPointer<Control> child = new Control(box);
    HudSkin::clear(box);
    EXPECT_TRUE(box->children().empty());
    EXPECT_FALSE(child.isNull());
    ui.step();
    EXPECT_TRUE(child.isNull());
}

TEST(HudSkin, CombatFeedbackUsesThePalette) {
    // The feedback colours are stored as text and parsed here. Changing a palette colour means
    // changing its text twin too.
    EXPECT_EQ(QColor(QString(HudCombatFeedback::DAMAGE_COLOR.data())), HudSkin::RED);
    EXPECT_EQ(QColor(QString(HudCombatFeedback::HEALING_COLOR.data())), HudSkin::GREEN);
    EXPECT_EQ(QColor(QString(HudCombatFeedback::AVOIDED_COLOR.data())), HudSkin::BLUE);
    EXPECT_EQ(HudSkin::INK, QColor(0x0c, 0x0e, 0x10));
}

// The chrome is an internal child, so code that walks children() doesn't meet it and a new panel
// still counts as empty.
TEST(HudSkin, PanelsCarryTheKitChrome) {
    std::unique_ptr<PanelContainer> panel(HudSkin::panel(HudSkin::GOLD));
    ASSERT_EQ(panel->internal_children().size(), 1u);
    auto* chrome = dynamic_cast<QGraphicsObject*>(panel->internal_children().front());
    ASSERT_NE(chrome, nullptr);
    EXPECT_EQ(chrome->objectName(), "VisualChrome");
    EXPECT_TRUE(panel->children().empty());
}
