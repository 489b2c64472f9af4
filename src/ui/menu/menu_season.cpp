#include "ui/menu/menu_season.h"

#include <algorithm>

#include "ui/combo_field.h"
#include "ui/frame_clock.h"
#include "ui/image_rect.h"
#include "ui/label.h"
#include "ui/menu/menu_button.h"
#include "ui/menu/menu_career.h"
#include "ui/menu/menu_skin.h"
#include "ui/scroll_container.h"

namespace {
constexpr double BODY_TOP = 82.0;
const QStringList FILTER_KEYS{"all", "ranked", "casual"};
}  // namespace

MenuSeason::MenuSeason(QGraphicsItem* parent) : MenuPage(parent) {
    setObjectName("MenuSeason");
    set_size(QSizeF(1768, 830));
    titlebar("Сезон");
    body_ = new Control;
    body_->setObjectName("SeasonBody");
    body_->set_mouse_filter(MouseFilter::Pass);
    add_child(body_);
    refresh();
}

void MenuSeason::set_avatar(const QImage& texture) {
    avatar_ = texture;
    refresh();
}

void MenuSeason::set_mode(const QString& mode) {
    _mode = FILTER_KEYS.contains(mode) ? mode : QString("all");
    refresh();
}

std::pair<QString, QString> MenuSeason::empty_texts(const Dict& player, const QString&) {
    if (!dict::get_array(player, "history").empty())
        return {"В этом режиме матчей пока нет", "Выбери другой режим или посмотри все матчи."};
    if (dict::get_bool(player, "self"))
        return {"История начинается с первой игры", "Здесь появятся твои герои, места и результаты на арене."};
    return {"История матчей недоступна", "Данные матчей этого игрока пока недоступны."};
}

void MenuSeason::refresh() {
    ++refreshes_;
    MenuSkin::clear(body_);
    const double w = std::max(size().width(), 1768.0), h = std::max(650.0, size().height() - BODY_TOP);
    body_->set_rect(QRectF(0, BODY_TOP, w, h));
    const Dict player = MenuCareer::self_player();

    MenuSkin::gradient(body_, QRectF(0, 0, w, h), {QColor(8, 17, 23, 225), QColor(5, 11, 15, 200)});
    ImageRect* banner = MenuSkin::image(body_, "assets/ui/menu-citadel.png", QRectF(0, 0, w, 144), true);
    banner->set_self_modulate(QColor(89, 107, 122, 140));
    MenuSkin::gradient(body_, QRectF(0, 0, w, 144), {QColor(12, 26, 34, 200), QColor(5, 11, 15, 230)}, true);
    MenuSkin::line(body_, QRectF(0, 144, w, 1), QColor(0x3b, 0x50, 0x5b, 120));
    MenuSkin::label(body_, "СЕЗОН 1", QRectF(30, 30, 200, 14), 9, MenuSkin::GOLD);
    MenuSkin::label(body_, "Восхождение", QRectF(30, 48, 400, 48), 32, MenuSkin::TEXT, true)->setObjectName("SeasonTitle");

    MenuButton* medal = MenuSkin::button(body_, "", QRectF(470, 46, 44, 51), {}, false, true);
    medal->setObjectName("RankMedal");
    ImageRect* emblem = MenuSkin::image(medal, "", QRectF(0, 0, 44, 51));
    emblem->set_image(MenuSkin::rank_emblem(QString::fromStdString(dict::get_string(player, "rank"))));
    MenuCareer::bind_medal(body_, medal, player);
    ImageRect* portrait = MenuSkin::image(body_, avatar_.isNull() ? "assets/avatars/player.jpg" : "", QRectF(540, 48, 48, 48), true);
    if (!avatar_.isNull()) portrait->set_image(avatar_);
    MenuSkin::label(body_, QString::fromStdString(dict::get_string(player, "name")), QRectF(604, 50, 400, 24), 18)
        ->setObjectName("SeasonName");
    MenuSkin::label(body_, "Твоя история арены", QRectF(604, 76, 400, 18), 12, MenuSkin::MUTED);
    MenuButton* ranked = MenuSkin::button(body_, "На рейтинговую арену    →", QRectF(w - 330, 48, 300, 48),
                                          [this] { emit ranked_requested(); }, true);
    ranked->setObjectName("SeasonRankedAction");

    MenuSkin::label(body_, "История матчей", QRectF(30, 166, 400, 28), 20)->setObjectName("SeasonHistoryHeading");
    MenuSkin::label(body_, "РЕЖИМ", QRectF(w - 30 - 163 - 70, 174, 60, 14), 10, MenuSkin::MUTED);
    MenuSkin::option(body_, {"Все игры", "Рейтинговые", "Обычные"}, QRectF(w - 30 - 163, 166, 163, 31),
                     std::max<int>(0, FILTER_KEYS.indexOf(_mode)), [this](int index) {
                         _mode = FILTER_KEYS.value(index, "all");
                         // Not inside the drop-down's own signal: the rebuild frees it.
                         FrameClock::defer(this, [this] { refresh(); });
                     })
        ->setObjectName("SeasonFilter");
    _table(body_, QRectF(30, 211, w - 60, h - 270), player);
    MenuSkin::label(body_, "Информация о лигах и текущем ранге — на медали игрока.", QRectF(30, h - 44, 700, 18), 12,
                    MenuSkin::MUTED);
}

void MenuSeason::_table(Control* parent, const QRectF& rect, const Dict& player) {
    struct Column {
        const char* heading;
        double from, to;
    };
    static constexpr Column COLUMNS[] = {{"ГЕРОЙ", 0, 0.27},       {"РЕЗУЛЬТАТ", 0.27, 0.41}, {"ДАТА", 0.41, 0.6},
                                         {"ВРЕМЯ", 0.6, 0.72},     {"ТИП ИГРЫ", 0.72, 0.91},  {"РЕЙТИНГ", 0.91, 1.0}};
    auto* table = new Control;
    table->setObjectName("CareerTable");
    table->set_mouse_filter(MouseFilter::Pass);
    parent->add_child(table);
    table->set_rect(rect);
    const double w = rect.width() - 7;
    auto* header = new Control;
    header->setObjectName("CareerTableHeader");
    header->set_mouse_filter(MouseFilter::Ignore);
    table->add_child(header);
    header->set_rect(QRectF(0, 0, rect.width(), 35));
    for (const Column& c : COLUMNS) {
        Label* l = MenuSkin::label(header, c.heading, QRectF(c.from * w + 10, 10, (c.to - c.from) * w - 20, 16), 10, MenuSkin::MUTED);
        if (c.to == 1.0) l->set_alignment(Qt::AlignRight | Qt::AlignTop);
    }
    ScrollContainer* list = MenuSkin::scroll(table, QRectF(0, 35, rect.width(), rect.height() - 35));
    list->setObjectName("CareerHistory");
    auto* content = new Control;
    content->set_mouse_filter(MouseFilter::Pass);
    list->add_child(content);
    const Dict entries = MenuCareer::history(player, _mode);
    if (entries.empty()) {
        const double area = std::max(190.0, rect.height() - 35);
        content->set_custom_minimum_size(QSizeF(rect.width() - 7, area));
        const auto [title, note] = empty_texts(player, _mode);
        MenuSkin::glyph(content, "weapon", QRectF((w - 40) / 2, area / 2 - 60, 40, 40), MenuSkin::MUTED);
        Label* t = MenuSkin::label(content, title, QRectF(0, area / 2 - 8, w, 24), 17, MenuSkin::TEXT);
        t->setObjectName("CareerEmptyTitle");
        t->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        Label* n = MenuSkin::label(content, note, QRectF(0, area / 2 + 20, w, 18), 12, MenuSkin::MUTED);
        n->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        return;
    }
    content->set_custom_minimum_size(QSizeF(rect.width() - 7, 51.0 * entries.size()));
    int index = 0;
    for (const Dict& entry : entries) {
        const double y = 51.0 * index;
        MenuSkin::line(content, QRectF(0, y, w, 51), index % 2 ? QColor(14, 26, 34, 160) : QColor(9, 18, 24, 160));
        MenuSkin::line(content, QRectF(0, y + 50, w, 1), QColor(0x3b, 0x50, 0x5b, 70));
        const int place = dict::get_int(entry, "place", 8);
        const std::string mode = dict::get_string(entry, "mode");
        const int delta = dict::has(entry, "ratingDelta") ? dict::get_int(entry, "ratingDelta") : dict::get_int(entry, "delta");
        const QString hero = QString::fromStdString(dict::get_string(entry, "hero"));
        const QString cells[] = {
            hero.isEmpty() ? QString("Гладиатор") : hero,
            place == 1 ? QString("Победа") : QString("%1-е место").arg(place),
            MenuCareer::date_text(MenuCareer::entry_date(entry)),
            MenuCareer::duration(entry),
            MenuCareer::mode_name(QString::fromStdString(mode)),
            mode == "ranked" ? (delta > 0 ? QString("+%1").arg(delta) : QString::number(delta)) : QString("—"),
        };
        const QColor colours[] = {
            MenuSkin::TEXT,
            place == 1 ? QColor(0x4b, 0xd2, 0x7a) : QColor(0xc9, 0xae, 0x84),
            MenuSkin::TEXT,
            MenuSkin::TEXT,
            MenuSkin::MUTED,
            mode == "ranked" && delta > 0 ? QColor(0x4b, 0xd2, 0x7a)
                                          : (mode == "ranked" && delta < 0 ? QColor(0xda, 0x58, 0x46) : MenuSkin::MUTED),
        };
        for (int c = 0; c < 6; ++c) {
            Label* l = MenuSkin::label(content, cells[c], QRectF(COLUMNS[c].from * w + 10, y + 16, (COLUMNS[c].to - COLUMNS[c].from) * w - 20, 20),
                                       12, colours[c]);
            l->setObjectName(QString("CareerCell_%1_%2").arg(index).arg(c));
            if (c == 5) l->set_alignment(Qt::AlignRight | Qt::AlignTop);
        }
        ++index;
    }
}
