// The shipped icon art: every file the resolvers name for the stats, the styles, the table
// cards and the kit skin is present and decodes, and a gallery of it is saved under
// build/screenshots/icons.png for a person to look at.
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/paths.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "support/temp_dir.h"
#include "ui/kit/assets.h"
#include "ui/paint/bracket_markup.h"
#include "ui/kit/image_cache.h"
#include "ui/paint/painting.h"
#include "ui/paint/style_box.h"
#include "ui/paint/text_painter.h"

namespace {

// Each entry is both the key given to Assets::stat_icon and the caption under the icon, so the
// spelling has to match what the resolver knows. Ten columns of 122 px starting at x = 20 end at
// 1240; an eleventh would run off the 1280 px sheet.
const char* const STAT_KINDS[] = {"health", "damage", "attack_speed", "crit", "evasion",
                                  "mana", "armor", "shield", "regen", "range"};

// Goes through Paths::resource, so the result depends on the resource root in force. A file that
// is absent or does not decode comes back as a null image, which is why callers assert on it
// before drawing.
QImage skin(const std::string& name) {
    return ImageCache::load(QString::fromStdString(Paths::resource("assets/skin/" + name + ".png").string()));
}

// The rectangle is the column the caller has reserved: text too wide for it is shortened with an
// ellipsis instead of running into the neighbouring caption.
void caption(QPainter& p, const QRectF& r, const QString& text, int size = 11) {
    TextStyle s;
    s.pixel_size = size;
    s.color = QColor("#aab0b6");
    s.alignment = Qt::AlignHCenter | Qt::AlignTop;
    s.ellipsis = true;
    TextPainter::draw(p, r, text, s);
}

TEST(IconGallery, EveryNamedIconShipsAndIsDrawn) {
    // Both resets matter because paths and cached images are process-wide. The cache also
    // remembers misses, so a lookup made by an earlier test under another resource root could
    // otherwise answer for the shipped files.
    Paths::reset_for_tests();
    ImageCache::reset_for_tests();
    QImage sheet(1280, 720, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#15191c"));
    // Declared after the sheet, so when an ASSERT returns early the painter is destroyed before
    // the image it paints on.
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    double y = 20;
    double x = 20;
    for (const char* kind : STAT_KINDS) {
        const QImage icon = Assets::stat_icon(kind);
        // The first missing icon ends the test, and no sheet is saved in that case. The streamed
        // name tells which entry failed.
        ASSERT_FALSE(icon.isNull()) << kind;
        p.drawImage(QPointF(x + 12, y), Assets::scaled(icon, 48));
        p.drawImage(QPointF(x + 80, y + 12), Assets::scaled(icon, 24));
        caption(p, QRectF(x, y + 52, 110, 16), kind);
        x += 122;
    }

    // The rows are laid out by a running y. A stat caption ends at y + 68, so a step of 86 leaves
    // an 18 px gap before the next row.
    y += 86;
    x = 20;
    for (const auto& visual : GameConfig::STYLE_VISUALS) {
        const std::string id(visual.id);
        const QImage colour = Assets::style_icon(id);
        // The second argument asks for the grey variant. Both variants are asserted, since a style
        // may have one and lack the other.
        const QImage grey = Assets::style_icon(id, true);
        ASSERT_FALSE(colour.isNull()) << id;
        ASSERT_FALSE(grey.isNull()) << id;
        p.drawImage(QPointF(x + 20, y), Assets::scaled(colour, 56));
        p.drawImage(QPointF(x + 20, y + 62), Assets::scaled(grey, 32));
        p.drawImage(QPointF(x + 56, y + 66), Assets::scaled(colour, 24));
        // Drops the five characters of the "sect_" prefix, so "sect_poison" is captioned "poison".
        // An id shorter than five characters would make substr throw.
        caption(p, QRectF(x, y + 100, 94, 16), QString::fromStdString(id.substr(5)));
        x += 95;
    }

    y += 130;
    x = 20;
    for (const auto& [card, file] : Assets::CARD_ICONS) {
        // Every card is resolved with the same style, so the only thing that varies along this row
        // is the card id.
        const QImage art = Assets::card_icon(std::string(card), "sect_attack");
        ASSERT_FALSE(art.isNull()) << card;
        p.drawImage(QPointF(x + 17, y), Assets::scaled(art, 96));
        // The length is passed along with data(), so the conversion does not depend on a
        // terminating null after the id.
        caption(p, QRectF(x, y + 100, 130, 16), QString::fromLatin1(card.data(), static_cast<int>(card.size())));
        x += 138;
    }

    y += 140;
    x = 20;
    TextStyle label;
    label.pixel_size = 15;
    label.color = QColor("#eaece9");
    label.alignment = Qt::AlignCenter;
    for (const char* kind : {"primary", "secondary"}) {
        for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
            // The file name is put together from the two loops, for example
            // "button_primary_hover", so all eight combinations must exist. x is not reset between
            // the kinds: eight plates of 152 px end at 1236 and share one row.
            const QImage plate = skin(std::string("button_") + kind + "_" + state);
            ASSERT_FALSE(plate.isNull()) << kind << " " << state;
            const QRectF r(x, y, 140, 40);
            // The 12 px corners keep their size and the rest is stretched: on a 140 by 40 plate
            // that leaves a middle of 116 by 16.
            painting::draw_nine_slice(p, r, plate, QMarginsF(12, 12, 12, 12));
            label.color = QString(state) == "disabled" ? QColor("#aab0b6") : QColor("#eaece9");
            TextPainter::draw(p, r, QString(kind) == QString("primary") ? "В БОЙ" : "Назад", label);
            caption(p, QRectF(x, y + 44, 140, 16), QString(kind) + " " + state);
            x += 152;
        }
    }

    y += 80;
    const QImage sheen = skin("panel_sheen");
    ASSERT_FALSE(sheen.isNull());
    StyleBox panel;
    panel.background = QColor("#1e2327");
    panel.set_radius(10);
    panel.set_border_width(1);
    panel.border_color = QColor("#6a6f75");
    panel.shadow_color = QColor(5, 6, 6, 140);
    panel.shadow_size = 8;
    panel.shadow_offset = QPointF(0, 3);
    const QRectF box(20, y, 600, 150);
    // The box goes first because its background is opaque and would hide the sheen if it were
    // painted second.
    paint_style_box(p, box, panel);
    painting::draw_nine_slice(p, box, sheen, QMarginsF(10, 10, 10, 10));
    TextStyle body;
    body.pixel_size = 15;
    body.color = QColor("#eaece9");
    body.wrap = true;
    body.max_lines = 5;
    body.ellipsis = true;
    // The insets leave a text area of 280 by 110 inside the 600 by 150 panel. That is narrow
    // enough to force wrapping, a break inside the overlong word and the cut after five lines.
    TextPainter::draw(p, box.adjusted(80, 20, -240, -20),
                      "Ядовитый клинок наносит урон и отравляет цель. Сверхдлинноесловокотороененаходитместа "
                      "ломается внутри строки, а лишний текст обрезается многоточием после пятой строки, когда места больше нет.",
                      body);
    p.drawImage(QPointF(36, y + 24), Assets::scaled(Assets::style_icon("sect_poison"), 36));
    TextStyle outlined;
    outlined.pixel_size = 28;
    outlined.weight = QFont::Bold;
    outlined.color = QColor("#dcc18b");
    outlined.outline_width = 2.5;
    outlined.outline_color = QColor("#7a2e1c");
    outlined.letter_spacing = 2;
    TextPainter::draw(p, QRectF(660, y + 20, 600, 40), "ТЕРРИТОРИЯ 8", outlined);
    body.max_lines = 0;
    body.wrap = true;
    TextPainter::draw_rich(
        p, QRectF(660, y + 70, 600, 80),
        BracketMarkup::to_html("[color=#ff6b57][b]12[/b][/color] урона, [color=#f3c56b][b]Яд[/b][/color] "
                               "[img=16x16]assets/icons/sects/skill_poisoner_png.png[/img]  <b> & [x] "
                               "остаются текстом\n[center][i]по центру[/i] [u]подчёркнуто[/u] [s]зачёркнуто[/s][/center]"),
        body);
    p.end();

    // QImage::save does not create folders, so the directory has to exist before the sheet is
    // written.
    QDir().mkpath(QStringLiteral(VARNHOLT_BINARY_DIR "/screenshots"));
    ASSERT_TRUE(sheet.save(QStringLiteral(VARNHOLT_BINARY_DIR "/screenshots/icons.png")));
}

// Every hero of the match roster (the fixed heroes and the batch heroes) has a portrait;
// spinyback shows through its alias.
class PortraitGallery : public UserDirTest {};

TEST_F(PortraitGallery, EveryRosterHeroHasAPortraitAndASquareCut) {
    Paths::reset_for_tests();
    // Set after the reset so that this override is the one in force when the roster is read below.
    Paths::set_user_dir_for_tests(user_.path());
    ImageCache::reset_for_tests();
    const std::vector<std::string> heroes = GladiatorDB::all_ids();
    // Keeps the loop from passing with nothing checked when the roster comes back empty or cut
    // short.
    ASSERT_GE(heroes.size(), 7u);
    QImage sheet(1280, 720, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#15191c"));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int i = 0;
    for (const std::string& hero : heroes) {
        const QImage full = Assets::portrait(hero);
        ASSERT_FALSE(full.isNull()) << hero;
        const QImage square = Assets::portrait_square(hero);
        ASSERT_EQ(square.width(), square.height()) << hero;
        // Eleven columns per row: hero 12 lands in column 1 of row 1, at x = 134 and y = 360. Two
        // rows, or 22 heroes, fit the sheet; a third would start at y = 700 of 720.
        const double x = 20 + (i % 11) * 114;
        const double y = 20 + (i / 11) * 340;
        p.drawImage(QRectF(x, y, 104, 130), full);
        p.drawImage(QPointF(x + 4, y + 140), Assets::scaled(square, 96));
        p.drawImage(QPointF(x + 36, y + 244), Assets::scaled(square, 32));
        caption(p, QRectF(x - 4, y + 282, 112, 16), QString::fromStdString(hero), 10);
        ++i;
    }
    p.end();
    QDir().mkpath(QStringLiteral(VARNHOLT_BINARY_DIR "/screenshots"));
    ASSERT_TRUE(sheet.save(QStringLiteral(VARNHOLT_BINARY_DIR "/screenshots/portraits.png")));
}

}  // namespace
