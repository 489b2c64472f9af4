/*
 * Draws two groups of style icons: a column with counts and a strip of greyed icons under a lock.
 * build_rail creates one hidden icon per known style, and update_rail later shows, sizes and
 * places the active ones without creating any. The strip works the other way round, as
 * update_locked throws its icons away and makes new ones when the list changes. Both updates do
 * nothing until their build has run, and both remember their last input to skip repeats. The
 * greyed pictures are shared through one cache.
 */
#include "ui/match_hud/vh_style_rail.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/game_config.h"
#include "ui/controls/box_container.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

constexpr double RAIL_W = 58.0;
// Eight icons of 50 with seven gaps of 4 take 428 of this height, which leaves room inside the 4
// of padding at either end.
constexpr double RAIL_H = 460.0;
constexpr double RAIL_TOP = 96.0;
constexpr double RAIL_RIGHT = 22.0;
constexpr double RAIL_PAD = 4.0;
constexpr double RAIL_GAP = 4.0;
constexpr double ICON = 50.0;
// Inside its margins of 8 the strip has 256 of width, enough for five icons of 44 with gaps of 6,
// which take 244.
constexpr double LOCKED_W = 272.0;
constexpr double LOCKED_H = 58.0;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Greys a style's picture on first use and keeps it until the program ends. The returned reference
// stays valid as the cache grows, because std::map does not move its elements.
const QImage& grey_skill(const std::string& style_id) {
    static std::map<std::string, QImage> cache;
    auto it = cache.find(style_id);
    if (it == cache.end()) it = cache.emplace(style_id, HudSkin::greyed(VhMatchHud::_skill_icon(style_id))).first;
    return it->second;
}

// The dark steel panel the style rail and the blocked strip stand on, at rect in the parent.
VhPanel* steel_panel(Control* parent, const QString& name, const QRectF& rect) {
    auto* panel = new VhPanel();
    panel->setObjectName(name);
    panel->set_mouse_filter(Control::MouseFilter::Ignore);
    panel->configure(QColor(0x17, 0x1b, 0x1f, 225), QColor(0x08, 0x0a, 0x0c, 225),
                     QColor(0x8a, 0x94, 0x9a, 130), 8);
    panel->set_rect(rect);
    parent->add_child(panel);
    return panel;
}

}  // namespace

// Creates the icons in the order of STYLE_IDS. That order is also the order of the column, since
// update_rail walks icons_ and not the list of active styles.
void VhStyleRail::build_rail(Control* parent) {
    VhPanel* rail = steel_panel(parent, "StyleRail",
                                QRectF(VhMatchHud::BASE_W - RAIL_RIGHT - RAIL_W, RAIL_TOP, RAIL_W, RAIL_H));
    rail_ = rail;
    for (std::string_view id : GameConfig::STYLE_IDS) {
        const std::string style(id);
        auto* icon = new Control();
        icon->setObjectName("RailIcon_" + q(style));
        // update_rail reads the style back from this meta value to match an icon with its count,
        // so it must hold the plain id.
        icon->set_meta("style_id", q(style));
        icon->set_mouse_filter(Control::MouseFilter::Stop);
        auto* image = new ImageRect(VhMatchHud::_skill_icon(style));
        image->setObjectName("RailImage");
        image->set_stretch(ImageRect::Stretch::KeepAspect);
        image->set_ignore_image_size(true);
        image->set_full_rect();
        image->set_mouse_filter(Control::MouseFilter::Ignore);
        icon->add_child(image);
        StyleBox pill = HudSkin::surface(QColor(8, 10, 12, 220), QColor(0x4a, 0x52, 0x58, 200), 0);
        pill.set_radius(6);
        pill.content_margins = QMarginsF(4, 0, 4, 0);
        auto* badge = new PanelContainer(Surface::from_style_box(pill));
        badge->setObjectName("RailBadge");
        badge->set_mouse_filter(Control::MouseFilter::Ignore);
        icon->add_child(badge);
        // A placeholder until update_rail writes the real count and threshold. The name RailCount
        // is what it looks the label up by.
        Label* count = UiKit::label("0/4", 10, VhMatchHud::WHITE);
        count->setObjectName("RailCount");
        badge->add_child(count);
        // The badge keeps to the icon's lower right corner, whatever the icon's size.
        auto place_badge = [icon, badge] {
            // The badge hangs over the corner by 2: a 26x14 badge on an icon of 50 sits at (26,
            // 38).
            const QSizeF s = badge->minimum_size();
            badge->set_rect(QRectF(QPointF(icon->size().width() - s.width() + 2,
                                           icon->size().height() - s.height() + 2),
                                   s));
        };
        // Two things can move the corner: the icon shrinking in a crowded rail and the badge
        // widening with a longer count. Both connections end with the icon.
        QObject::connect(icon, &Control::resized, icon, place_badge);
        QObject::connect(badge, &Control::minimum_size_changed, icon, place_badge);
        // style is copied into the lambda, as the loop's string is gone when the mouse arrives.
        QObject::connect(icon, &Control::mouse_entered, &hud_, [this, icon, style] { hud_._show_style_tip(icon, style); });
        QObject::connect(icon, &Control::mouse_exited, &hud_, [this] { hud_._hide_tip(); });
        // Stays hidden and without a place until update_rail finds the style active.
        icon->setVisible(false);
        rail->add_child(icon);
        icons_.push_back(icon);
    }
}

void VhStyleRail::build_locked(Control* parent) {
    VhPanel* strip = steel_panel(parent, "BlockedStrip",
                                 QRectF(VhMatchHud::BASE_W - RAIL_RIGHT - LOCKED_W, 22, LOCKED_W, LOCKED_H));
    locked_ = strip;
    locked_row_ = new BoxContainer(Qt::Horizontal, 6);
    locked_row_->setObjectName("BlockedRow");
    locked_row_->set_mouse_filter(Control::MouseFilter::Ignore);
    locked_row_->set_alignment(BoxContainer::Alignment::Center);
    locked_row_->set_full_rect(QMarginsF(8, 6, 8, 6));
    strip->add_child(locked_row_);
}

// Rebuilds the strip from a list of style ids, in the order of the list. Entries that are not
// strings are skipped.
void VhStyleRail::update_locked(const Dict& blocked_styles) {
    if (!locked_row_) return;
    // The initial signature "-" is not JSON text, so the first list is taken even when it is
    // empty.
    const std::string signature = blocked_styles.dump();
    if (signature == locked_signature_) return;
    locked_signature_ = signature;
    HudSkin::clear(locked_row_);
    for (const Dict& entry : blocked_styles) {
        if (!entry.is_string()) continue;
        const std::string style = entry.get<std::string>();
        auto* icon = new Control();
        icon->setObjectName("BlockedIcon");
        icon->set_meta("style_id", q(style));
        icon->set_custom_minimum_size(QSizeF(44, 44));
        icon->set_v_size_flags(Control::ShrinkCenter);
        icon->set_mouse_filter(Control::MouseFilter::Stop);
        auto* image = new ImageRect(grey_skill(style));
        image->set_stretch(ImageRect::Stretch::KeepAspect);
        image->set_ignore_image_size(true);
        image->set_full_rect();
        image->set_mouse_filter(Control::MouseFilter::Ignore);
        icon->add_child(image);
        auto* lock = new ImageRect(VhMatchHud::_tex("icon/lock_png.png"));
        lock->set_stretch(ImageRect::Stretch::KeepAspect);
        lock->set_ignore_image_size(true);
        // Puts the lock flush into the lower right corner: 26 + 18 is the icon's 44.
        lock->set_rect(QRectF(26, 26, 18, 18));
        lock->set_mouse_filter(Control::MouseFilter::Ignore);
        icon->add_child(lock);
        QObject::connect(icon, &Control::mouse_entered, &hud_, [this, icon, style] { hud_._show_style_tip(icon, style); });
        QObject::connect(icon, &Control::mouse_exited, &hud_, [this] { hud_._hide_tip(); });
        locked_row_->add_child(icon);
    }
}

// Compares the input with the last one, then sets the count, picture and place of each icon. A
// null viewed gives empty counts, and a null active_styles means the default order.
void VhStyleRail::update_rail(const Dict* viewed, const Dict* active_styles) {
    if (!rail_) return;
    // The counts come from the viewed player's cards (else its styleCounts): with those and
    // the active list unchanged, so is every icon.
    const Dict* cards = viewed ? dict::find(*viewed, "cards") : nullptr;
    const Dict* counted = viewed ? dict::find(*viewed, "styleCounts") : nullptr;
    // The flags record whether a key was there at all, so a missing cards differs from one that
    // holds null. rail_input_ starts as a non-array, which lets the first call through.
    Dict input = Dict::array({cards != nullptr, cards ? *cards : Dict(), counted != nullptr,
                              counted ? *counted : Dict(), active_styles != nullptr,
                              active_styles ? *active_styles : Dict()});
    if (input == rail_input_) return;
    rail_input_ = std::move(input);
    const Dict counts = viewed ? VhMatchHud::player_style_counts(*viewed) : Dict::object();
    std::vector<std::string> active;
    if (active_styles) {
        // A value that is present but not an array counts as an empty list and hides every icon,
        // unlike a null pointer.
        for (const Dict& s : active_styles->is_array() ? *active_styles : dict::empty_array())
            if (s.is_string()) active.push_back(s.get<std::string>());
    } else {
        for (std::string_view s : VhMatchHud::STYLE_ORDER) active.emplace_back(s);
    }
    // The panel is sized for eight icons; with more active styles the icons shrink so that
    // the column stays inside it, clear of the statistics panel below.
    const int shown = int(std::count_if(icons_.begin(), icons_.end(), [&](Control* icon) {
        return std::find(active.begin(), active.end(), icon->meta("style_id").toString().toStdString()) !=
               active.end();
    }));
    const double room = RAIL_H - 2 * RAIL_PAD;
    // Ten icons: (452 - 36) / 10 is 41.6, floored to 41. Flooring keeps the sizes whole and the
    // column no longer than the room.
    const double size = shown <= 8 ? ICON : std::floor((room - (shown - 1) * RAIL_GAP) / shown);
    const double run = shown * size + std::max(0, shown - 1) * RAIL_GAP;
    // Up to eight icons start at a fixed 12, so the column does not shift as styles are added.
    // Beyond that it is centred: ten icons run 446 and start at 7.
    double y = shown <= 8 ? RAIL_PAD + 8 : (RAIL_H - run) / 2.0;
    for (Control* icon : icons_) {
        const std::string style = icon->meta("style_id").toString().toStdString();
        const bool on = std::find(active.begin(), active.end(), style) != active.end();
        icon->setVisible(on);
        const int count = dict::get_int(counts, style);
        icon->find_as<Label>("RailCount")->set_text(
            QString("%1/%2").arg(count).arg(GameConfig::style_next_threshold(count)));
        // The picture is swapped only when the count crosses zero. An icon without the meta value
        // has not been through here yet and gets its picture in any case.
        if (!icon->has_meta("dimmed") || icon->meta("dimmed").toBool() != (count <= 0)) {
            icon->find_as<ImageRect>("RailImage")->set_image(count > 0 ? VhMatchHud::_skill_icon(style) : grey_skill(style));
            icon->set_meta("dimmed", count <= 0);
        }
        // Hidden icons leave y alone, so the shown ones close up without holes.
        if (!on) continue;
        icon->set_rect(QRectF((RAIL_W - size) / 2.0, y, size, size));
        y += size + RAIL_GAP;
    }
}
