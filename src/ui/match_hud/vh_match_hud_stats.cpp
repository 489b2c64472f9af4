// The combat statistics panel of the arena HUD: the viewer's duel broken down by source in
// four tabs (damage dealt, damage taken, own healing, the enemy's healing), one row per
// source with its share, the round's total, and the fold to the header.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "data/gladiator_db.h"
#include "data/s11_batch_assets.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/assets.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

constexpr double PANEL_W = 480.0;
constexpr double PANEL_H = 286.0;
constexpr double FOLDED_H = 40.0;
constexpr double PANEL_RIGHT = 24.0;
constexpr double PANEL_BOTTOM = 220.0;
constexpr double ROW_H = 34.0;
constexpr double FOLD_SECONDS = 0.24;
const char* const TAB_TITLES[] = {"Нанесённый", "Полученный", "Лечение", "Лечение врага"};

bool ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::shared_ptr<Surface> tab_surface(bool selected) {
    StyleBox box = HudSkin::surface(selected ? QColor(0x3a, 0x40, 0x46) : QColor(0x12, 0x15, 0x18, 170),
                                    selected ? VhMatchHud::GOLD500 : QColor(0x3c, 0x42, 0x48), 2);
    return std::make_shared<Surface>(Surface::from_style_box(box));
}

long long rounded(double value) {
    return std::isfinite(value) ? std::llround(std::clamp(value, -1e15, 1e15)) : 0;
}

}  // namespace

QString VhMatchHud::_grouped_int(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return QString::fromStdString((negative ? "-" : "") + out);
}

QColor VhMatchHud::entry_colour(const Dict& entry) {
    const Dict* colour = dict::find(entry, "color");
    if (colour && colour->is_string()) {
        const QColor parsed = QColor::fromString(QString::fromStdString(colour->get<std::string>()));
        if (parsed.isValid()) return parsed;
    }
    return STEEL200;
}

VhMatchHud::StatFace VhMatchHud::stat_face(const Dict& entry, const std::string& hero_id) {
    const std::string key = dict::get_string(entry, "key");
    const std::string name = dict::get_string(entry, "name", "—");
    const std::string style = dict::get_string(entry, "styleId", "sect_attack");
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    auto ability_name = [&](const char* slot, const char* fallback) {
        const QString own = QString::fromStdString(dict::get_string(dict::get_object(hero, slot), "name")).trimmed();
        return own.isEmpty() ? QString::fromUtf8(fallback) : own;
    };
    const QImage fallback_icon = Assets::card_icon(key, style);
    // A hero's own abilities book their damage under their ids (viper's passive is
    // "viper_talent"): such a row is that ability, named as the hero names it.
    auto own_ability = [&](const char* slot) {
        const std::string id = dict::get_string(dict::get_object(hero, slot), "id");
        return !id.empty() && id == key;
    };
    if (key == "ultimate" || key == "s11_ultimate" || ends_with(key, "_ult") || own_ability("ultimate")) {
        const QImage art = _ability_art(hero_id, "ultimate");
        return {ability_name("ultimate", "Ультимейт"), art.isNull() ? fallback_icon : art, GOLD300};
    }
    if (key == "passive" || key == "s11_passive" || own_ability("passive")) {
        const QImage art = _ability_art(hero_id, "passive");
        return {ability_name("passive", "Пассивка"), art.isNull() ? fallback_icon : art, QColor(0x8e, 0xc5, 0xff)};
    }
    if (key == "basic_attack") return {QString::fromUtf8("Обычная атака"), _skill_icon(style), STEEL200};
    if (!hero_id.empty() && S11BatchAssets::has(hero_id) && key.rfind(hero_id + "_", 0) == 0)
        return {QString::fromStdString(name), _ability_art(hero_id, "passive"), entry_colour(entry)};
    const QString shown = name.empty() || name == key ? QString::fromUtf8("—") : QString::fromStdString(name);
    return {shown, fallback_icon, entry_colour(entry)};
}

void VhMatchHud::_build_stats_panel() {
    auto* panel = new VhPanel();
    panel->setObjectName("CombatStats");
    panel->set_mouse_filter(MouseFilter::Stop);
    panel->configure(QColor(0x16, 0x1a, 0x1d, 238), QColor(0x08, 0x0a, 0x0c, 238),
                     QColor(0x6e, 0x80, 0x76, 170), 0, true);
    panel->set_rect(QRectF(BASE_W - PANEL_RIGHT - PANEL_W, BASE_H - PANEL_BOTTOM - PANEL_H, PANEL_W, PANEL_H));
    panel->set_clip_contents(true);
    layer_->add_child(panel);
    stats_panel_ = panel;

    auto* body = new BoxContainer(Qt::Vertical, 6);
    body->setObjectName("StatsBody");
    body->set_mouse_filter(MouseFilter::Ignore);
    body->set_rect(QRectF(12, 8, PANEL_W - 24, PANEL_H - 16));
    panel->add_child(body);
    stats_body_ = body;

    auto* header = new BoxContainer(Qt::Horizontal, 6);
    header->set_mouse_filter(MouseFilter::Ignore);
    body->add_child(header);
    Label* title = HudSkin::text("СТАТИСТИКА БОЯ", 14, GOLD300);
    title->set_v_size_flags(Control::ShrinkCenter);
    header->add_child(title);
    header->add_child(UiKit::h_spacer());
    stats_fold_ = HudSkin::button("▾", NAVY600, 24);
    stats_fold_->setObjectName("StatsFold");
    stats_fold_->set_custom_minimum_size(QSizeF(28, 24));
    stats_fold_->setFlag(QGraphicsItem::ItemIsFocusable, false);
    header->add_child(stats_fold_);
    _set_tip(stats_fold_, QString(), "Свернуть панель");
    connect(stats_fold_, &Button::pressed, this, [this] { toggle_stats_panel(); });

    Control* rule = HudSkin::line(GOLD500);
    body->add_child(rule);
    stats_folding_.push_back(rule);

    auto* tabs = new BoxContainer(Qt::Horizontal, 4);
    tabs->set_mouse_filter(MouseFilter::Ignore);
    body->add_child(tabs);
    stats_folding_.push_back(tabs);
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
        stats_tabs_[size_t(i)] = tab;
        connect(tab, &Button::pressed, this, [this, i] { select_stats_tab(i); });
    }

    auto* scroll = new ScrollContainer();
    scroll->setObjectName("StatsScroll");
    scroll->set_scroll_enabled(false, true);
    scroll->set_v_expand(true);
    body->add_child(scroll);
    stats_folding_.push_back(scroll);
    stats_rows_ = new BoxContainer(Qt::Vertical, 3);
    stats_rows_->setObjectName("StatsRows");
    stats_rows_->set_mouse_filter(MouseFilter::Pass);
    stats_rows_->set_h_expand(true);
    scroll->add_child(stats_rows_);

    Control* lower = HudSkin::line(QColor(0x6e, 0x80, 0x76));
    body->add_child(lower);
    stats_folding_.push_back(lower);
    auto* total_row = new BoxContainer(Qt::Horizontal, 6);
    total_row->set_mouse_filter(MouseFilter::Ignore);
    body->add_child(total_row);
    stats_folding_.push_back(total_row);
    Label* caption = UiKit::label("Всего за раунд", 12, INK300);
    caption->set_v_size_flags(Control::ShrinkCenter);
    total_row->add_child(caption);
    total_row->add_child(UiKit::h_spacer());
    stats_total_ = HudSkin::text("0", 17, WHITE);
    stats_total_->setObjectName("StatsTotal");
    total_row->add_child(stats_total_);
    _apply_tab_look();
}

void VhMatchHud::_apply_tab_look() {
    for (int i = 0; i < 4; ++i) {
        Button* tab = stats_tabs_[size_t(i)];
        const bool selected = i == stats_tab_;
        tab->set_surface(Button::State::Normal, tab_surface(selected));
        tab->set_surface(Button::State::Hover, tab_surface(selected));
        tab->set_surface(Button::State::Pressed, tab_surface(selected));
        const QColor colour = selected ? WHITE : INK300;
        for (Button::State state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed})
            tab->set_text_colour(state, colour);
        tab->set_meta("selected", selected);
    }
}

void VhMatchHud::select_stats_tab(int tab) {
    stats_tab_ = std::clamp(tab, 0, 3);
    _rebuild_stats_rows();
}

void VhMatchHud::_rebuild_stats_rows() {
    _apply_tab_look();
    const Dict* block = nullptr;
    const Dict* hero_side = &viewer_side_;
    switch (stats_tab_) {
    case 0:
        block = dict::has(viewer_side_, "damageStats") ? &dict::get_object(viewer_side_, "damageStats")
                                                       : &dict::get_object(viewer_side_, "damageDealtStats");
        break;
    case 1:
        block = &dict::get_object(viewer_side_, "damageTakenStats");
        hero_side = &enemy_side_;
        break;
    case 2: block = &dict::get_object(viewer_side_, "healingStats"); break;
    default:
        block = &dict::get_object(enemy_side_, "healingStats");
        hero_side = &enemy_side_;
        break;
    }
    const std::string hero = dict::get_string(*hero_side, "gladiatorId");
    const Dict& entries = dict::get_array(*block, "entries");
    // The JSON text of [tab, hero, entries], written without copying the entries.
    std::string signature = std::to_string(stats_tab_);
    signature.insert(0, 1, '[');
    signature.append(1, ',').append(Dict(hero).dump()).append(1, ',').append(entries.dump()).append(1, ']');
    if (signature == stats_signature_) return;
    stats_signature_ = signature;
    ++stats_rebuilds_;
    HudSkin::clear(stats_rows_);

    long long total = 0;
    for (const Dict& entry : entries) {
        if (!entry.is_object()) continue;
        const StatFace face = stat_face(entry, hero);
        const long long amount = rounded(dict::get_float(entry, "amount"));
        total += amount;
        const double share = std::clamp(dict::get_float(entry, "percent"), 0.0, 1.0);

        auto* row = new Control();
        row->setObjectName("StatsRow");
        row->set_custom_minimum_size(QSizeF(0, ROW_H));
        row->set_clip_contents(true);
        row->set_mouse_filter(MouseFilter::Pass);
        row->set_meta("share", share);
        const QColor tint = face.tint;
        row->set_painter([tint, share](QPainter& p, const Control& c) {
            const QRectF r = c.local_rect();
            p.fillRect(r, QColor(0x10, 0x13, 0x16, 220));
            if (share > 0) {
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
            p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        });
        auto* line = new BoxContainer(Qt::Horizontal, 8);
        line->set_mouse_filter(MouseFilter::Ignore);
        line->set_full_rect(QMarginsF(5, 3, 8, 3));
        row->add_child(line);
        auto* well = new Control();
        well->set_mouse_filter(MouseFilter::Ignore);
        well->set_custom_minimum_size(QSizeF(28, 28));
        well->set_v_size_flags(Control::ShrinkCenter);
        const QImage icon = face.icon;
        well->set_painter([icon](QPainter& p, const Control& c) {
            const QRectF r = c.local_rect();
            p.fillRect(r, QColor(0x08, 0x0a, 0x0c));
            if (!icon.isNull()) {
                const QRectF box = r.adjusted(2, 2, -2, -2);
                const double scale = std::max(box.width() / icon.width(), box.height() / icon.height());
                const QSizeF part(box.width() / scale, box.height() / scale);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(box, icon, QRectF(QPointF((icon.width() - part.width()) / 2, (icon.height() - part.height()) / 2), part));
            }
            p.setPen(QPen(QColor(0xe9, 0xb4, 0x44, 150), 1));
            p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        });
        line->add_child(well);
        Label* name = UiKit::label(face.name, 12, WHITE);
        name->setObjectName("StatsName");
        name->set_v_size_flags(Control::ShrinkCenter);
        HudSkin::ellipsis(name);
        line->add_child(name);
        Label* value = UiKit::label(_grouped_int(amount), 13, tint);
        value->setObjectName("StatsAmount");
        TextStyle bold = value->style();
        bold.weight = QFont::Bold;
        value->set_style(bold);
        value->set_v_size_flags(Control::ShrinkCenter);
        line->add_child(value);
        const long long pct = rounded(share * 100.0);
        Label* percent = UiKit::label(QString("%1%").arg(pct), 11, INK300);
        percent->setObjectName("StatsShare");
        percent->set_custom_minimum_size(QSizeF(38, 0));
        percent->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        percent->set_v_size_flags(Control::ShrinkCenter);
        line->add_child(percent);
        stats_rows_->add_child(row);
        _set_tip(row, face.name,
                 QString::fromUtf8("%1 за схватку · %2% вклада").arg(_grouped_int(amount)).arg(pct));
    }
    stats_total_->set_text(_grouped_int(total));
}

void VhMatchHud::toggle_stats_panel() {
    stats_collapsed_ = !stats_collapsed_;
    const double target = stats_collapsed_ ? FOLDED_H : PANEL_H;
    for (Control* part : stats_folding_) part->setVisible(!stats_collapsed_);
    if (stats_fold_tween_) stats_fold_tween_->kill();
    Tween* tween = FrameClock::create_tween(stats_panel_);
    stats_fold_tween_ = tween;
    tween->set_parallel(true);
    const QEasingCurve curve(QEasingCurve::InOutSine);
    tween->property(stats_panel_, "size", QSizeF(PANEL_W, target), FOLD_SECONDS, curve);
    tween->property(stats_body_, "size", QSizeF(PANEL_W - 24, target - 16), FOLD_SECONDS, curve);
    stats_fold_->set_text(stats_collapsed_ ? "▸" : "▾");
    _set_tip(stats_fold_, QString(), stats_collapsed_ ? "Развернуть панель" : "Свернуть панель");
}
