// The gallery of the menu kit: every drawn piece on a full-bleed menu stage in a wide window,
// saved as build/screenshots/menu_kit.png for a person to look at.
#include <gtest/gtest.h>

#include "app_core/profile_store.h"
#include "support/ui_harness.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/kit/menu_stage.h"
#include "ui/menu/play_plate.h"
#include "ui/kit/slanted_tab.h"

namespace {

// A menu stage that lays out its pieces once, in the constructor: the flag, setup(), the window
// background, then the pieces on stage(). Hover and press looks are mostly forced through flags,
// so a single picture can show several states side by side.
class KitGallery : public MenuStage {
  public:
    explicit KitGallery(Control* parent) : MenuStage(parent) {
        full_bleed = true;
        setup();
        // The gradient gets no parent and no rectangle here because it is handed to the window
        // layer, behind the stage's pieces. The test's edge pixels depend on the window being
        // painted out to its borders.
        add_window_layer(MenuSkin::gradient(nullptr, {}, {QColor("#0f2230"), QColor("#07111a")}));
        build(stage());
    }

  private:
    // Draws a tab and its caption in the same rectangle. The states come as a plain function
    // pointer, so the lambdas passed in cannot capture anything.
    static void tab(Control* parent, const QRectF& rect, const QColor& colour, const QString& text,
                    void (*flags)(SlantedTab*)) {
        SlantedTab* t = MenuSkin::slanted_tab(parent, rect, colour);
        // Has to run before the caption is made, because the caption's colour is chosen from
        // t->active. Hovered and utility tabs keep the muted colour.
        flags(t);
        Label* caption = MenuSkin::label(parent, text, rect, 16, t->active ? MenuSkin::TEXT : MenuSkin::MUTED);
        caption->set_alignment(Qt::AlignCenter);
    }

    static void build(Control* s) {
        // The tools on the right are placed back from this width and the rest from the left edge.
        // At a width of 2560 the bronze tab starts at 2160.
        const double w = s->size().width();
        // Header: the bronze brand tab, navigation tabs and the quit tool.
        MenuSkin::line(s, QRectF(0, 0, w, 67), QColor("#0a151d"));
        // The rule lies just below the 67 pixel header, which makes the whole strip 68 high.
        MenuSkin::line(s, QRectF(0, 67, w, 1), MenuSkin::EDGE);
        tab(s, QRectF(0, 0, 300, 67), QColor("#493b2d"), "VARNHOLT", [](SlantedTab* t) { t->active = true; });
        tab(s, QRectF(330, 0, 170, 67), QColor("#1c252c"), "Главная", [](SlantedTab* t) { t->active = true; });
        tab(s, QRectF(512, 0, 170, 67), QColor("#1c252c"), "Герои", [](SlantedTab*) {});
        tab(s, QRectF(694, 0, 170, 67), QColor("#1c252c"), "Магазин", [](SlantedTab* t) { t->hovered = true; });
        tab(s, QRectF(876, 0, 170, 67), QColor("#1c252c"), "Сезон", [](SlantedTab* t) { t->utility = true; });
        tab(s, QRectF(w - 400, 0, 120, 67), QColor("#493b2d"), "Бронза", [](SlantedTab* t) { t->hovered = true; });
        tab(s, QRectF(w - 260, 0, 120, 67), QColor("#1c252c"), "", [](SlantedTab* t) {
            t->utility = true;
            t->power = true;
        });
        // Centred by hand in the tab that starts at w - 260: (120 - 32) / 2 = 44 gives w - 216,
        // and (67 - 32) / 2 rounds up to 18. The tab's own caption is left blank for it.
        MenuSkin::glyph(s, "power", QRectF(w - 216, 18, 32, 32), QColor("#e0a080"));
        tab(s, QRectF(w - 120, 0, 120, 67), QColor("#1c252c"), "", [](SlantedTab* t) {
            t->utility = true;
            t->hovered = true;
        });
        MenuSkin::glyph(s, "settings", QRectF(w - 76, 18, 32, 32), MenuSkin::TEXT);

        // The twenty glyphs in a row, each with its name.
        MenuSkin::label(s, "Знаки", QRectF(60, 100, 400, 30), 22, MenuSkin::TEXT, true);
        const QList<QString>& kinds = MenuSkin::glyph_kinds();
        for (int i = 0; i < kinds.size(); ++i) {
            // Cells are 110 wide at a step of 120. The twentieth runs from 2340 to 2450, but a
            // twenty-first would end at 2570, beyond a 2560 window, so a longer list needs a
            // second row or smaller cells.
            const QRectF cell(60 + i * 120, 145, 110, 90);
            MenuSkin::panel(s, cell, QColor("#0b1822"), QColor("#20323c"));
            // Every fifth glyph is gold, so both colours are seen on the same row.
            MenuSkin::glyph(s, kinds[i], QRectF(cell.center().x() - 24, cell.top() + 10, 48, 48),
                            i % 5 == 0 ? MenuSkin::GOLD : MenuSkin::MUTED);
            Label* name = MenuSkin::label(s, kinds[i], QRectF(cell.left(), cell.top() + 64, cell.width(), 20), 12,
                                          MenuSkin::MUTED);
            name->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        }

        // The five rank emblems and the way to the next tier.
        MenuSkin::label(s, "Ранги", QRectF(60, 270, 400, 30), 22, MenuSkin::TEXT, true);
        for (int i = 0; i < 5; ++i) {
            // The table must hold at least five tiers, since the loop does not ask for its size.
            const auto& tier = MenuSkin::rank_tiers()[static_cast<std::size_t>(i)];
            // At a step of 200 the fifth cell ends at 1040, leaving 40 pixels before the panel at
            // 1080.
            const QRectF cell(60 + i * 200, 315, 180, 230);
            MenuSkin::panel(s, cell);
            auto* emblem = MenuSkin::image(s, "", QRectF(cell.left() + 10, cell.top() + 10, 160, 160));
            // The emblem is looked up by the tier's name and set as a ready image on the picture
            // made above.
            emblem->set_image(MenuSkin::rank_emblem(tier.name));
            Label* name = MenuSkin::label(s, tier.name, QRectF(cell.left(), cell.top() + 178, cell.width(), 24), 18,
                                          tier.light, true);
            name->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
            Label* floor = MenuSkin::label(s, QString("от %1").arg(tier.floor),
                                           QRectF(cell.left(), cell.top() + 204, cell.width(), 20), 12, MenuSkin::MUTED);
            floor->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        // Same top and height as the emblem cells, so the row ends on one line at 545. The texts
        // inside keep 30 pixels from either side: 1110 to 1470.
        MenuSkin::panel(s, QRectF(1080, 315, 420, 230));
        MenuSkin::label(s, "Рейтинговая", QRectF(1110, 335, 360, 30), 22, MenuSkin::GOLD, true);
        MenuSkin::paragraph(s,
                            "Побеждайте в рейтинговых матчах, чтобы подняться по лестнице рангов: "
                            "каждая ступень открывает новую медаль.",
                            QRectF(1110, 375, 360, 80));
        MenuSkin::rank_progress(s, QPointF(1110, 480), 360);

        // Buttons: gold, plain, a narrow one, quiet (with and without the mouse), polished.
        MenuSkin::label(s, "Кнопки", QRectF(60, 585, 400, 30), 22, MenuSkin::TEXT, true);
        // The callbacks are empty because the buttons are here for their looks. The first flag
        // after the callback makes a button gold, the second makes it quiet.
        MenuSkin::button(s, "Играть", QRectF(60, 630, 220, 48), [] {}, true);
        MenuSkin::button(s, "Настройки", QRectF(300, 630, 220, 48), [] {});
        MenuSkin::button(s, "ОК", QRectF(540, 630, 80, 48), [] {});
        MenuSkin::button(s, "Тихая", QRectF(640, 630, 180, 48), [] {}, false, true);
        MenuButton* hover = MenuSkin::button(s, "Тихая под мышью", QRectF(840, 630, 220, 48), [] {}, false, true);
        // The test finds the button by this name and puts the real mouse over it. The quiet button
        // to its left stays at rest for comparison.
        hover->setObjectName("quiet_hovered");
        MenuButton* polished = MenuSkin::button(s, "Выпуклая", QRectF(1080, 630, 200, 48), [] {});
        // Polishing and rounding are applied to a finished button, so each starts out as an
        // ordinary one from the same factory.
        MenuSkin::polish_button(polished, QColor("#172126"), QColor("#1d282d"), QColor("#40545f"));
        MenuButton* rounded = MenuSkin::button(s, "Скруглённая", QRectF(1300, 630, 220, 48), [] {}, true);
        MenuSkin::round_button(rounded, 20);
        // The caption is far too long for 220 pixels on purpose, to show how a button treats text
        // that does not fit.
        MenuSkin::button(s, "Очень длинная надпись обрезается по краю", QRectF(1540, 630, 220, 48), [] {});

        // The play plates: resting, under the mouse, pressed.
        MenuSkin::label(s, "Плашка игры", QRectF(60, 720, 400, 30), 22, MenuSkin::TEXT, true);
        const char* captions[] = {"В БОЙ", "В БОЙ", "В БОЙ"};
        for (int i = 0; i < 3; ++i) {
            auto* plate = new PlayPlate;
            s->add_child(plate);
            plate->set_rect(QRectF(80 + i * 360, 775, 300, 52));
            // The states build up: the first plate rests, the second is hovered, and the third is
            // both hovered and pressed, as a plate held down by the mouse would be.
            plate->hovered = i >= 1;
            plate->pressed = i == 2;
            // The caption is the plate's sibling and borrows its rectangle, so the plate must be
            // placed first. It is added later and so lies on top.
            Label* caption = MenuSkin::label(s, captions[i], plate->rect(), 20, QColor("#f5e7c4"));
            caption->set_alignment(Qt::AlignCenter);
        }

        // Gradients, glows and rules.
        MenuSkin::label(s, "Текстуры", QRectF(60, 870, 400, 30), 22, MenuSkin::TEXT, true);
        MenuSkin::gradient(s, QRectF(60, 915, 300, 100), {QColor("#303333"), QColor("#493b2d"), QColor("#24292b")},
                           true);
        MenuSkin::gradient(s, QRectF(380, 915, 300, 100), {QColor("#1b3140"), QColor("#0b1720")});
        auto* glow = MenuSkin::image(s, "", QRectF(700, 915, 300, 100));
        // The centre and radius are fractions of the picture, and the alpha of 0xc0 leaves the
        // middle of the glow about three quarters opaque.
        glow->set_image(MenuSkin::radial_texture(QColor(0x9a, 0x3c, 0x1f, 0xc0), {0.5, 0.5}, 0.5));
        glow->set_stretch(ImageRect::Stretch::Scale);
        MenuSkin::line(s, QRectF(1020, 965, 300, 1));
        MenuSkin::line(s, QRectF(1020, 985, 200, 4), MenuSkin::GOLD);

        // Fields: the search with its placeholder and a drop-down list.
        MenuSkin::label(s, "Поля", QRectF(1400, 870, 400, 30), 22, MenuSkin::TEXT, true);
        MenuSkin::search(s, "Поиск героя или карты", QRectF(1400, 915, 420, 44), [](const QString&) {});
        // The glyph is a separate piece laid over the field's right end. The field ends at 1820
        // and the glyph at 1810, with 10 pixels free above and below it.
        MenuSkin::glyph(s, "search", QRectF(1786, 925, 24, 24));
        MenuSkin::option(s, {"Обычная", "Рейтинговая", "Turbo"}, QRectF(1850, 915, 300, 44), 1, [](int) {});
    }
};

TEST(MenuKitGallery, FullBleedAtTwentyFiveSixtyShowsTheWholeKit) {
    // The profile is shared by the whole process. It is reset before the gallery is built, so the
    // picture does not depend on earlier tests, and once more at the end for later ones.
    ProfileStore::reset_for_tests();
    UiHarness ui(QSize(2560, 1080));
    Stage* window = ui.add_stage(QSizeF(2560, 1080), Stage::Fit::Physical, 0.1, 1);
    auto* gallery = new KitGallery(window);
    ui.step();
    // Full bleed means that the stage takes the window's whole size from its corner, with no
    // centred area and no bars.
    EXPECT_EQ(gallery->stage()->size(), QSizeF(2560, 1080));
    EXPECT_EQ(gallery->stage()->position(), QPointF(0, 0));
    auto* quiet = ui.find_as<MenuButton>("quiet_hovered");
    ASSERT_TRUE(quiet);
    // The move comes after a step has laid the pieces out, and another step follows so that the
    // hover look is in the picture.
    ui.move(UiHarness::window_point(quiet));
    ui.step();
    // Fills whatever the scene leaves unpainted, so finding this exact colour at an edge means a
    // gap.
    const QColor bars(0x10, 0x12, 0x14);
    const QImage shot = ui.render(bars);
    // Stops here on a wrong size, since the pixels read below would lie outside a smaller picture.
    ASSERT_EQ(shot.size(), QSize(2560, 1080));
    for (int y : {100, 540, 1079})
        for (int x : {0, 2559}) EXPECT_NE(shot.pixelColor(x, y), bars) << x << "," << y << ": a letterbox bar";
    EXPECT_FALSE(UiHarness::save(shot, "menu_kit.png").isEmpty());
    ProfileStore::reset_for_tests();
}

}  // namespace
