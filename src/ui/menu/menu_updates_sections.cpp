// The patch-notes page's sections: the header band and the eight section types, with the
// paragraph and entry pieces they share.
#include <QFontMetricsF>
#include <algorithm>

#include "data/card_db.h"
#include "data/game_config.h"
#include "data/hero_db.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/kit/assets.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/menu/menu_updates.h"

namespace {

constexpr double HEADER_HEIGHT = 52.0;
// Content starts 18 px below the 52 px header band.
constexpr double CONTENT_TOP = 70.0;
constexpr double PARAGRAPH_WIDTH = 1450.0;
// Entry text starts at x 90, so it ends at 1440, inside the 1500-wide section.
constexpr double ENTRY_TEXT_WIDTH = 1350.0;
constexpr QColor DOWN{0xc5, 0x8c, 0x76};
constexpr QColor UP{0xa6, 0xc0, 0xa4};
// Drawn left to right in this order. The loop in the "ranks" branch counts to five, so its bound
// and this list must change together.
const char* const RANKS[] = {"Бронза", "Серебро", "Золото", "Платина", "Алмаз"};

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Height of the text when wrapped at the given width. The very tall rectangle keeps the height
// from limiting the result. Callers pass the same pixel size and width they draw with; otherwise
// the reserved space would not match the text.
double measured(const QString& text, int px, double width) {
    const QFontMetricsF metrics(MenuSkin::at_px(MenuSkin::font(), px));
    return metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, text).height();
}

// A number or a text of the file as text; anything else is the fallback.
QString amount_text(const Dict& section) {
    // A missing value, or one that is neither text nor number, becomes "0". Text passes through
    // unchanged.
    const Dict* v = dict::find(section, "amount");
    if (!v) return "0";
    if (v->is_string()) return qs(v->get<std::string>());
    // Tested before the general number case, which is true for integers as well.
    if (v->is_number_integer()) return QString::number(v->get<long long>());
    if (v->is_number()) {
        const double d = v->get<double>();
        // Whole values lose their decimal form, so 5.0 reads "5" while 2.5 stays "2.5". The 1e15
        // bound keeps the conversion to long long in range and exact.
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(static_cast<long long>(d)) : QString::number(d);
    }
    return "0";
}

}  // namespace

// Returns the y for whatever comes next, so calls can be chained. Text measuring 40 px at y 70
// gets a box of 65 and returns 70 + 65 + 12 = 147.
double MenuUpdates::_paragraph(Control* parent, const QString& text, double y) {
    const double height = measured(text, 15, PARAGRAPH_WIDTH) + 25;
    MenuSkin::paragraph(parent, text, QRectF(0, y, PARAGRAPH_WIDTH, height), 15, MenuSkin::TEXT);
    return y + height + 12;
}

// Draws one row that is a button as a whole and returns the y below it. The row is at least 112
// high: text of 20 px would need 95 and gets 112, text of 100 px gets 175. Another 5 px separate
// it from the next row.
double MenuUpdates::_entry(Control* parent, double y, const QString& title, const QString& text,
                           const QString& icon, const QString& tab, const QString& id,
                           const QImage& fallback) {
    const QString body = "• " + text;
    const double height = std::max(112.0, measured(body, 14, ENTRY_TEXT_WIDTH) + 75);
    MenuButton* entry = MenuSkin::button(parent, "", QRectF(0, y, SECTION_WIDTH, height),
                                         [this, tab, id] { emit entry_requested(tab, id); }, false, true);
    entry->setObjectName(QString("Entry_%1_%2").arg(tab, id));
    MenuSkin::panel(entry, QRectF(20, 24, 44, 44), QColor(0x0b, 0x16, 0x1c), MenuSkin::EDGE);
    ImageRect* picture = MenuSkin::image(entry, icon, QRectF(20, 24, 44, 44), true);
    // Content without a reference picture of its own (a player's own card) shows its icon.
    if (picture->image().isNull()) picture->set_image(fallback);
    MenuSkin::label(entry, title.toUpper(), QRectF(90, 22, ENTRY_TEXT_WIDTH, 24), 17);
    MenuSkin::paragraph(entry, body, QRectF(90, 52, ENTRY_TEXT_WIDTH, height - 60), 14);
    MenuSkin::line(entry, QRectF(0, height - 1, SECTION_WIDTH, 1), QColor(0x3b, 0x50, 0x5b, 120));
    return y + height + 5;
}

// Draws the header, then lets the section's type choose the content. The running y moves down past
// each piece and becomes the returned height, which open_article() uses to place the next section.
// An unknown type draws just the header and returns 70 + 5 = 75.
double MenuUpdates::_draw_section(Control* body, const Dict& section) {
    MenuSkin::line(body, QRectF(0, 0, SECTION_WIDTH, HEADER_HEIGHT), QColor(0x24, 0x1b, 0x13));
    MenuSkin::line(body, QRectF(0, 0, 2, HEADER_HEIGHT), MenuSkin::GOLD);
    Label* header = MenuSkin::label(body, qs(dict::get_string(section, "title")).toUpper(), QRectF(24, 14, SECTION_WIDTH - 48, 26), 20,
                                    MenuSkin::TEXT, true);
    header->setObjectName("SectionTitle");
    double y = CONTENT_TOP;
    const std::string type = dict::get_string(section, "type");
    if (type == "changes") {
        for (const Dict& group : dict::get_array(section, "groups")) {
            const std::string style = dict::get_string(group, "style");
            // Change boxes have a fixed height of 120 and a step of 125, whatever the number of
            // items. Two groups bring y from 70 to 320.
            MenuPanel* box = MenuSkin::panel(body, QRectF(0, y, SECTION_WIDTH, 120), QColor(0x0c, 0x17, 0x1d), QColor(0x3b, 0x50, 0x5b, 140));
            MenuSkin::image(box, "assets/reference/styles/" + qs(style) + ".png", QRectF(20, 20, 48, 48));
            MenuSkin::label(box, qs(GameConfig::style_name(style)).toUpper(), QRectF(88, 20, 700, 22), 17);
            // Only the exact word "down" selects the DOWN colour; a missing or different direction
            // gets UP.
            const bool down = dict::get_string(group, "direction") == "down";
            Label* label = MenuSkin::label(box, qs(dict::get_string(group, "label")), QRectF(SECTION_WIDTH - 420, 20, 400, 20), 14,
                                           down ? DOWN : UP);
            label->set_alignment(Qt::AlignRight | Qt::AlignTop);
            label->setObjectName("ChangeLabel");
            QStringList lines;
            for (const Dict& item : dict::get_array(group, "items"))
                if (item.is_string()) lines << "• " + qs(item.get<std::string>());
            MenuSkin::paragraph(box, lines.join("\n"), QRectF(88, 48, SECTION_WIDTH - 120, 66), 13);
            y += 125;
        }
    } else if (type == "cards") {
        const QString subtitle = qs(dict::get_string(section, "subtitle"));
        if (!subtitle.isEmpty()) {
            MenuSkin::label(body, subtitle, QRectF(0, y, SECTION_WIDTH, 22), 17, MenuSkin::MUTED);
            y += 49;
        }
        // The limit counts per style, not for the whole section. It is tested after an entry is
        // drawn, so the first matching card appears even with a limit of 0.
        const int per_style = dict::get_int(section, "perStyle", 2);
        const auto ids = CardDB::all_ids();
        for (const Dict& style_value : dict::get_array(section, "styles")) {
            if (!style_value.is_string()) continue;
            const std::string style = style_value.get<std::string>();
            MenuSkin::label(body, qs(GameConfig::style_name(style)).toUpper(), QRectF(0, y, SECTION_WIDTH, 22), 16, MenuSkin::GOLD);
            y += 47;
            int listed = 0;
            for (const std::string& id : ids) {
                const Dict& card = CardDB::get_card(id);
                // A card counts for its main style and for its secondary ones, so it can be listed
                // under several headings of the same section.
                bool qualifies = dict::get_string(card, "sect") == style;
                for (const Dict& s : dict::get_array(card, "secondarySects"))
                    qualifies = qualifies || (s.is_string() && s.get<std::string>() == style);
                if (!qualifies) continue;
                // A card without a name shows its id. The icon passed last is used only when the
                // reference picture turns out empty.
                y = _entry(body, y, qs(dict::get_string(card, "name", id)),
                           qs(dict::get_string(card, "description")),
                           "assets/reference/cards/" + qs(id) + ".png", "cards", qs(id),
                           Assets::card_icon(id, dict::get_string(card, "sect")));
                if (++listed >= per_style) break;
            }
        }
    } else if (type == "abilities") {
        const std::string hero_id = dict::get_string(section, "hero", "crystal_maiden");
        const Dict& hero = HeroDB::get_hero(hero_id);
        // Both rows open the same hero page; the kind only selects the texts and the pictures.
        for (const char* kind : {"passive", "ultimate"}) {
            const Dict& ability = dict::get_object(hero, kind);
            y = _entry(body, y, qs(dict::get_string(ability, "name")),
                       qs(dict::get_string(ability, "description")),
                       QString("assets/reference/abilities/%1_%2.png").arg(qs(hero_id), kind),
                       "heroes", qs(hero_id), Assets::ability_icon(hero_id, kind));
        }
    } else if (type == "heroes") {
        // Filtered before the layout, so unknown ids and entries that are not text leave no hole
        // in the row.
        std::vector<std::string> known;
        for (const Dict& id : dict::get_array(section, "heroes"))
            if (id.is_string() && !HeroDB::get_hero(id.get<std::string>()).empty()) known.push_back(id.get<std::string>());
        // No known hero draws no card; the row keeps its height either way.
        if (!known.empty()) {
            // The full width is divided among the heroes found: three get 500 each and a card of
            // 490, leaving 10 px between cards. The empty check above also prevents a division by
            // zero.
            const double share = SECTION_WIDTH / double(known.size());
            for (size_t i = 0; i < known.size(); ++i) {
                // A copy for the press handler, since known is gone when this function returns.
                const QString id = qs(known[i]);
                const double w = share - 10;
                MenuButton* card = MenuSkin::button(body, "", QRectF(i * share, y, w, 190),
                                                    [this, id] { emit entry_requested("heroes", id); });
                card->setObjectName("HeroCard_" + id);
                MenuSkin::image(card, "assets/reference/heroes/" + id + ".png", QRectF(1, 1, w - 2, 146), true);
                Label* name = MenuSkin::label(card, qs(dict::get_string(HeroDB::get_hero(known[i]), "name", known[i])),
                                              QRectF(6, 156, w - 12, 22), 16);
                name->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
            }
        }
        y += 210;
    } else if (type == "ranks") {
        for (int i = 0; i < 5; ++i) {
            const QString tier = RANKS[i];
            // Centres the 120-wide emblem in its 208-wide column: 44 + 120 + 44. A rank whose
            // picture is empty gets the emblem from rank_emblem() instead.
            ImageRect* emblem = MenuSkin::image(body, MenuSkin::rank_path(tier), QRectF(i * 208.0 + 44, y, 120, 140));
            if (emblem->image().isNull()) emblem->set_image(MenuSkin::rank_emblem(tier));
            Label* name = MenuSkin::label(body, tier, QRectF(i * 208.0, y + 150, 208, 26), 20);
            name->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        y += 205;
    } else if (type == "text") {
        // Each paragraph starts at the y returned by the one before; entries that are not text
        // take no space.
        for (const Dict& p : dict::get_array(section, "paragraphs"))
            if (p.is_string()) y = _paragraph(body, qs(p.get<std::string>()), y);
    } else if (type == "grant") {
        MenuSkin::label(body, "+" + amount_text(section), QRectF(0, y, SECTION_WIDTH, 90), 64, MenuSkin::GOLD)->setObjectName("GrantAmount");
        y += 107;
        y = _paragraph(body, qs(dict::get_string(section, "text")), y);
    } else if (type == "cta") {
        const QString text = qs(dict::get_string(section, "text"));
        // An empty text is skipped altogether, so the button moves up to the top of the content
        // instead of leaving a blank paragraph.
        if (!text.isEmpty()) y = _paragraph(body, text, y);
        const QString label = qs(dict::get_string(section, "label", "Открыть"));
        const QString action = qs(dict::get_string(section, "action", "home"));
        MenuButton* button = MenuSkin::button(body, label + "  ↗", QRectF(0, y, 410, 58), [this, action] {
            // The profile has its own signal. Any other action, including the default "home", is
            // passed on as a view name without being checked here.
            if (action == "profile") emit profile_requested();
            else emit view_requested(action);
        }, true);
        button->setObjectName("UpdatesAction");
        y += 85;
    }
    return y + 5;
}
