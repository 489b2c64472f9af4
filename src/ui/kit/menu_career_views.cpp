/*
 * Builds the visible pieces of a player's career as controls under a parent the caller passes in,
 * reading everything from one record. The functions keep no state between calls, so a changed
 * record or mode has to be shown by building the piece again. summary takes its texts from
 * figures. table gets its rows from history or hero_rows and places them by shared column
 * fractions, or turns to empty_texts when there are none. medal strips its button with plain
 * before the emblem goes on, then binds the popover.
 */
#include "ui/kit/menu_career.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "data/gladiator_db.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/assets.h"
#include "ui/paint/surface.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_skin.h"

namespace {

// The order matches the entries of the drop-down in filter, because the position there is the only
// link between a shown text and its key.
const QStringList FILTER_KEYS{"all", "ranked", "casual"};
constexpr QColor WIN{0x4b, 0xd2, 0x7a};
constexpr QColor TAN{0xc9, 0xae, 0x84};
constexpr QColor LOSS{0xda, 0x58, 0x46};

// from and to are fractions of the table's usable width. Cells are inset by 10 units on both
// sides: at a usable width of 1000, the span 0.27 to 0.41 gives a text 120 wide starting at 280.
struct Column {
    const char* heading;
    double from, to;
};
constexpr Column HISTORY[] = {{"ГЕРОЙ", 0, 0.27},   {"РЕЗУЛЬТАТ", 0.27, 0.41}, {"ДАТА", 0.41, 0.6},
                              {"ВРЕМЯ", 0.6, 0.72}, {"ТИП ИГРЫ", 0.72, 0.91},  {"РЕЙТИНГ", 0.91, 1.0}};
constexpr Column HEROES[] = {{"ГЕРОЙ", 0, 0.4},          {"МАТЧИ", 0.4, 0.55},          {"ПОБЕДЫ", 0.55, 0.7},
                             {"ЛУЧШЕЕ МЕСТО", 0.7, 0.85}, {"СРЕДНЕЕ МЕСТО", 0.85, 1.0}};

// Tells whether matches and wins may be shown as numbers. The local player's record qualifies even
// without a matches field and then reads as 0 wins rather than a dash.
bool complete(const Dict& player) { return dict::get_bool(player, "self") || dict::has(player, "matches"); }

// Portrait and name of a hero in the first column.
void hero_cell(Control* row, const QRectF& cell, const std::string& hero, int index) {
    // Only ids in the catalogue get a portrait. A hero from a record that the catalogue lacks
    // still gets a row, with a glyph in the same place.
    const auto ids = GladiatorDB::all_ids();
    const bool known = std::find(ids.begin(), ids.end(), hero) != ids.end();
    // Centres the 34-unit picture in the cell's height; a row of 51 leaves 8.5 above and below.
    const QRectF pic(cell.left(), cell.top() + (cell.height() - 34) / 2, 34, 34);
    Control* mark = nullptr;
    if (known) {
        ImageRect* portrait = MenuSkin::image(row, "", pic, true);
        portrait->set_image(Assets::portrait(hero));
        mark = portrait;
    } else {
        mark = MenuSkin::glyph(row, "weapon", pic.adjusted(5, 5, -5, -5), MenuSkin::MUTED);
    }
    mark->setObjectName(QString(known ? "CareerPortrait_%1" : "CareerGlyph_%1").arg(index));
    QString name = QString::fromStdString(dict::get_string(GladiatorDB::get_gladiator(hero), "name"));
    // The name falls back in two steps: the catalogue's name, then the raw id, then a general word
    // when the entry has no hero at all.
    if (name.isEmpty()) name = hero.empty() ? QString("Гладиатор") : QString::fromStdString(hero);
    // 44 is the picture's 34 units plus a gap of 10. Clipping keeps a long name out of the next
    // column.
    Label* l = MenuSkin::label(row, name, QRectF(cell.left() + 44, cell.top(), cell.width() - 44, cell.height()), 12);
    l->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->set_clip_contents(true);
    // Follows the row and column pattern that table uses for its other cells, with this one as
    // column 0.
    l->setObjectName(QString("CareerCell_%1_0").arg(index));
}

}  // namespace

Button* MenuCareer::medal(Control* parent, const QRectF& rect, const Dict& player) {
    // No action: the medal plays no click, it only opens its popover.
    MenuButton* button = MenuSkin::button(parent, "", rect, {}, false, true);
    button->setObjectName("RankMedal");
    plain(button);
    if (dict::has(player, "rating")) {
        // A rank text in the record wins over the league computed from the rating. Without one, a
        // rating of 130 gives "Золото", since it lies between the floors 120 and 220.
        QString rank = QString::fromStdString(dict::get_string(player, "rank"));
        if (rank.isEmpty()) rank = rank_name(dict::get_int(player, "rating"));
        ImageRect* emblem = MenuSkin::image(button, "", QRectF(QPointF(0, 0), rect.size()));
        emblem->set_image(MenuSkin::rank_emblem(rank));
        emblem->setObjectName("RankEmblem");
    } else {
        Label* mark = MenuSkin::label(button, "◇", QRectF(QPointF(0, 0), rect.size()), 42, QColor(0x7d, 0x88, 0x8e));
        mark->set_alignment(Qt::AlignCenter);
        mark->setObjectName("RankMedalMark");
    }
    bind_medal(parent, button, player);
    return button;
}

void MenuCareer::plain(Button* button) {
    // One surface serves all four states. It is shared as const, so no state can alter it for the
    // others.
    const auto empty = std::make_shared<const Surface>(MenuSkin::box(Qt::transparent, Qt::transparent, 0));
    for (Button::State state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed,
                                Button::State::Disabled})
        button->set_surface(state, empty);
    button->setFlag(QGraphicsItem::ItemIsFocusable, true);
}

std::array<QString, 4> MenuCareer::figures(const Dict& player) {
    const Dict& entries = dict::get_array(player, "history");
    const bool whole = complete(player);
    // The history's length stands in for a missing matches field; wins has no such substitute and
    // defaults to 0.
    const int matches = dict::has(player, "matches") ? dict::get_int(player, "matches") : int(entries.size());
    const int wins = dict::get_int(player, "wins");
    // 0 means that no place has been seen yet, so the first entry sets the value and later ones
    // can only lower it. An entry without a place counts as 8: places 4, none and 2 give 4, 4 and
    // then 2.
    int best = 0;
    for (const Dict& entry : entries) {
        if (!entry.is_object()) continue;
        const int place = dict::get_int(entry, "place", 8);
        best = best == 0 ? place : std::min(best, place);
    }
    // The rate is worked out only for a positive match count, which avoids dividing by zero. It is
    // rounded to the nearest whole, halves upward: 7 wins of 12 give 58%, 1 of 8 gives 13%.
    return {whole ? QString::number(matches) : QString("—"), whole ? QString::number(wins) : QString("—"),
            matches > 0 ? QString("%1%").arg(std::lround(100.0 * wins / matches)) : QString("—"),
            best > 0 ? QString("%1-е").arg(best) : QString("—")};
}

void MenuCareer::summary(Control* parent, const QRectF& rect, const Dict& player) {
    auto* band = new Control;
    band->setObjectName("CareerSummary");
    band->set_mouse_filter(Control::MouseFilter::Ignore);
    parent->add_child(band);
    band->set_rect(rect);
    const bool level = dict::has(player, "level");
    // The level takes 160 units at the right only when the record has one. A band of 960 then
    // leaves 800, or 200 for each figure; without a level each gets 240.
    const double width = rect.width() - (level ? 160 : 0);
    const auto values = figures(player);
    static const char* const CAPTIONS[] = {"матчей", "побед", "винрейт", "лучшее место"};
    for (int i = 0; i < 4; ++i) {
        const double x = width / 4 * i;
        Label* figure = MenuSkin::label(band, values[i], QRectF(x, 10, width / 4, 34), 26, MenuSkin::TEXT);
        // The label factory has no weight parameter, so the whole style is replaced to get the 500
        // face; size and colour are repeated to stay the same.
        figure->set_style([&] {
            TextStyle s = MenuSkin::text_style(MenuSkin::font_weight(500), 26, MenuSkin::TEXT);
            return s;
        }());
        figure->setObjectName(QString("CareerFigure_%1").arg(i));
        MenuSkin::label(band, CAPTIONS[i], QRectF(x, 46, width / 4, 16), 12, MenuSkin::MUTED);
    }
    if (level) {
        Label* l = MenuSkin::label(band, QString("Уровень %1").arg(dict::get_int(player, "level")),
                                   QRectF(rect.width() - 160, 24, 160, 16), 12, MenuSkin::MUTED);
        l->set_alignment(Qt::AlignRight | Qt::AlignTop);
        l->setObjectName("CareerLevel");
    }
    MenuSkin::line(band, QRectF(0, rect.height() - 1, rect.width(), 1), QColor(0x3b, 0x50, 0x5b, 90));
}

Control* MenuCareer::filter(Control* parent, QPointF pos, const QString& selected,
                                 std::function<void(const QString&)> changed) {
    // The caption starts 60 units left of pos, so the caller must leave that room beside the
    // drop-down.
    MenuSkin::label(parent, "РЕЖИМ", QRectF(pos.x() - 60, pos.y() + 8, 54, 14), 10, MenuSkin::MUTED);
    // indexOf gives -1 for a key outside the list, which the max turns into the first entry. The
    // callback is captured by value because it runs after this function has returned. Choosing
    // index 1 passes "ranked" on.
    ComboField* combo = MenuSkin::option(parent, {"Все игры", "Рейтинговые", "Обычные"}, QRectF(pos, QSizeF(163, 31)),
                                         std::max<int>(0, FILTER_KEYS.indexOf(selected)),
                                         [changed](int index) { changed(FILTER_KEYS.value(index, "all")); });
    return combo;
}

// Expects that the caller has already found the table empty. The order of the tests matters: the
// hero table has one text for every record, and only then is the reason for missing matches
// sought.
std::pair<QString, QString> MenuCareer::empty_texts(const Dict& player, const QString& mode, bool heroes) {
    if (heroes) return {"Гладиатор ещё не выбран", "После первой игры здесь появятся результаты героев."};
    // The history is taken here without a filter. If it has entries, the chosen mode alone hid
    // them, so the mode's value is not needed.
    if (!history(player).empty())
        return {"В этом режиме матчей пока нет", "Выбери другой режим или посмотри все матчи."};
    (void)mode;
    if (dict::get_bool(player, "self"))
        return {"История начинается с первой игры", "Здесь появятся твои герои, места и результаты на арене."};
    return {"История матчей недоступна", "Данные матчей этого игрока пока недоступны."};
}

Control* MenuCareer::table(Control* parent, const QRectF& rect, const Dict& player, const QString& mode, bool heroes) {
    auto* table = new Control;
    table->setObjectName("CareerTable");
    table->set_mouse_filter(Control::MouseFilter::Pass);
    parent->add_child(table);
    table->set_rect(rect);
    // Heading and rows both measure their columns against this reduced width, which keeps them
    // aligned.
    const double w = rect.width() - 7;
    auto* header = new Control;
    header->setObjectName("CareerTableHeader");
    header->set_mouse_filter(Control::MouseFilter::Ignore);
    table->add_child(header);
    header->set_rect(QRectF(0, 0, rect.width(), 35));
    MenuSkin::line(header, QRectF(0, 0, rect.width(), 35), QColor(0x10, 0x1e, 0x27, 200));
    const Column* columns = heroes ? HEROES : HISTORY;
    // The pointer above no longer knows its array's length, so these counts must be kept equal to
    // the entries of HEROES and HISTORY. The last index also decides which column is aligned
    // right.
    const int count = heroes ? 5 : 6;
    for (int c = 0; c < count; ++c) {
        Label* l = MenuSkin::label(header, columns[c].heading,
                                   QRectF(columns[c].from * w + 10, 10, (columns[c].to - columns[c].from) * w - 20, 16), 10,
                                   MenuSkin::MUTED);
        if (c == count - 1) l->set_alignment(Qt::AlignRight | Qt::AlignTop);
    }
    // A rect lower than the 35-unit heading would otherwise give the list a negative height.
    const double list_h = std::max(0.0, rect.height() - 35);
    ScrollContainer* list = MenuSkin::scroll(table, QRectF(0, 35, rect.width(), list_h));
    list->setObjectName("CareerHistory");
    list->set_scroll_enabled(false, true);
    auto* content = new Control;
    content->setObjectName("CareerRows");
    content->set_mouse_filter(Control::MouseFilter::Pass);
    list->add_child(content);
    // The hero table is grouped from the whole history, so mode has no effect on it.
    const Dict rows = heroes ? hero_rows(history(player)) : history(player, mode);
    if (rows.empty()) {
        // At least 190 units keep the drawing and both texts inside the content, even when the
        // list itself is lower; they span from 62 above the middle to 38 below it.
        const double area = std::max(190.0, list_h);
        content->set_custom_minimum_size(QSizeF(w, area));
        MenuSkin::gradient(content, QRectF(0, 0, w, area), {QColor(0x0e, 0x1b, 0x23, 160), QColor(0x08, 0x12, 0x18, 120)});
        auto* board = new Control;
        board->set_mouse_filter(Control::MouseFilter::Ignore);
        content->add_child(board);
        board->set_rect(QRectF((w - 34) / 2, area / 2 - 62, 34, 42));
        board->set_painter([](QPainter& painter, const Control& control) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(0x7d, 0x88, 0x8e), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            const QRectF r = control.local_rect().adjusted(2, 5, -2, -2);
            painter.drawRoundedRect(r, 3, 3);
            painter.drawRoundedRect(QRectF(r.center().x() - 7, 1.5, 14, 7), 2, 2);
            for (int i = 0; i < 3; ++i) painter.drawLine(QPointF(r.left() + 6, r.top() + 11 + 7 * i), QPointF(r.right() - 6, r.top() + 11 + 7 * i));
        });
        const auto [title, note] = empty_texts(player, mode, heroes);
        Label* t = MenuSkin::label(content, title, QRectF(0, area / 2 - 8, w, 24), 17, MenuSkin::TEXT);
        t->setObjectName("CareerEmptyTitle");
        t->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        Label* n = MenuSkin::label(content, note, QRectF(0, area / 2 + 20, w, 18), 12, MenuSkin::MUTED);
        n->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        n->setObjectName("CareerEmptyNote");
        return table;
    }
    // Rows are placed by hand, so the content must state its full height: 20 rows need 1020. The
    // 51 here, in the row rects and in the cells has to change together.
    content->set_custom_minimum_size(QSizeF(w, 51.0 * rows.size()));
    int index = 0;
    for (const Dict& entry : rows) {
        auto* row = new Control;
        row->setObjectName(QString("CareerRow_%1").arg(index));
        row->set_mouse_filter(Control::MouseFilter::Ignore);
        content->add_child(row);
        row->set_rect(QRectF(0, 51.0 * index, w, 51));
        MenuSkin::line(row, QRectF(0, 0, w, 51), index % 2 ? QColor(14, 26, 34, 160) : QColor(9, 18, 24, 160));
        // The separator takes the last of the row's 51 units, so the next row does not paint over
        // it.
        MenuSkin::line(row, QRectF(0, 50, w, 1), QColor(0x3b, 0x50, 0x5b, 70));
        // These helpers capture by reference, including the current row and index, and are used
        // only within this pass of the loop.
        auto cell = [&](int c) { return QRectF(columns[c].from * w + 10, 0, (columns[c].to - columns[c].from) * w - 20, 51); };
        auto text = [&](int c, const QString& value, const QColor& colour) {
            Label* l = MenuSkin::label(row, value, cell(c), 12, colour);
            l->set_alignment((c == count - 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            l->set_clip_contents(true);
            l->setObjectName(QString("CareerCell_%1_%2").arg(index).arg(c));
        };
        hero_cell(row, cell(0), dict::get_string(entry, "hero"), index);
        if (heroes) {
            // Guards the average against a count of 0, while the count column still shows the
            // stored number. A total of 10 over 4 matches reads "2.5".
            const int n = std::max(1, dict::get_int(entry, "count"));
            text(1, QString::number(dict::get_int(entry, "count")), MenuSkin::TEXT);
            text(2, QString::number(dict::get_int(entry, "wins")), MenuSkin::TEXT);
            text(3, QString("%1-е").arg(dict::get_int(entry, "best")), MenuSkin::TEXT);
            text(4, QString::number(dict::get_float(entry, "total") / n, 'f', 1), MenuSkin::TEXT);
        } else {
            // The default of 8 is the one figures uses, so a row and the best place above it
            // agree.
            const int place = dict::get_int(entry, "place", 8);
            const std::string m = dict::get_string(entry, "mode");
            // ratingDelta wins whenever it is present, even as 0; delta is read only without it,
            // and neither gives 0.
            const int delta = dict::has(entry, "ratingDelta") ? dict::get_int(entry, "ratingDelta") : dict::get_int(entry, "delta");
            text(1, place == 1 ? QString("Победа") : QString("%1-е место").arg(place), place == 1 ? WIN : TAN);
            text(2, date_text(entry_date(entry)), MenuSkin::TEXT);
            text(3, duration(entry), MenuSkin::TEXT);
            text(4, mode_name(QString::fromStdString(m)), MenuSkin::MUTED);
            // Only ranked matches show a change: 25 reads "+25" in green, -12 keeps its own minus
            // sign in red, and 0 stays muted. Other modes get a muted dash.
            text(5, m == "ranked" ? (delta > 0 ? QString("+%1").arg(delta) : QString::number(delta)) : QString("—"),
                 m == "ranked" && delta > 0 ? WIN : (m == "ranked" && delta < 0 ? LOSS : MenuSkin::MUTED));
        }
        ++index;
    }
    return table;
}
