// The shared kit: flat surfaces, chrome by size, decorate, labels, buttons, the captioned bar,
// and the kit gallery image.

#include "ui/kit/ui_kit.h"

#include <gtest/gtest.h>

#include <QGraphicsRectItem>

#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/progress_bar.h"
#include "ui/kit/assets.h"
#include "ui/kit/ui_surface.h"

namespace {

// Searches internal_children() because the chrome is not counted in children(): a decorated panel
// with two labels reports two children. Both the type and the object name must match, and the
// first match wins. Returns nullptr when there is none, so a caller checks the result before using
// it.
UiSurface* chrome_of(Control* panel) {
    for (QGraphicsItem* item : panel->internal_children()) {
        auto* chrome = dynamic_cast<UiSurface*>(item);
        if (chrome && chrome->objectName() == "VisualChrome") return chrome;
    }
    return nullptr;
}

// The rows sit on both sides of the alpha limit: 0.40 gives no border and 0.41 gives one of width
// 1. An explicit width ignores that limit, so alpha 0.10 with width 2 still has a border.
TEST(UiKitFlat, AutomaticBorderOnlyAboveAlphaPointFourAndAnExplicitWidthWins) {
    struct Row {
        double alpha;
        double width;
        QColor border;
        double expect_width;
    };
    const Row rows[] = {{0.40, 0, Qt::transparent, 0},
                        {0.41, 0, Qt::transparent, 1},
                        {0.41, 3, QColor(255, 0, 0), 3},
                        {0.10, 2, QColor(0, 0, 255), 2}};
    for (const Row& row : rows) {
        QColor fill(100, 50, 200);
        fill.setAlphaF(row.alpha);
        const StyleBox box = UiKit::flat(fill, 8, row.border, row.width);
        SCOPED_TRACE(row.alpha);
        EXPECT_DOUBLE_EQ(box.border_top, row.expect_width);
        EXPECT_EQ(box.has_border(), row.expect_width > 0);
        // The margins are the same in every row, so a border of 3 does not push the content
        // further in.
        EXPECT_EQ(box.content_margins, QMarginsF(8, 6, 8, 6));
        EXPECT_DOUBLE_EQ(box.radius_top_left, 8);
        // Only rows with an explicit width compare the colour. With width 0 the row's transparent
        // entry is just the argument passed in, and a border that does appear takes its colour
        // from the fill.
        if (row.width > 0) {
            EXPECT_EQ(box.border_color, row.border);
        }
    }
    // The automatic border: the fill lightened 18 % toward white at 0.62 of its alpha.
    QColor fill(100, 50, 200);
    // 0.5 is above the limit, so flat() with its default arguments produces the automatic border.
    // Red goes from 0.392 to about 0.502, blue from 0.784 to about 0.823, and alpha is 0.5 * 0.62
    // = 0.31.
    fill.setAlphaF(0.5);
    const QColor edge = UiKit::flat(fill).border_color;
    EXPECT_NEAR(edge.redF(), 100 / 255.0 + (1 - 100 / 255.0) * 0.18, 0.005);
    EXPECT_NEAR(edge.blueF(), 200 / 255.0 + (1 - 200 / 255.0) * 0.18, 0.005);
    EXPECT_NEAR(edge.alphaF(), 0.31, 0.005);
}

// Each part of the chrome has its own size limit, and the rows step across it. Brackets appear
// between widths 70 and 71 at height 46. The rule needs both a width above 220 and a height above
// 100, so 220x101 and 221x100 each miss it by one side.
TEST(UiKitChrome, PartsBySizeAndInsetByRadius) {
    struct Size {
        QSizeF size;
        bool sheen, brackets, rule;
    };
    const Size sizes[] = {{{23, 40}, false, false, false}, {{60, 15}, false, false, false},
                          {{60, 40}, true, false, false},  {{70, 46}, true, false, false},
                          {{71, 46}, true, true, false},   {{220, 101}, true, true, false},
                          {{221, 100}, true, true, false}, {{221, 101}, true, true, true}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.size.width() << "x" << s.size.height());
        const UiSurface::Chrome c = UiSurface::chrome_for(s.size);
        EXPECT_EQ(c.sheen, s.sheen);
        EXPECT_EQ(c.brackets, s.brackets);
        EXPECT_EQ(c.rule, s.rule);
    }
    // The inset follows half the radius, held between 4 and 9: radius 16 gives 8, radius 0 is
    // raised to 4 and radius 40 is cut to 9.
    const std::pair<double, int> insets[] = {{0, 4}, {5, 4}, {9, 4}, {10, 5}, {16, 8},
                                             {18, 9}, {19, 9}, {40, 9}};
    for (const auto& [radius, inset] : insets) EXPECT_EQ(UiSurface::inset_for(radius), inset);
}

// The accent ends 40 % of the way from #6a6f75 to the kit's gold. Red, for example, is 106 + (220
// - 106) * 0.4 = 151.6. The tolerance of 0.6 leaves room for rounding to a whole channel value.
TEST(UiKitChrome, DecorateMovesTheAccentTowardGoldAndClearKeepsIt) {
    UiHarness ui;
    PanelContainer* panel = UiKit::panel();
    panel->setParentItem(ui.stage());
    UiSurface* chrome = chrome_of(panel);
    ASSERT_NE(chrome, nullptr);
    EXPECT_EQ(chrome->panel(), panel);
    EXPECT_DOUBLE_EQ(chrome->rounding, 10);
    const QColor accent = chrome->accent;
    EXPECT_NEAR(accent.redF() * 255, 0x6a + (0xdc - 0x6a) * 0.4, 0.6);
    EXPECT_NEAR(accent.greenF() * 255, 0x6f + (0xc1 - 0x6f) * 0.4, 0.6);
    EXPECT_NEAR(accent.blueF() * 255, 0x75 + (0x8b - 0x75) * 0.4, 0.6);
    // Gold moved toward gold stays gold, so passing GOLD gives exactly GOLD back.
    EXPECT_EQ(UiKit::chrome_accent(UiKit::GOLD), UiKit::GOLD);

    panel->add_child(UiKit::label("Первая строка"));
    panel->add_child(UiKit::label("Вторая строка"));
    panel->set_size(QSizeF(300, 200));
    ui.step();
    EXPECT_EQ(panel->children().size(), 2u);
    // clear() empties children() but must leave the internal children alone. The checks below
    // compare the pointer, so a chrome that was deleted and built again would not be accepted, and
    // they expect it to cover the full 300x200 still.
    panel->clear();
    ui.step();
    EXPECT_TRUE(panel->children().empty());
    EXPECT_EQ(chrome_of(panel), chrome) << "clearing the content keeps the chrome";
    EXPECT_EQ(chrome->boundingRect(), QRectF(0, 0, 300, 200));
}

// The chrome takes its size from a Control parent. Under a plain graphics item it turns inert and
// reports an empty rectangle, although the parent measures 400x300. The parent item owns the
// chrome and deletes it at the end of the scope.
TEST(UiKitChrome, InertUnderAnItemThatIsNotAControl) {
    QGraphicsRectItem plain(0, 0, 400, 300);
    auto* chrome = new UiSurface(&plain);
    EXPECT_TRUE(chrome->is_inert());
    EXPECT_TRUE(chrome->boundingRect().isEmpty());
}

// Pixels are read at stage coordinates, so the test relies on the harness drawing one stage unit
// per pixel. The 400x200 panel is over every size limit of chrome_for(), while 60x40 qualifies for
// the sheen alone.
TEST(UiKitChrome, BracketsAndRuleDrawOnABigPanelOnly) {
    UiHarness ui(QSize(1920, 1080));
    auto place = [&](QRectF r) {
        PanelContainer* p = UiKit::panel(UiKit::PANEL, 10, UiKit::GOLD);
        p->setParentItem(ui.stage());
        p->set_rect(r);
        return p;
    };
    place(QRectF(100, 100, 400, 200));
    place(QRectF(600, 100, 60, 40));
    ui.step();
    const QImage image = ui.render();
    const int i = UiSurface::inset_for(10);
    // The top-left bracket's horizontal stroke, and the diamond's top at the panel's middle.
    const QColor panel_fill = QColor(image.pixel(100 + 200, 100 + 100));
    // With radius 10 the inset is 5, so this reads (113, 105): 8 along the stroke from the
    // bracket's corner, on the row where the stroke runs.
    const QColor bracket = QColor(image.pixel(100 + i + 8, 100 + i));
    const QColor diamond = QColor(image.pixel(100 + 200, 100 + 1));
    EXPECT_GT(bracket.red(), panel_fill.red() + 40);
    EXPECT_GT(diamond.red(), panel_fill.red() + 20);
    const QColor small_corner = QColor(image.pixel(600 + i + 8, 100 + i));
    const QColor small_fill = QColor(image.pixel(600 + 30, 100 + 20));
    // A limit is used instead of equality because a 60x40 panel still carries the sheen, which can
    // tint the two points differently.
    EXPECT_LT(std::abs(small_corner.red() - small_fill.red()), 25) << "no brackets at 60x40";
}

// The fourth argument of label() turns wrapping on and also acts as the minimum width. Without it
// the text stays on one line. The column is 1200 wide, so a wrapped label that filled it could fit
// on a single line too, and the line count would then prove nothing.
TEST(UiKitWidgets, LabelsWrapOnlyWithAWidthAndNeverNarrower) {
    UiHarness ui;
    const QString text = "Каждый удар по врагу приближает победу на арене восьми островов";
    BoxContainer* column = UiKit::vbox(0);
    column->setParentItem(ui.stage());
    Label* plain = UiKit::label(text);
    Label* wrapped = UiKit::label(text, 15, UiKit::TEXT, 200);
    wrapped->set_h_size_flags(0);  // shrinks to its minimum in the column
    column->add_child(plain);
    column->add_child(wrapped);
    column->set_size(QSizeF(1200, 400));
    ui.step(2);
    EXPECT_EQ(plain->lines().size(), 1u);
    EXPECT_GE(wrapped->size().width(), 200);
    EXPECT_GT(wrapped->lines().size(), 1u);
    EXPECT_GT(wrapped->size().height(), plain->size().height());
    EXPECT_EQ(plain->mouse_filter(), Control::MouseFilter::Ignore);
}

// Surfaces are shared per kind and state, not made per button: two primary buttons return the same
// object, which is also the one button_surface() hands out. A change to that object therefore
// reaches every button using it.
TEST(UiKitWidgets, ButtonsShareTheirKindsSurfaces) {
    UiKit::reset_for_tests();
    Button* a = UiKit::button("В бой", true);
    Button* b = UiKit::button("Ещё", true);
    Button* c = UiKit::button("Назад");
    ASSERT_NE(a->surface(Button::State::Normal), nullptr);
    EXPECT_EQ(a->surface(Button::State::Hover), b->surface(Button::State::Hover));
    EXPECT_EQ(a->surface(Button::State::Hover), UiKit::button_surface(true, "hover"));
    EXPECT_NE(a->surface(Button::State::Normal), c->surface(Button::State::Normal));
    EXPECT_EQ(c->surface(Button::State::Disabled), UiKit::button_surface(false, "disabled"));
    EXPECT_GE(a->minimum_size().height(), 40);
    EXPECT_EQ(c->text_colour(Button::State::Disabled), UiKit::MUTED);
    // These buttons were never given a parent, so nothing else deletes them.
    delete a;
    delete b;
    delete c;
}

// The bar and the label both fill the root, so the caption lies over the bar. The root asks for a
// height of 22 by itself, and a new bar stands at 100 of 100 until a value is set.
TEST(UiKitWidgets, BarWithTextStartsFullWithAnEmptyCaption) {
    UiHarness ui;
    UiKit::BarWithText bar = UiKit::bar_with_text(UiKit::RED);
    bar.root->setParentItem(ui.stage());
    bar.root->set_size(QSizeF(240, 22));
    ui.step();
    EXPECT_DOUBLE_EQ(bar.bar->value(), 100);
    EXPECT_DOUBLE_EQ(bar.bar->max_value(), 100);
    EXPECT_DOUBLE_EQ(bar.bar->ratio(), 1.0);
    EXPECT_TRUE(bar.label->text().isEmpty());
    EXPECT_EQ(bar.root->minimum_size().height(), 22);
    EXPECT_EQ(bar.bar->rect(), QRectF(0, 0, 240, 22));
    EXPECT_EQ(bar.label->rect(), QRectF(0, 0, 240, 22));
    // The value snaps to the nearest step: 33.33333 becomes 33333 steps of 0.001, which is 33.333.
    bar.bar->set_value(33.33333);
    EXPECT_NEAR(bar.bar->value(), 33.333, 1e-9) << "steps of 0.001";
}

// The gallery: a kit panel with its chrome, both buttons, a wrapped Cyrillic label, an
// outlined label, five stat icons and two style icons.
TEST(UiKitGallery, RendersTheKit) {
    UiHarness ui(QSize(1280, 720));
    UiKit::theme().install();
    Stage* stage = ui.add_stage(QSizeF(1280, 720), Stage::Fit::Letterbox);
    ColorRect* backdrop = UiKit::colorrect(QColor(0x2b, 0x33, 0x3a));
    backdrop->setParentItem(stage);
    backdrop->set_full_rect();

    PanelContainer* panel = UiKit::panel();
    panel->setObjectName("KitPanel");
    panel->setParentItem(stage);
    // Covers x 200 to 1080 and y 80 to 640, so the pixel read at (640, 600) at the end falls
    // inside the panel.
    panel->set_rect(QRectF(200, 80, 880, 560));
    MarginContainer* inner = UiKit::margin(24, 20, 24, 20);
    panel->add_child(inner);
    BoxContainer* column = UiKit::vbox(14);
    inner->add_child(column);

    column->add_child(UiKit::label("Кузница арены", 26, UiKit::GOLD));
    column->add_child(UiKit::label(
        "Перед каждым боем выбирайте приёмы с умом: стиль, собранный из трёх карт, "
        "раскрывает силу героя, а неосторожная трата золота оставит отряд без подкрепления.",
        16, UiKit::TEXT, 560));
    Label* outlined = UiKit::label("Раунд 7 — ПОБЕДА", 30, UiKit::GREEN);
    // style() is copied into a local, so the label changes only once set_style() is called.
    // Starting from the current style keeps the size and colour given to label() while the outline
    // and weight are added.
    TextStyle outline_style = outlined->style();
    outline_style.outline_width = 4;
    outline_style.outline_color = QColor(0x0b, 0x0d, 0x0f);
    outline_style.weight = QFont::Bold;
    outlined->set_style(outline_style);
    column->add_child(outlined);

    BoxContainer* buttons = UiKit::hbox(16);
    Button* primary = UiKit::button("В бой", true);
    primary->setObjectName("Primary");
    buttons->add_child(primary);
    buttons->add_child(UiKit::button("Отступить"));
    // The spacer takes the width left over in the row, which keeps the two buttons together on the
    // left.
    buttons->add_child(UiKit::h_spacer());
    column->add_child(buttons);

    BoxContainer* stats = UiKit::hbox(18);
    // Each name serves both as the icon key and as the caption below, so it has to be a kind that
    // stat_icon() knows.
    for (const char* kind : {"hp", "dmg", "armor", "aspd", "dodge"}) {
        BoxContainer* cell = UiKit::hbox(6);
        cell->add_child(UiKit::icon(Assets::stat_icon(kind), 28));
        Label* caption = UiKit::label(QString::fromLatin1(kind), 14, UiKit::MUTED);
        caption->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        cell->add_child(caption);
        stats->add_child(cell);
    }
    column->add_child(stats);

    BoxContainer* styles = UiKit::hbox(12);
    styles->add_child(UiKit::icon(Assets::style_icon("sect_attack"), 56));
    // The second argument selects the grey variant of the same icon, shown next to the coloured
    // one.
    styles->add_child(UiKit::icon(Assets::style_icon("sect_attack", true), 56));
    Label* style_caption = UiKit::label("Стиль мечника: цветной и серый", 14, UiKit::MUTED);
    style_caption->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    styles->add_child(style_caption);
    column->add_child(styles);

    UiKit::BarWithText bar = UiKit::bar_with_text(UiKit::RED);
    // The value and the caption are set separately and nothing links them. 65 of the default 100
    // matches 650 / 1000 only because both are written to agree.
    bar.bar->set_value(65);
    bar.label->set_text("650 / 1000");
    column->add_child(bar.root);
    // Takes up the remaining height, so the rows stay at the top and the lower part of the panel
    // shows its plain surface.
    column->add_child(UiKit::v_spacer());

    ui.step(2);
    const QImage image = ui.render();
    ASSERT_EQ(image.size(), QSize(1280, 720));
    EXPECT_FALSE(UiHarness::save(image, "ui_kit.png").isEmpty());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Assets::stat_icon("hp").isNull());
    EXPECT_FALSE(Assets::style_icon("sect_attack").isNull());
    // The panel's centre shows the panel, not the backdrop.
    EXPECT_NE(QColor(image.pixel(640, 600)), QColor(0x2b, 0x33, 0x3a));
}

}  // namespace
