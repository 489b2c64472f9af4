/*
 * Builds the statistics panel, then fills its rows from the two sides of a duel. show_sides and
 * select_tab store what to show and both end in _rebuild, which picks a block of entries by tab,
 * compares it with the one last drawn and replaces the rows if it differs. toggle animates the
 * fold on its own and leaves the rows alone. The two sides are held as pointers, so a tab click
 * can rebuild without a new call from the HUD. build has to run first, since the other methods use
 * the controls it creates.
 */
#include "ui/match_hud/vh_stats_panel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/tween.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

constexpr double PANEL_W = 480.0;
constexpr double PANEL_H = 286.0;
// The body is kept 16 shorter than the panel, so a folded panel leaves it 24, the height of the
// fold button.
constexpr double FOLDED_H = 40.0;
constexpr double PANEL_RIGHT = 24.0;
constexpr double PANEL_BOTTOM = 220.0;
constexpr double ROW_H = 34.0;
constexpr double FOLD_SECONDS = 0.24;
const char* const TAB_TITLES[] = {"Нанесённый", "Полученный", "Лечение", "Лечение врага"};

std::shared_ptr<Surface> tab_surface(bool selected) {
    StyleBox box = HudSkin::surface(selected ? QColor(0x3a, 0x40, 0x46) : QColor(0x12, 0x15, 0x18, 170),
                                    selected ? VhMatchHud::GOLD500 : QColor(0x3c, 0x42, 0x48), 2);
    return std::make_shared<Surface>(Surface::from_style_box(box));
}

// Non-finite values become 0, and the clamp keeps llround inside the range of long long, where its
// result is defined.
long long rounded(double value) {
    return std::isfinite(value) ? std::llround(std::clamp(value, -1e15, 1e15)) : 0;
}

}  // namespace

// Creates the controls from top to bottom and records in folding_ the parts that toggle hides. It
// is meant for a single call: folding_ is appended to, not reset.
void VhStatsPanel::build(Control* layer) {
    auto* panel = new VhPanel();
    panel->setObjectName("CombatStats");
    panel->set_mouse_filter(Control::MouseFilter::Stop);
    panel->configure(QColor(0x16, 0x1a, 0x1d, 238), QColor(0x08, 0x0a, 0x0c, 238),
                     QColor(0x6e, 0x80, 0x76, 170), 0, true);
    panel->set_rect(QRectF(VhMatchHud::BASE_W - PANEL_RIGHT - PANEL_W, VhMatchHud::BASE_H - PANEL_BOTTOM - PANEL_H, PANEL_W, PANEL_H));
    // While the fold is animated the panel is shorter than its content, and clipping keeps the
    // overhang from being drawn below it.
    panel->set_clip_contents(true);
    layer->add_child(panel);
    panel_ = panel;

    auto* body = new BoxContainer(Qt::Vertical, 6);
    body->setObjectName("StatsBody");
    body->set_mouse_filter(Control::MouseFilter::Ignore);
    body->set_rect(QRectF(12, 8, PANEL_W - 24, PANEL_H - 16));
    panel->add_child(body);
    body_ = body;

    auto* header = new BoxContainer(Qt::Horizontal, 6);
    header->set_mouse_filter(Control::MouseFilter::Ignore);
    body->add_child(header);
    Label* title = HudSkin::text("СТАТИСТИКА БОЯ", 14, VhMatchHud::GOLD300);
    title->set_v_size_flags(Control::ShrinkCenter);
    header->add_child(title);
    header->add_child(UiKit::h_spacer());
    fold_ = HudSkin::button("▾", VhMatchHud::NAVY600, 24);
    fold_->setObjectName("StatsFold");
    fold_->set_custom_minimum_size(QSizeF(28, 24));
    fold_->setFlag(QGraphicsItem::ItemIsFocusable, false);
    header->add_child(fold_);
    hud_._set_tip(fold_, QString(), "Свернуть панель");
    QObject::connect(fold_, &Button::pressed, &hud_, [this] { toggle(); });

    Control* rule = HudSkin::line(VhMatchHud::GOLD500);
    body->add_child(rule);
    // The header stays out of folding_, so the button that unfolds the panel is still there when
    // the rest is hidden.
    folding_.push_back(rule);

    auto* tabs = new BoxContainer(Qt::Horizontal, 4);
    tabs->set_mouse_filter(Control::MouseFilter::Ignore);
    body->add_child(tabs);
    folding_.push_back(tabs);
    for (int i = 0; i < 4; ++i) {
        auto* tab = new Button(QString::fromUtf8(TAB_TITLES[i]));
        tab->setObjectName(QString("StatsTab%1").arg(i));
        tab->set_custom_minimum_size(QSizeF(0, 26));
        tab->set_h_expand(true);
        tab->setFlag(QGraphicsItem::ItemIsFocusable, false);
        tab->set_cursor_shape(Qt::PointingHandCursor);
        TextStyle style = tab->text_style();
        style.pixel_size = 11;
        style.alignment = Qt::AlignCenter;
        tab->set_text_style(style);
        tabs->add_child(tab);
        tabs_[size_t(i)] = tab;
        // i is captured by value, since the loop variable is gone by the time a tab is clicked.
        // The HUD is the context object, which ends the connection together with it.
        QObject::connect(tab, &Button::pressed, &hud_, [this, i] { select_tab(i); });
    }

    auto* scroll = new ScrollContainer();
    scroll->setObjectName("StatsScroll");
    scroll->set_scroll_enabled(false, true);
    scroll->set_v_expand(true);
    body->add_child(scroll);
    folding_.push_back(scroll);
    rows_ = new BoxContainer(Qt::Vertical, 3);
    rows_->setObjectName("StatsRows");
    rows_->set_mouse_filter(Control::MouseFilter::Pass);
    rows_->set_h_expand(true);
    scroll->add_child(rows_);

    Control* lower = HudSkin::line(QColor(0x6e, 0x80, 0x76));
    body->add_child(lower);
    folding_.push_back(lower);
    auto* total_row = new BoxContainer(Qt::Horizontal, 6);
    total_row->set_mouse_filter(Control::MouseFilter::Ignore);
    body->add_child(total_row);
    folding_.push_back(total_row);
    Label* caption = UiKit::label("Всего за раунд", 12, VhMatchHud::INK300);
    caption->set_v_size_flags(Control::ShrinkCenter);
    total_row->add_child(caption);
    total_row->add_child(UiKit::h_spacer());
    total_ = HudSkin::text("0", 17, VhMatchHud::WHITE);
    total_->setObjectName("StatsTotal");
    total_row->add_child(total_);
    // Gives the initial tab its selected look before any data arrives; tabs_ must be full by now.
    _apply_tab_look();
}

// Repaints all four tabs from tab_. The three states share one look, so hovering or pressing a tab
// does not make it resemble the selected one.
void VhStatsPanel::_apply_tab_look() {
    for (int i = 0; i < 4; ++i) {
        Button* tab = tabs_[size_t(i)];
        const bool selected = i == tab_;
        tab->set_surface(Button::State::Normal, tab_surface(selected));
        tab->set_surface(Button::State::Hover, tab_surface(selected));
        tab->set_surface(Button::State::Pressed, tab_surface(selected));
        const QColor colour = selected ? VhMatchHud::WHITE : VhMatchHud::INK300;
        for (Button::State state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed})
            tab->set_text_colour(state, colour);
        tab->set_meta("selected", selected);
    }
}

// Out-of-range indices go to the nearest tab: -1 selects 0 and 7 selects 3. Selecting the current
// tab again is cheap, as _rebuild finds an equal signature.
void VhStatsPanel::select_tab(int tab) {
    tab_ = std::clamp(tab, 0, 3);
    _rebuild();
}

// Keeps the addresses, not copies. Both objects must stay alive and in place until the next call,
// because select_tab reads them again later.
void VhStatsPanel::show_sides(const Dict& viewer_side, const Dict& enemy_side) {
    viewer_side_ = &viewer_side;
    enemy_side_ = &enemy_side;
    _rebuild();
}

// Chooses the block and the hero for the tab, skips the work if nothing changed, and otherwise
// recreates the rows while summing the total.
void VhStatsPanel::_rebuild() {
    _apply_tab_look();
    // Before the first show_sides the pointers are null, and a tab click then works on empty
    // objects.
    const Dict& viewer_side = viewer_side_ ? *viewer_side_ : dict::empty_object();
    const Dict& enemy_side = enemy_side_ ? *enemy_side_ : dict::empty_object();
    const Dict* block = nullptr;
    // The side whose gladiator is handed to stat_face: the viewer's for damage dealt and own
    // healing, the enemy's for the other two tabs.
    const Dict* hero_side = &viewer_side;
    switch (tab_) {
    case 0:
        // damageStats wins when the key is present; damageDealtStats is read otherwise.
        block = dict::has(viewer_side, "damageStats") ? &dict::get_object(viewer_side, "damageStats")
                                                       : &dict::get_object(viewer_side, "damageDealtStats");
        break;
    case 1:
        // The entries of damage taken are stored on the viewer's side, but the hero comes from the
        // enemy's, so block and hero_side differ here.
        block = &dict::get_object(viewer_side, "damageTakenStats");
        hero_side = &enemy_side;
        break;
    case 2: block = &dict::get_object(viewer_side, "healingStats"); break;
    default:
        block = &dict::get_object(enemy_side, "healingStats");
        hero_side = &enemy_side;
        break;
    }
    const std::string hero = dict::get_string(*hero_side, "gladiatorId");
    const Dict& entries = dict::get_array(*block, "entries");
    // The JSON text of [tab, hero, entries], written without copying the entries.
    std::string signature = std::to_string(tab_);
    // Tab 0 with hero ursa and no entries gives [0,"ursa",[]]. The leading bracket also means that
    // no signature equals the empty initial signature_, so the first call gets through.
    signature.insert(0, 1, '[');
    signature.append(1, ',').append(Dict(hero).dump()).append(1, ',').append(entries.dump()).append(1, ']');
    // Returning before the clear leaves the existing rows and the total in place. A change outside
    // the entries, the hero and the tab causes no rebuild.
    if (signature == signature_) return;
    signature_ = signature;
    ++rebuilds_;
    HudSkin::clear(rows_);

    long long total = 0;
    for (const Dict& entry : entries) {
        if (!entry.is_object()) continue;
        const VhMatchHud::StatFace face = VhMatchHud::stat_face(entry, hero);
        const long long amount = rounded(dict::get_float(entry, "amount"));
        // Sums the rounded amounts, so the total matches the rows on screen: 10.4 and 10.4 are
        // shown as 10 and 10 with a total of 20, not 21.
        total += amount;
        // percent is a fraction despite its key: 0.25 stands for 25%. The clamp keeps the bar
        // inside the row.
        const double share = std::clamp(dict::get_float(entry, "percent"), 0.0, 1.0);

        auto* row = new Control();
        row->setObjectName("StatsRow");
        row->set_custom_minimum_size(QSizeF(0, ROW_H));
        row->set_clip_contents(true);
        row->set_mouse_filter(Control::MouseFilter::Pass);
        row->set_meta("share", share);
        const QColor tint = face.tint;
        // tint and share are captured by value because the painter runs long after this pass of
        // the loop has ended.
        row->set_painter([tint, share](QPainter& p, const Control& c) {
            const QRectF r = c.local_rect();
            p.fillRect(r, QColor(0x10, 0x13, 0x16, 220));
            if (share > 0) {
                // The gradient spans the filled part, not the whole row, so a short bar also fades
                // fully from 0.40 to 0.12. A row 400 wide with share 0.25 is filled over 100.
                QLinearGradient fill(r.topLeft(), QPointF(r.left() + r.width() * share, r.top()));
                QColor from = tint, to = tint;
                from.setAlphaF(0.40f);
                to.setAlphaF(0.12f);
                fill.setColorAt(0, from);
                fill.setColorAt(1, to);
                p.fillRect(QRectF(r.left(), r.top(), r.width() * share, r.height()), fill);
            }
            p.setPen(QPen(QColor(0x34, 0x3a, 0x40), 1));
            p.setBrush(Qt::NoBrush);
            // The half-pixel inset puts the one-pixel pen on pixel centres, which keeps the frame
            // sharp and inside the row.
            p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        });
        auto* line = new BoxContainer(Qt::Horizontal, 8);
        line->set_mouse_filter(Control::MouseFilter::Ignore);
        line->set_full_rect(QMarginsF(5, 3, 8, 3));
        row->add_child(line);
        auto* well = new Control();
        well->set_mouse_filter(Control::MouseFilter::Ignore);
        well->set_custom_minimum_size(QSizeF(28, 28));
        well->set_v_size_flags(Control::ShrinkCenter);
        const QImage icon = face.icon;
        well->set_painter([icon](QPainter& p, const Control& c) {
            const QRectF r = c.local_rect();
            p.fillRect(r, QColor(0x08, 0x0a, 0x0c));
            // A missing icon leaves the dark well and its frame; the check also avoids dividing by
            // a zero width or height below.
            if (!icon.isNull()) {
                const QRectF box = r.adjusted(2, 2, -2, -2);
                // The larger ratio makes the icon cover the box, and the excess is cropped evenly.
                // For a 128x64 icon in a 24x24 box the scale is 0.375 and the part drawn is the
                // middle 64x64, starting at x 32.
                const double scale = std::max(box.width() / icon.width(), box.height() / icon.height());
                const QSizeF part(box.width() / scale, box.height() / scale);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(box, icon, QRectF(QPointF((icon.width() - part.width()) / 2, (icon.height() - part.height()) / 2), part));
            }
            p.setPen(QPen(QColor(0xe9, 0xb4, 0x44, 150), 1));
            p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        });
        line->add_child(well);
        Label* name = UiKit::label(face.name, 12, VhMatchHud::WHITE);
        name->setObjectName("StatsName");
        name->set_v_size_flags(Control::ShrinkCenter);
        HudSkin::ellipsis(name);
        line->add_child(name);
        Label* value = UiKit::label(VhMatchHud::_grouped_int(amount), 13, tint);
        value->setObjectName("StatsAmount");
        TextStyle bold = value->style();
        bold.weight = QFont::Bold;
        value->set_style(bold);
        value->set_v_size_flags(Control::ShrinkCenter);
        line->add_child(value);
        // Each row is rounded by itself, so the column need not add up to 100: three equal thirds
        // show 33% each.
        const long long pct = rounded(share * 100.0);
        Label* percent = UiKit::label(QString("%1%").arg(pct), 11, VhMatchHud::INK300);
        percent->setObjectName("StatsShare");
        // A common minimum width with right alignment lines the percentages up as a column.
        percent->set_custom_minimum_size(QSizeF(38, 0));
        percent->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        percent->set_v_size_flags(Control::ShrinkCenter);
        line->add_child(percent);
        rows_->add_child(row);
        hud_._set_tip(row, face.name,
                 QString::fromUtf8("%1 за схватку · %2% вклада").arg(VhMatchHud::_grouped_int(amount)).arg(pct));
    }
    total_->set_text(VhMatchHud::_grouped_int(total));
}

// Flips the fold. Only sizes are animated, so the top edge and the header stay put and the panel
// closes upwards from its bottom edge.
void VhStatsPanel::toggle() {
    collapsed_ = !collapsed_;
    const double target = collapsed_ ? FOLDED_H : PANEL_H;
    // Visibility switches at once, ahead of the animation: folding empties the panel before it
    // shrinks, and unfolding shows the parts while the clip still hides what does not fit.
    for (Control* part : folding_) part->setVisible(!collapsed_);
    // A second click during the animation would otherwise leave two tweens writing the same sizes.
    // The QPointer reads null once a finished tween has been deleted.
    if (fold_tween_) fold_tween_->kill();
    Tween* tween = FrameClock::create_tween(panel_);
    fold_tween_ = tween;
    tween->set_parallel(true);
    const QEasingCurve curve(QEasingCurve::InOutSine);
    tween->property(panel_, "size", QSizeF(PANEL_W, target), FOLD_SECONDS, curve);
    // Runs alongside the panel's tween with the same time and curve, so the 16 of padding holds
    // all the way: 270 when open, 24 when folded.
    tween->property(body_, "size", QSizeF(PANEL_W - 24, target - 16), FOLD_SECONDS, curve);
    fold_->set_text(collapsed_ ? "▸" : "▾");
    hud_._set_tip(fold_, QString(), collapsed_ ? "Развернуть панель" : "Свернуть панель");
}
