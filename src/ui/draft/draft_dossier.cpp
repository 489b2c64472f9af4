/*
 * Builds and paints the panel for one hero: a heading with name, style icons and vitals, two tabs,
 * and a scrolling sheet of abilities or talents. set_hero stores the hero's data and replaces the
 * children; the builders read hero_, id_, sheet_ and short_, so these are set first. A tab press
 * or key goes through _switch_sheet, which rebuilds the sheet and leaves heading and tabs
 * standing. _layout then stacks the three parts by hand, working down from the heading's minimum
 * height. Tooltips are left to the listener: style and skill buttons emit a request carrying the
 * button itself, and tooltip_closed follows when the pointer or focus leaves, the sheet or hero
 * changes, or the panel hides.
 */
#include "ui/draft/draft_dossier.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/number_text.h"
#include "data/gladiator_db.h"
#include "data/hero_logic_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/grid_container.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/scroll_container.h"
#include "ui/draft/draft_button.h"
#include "ui/draft/hero_select_screen.h"
#include "ui/kit/assets.h"
#include "ui/paint/bracket_markup.h"
#include "ui/paint/style_box.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_skin.h"

namespace {

constexpr QColor PAPER{0xd7, 0xdc, 0xdb};
constexpr QColor GOLD{0xb4, 0x9c, 0x6c};
constexpr QColor MUTED{0x83, 0x97, 0x9f};
constexpr QColor GREEN{0x9d, 0xbb, 0x9c};
constexpr QColor SAGE{0x8d, 0xa8, 0x96};    // the passive's grey-green
constexpr QColor BRONZE{0xc0, 0x8a, 0x52};  // the ultimate's bronze
constexpr QColor BODY{0xa9, 0xb6, 0xb9};    // description text
constexpr const char* BRIGHT = "#f0e2b8";   // emphasised numbers
constexpr double SKILL_EDGE = 46.0;
constexpr double SCROLL_BAR_ROOM = 12.0;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Makes a label in one face, size and colour and adds it to parent. With a null parent the label
// is returned unattached, and adding it somewhere is then up to the caller.
Label* make_label(Control* parent, const QString& text, const QFont& face, int px, const QColor& colour,
                  bool wrap = false) {
    auto* label = new Label(text);
    TextStyle style = MenuSkin::text_style(face, px, colour);
    style.wrap = wrap;
    label->set_style(style);
    if (parent) parent->add_child(label);
    return label;
}

// A flat fill with a one-unit border. A fully transparent border colour gives border width 0, so
// framed(transparent, transparent) is a surface that shows nothing, which the tabs use at rest.
std::shared_ptr<const Surface> framed(const QColor& fill, const QColor& border) {
    StyleBox box;
    box.background = fill;
    box.border_color = border;
    box.border_left = box.border_top = box.border_right = box.border_bottom = border.alpha() ? 1 : 0;
    return std::make_shared<const Surface>(Surface::from_style_box(box));
}

// An empty control that ignores the pointer. With expand_h it takes up the free width of its row,
// which is how stat_line pushes the value to the right edge.
Control* spacer(bool expand_h) {
    auto* gap = new Control;
    gap->set_mouse_filter(Control::MouseFilter::Ignore);
    if (expand_h) gap->set_h_expand(true);
    return gap;
}

// One line of the vitals: icon, label, and the value right-aligned (with a unit after it).
BoxContainer* stat_line(const QString& icon, const QString& caption, const QString& name,
                        const QString& value, const QString& unit) {
    auto* row = new BoxContainer(Qt::Horizontal, 6);
    row->set_mouse_filter(Control::MouseFilter::Ignore);
    row->set_h_expand(true);
    row->add_child(UiKit::icon(Assets::stat_icon(icon.toStdString()), 15));
    Label* label = make_label(row, caption, MenuSkin::font_weight(500), 12, MUTED);
    label->set_v_size_flags(Control::ShrinkCenter);
    row->add_child(spacer(true));
    Label* figure = make_label(row, value, MenuSkin::font_weight(700), 14, PAPER);
    // The object name goes on the value label, not on the row, so a lookup by name finds the
    // figure itself.
    figure->setObjectName(name);
    figure->set_v_size_flags(Control::ShrinkCenter);
    if (!unit.isEmpty()) {
        Label* tail = make_label(row, unit, MenuSkin::font_weight(600), 11, MUTED);
        tail->set_v_size_flags(Control::ShrinkCenter);
    }
    return row;
}

}  // namespace

// --- numbers and text ---

QString DraftDossier::_number(double value) {
    // NaN and infinity have no whole part to round to, so they are shown as 0.
    if (!std::isfinite(value)) return QStringLiteral("0");
    const double whole = std::round(value);
    // Close enough to a whole number counts as whole. The tolerance is 0.00001 of the value but at
    // least 0.00001, so 24.999999 prints as 25 and a value near 0 still has some slack.
    if (std::abs(value - whole) < std::max(0.00001 * std::abs(value), 0.00001))
        return QString::number(num::to_int64(whole));
    // Other values get two decimals, less a final zero: 1.5 becomes "1.50" and then "1.5", while
    // 1.25 stays as it is.
    QString text = QString::number(value, 'f', 2);
    if (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

// Groups the digits in threes with spaces. The sign is set aside first so that it does not count
// as a digit: -12345 is grouped as "12 345" and gets its minus back at the end.
QString DraftDossier::_grouped_number(double value) {
    const int64_t whole = num::to_int64(value);
    const QString digits = QString::number(whole < 0 ? -whole : whole);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Digits left, this one included. For 12345 it is 3 at i = 2, so the space lands before
        // the 3. The test i > 0 keeps a number such as 123 from starting with a space.
        const qsizetype after = digits.size() - i;
        if (i > 0 && after % 3 == 0) out += QLatin1Char(' ');
        out += digits[i];
    }
    return whole < 0 ? QStringLiteral("-") + out : out;
}

// Turns plain text into bracket markup. Square brackets in the text become [lb] and [rb], so data
// cannot open a tag of its own; with emphasise, runs of digits are also wrapped in the bright
// colour.
QString DraftDossier::rich_text(const QString& text, bool emphasise) {
    auto escape = [](const QString& part) {
        QString out;
        out.reserve(part.size());
        for (const QChar c : part) {
            if (c == QLatin1Char('[')) out += QStringLiteral("[lb]");
            else if (c == QLatin1Char(']')) out += QStringLiteral("[rb]");
            else out += c;
        }
        return out;
    };
    if (!emphasise) return escape(text);
    // A number with an optional sign (plus, hyphen or the U+2212 minus), one optional decimal part
    // after a point or comma, and an optional percent sign, so "+12,5%" is coloured as one piece.
    // Static, so the pattern is compiled once.
    static const QRegularExpression run(QStringLiteral("[+\\x{2212}-]?\\d+(?:[.,]\\d+)?%?"));
    QString out;
    qsizetype last = 0;
    // Walks the matches from left to right. last is the end of the previous match: the text
    // between two matches is escaped and copied, and whatever follows the final match is added
    // after the loop. Text without numbers passes through whole.
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += escape(text.mid(last, m.capturedStart() - last));
        out += QStringLiteral("[color=%1]").arg(QLatin1String(BRIGHT)) + escape(m.captured()) +
               QStringLiteral("[/color]");
        last = m.capturedEnd();
    }
    out += escape(text.mid(last));
    return out;
}

// --- the panel ---

DraftDossier::DraftDossier(QGraphicsItem* parent) : Control(parent) {
    setObjectName(QStringLiteral("Dossier"));
    set_size(QSizeF(WIDTH, 845));
    set_clip_contents(true);
    set_mouse_filter(MouseFilter::Stop);
    // The children are placed by hand, so a new size needs a new layout. Until set_hero has built
    // the parts, _layout returns at once.
    connect(this, &Control::resized, this, [this] { _layout(); });
    // A hidden panel gives its buttons no dependable leave event, so hiding closes the tooltip
    // explicitly.
    connect(this, &QGraphicsObject::visibleChanged, this, [this] {
        if (!isVisible()) emit tooltip_closed();
    });
}

// Shows another hero, building all content afresh. It can be called repeatedly; any sheet other
// than "talents" opens the abilities. It does not emit sheet_changed, which is kept for switches
// made through the tabs.
void DraftDossier::set_hero(const QString& id, const QString& sheet, bool short_form) {
    // Sent before the old children are cleared, because an open tooltip may belong to one of the
    // buttons about to go.
    emit tooltip_closed();
    id_ = id;
    sheet_ = sheet == QLatin1String("talents") ? QStringLiteral("talents") : QStringLiteral("abilities");
    short_ = short_form;
    hero_ = GladiatorDB::get_gladiator(id.toStdString());
    // For an unknown hero the data becomes an empty object, so the builders can go on with their
    // lookups and fall back to defaults; the heading then shows the id as the name.
    if (!hero_.is_object()) hero_ = Dict::object();

    // Holds _layout back while old parts are being replaced by new ones. Size signals sent during
    // the build would otherwise lay out a half-built panel.
    building_ = true;
    MenuSkin::clear(this);
    _build_heading();
    _build_tabs();
    // The zero height is a placeholder. _layout sets the real rect once the heading's height is
    // known.
    auto* scroll = MenuSkin::scroll(this, QRectF(MARGIN, 0, INNER, 0));
    scroll->setObjectName(QStringLiteral("PickedSheetScroll"));
    scroll->set_scroll_enabled(false, true);
    scroll->set_mouse_filter(MouseFilter::Stop);
    scroll_ = scroll;
    // The scroll bar lies over the content's right edge: keep the text clear of it.
    auto* room = new MarginContainer(QMarginsF(0, 0, SCROLL_BAR_ROOM, 0));
    room->set_mouse_filter(MouseFilter::Ignore);
    scroll->add_child(room);
    auto* body = new BoxContainer(Qt::Vertical, 23);
    body->set_mouse_filter(MouseFilter::Ignore);
    body->set_h_expand(true);
    room->add_child(body);
    body_ = body;
    // The heading's height decides where the tabs and the sheet start, so any change of its
    // minimum size moves everything below it. The connection is made anew for the heading built in
    // this call.
    connect(heading_, &Control::minimum_size_changed, this, [this] { _layout(); });
    // Must be cleared before the final _layout, which would otherwise return without placing
    // anything.
    building_ = false;
    _rebuild_body();
    _layout();
}

// Sets the panel's height at its fixed width; a negative height counts as 0. The direct call to
// _layout places the parts whether or not the size has changed.
void DraftDossier::fit(double height) {
    set_size(QSizeF(WIDTH, std::max(0.0, height)));
    _layout();
}

// Builds the top part from hero_: confirmation badge, name, style icons and vitals. The short form
// tightens the gap from 12 to 8, sets the name at 30 instead of 36 pixels and leaves out the
// tagline.
void DraftDossier::_build_heading() {
    auto* heading = new BoxContainer(Qt::Vertical, short_ ? 8 : 12);
    heading->setObjectName(QStringLiteral("DossierHeading"));
    heading->set_mouse_filter(MouseFilter::Ignore);
    add_child(heading);
    heading_ = heading;

    auto* badge = new BoxContainer(Qt::Horizontal, 8);
    badge->setObjectName(QStringLiteral("SelectionConfirmed"));
    badge->set_mouse_filter(MouseFilter::Ignore);
    auto* check = new Control;
    check->set_mouse_filter(MouseFilter::Ignore);
    check->set_custom_minimum_size(QSizeF(18, 18));
    check->set_painter([](QPainter& painter, const Control& self) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset by half a unit so that the one-unit outline falls on whole pixels. In the 18 x 18
        // box this runs from 0.5 to 17.5, and the tick goes through (5, 9), (8, 12.5) and (13.5,
        // 5.5).
        const QRectF r = self.local_rect().adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(QColor(0x9d, 0xbb, 0x9c, 150), 1));
        painter.setBrush(QColor(0x9d, 0xbb, 0x9c, 30));
        painter.drawRect(r);
        painter.setPen(QPen(GREEN, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{r.left() + 4.5, r.center().y()},
                                {r.center().x() - 1, r.bottom() - 5},
                                {r.right() - 4, r.top() + 5}};
        painter.drawPolyline(tick, 3);
    });
    badge->add_child(check);
    Label* confirmed = make_label(badge, QStringLiteral("ВЫБОР ПОДТВЕРЖДЁН"), MenuSkin::font_weight(700, 1.5), 11, GREEN);
    confirmed->set_v_size_flags(Control::ShrinkCenter);
    heading->add_child(badge);

    QString name = q(dict::get_string(hero_, "name"));
    if (name.isEmpty()) name = id_;
    Label* title = make_label(heading, name, MenuSkin::serif_bold(), short_ ? 30 : 36, PAPER, true);
    title->setObjectName(QStringLiteral("PickedHeroName"));
    if (!short_) {
        Label* tagline = make_label(heading,
                                    id_ == QLatin1String("spinyback") ? QStringLiteral("Колючий. Упрямый. Твой.")
                                                                      : QStringLiteral("Твой выбор. Твой путь на арену."),
                                    MenuSkin::font_weight(500), 14, MUTED, true);
        tagline->setObjectName(QStringLiteral("PickedHeroTagline"));
    }

    auto* styles = new BoxContainer(Qt::Horizontal, 6);
    styles->setObjectName(QStringLiteral("PickedHeroStyles"));
    styles->set_mouse_filter(MouseFilter::Ignore);
    for (const Dict& entry : dict::get_array(hero_, "styles")) {
        if (!entry.is_string()) continue;
        const QString style = q(entry.get<std::string>());
        auto* button = new DraftButton;
        button->setObjectName(QStringLiteral("Style_") + style);
        button->set_meta(QStringLiteral("style_id"), style);
        button->set_meta(QStringLiteral("blocked"), false);
        button->set_custom_minimum_size(QSizeF(28, 28));
        button->set_cursor_shape(Qt::PointingHandCursor);
        // Loaded once and captured by value, so repainting does not ask for it again. A null icon
        // draws nothing, yet the button still answers the pointer and the keyboard.
        const QImage icon = Assets::style_icon(style.toStdString(), false);
        button->set_painter([icon](QPainter& painter, const Control& self) {
            if (icon.isNull()) return;
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(self.local_rect(), icon);
        });
        // Hover, keyboard focus and press share this one request, so the style can be looked up
        // without a mouse. The button goes along as the control the request came from; leaving it
        // or losing focus closes the tooltip.
        auto ask = [this, style, button] { emit style_requested(style, button); };
        connect(button, &Control::mouse_entered, this, ask);
        connect(button, &DraftButton::focus_entered, this, ask);
        connect(button, &Button::pressed, this, ask);
        connect(button, &Control::mouse_exited, this, [this] { emit tooltip_closed(); });
        connect(button, &DraftButton::focus_exited, this, [this] { emit tooltip_closed(); });
        styles->add_child(button);
    }
    heading->add_child(styles);

    const Dict& base = dict::get_object(hero_, "base");
    auto* vitals = new BoxContainer(Qt::Vertical, 8);
    vitals->setObjectName(QStringLiteral("PickedVitals"));
    vitals->set_mouse_filter(MouseFilter::Ignore);
    vitals->add_child(stat_line(QStringLiteral("health"), QStringLiteral("Здоровье"), QStringLiteral("PickedHealthValue"),
                                _grouped_number(dict::get_float(base, "health")), QStringLiteral("HP")));
    auto* bar = new HealthBar;
    bar->setObjectName(QStringLiteral("HealthBar"));
    bar->set_mouse_filter(MouseFilter::Ignore);
    bar->set_custom_minimum_size(QSizeF(0, 6));
    vitals->add_child(bar);
    auto* grid = new GridContainer(2);
    grid->set_mouse_filter(MouseFilter::Ignore);
    grid->set_separation(18, 6);
    grid->set_h_expand(true);
    struct Row {
        const char* key;
        const char* field;
        const char* label;
        // Forces two decimals, so an attack speed of 1.5 reads "1.50" where _number would give
        // "1.5".
        bool two_decimals;
        bool percent;
    };
    // key names the icon and ends the value's object name, while field is the key in the hero's
    // base data; the two differ for attack speed and crit.
    constexpr Row rows[] = {
        {"damage", "damage", "Урон", false, false},
        {"attack_speed", "attackSpeed", "Скорость атаки", true, false},
        {"crit", "critChance", "Крит", false, true},
        {"evasion", "evasion", "Уклонение", false, true},
    };
    for (const Row& row : rows) {
        const double value = dict::get_float(base, row.field);
        const QString text = row.two_decimals ? QString::number(value, 'f', 2) : _number(value);
        grid->add_child(stat_line(QLatin1String(row.key), QString::fromUtf8(row.label),
                                  QStringLiteral("PickedStat_") + QLatin1String(row.key), text,
                                  row.percent ? QStringLiteral("%") : QString()));
    }
    // Percent rows print the stored value unscaled with a % after it: a stored 25 reads "25%", so
    // the data holds percentages and not fractions.
    vitals->add_child(grid);
    heading->add_child(vitals);
}

// Builds the two tabs, each over half the width, and keeps pointers to the buttons and titles for
// later focus and recolouring. Which tab is active is not decided here but in _rebuild_body.
void DraftDossier::_build_tabs() {
    auto* tabs = new TabsSurface;
    tabs->setObjectName(QStringLiteral("TabsSurface"));
    tabs->set_mouse_filter(MouseFilter::Ignore);
    tabs->set_size(QSizeF(WIDTH, TABS_HEIGHT));
    add_child(tabs);
    tabs_ = tabs;

    // Used as a set of distinct levels. Talents at levels 5, 5 and 10 give a count of 2, matching
    // the tiers that _build_talents makes from the same key.
    std::map<int, bool> levels;
    for (const Dict& talent : dict::get_array(hero_, "talents"))
        if (talent.is_object()) levels[dict::get_int(talent, "required_level")] = true;

    for (int i = 0; i < 2; ++i) {
        const bool talents = i == 1;
        const QString sheet = talents ? QStringLiteral("talents") : QStringLiteral("abilities");
        auto* tab = new DraftButton;
        tab->setObjectName(talents ? QStringLiteral("PickedTalentsTab") : QStringLiteral("PickedAbilitiesTab"));
        tab->set_meta(QStringLiteral("sheet"), sheet);
        tab->set_rect(QRectF(i * WIDTH / 2, 0, WIDTH / 2, TABS_HEIGHT));
        tab->set_cursor_shape(Qt::PointingHandCursor);
        // At rest the buttons are invisible: the tab background and the mark of the active half
        // are painted by TabsSurface beneath them, and only hover, press and focus add something.
        tab->set_surface(Button::State::Normal, framed(Qt::transparent, Qt::transparent));
        tab->set_surface(Button::State::Disabled, framed(Qt::transparent, Qt::transparent));
        tab->set_surface(Button::State::Hover, framed(QColor(0xff, 0xff, 0xff, 10), Qt::transparent));
        tab->set_surface(Button::State::Pressed, framed(QColor(0xff, 0xff, 0xff, 10), Qt::transparent));
        tab->set_focus_surface(framed(Qt::transparent, QColor(0xb4, 0x9c, 0x6c, 140)));
        connect(tab, &Button::pressed, this, [this, sheet] { _switch_sheet(sheet, false); });
        // Keyboard control of the tabs. Returning true reports the key as handled; other events
        // and keys return false.
        tab->gesture = [this](QEvent* event) {
            if (event->type() != QEvent::KeyPress) return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            QString target;
            // With two tabs, left and right both mean the other one, so the arrows wrap around at
            // either end.
            if (key == Qt::Key_Left || key == Qt::Key_Right)
                target = sheet_ == QLatin1String("talents") ? QStringLiteral("abilities") : QStringLiteral("talents");
            else if (key == Qt::Key_Home)
                target = QStringLiteral("abilities");
            else if (key == Qt::Key_End)
                target = QStringLiteral("talents");
            if (target.isEmpty()) return false;
            // Here the focus moves along with the sheet, so the next arrow key reaches the tab
            // that is now active. A press passes false and leaves the focus alone.
            _switch_sheet(target, true);
            event->accept();
            return true;
        };
        tabs->add_child(tab);

        auto* caption = new BoxContainer(Qt::Horizontal, 7);
        caption->setObjectName(QStringLiteral("TabCaption"));
        caption->set_mouse_filter(MouseFilter::Ignore);
        Label* title = make_label(caption, talents ? QStringLiteral("Таланты") : QStringLiteral("Способности"),
                                  MenuSkin::font_weight(700, 0.6), 13, MUTED);
        title->setObjectName(QStringLiteral("TabTitle"));
        title->set_v_size_flags(Control::ShrinkCenter);
        if (talents) {
            Label* count = make_label(caption, QString::number(levels.size()), MenuSkin::font_weight(700), 11, GOLD);
            count->setObjectName(QStringLiteral("TalentTierCount"));
            count->set_v_size_flags(Control::ShrinkCenter);
            talents_tab_ = tab;
            talents_title_ = title;
        } else {
            abilities_tab_ = tab;
            abilities_title_ = title;
        }
        // Measured after all labels are in, as the talents caption also holds the tier count. The
        // caption is then centred in its half by hand.
        const QSizeF size = caption->minimum_size();
        caption->set_rect(QRectF((WIDTH / 2 - size.width()) / 2, (TABS_HEIGHT - size.height()) / 2,
                                 size.width(), size.height()));
        tab->add_child(caption);
    }
}

// Changes the sheet and optionally focuses its tab. Asking for the sheet already shown rebuilds
// nothing and emits nothing, but can still move the focus, as Home does when pressed on the
// talents tab while abilities are shown.
void DraftDossier::_switch_sheet(const QString& sheet, bool focus_tab) {
    if (sheet != sheet_) {
        sheet_ = sheet;
        emit tooltip_closed();
        _rebuild_body();
        _layout();
        // Emitted last, so listeners find the new sheet built and laid out.
        emit sheet_changed(sheet_);
    }
    if (focus_tab) {
        Button* tab = sheet_ == QLatin1String("talents") ? talents_tab_.data() : abilities_tab_.data();
        if (tab) tab->setFocus(Qt::TabFocusReason);
    }
}

// Replaces the sheet's content according to sheet_ and brings the tabs into line with it. It does
// nothing before set_hero has made the body and its scroll area.
void DraftDossier::_rebuild_body() {
    if (!body_ || !scroll_) return;
    MenuSkin::clear(body_);
    const bool talents = sheet_ == QLatin1String("talents");
    body_->setObjectName(talents ? QStringLiteral("TalentsPanel") : QStringLiteral("AbilitiesPanel"));
    // Talent tiers need no gap, since the 25-unit rule before each one already spaces them; the
    // two ability rows have no rule and get 23.
    body_->set_separation(talents ? 0 : 23);
    // The new sheet starts at its top instead of at the old one's scroll offset.
    scroll_->set_scroll_v(0);
    if (talents) _build_talents();
    else _build_abilities();
    if (tabs_) {
        // active is a plain field, so the repaint has to be asked for.
        tabs_->active = talents ? 1 : 0;
        tabs_->update();
    }
    if (abilities_title_) abilities_title_->set_colour(talents ? MUTED : PAPER);
    if (talents_title_) talents_title_->set_colour(talents ? PAPER : MUTED);
}

// The square button for one ability, "passive" or "ultimate". Apart from its art it differs by
// border colour and marker letter; the hero id and the kind are also stored on it as meta values.
Control* DraftDossier::_skill_button(const QString& kind) {
    const bool ultimate = kind == QLatin1String("ultimate");
    auto* button = new DraftButton;
    button->setObjectName(QStringLiteral("Skill_") + kind);
    button->set_meta(QStringLiteral("hero_id"), id_);
    button->set_meta(QStringLiteral("ability_kind"), kind);
    button->set_custom_minimum_size(QSizeF(SKILL_EDGE, SKILL_EDGE));
    button->set_h_size_flags(Control::ShrinkCenter);
    button->set_v_size_flags(0);  // aligned to the top of its row
    button->set_cursor_shape(Qt::PointingHandCursor);
    const QColor rest = ultimate ? BRONZE : SAGE;
    const QColor fill(0x12, 0x1e, 0x25);
    button->set_surface(Button::State::Normal, framed(fill, rest));
    button->set_surface(Button::State::Disabled, framed(fill, rest));
    button->set_surface(Button::State::Hover, framed(fill, GOLD));
    button->set_surface(Button::State::Pressed, framed(fill, GOLD));
    const QImage art = HeroSelectScreen::_ability_art(id_, kind);
    const QString letter = ultimate ? QStringLiteral("У") : QStringLiteral("П");
    button->set_painter([art, letter](QPainter& painter, const Control& self) {
        const QRectF inner = self.local_rect().adjusted(1, 1, -1, -1);
        if (!art.isNull()) {
            // The larger ratio makes the art cover the square without distortion. With a 44 x 44
            // inside, art of 88 x 44 gets scale max(0.5, 1) = 1, is centred, and loses 22 units at
            // each side to the clip.
            const double scale = std::max(inner.width() / art.width(), inner.height() / art.height());
            const QSizeF drawn(art.width() * scale, art.height() * scale);
            // Saved and restored so that the clip does not outlast this image.
            painter.save();
            painter.setClipRect(inner);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(inner.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), art);
            painter.restore();
        }
    });
    // The marker overhangs the lower right corner, so it lies beside the button, not in it.
    auto* marker = new Control;
    marker->setObjectName(QStringLiteral("Marker"));
    marker->set_mouse_filter(MouseFilter::Ignore);
    // With an edge of 46 this spans 37 to 50 across and 36 to 50 down, so it sticks out by 4 units
    // to the right and below.
    marker->set_rect(QRectF(SKILL_EDGE - 9, SKILL_EDGE - 10, 13, 14));
    marker->set_painter([letter](QPainter& painter, const Control& self) {
        painter.fillRect(self.local_rect(), QColor(0x10, 0x1b, 0x23));
        painter.setPen(QPen(GOLD, 1));
        painter.drawRect(self.local_rect().adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setFont(MenuSkin::at_px(MenuSkin::font_weight(700), 9));
        painter.drawText(self.local_rect(), Qt::AlignCenter, letter);
    });
    // As a child the marker moves and disappears with the button, and since it ignores the
    // pointer, it does not get in the way of hovering.
    button->add_child(marker);
    auto ask = [this, kind, button] { emit skill_requested(id_, kind, button); };
    connect(button, &Control::mouse_entered, this, ask);
    connect(button, &DraftButton::focus_entered, this, ask);
    connect(button, &Button::pressed, this, ask);
    connect(button, &Control::mouse_exited, this, [this] { emit tooltip_closed(); });
    connect(button, &DraftButton::focus_exited, this, [this] { emit tooltip_closed(); });
    return button;
}

// One row for the passive and one for the ultimate, with the button on the left and the texts on
// the right. The kind doubles as the key of the ability in hero_.
void DraftDossier::_build_abilities() {
    const Dict& base = dict::get_object(hero_, "base");
    for (const QString& kind : {QStringLiteral("passive"), QStringLiteral("ultimate")}) {
        const bool ultimate = kind == QLatin1String("ultimate");
        const Dict& ability = dict::get_object(hero_, kind.toStdString());
        auto* row = new BoxContainer(Qt::Horizontal, 12);
        row->setObjectName(ultimate ? QStringLiteral("UltimateAbility") : QStringLiteral("PassiveAbility"));
        row->set_mouse_filter(MouseFilter::Ignore);
        row->set_h_expand(true);
        row->add_child(_skill_button(kind));
        auto* column = new BoxContainer(Qt::Vertical, 5);
        column->set_mouse_filter(MouseFilter::Ignore);
        column->set_h_expand(true);
        auto* caption = new BoxContainer(Qt::Horizontal, 8);
        caption->set_mouse_filter(MouseFilter::Ignore);
        Label* kind_label = make_label(caption, ultimate ? QStringLiteral("УЛЬТИМЕЙТ") : QStringLiteral("ПАССИВНАЯ"),
                                       MenuSkin::font_weight(700, 1.2), 10, ultimate ? BRONZE : SAGE);
        kind_label->setObjectName(QStringLiteral("AbilityKind"));
        if (ultimate) {
            // The ability's own manaCost wins, even when it is 0; without that key the cost is the
            // hero's base mana. With no manaCost and a base mana of 100 the label reads "100
            // МАНЫ", or "100 ЭНЕРГИИ" if the resource is energy.
            const double cost = dict::has(ability, "manaCost") ? dict::get_float(ability, "manaCost")
                                                               : dict::get_float(base, "mana");
            const bool energy = dict::get_string(base, "resource", "mana") == "energy";
            Label* cost_label = make_label(caption,
                                           QStringLiteral("%1 %2").arg(_number(cost), energy ? QStringLiteral("ЭНЕРГИИ")
                                                                                             : QStringLiteral("МАНЫ")),
                                           MenuSkin::font_weight(700, 1.0), 10, MUTED);
            cost_label->setObjectName(QStringLiteral("AbilityCost"));
        }
        column->add_child(caption);
        Label* name = make_label(column, q(dict::get_string(ability, "name")), MenuSkin::serif_bold(), 17, PAPER, true);
        name->setObjectName(QStringLiteral("AbilityName"));
        auto* text = new Label;
        text->setObjectName(QStringLiteral("AbilityDescription"));
        TextStyle style = MenuSkin::text_style(MenuSkin::font_weight(500), 13, BODY);
        style.wrap = true;
        text->set_style(style);
        text->set_markup(rich_text(q(dict::get_string(ability, "description")), true));
        column->add_child(text);
        row->add_child(column);
        body_->add_child(row);
    }
}

// Groups the talents by required level and shows each level as one tier, with the names and
// descriptions of its branches joined by slashes.
void DraftDossier::_build_talents() {
    Label* intro = make_label(body_,
                              QStringLiteral("Таланты откроются с уровнем героя. На каждой ступени — выбор одной ветки."),
                              MenuSkin::font_weight(500), 12, MUTED, true);
    intro->setObjectName(QStringLiteral("TalentIntro"));

    // The map sorts the tiers by level whatever the order in the data, while talents of one level
    // keep their data order. The pointers refer to the hero's data and are used only within this
    // method.
    std::map<int, std::vector<const Dict*>> tiers;
    for (const Dict& talent : dict::get_array(hero_, "talents"))
        if (talent.is_object()) tiers[dict::get_int(talent, "required_level")].push_back(&talent);

    for (const auto& [level, talents] : tiers) {
        auto* rule = new Control;
        rule->set_mouse_filter(MouseFilter::Ignore);
        // The line is painted at half of this height, leaving about 12 units free above and below
        // it.
        rule->set_custom_minimum_size(QSizeF(0, 25));
        rule->set_painter([](QPainter& painter, const Control& self) {
            painter.fillRect(QRectF(0, self.size().height() / 2, self.size().width(), 1), QColor(0x71, 0x81, 0x8c, 51));
        });
        body_->add_child(rule);

        // Padded to two digits, so level 5 reads "05" and 10 stays "10". The same text ends the
        // tier's object name, while the meta value keeps the plain number.
        const QString number = QStringLiteral("%1").arg(level, 2, 10, QLatin1Char('0'));
        auto* tier = new BoxContainer(Qt::Horizontal, 14);
        tier->setObjectName(QStringLiteral("TalentTier_") + number);
        tier->set_meta(QStringLiteral("required_level"), level);
        tier->set_mouse_filter(MouseFilter::Ignore);
        tier->set_h_expand(true);
        Label* level_label = make_label(tier, number, MenuSkin::serif_bold(), 22, GOLD);
        level_label->setObjectName(QStringLiteral("TalentLevel"));
        level_label->set_v_size_flags(0);
        auto* column = new BoxContainer(Qt::Vertical, 4);
        column->set_mouse_filter(MouseFilter::Ignore);
        column->set_h_expand(true);
        QStringList names, texts;
        for (const Dict* talent : talents) {
            const QString name = q(dict::get_string(*talent, "name"));
            if (!name.isEmpty()) names << name;
            QString text = q(dict::get_string(*talent, "description")).trimmed();
            // A talent without a written description gets one made from its logics. If that is
            // empty too, it adds nothing, so no stray slash appears, and a tier with no texts gets
            // no description label.
            if (text.isEmpty()) text = q(HeroLogicDB::describe_logics(dict::get_array(*talent, "logics")));
            if (!text.isEmpty()) texts << text;
        }
        Label* title = make_label(column, names.join(QStringLiteral(" / ")), MenuSkin::font_weight(700), 14, PAPER, true);
        title->setObjectName(QStringLiteral("TalentTitle"));
        if (!texts.isEmpty()) {
            auto* text = new Label;
            text->setObjectName(QStringLiteral("TalentDescription"));
            TextStyle style = MenuSkin::text_style(MenuSkin::font_weight(500), 12, BODY);
            style.wrap = true;
            text->set_style(style);
            // No number highlighting here, but the text still goes through rich_text because
            // set_markup would read raw square brackets as tags.
            text->set_markup(rich_text(texts.join(QStringLiteral(" / ")), false));
            column->add_child(text);
        }
        tier->add_child(column);
        body_->add_child(tier);
    }
}

// Stacks heading, tabs and sheet. With the short form and a heading 200 high, the heading starts
// at 17, the tabs at 17 + 200 + 17 = 234, and the sheet 21 below the tabs for abilities or 16 for
// talents.
void DraftDossier::_layout() {
    if (building_ || laying_out_ || !heading_ || !tabs_ || !scroll_) return;
    // Placing the children can send size signals that lead back here; the flag turns such nested
    // calls away.
    laying_out_ = true;
    update();
    const double top = short_ ? 17 : 22;
    const double heading_height = heading_->minimum_size().height();
    heading_->set_rect(QRectF(MARGIN, top, INNER, heading_height));
    const double tabs_y = top + heading_height + (short_ ? 17 : 24);
    tabs_->set_position(QPointF(0, tabs_y));
    const double body_top = tabs_y + TABS_HEIGHT + (sheet_ == QLatin1String("talents") ? 16 : 21);
    // The sheet gets what is left, less 22 at the bottom. In a panel too low for its heading the
    // height stops at 0 instead of going negative.
    scroll_->set_rect(QRectF(MARGIN, body_top, INNER, std::max(0.0, size().height() - body_top - 22)));
    laying_out_ = false;
}

void DraftDossier::draw(QPainter& painter) {
    StyleBox box;
    box.shadow_color = QColor(0, 0, 0, 110);
    box.shadow_size = 12;
    // Transparent, so this box adds just the shadow. The translucent wash below is then the
    // panel's one fill, and its alpha is not built up twice.
    box.background = QColor(0, 0, 0, 0);
    paint_style_box(painter, local_rect(), box);
    QLinearGradient wash(QPointF(0, 0), QPointF(size().width(), size().height()));
    wash.setColorAt(0.0, QColor(0x0e, 0x1c, 0x2a, 225));
    wash.setColorAt(1.0, QColor(0x06, 0x0e, 0x17, 205));
    painter.fillRect(local_rect(), wash);
    painter.setPen(QPen(QColor(0x71, 0x81, 0x8c, 51), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(local_rect().adjusted(0.5, 0.5, -0.5, -0.5));
}

// Fills its whole width, as it stands for full health and holds no value. Nine dark bars, 2 units
// wide and centred on the tenths, cut it into ten parts: at width 300 the first covers 29 to 31.
void DraftDossier::HealthBar::draw(QPainter& painter) {
    const QRectF r = local_rect();
    QLinearGradient fill(r.topLeft(), r.topRight());
    fill.setColorAt(0.0, QColor(0x4f, 0x7d, 0x55));
    fill.setColorAt(1.0, QColor(0x9d, 0xbb, 0x9c));
    painter.fillRect(r, fill);
    for (int i = 1; i < 10; ++i)
        painter.fillRect(QRectF(r.width() * i / 10.0 - 1, 0, 2, r.height()), QColor(0x08, 0x10, 0x15));
}

void DraftDossier::TabsSurface::draw(QPainter& painter) {
    const QRectF r = local_rect();
    painter.fillRect(r, QColor(0x07, 0x0e, 0x14, 220));
    // The active half: the right one when active is 1, the left one for any other value.
    const QRectF half(active == 1 ? r.width() / 2 : 0, 0, r.width() / 2, r.height());
    // Runs from bottom to top, so the gold glow is strongest at the underline and fades out
    // towards the upper edge.
    QLinearGradient wash(half.bottomLeft(), half.topLeft());
    wash.setColorAt(0.0, QColor(0xb4, 0x9c, 0x6c, 55));
    wash.setColorAt(1.0, QColor(0xb4, 0x9c, 0x6c, 0));
    painter.fillRect(half, wash);
    painter.fillRect(QRectF(half.left(), r.height() - 2, half.width(), 2), GOLD);
    // The divider between the tabs, stopping 9 units short of the top and bottom edges.
    painter.fillRect(QRectF(r.width() / 2, 9, 1, r.height() - 18), QColor(0x71, 0x81, 0x8c, 70));
}
