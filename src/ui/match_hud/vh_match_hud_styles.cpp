// The style pieces of the arena HUD shell: the texts of styles and their cards, and the two
// tooltips in the shared style panel (the rail and the blocked strip are VhStyleRail's): the
// style tooltip (the local player's level, progress and the style's cards) and the effect
// tooltip of the battle bars' badges (stacks on one fighter and what applied them).
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

#include "data/card_db.h"
#include "data/game_config.h"
#include "data/s11_batch_assets.h"
#include "data/s11_data.h"
#include "services/stats_service.h"
#include "ui/controls/box_container.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/kit/assets.h"
#include "ui/kit/ui_kit.h"
#include "ui/match_hud/hud_data.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

// Limits the card rows only; the remaining percentage is still worked out over the whole set.
constexpr int SHOWN_CARDS = 5;
const QColor DEFAULT_TINT{0xf7, 0xde, 0x9b};
const QColor REMAINING{0xf0, 0x6a, 0x3c};

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN and infinities become 0, and the
// clamp keeps llround within the range of long long, outside which its result is unspecified.
long long round_half_away(double value) {
    if (!std::isfinite(value)) return 0;
    return std::llround(std::clamp(value, -1e15, 1e15));
}

QString q(const std::string& text) { return QString::fromStdString(text); }

// An empty style record gives the default tint even when the id has a visual. The colour text is
// passed with its length, so it needs no terminating zero.
QColor style_tint(const std::string& style_id, const Dict& style) {
    if (style.empty()) return DEFAULT_TINT;
    for (const StyleVisual& v : GameConfig::STYLE_VISUALS)
        if (v.id == style_id) return QColor(QString::fromUtf8(v.color.data(), int(v.color.size())));
    return DEFAULT_TINT;
}

Label* wrapped(const QString& text, int size, const QColor& colour, double width) {
    Label* label = UiKit::label(text, size, colour, width);
    label->set_h_expand(true);
    return label;
}

PanelContainer* framed(const QColor& fill, const QColor& border, double padding) {
    StyleBox box = HudSkin::surface(fill, border, padding);
    auto* panel = new PanelContainer(Surface::from_style_box(box));
    panel->set_mouse_filter(Control::MouseFilter::Ignore);
    return panel;
}


}  // namespace

// --- pure texts ------------------------------------------------------------------------------

std::string VhMatchHud::_pretty_num(const Dict& value) {
    // Integers are dumped directly, which keeps all their digits instead of passing them through a
    // double.
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // A float within 1e-9 of a whole number loses its fraction, so 3.0 reads "3". The 1e15
        // bound keeps the cast to long long in range, and larger or non-finite values go to
        // short_number.
        if (std::isfinite(v) && std::abs(v - std::round(v)) < 1e-9 && std::abs(v) < 1e15)
            return std::to_string(static_cast<long long>(std::round(v)));
        return short_number(v);
    }
    // Strings are returned by value because dump would wrap them in quotes.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// Picks the Russian plural form from the last digits: 1 and 21 take "эффект", 2 to 4 and 22 take
// "эффекта", the rest "эффектов". The last two digits are checked as well because 11 to 14 break
// the pattern: 112 has ones = 2 but tens = 12, so it takes "эффектов". Zero and negative counts
// get the phrase for nothing accumulated.
std::string VhMatchHud::_effects_phrase(int count) {
    if (count <= 0) return "эффекты не накоплены";
    const int tens = count % 100;
    const int ones = count % 10;
    const char* word = "эффектов";
    if (ones == 1 && tens != 11) word = "эффект";
    else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) word = "эффекта";
    return std::to_string(count) + " " + word + " на цели";
}

// Fills the %name% marks of a style's description from its passive record. The names are gathered
// first and replaced afterwards, and the result lists a value's whole ladder rather than the step
// for the current level.
std::string VhMatchHud::_style_bonus_text(const Dict& style) {
    QString text = q(dict::get_string(style, "description")).trimmed();
    if (text.isEmpty()) return "Описание стиля не задано.";
    const Dict& passive = dict::get_object(style, "passive");
    static const QRegularExpression placeholder("%([A-Za-z0-9_.]+)%");
    std::map<QString, QString> replacements;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        // One lookup per name is enough, since the replace below changes all its occurrences at
        // once.
        if (replacements.count(name)) continue;
        const Dict* values = dict::find(passive, name.toStdString());
        // A mark may leave out the ".value" ending: %x% is looked up as "x" and, if that is
        // absent, as "x.value".
        if (!values) values = dict::find(passive, (name + ".value").toStdString());
        // The dash stays when the value is absent, is not an array or is an empty array, so no raw
        // %name% mark matched by the pattern reaches the player.
        QString shown = QString::fromUtf8("—");
        if (values && values->is_array() && !values->empty()) {
            QStringList parts;
            // An array of 10, 20, 30 becomes "10 / 20 / 30".
            for (const Dict& v : *values) parts << q(_pretty_num(v));
            shown = parts.join(" / ");
        }
        replacements[name] = shown;
    }
    for (const auto& [name, shown] : replacements) text.replace("%" + name + "%", shown);
    return text.toStdString();
}

// A card list takes precedence over ready-made counts: they are computed from it whenever the key
// exists, even if styleCounts is there too. With neither key the result is an empty object.
Dict VhMatchHud::player_style_counts(const Dict& player) {
    if (dict::has(player, "cards")) return StatsService::style_counts(player);
    if (dict::has(player, "styleCounts")) return dict::get_object(player, "styleCounts");
    return Dict::object();
}

// Collects the cards of a style, gives each a state and a rank, and returns the first few in rank
// order along with the share of copies still to be had. The level and the blocked flag affect only
// the states; the share depends on copies and caps alone.
VhMatchHud::StyleCards VhMatchHud::_style_card_entries(const std::string& style_id, int level,
                                                       bool blocked, const Dict& owned_cards,
                                                       const Dict* catalogue) {
    // The owned list holds an id once per copy, so counting repeats gives the copies: a, a, b
    // means two of a and one of b. Entries that are not strings are ignored.
    std::map<std::string, int> owned;
    if (owned_cards.is_array())
        for (const Dict& id : owned_cards)
            if (id.is_string()) ++owned[id.get<std::string>()];

    std::vector<StyleCardEntry> entries;
    int total = 0;
    int left = 0;
    // Only pointers are gathered here, so the records must stay in place through the loop below; a
    // card is copied once it is known to belong to the style.
    std::vector<const Dict*> cards;
    if (catalogue) {
        for (const Dict& card : *catalogue) cards.push_back(&card);
    } else {
        for (const std::string& id : CardDB::all_ids()) cards.push_back(&CardDB::get_card(id));
    }
    for (const Dict* record : cards) {
        const Dict& card = *record;
        if (!card.is_object() || card.empty()) continue;
        const std::string id = dict::get_string(card, "id");
        // Secondary styles count as much as the main one, so a card can appear in the tooltips of
        // several styles.
        bool belongs = dict::get_string(card, "sect") == style_id;
        for (const Dict& extra : dict::get_array(card, "secondarySects"))
            if (extra.is_string() && extra.get<std::string>() == style_id) belongs = true;
        if (!belongs) continue;

        StyleCardEntry entry;
        entry.card = card;
        const std::string rarity = dict::get_string(card, "rarity", "Common");
        entry.cap = GameConfig::max_copies_for_rarity(rarity);
        // The count test comes first so that looking up a card the player lacks does not insert it
        // into the map.
        entry.copies = owned.count(id) ? owned[id] : 0;
        // Both sums run over every card of the style, including those later cut from the list.
        total += entry.cap;
        // The floor at zero stops copies above the cap from eating into the remainder of other
        // cards. Caps of 5 and 3 with 2 and 4 copies leave 3 + 0 out of 8.
        left += std::max(0, entry.cap - entry.copies);
        // Only the two higher rarities wait for a style level; a card of another rarity is
        // unlocked from the start.
        bool unlocked = true;
        if (rarity == "Rare") unlocked = level >= GameConfig::RARE_AT_STYLE_LEVEL;
        if (rarity == "Legendary") unlocked = level >= GameConfig::LEGENDARY_AT_STYLE_LEVEL;
        // Ownership is tested first, so a card already bought stays "owned" even if the style is
        // blocked or the level is too low. Past this test copies is 0, so "available" also needs a
        // cap above zero.
        if (entry.copies > 0) entry.state = "owned";
        else if (!blocked && unlocked && entry.copies < entry.cap) entry.state = "available";
        else entry.state = "locked";

        const Dict& logics = dict::get_array(card, "logics");
        // The numbers in the blurb come from the first logic alone; a card without one is
        // formatted with an empty set of values.
        const Dict& values = !logics.empty() && logics[0].is_object()
                                 ? dict::get_object(logics[0], "values")
                                 : dict::empty_object();
        // A card not yet owned is described at its first copy, since zero copies would match no
        // tier.
        entry.blurb = q(HudData::formatted(dict::get_string(card, "description"), values,
                                           std::max(1, entry.copies)))
                          .trimmed()
                          .toStdString();
        // Groups weigh ten and rarities at most two, so the state decides first and the rarity
        // only within it: an owned common card ranks 2, an available rare one 11, a locked
        // legendary one 20.
        const int group = entry.state == "owned" ? 0 : (entry.state == "available" ? 1 : 2);
        const int order = rarity == "Legendary" ? 0 : (rarity == "Rare" ? 1 : 2);
        entry.rank = 10 * group + order;
        entries.push_back(std::move(entry));
    }
    // Stability keeps cards of equal rank in catalogue order, so the same five are shown each time
    // the inputs are the same.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StyleCardEntry& a, const StyleCardEntry& b) { return a.rank < b.rank; });
    StyleCards out;
    // A style with no copies to collect reads as 100 and avoids dividing by zero. With 3 left of 8
    // the share is 37.5, rounded to 38.
    out.remaining_pct = total == 0 ? 100 : int(round_half_away(100.0 * left / total));
    // Entries are moved out here, so the vector must not be read after this loop; the percentage
    // is already computed.
    for (size_t i = 0; i < entries.size() && int(i) < SHOWN_CARDS; ++i)
        out.shown.push_back(std::move(entries[i]));
    return out;
}

// --- tooltips --------------------------------------------------------------------------------

void VhMatchHud::_begin_style_panel(const std::string& style_id, const Dict& style) {
    // The other two tips are hidden before this one is filled, so that only one tooltip is up at a
    // time.
    plain_tip_->setVisible(false);
    ability_tip_->setVisible(false);
    const QColor tint = style_tint(style_id, style);
    StyleBox box = HudSkin::surface(QColor(0x0c, 0x0e, 0x11, 248), tint, 12);
    box.border_top = 3;
    box.shadow_color = QColor(0, 0, 0, 150);
    box.shadow_size = 10;
    box.shadow_offset = QPointF(0, 3);
    style_tip_->set_surface(Surface::from_style_box(box));
    // Records which style the shared panel currently describes.
    style_tip_->set_meta("style_id", q(style_id));
    // The panel is reused for both tooltips, so the rows of the previous one have to go before the
    // caller adds its own.
    for (Control* child : style_box_->child_controls()) child->queue_free();
}

// Must run after all rows are added. The panel is shown and laid out first, because shrinking and
// placing it depend on the size its new content takes.
void VhMatchHud::_finish_style_panel(Control* anchor) {
    style_tip_->setVisible(true);
    Control::run_layout_pass();
    _shrink(style_tip_);
    // An anchor starting beyond 55% of the window's width asks for the left side, where there is
    // more room: in a window 1000 wide that is past 550.
    const bool prefer_left = _window_rect(anchor).left() > 0.55 * _window_size().width();
    _place_floating(style_tip_, anchor, prefer_left);
    // The size is refreshed once more through the frame clock, after this call has finished
    // placing the panel.
    FrameClock::defer(this, [this] { _refresh_size(style_tip_); });
}

namespace {

// The head row of both tooltips: the icon and a column of the title over a line.
void head_row(BoxContainer* box, const std::string& style_id, const QString& title,
              const QString& line, const QColor& tint) {
    auto* head = new BoxContainer(Qt::Horizontal, 10);
    head->set_mouse_filter(Control::MouseFilter::Ignore);
    box->add_child(head);
    head->add_child(UiKit::icon(VhMatchHud::_skill_icon(style_id), 40));
    auto* column = new BoxContainer(Qt::Vertical, 2);
    column->set_mouse_filter(Control::MouseFilter::Ignore);
    column->set_v_size_flags(Control::ShrinkCenter);
    head->add_child(column);
    Label* name = HudSkin::text(title, 15, tint);
    name->setObjectName("StyleTitle");
    column->add_child(name);
    Label* sub = UiKit::label(line, 11, VhMatchHud::INK300);
    sub->setObjectName("StyleEffects");
    column->add_child(sub);
}

// Both tooltips build this box the same way, so a style's description reads alike in each.
void bonus_box(BoxContainer* box, const Dict& style) {
    PanelContainer* frame = framed(QColor(0x1a, 0x1e, 0x22, 235), QColor(0x3c, 0x44, 0x4a), 8);
    frame->setObjectName("StyleBonus");
    frame->add_child(wrapped(q(VhMatchHud::_style_bonus_text(style)), 12, HudSkin::TEXT, 330));
    box->add_child(frame);
}

}  // namespace

// Builds the player's view of a style between _begin_style_panel, which empties the panel, and
// _finish_style_panel, which shows and places it. An empty id or a missing anchor returns before
// either, leaving whatever is on screen untouched.
void VhMatchHud::_show_style_tip(Control* anchor, const std::string& style_id) {
    if (style_id.empty() || !anchor) return;
    const Dict& style = S11Data::get_style(style_id);
    _begin_style_panel(style_id, style);
    const QColor tint = style_tint(style_id, style);
    const Dict& state = last_state_;
    bool blocked = false;
    for (const Dict& s : dict::get_array(state, "blockedStyles"))
        if (s.is_string() && s.get<std::string>() == style_id) blocked = true;
    const Dict human = HudData::player(state, human_id_.toStdString());
    // The style's count serves both as the progress shown and as the source of the level, so the
    // two cannot disagree.
    const int points = dict::get_int(player_style_counts(human), style_id);
    const int level = GameConfig::style_level_from_count(points);
    // Stacks are read from the viewer's side during combat only. In other phases the figure is
    // forced to zero, so values left from a fight are not shown.
    const int effects = phase_name_ == "Combat"
                            ? int(round_half_away(HudData::stack(viewer_side_, style_id)))
                            : 0;

    head_row(style_box_, style_id,
             QString("%1 (%2/4)").arg(q(GameConfig::style_name(style_id))).arg(level),
             blocked ? QString::fromUtf8("Стиль заблокирован в этом матче") : q(_effects_phrase(effects)),
             tint);
    bonus_box(style_box_, style);
    // The arg calls bind to the second text alone; the blocked text has no marks to fill.
    Label* note = wrapped(
        blocked ? QString::fromUtf8("Стиль заблокирован в этом матче, эффекты не накапливаются.")
                : QString::fromUtf8("Уровень %1 · прогресс %2 / %3. Пороги: 4 / 10 / 20 / 40.")
                      .arg(level)
                      .arg(points)
                      .arg(GameConfig::style_next_threshold(points)),
        11, GRAY500, 340);
    note->setObjectName("StyleNote");
    style_box_->add_child(note);

    // The level computed above and the blocked flag decide which cards are offered as available,
    // so the rows agree with the head of the tooltip.
    const StyleCards cards =
        _style_card_entries(style_id, level, blocked, dict::get_array(human, "cards"));
    auto* remaining = new BoxContainer(Qt::Horizontal, 6);
    remaining->set_mouse_filter(MouseFilter::Ignore);
    style_box_->add_child(remaining);
    remaining->add_child(UiKit::label("ОСТАЛОСЬ В НАБОРЕ", 10, GRAY500));
    remaining->add_child(UiKit::h_spacer());
    Label* pct = UiKit::label(QString("%1%").arg(cards.remaining_pct), 11, WHITE);
    pct->setObjectName("RemainingPct");
    remaining->add_child(pct);
    auto* track = new Control();
    track->setObjectName("RemainingTrack");
    track->set_mouse_filter(MouseFilter::Ignore);
    track->set_custom_minimum_size(QSizeF(0, 4));
    // The bar needs a fraction while the label shows a percentage: 38 becomes 0.38. The clamp
    // keeps the fill inside the track.
    const double share = std::clamp(cards.remaining_pct / 100.0, 0.0, 1.0);
    track->set_meta("share", share);
    // The share is captured by value because the painter runs after this function has returned.
    track->set_painter([share](QPainter& p, const Control& c) {
        const QRectF r = c.local_rect();
        p.fillRect(r, QColor(0x24, 0x29, 0x2e));
        // The fill shows what remains, so the bar gets shorter as copies are bought.
        p.fillRect(QRectF(r.left(), r.top(), r.width() * share, r.height()), REMAINING);
    });
    style_box_->add_child(track);

    // A style without cards still gets its percentage and bar, and this line stands in for the
    // rows.
    if (cards.shown.empty()) {
        Label* none = UiKit::label("Карт этого стиля нет.", 11, INK300);
        none->setObjectName("NoCards");
        style_box_->add_child(none);
    }
    for (const StyleCardEntry& entry : cards.shown) {
        const bool owned = entry.state == "owned";
        const bool locked = entry.state == "locked";
        PanelContainer* row_frame = framed(QColor(0x15, 0x18, 0x1c, 235),
                                           owned ? GREEN500 : QColor(0x30, 0x36, 0x3c), 6);
        row_frame->setObjectName("StyleCardRow");
        // State and card id are kept on the row itself, so it can be identified without reading
        // its labels.
        row_frame->set_meta("state", q(entry.state));
        row_frame->set_meta("card_id", q(dict::get_string(entry.card, "id")));
        // A locked row is marked twice: the whole row is faded here and its art is greyed below.
        if (locked) row_frame->set_modulate(QColor::fromRgbF(1, 1, 1, 0.55f));
        style_box_->add_child(row_frame);
        auto* row = new BoxContainer(Qt::Horizontal, 8);
        row->set_mouse_filter(MouseFilter::Ignore);
        row_frame->add_child(row);
        const std::string card_id = dict::get_string(entry.card, "id");
        const QImage art = Assets::card_icon(card_id, dict::get_string(entry.card, "sect"));
        row->add_child(UiKit::icon(locked ? HudSkin::greyed(art) : art, 32));
        auto* column = new BoxContainer(Qt::Vertical, 2);
        column->set_mouse_filter(MouseFilter::Ignore);
        column->set_h_expand(true);
        row->add_child(column);
        auto* top = new BoxContainer(Qt::Horizontal, 4);
        top->set_mouse_filter(MouseFilter::Ignore);
        column->add_child(top);
        std::string name = dict::get_string(entry.card, "name");
        // An empty name becomes a dash so the row keeps a title.
        Label* title = UiKit::label(q(name.empty() ? "—" : name), 12, WHITE);
        HudSkin::ellipsis(title);
        top->add_child(title);
        // The row of stars is held between one and five whatever the cap: a cap of 9 draws five,
        // and copies beyond that fill no more than those five.
        const int stars = std::min(std::max(entry.cap, 1), 5);
        const int filled = std::min(std::max(entry.copies, 0), stars);
        for (int i = 0; i < stars; ++i)
            top->add_child(UiKit::icon(
                _tex(i < filled ? "icon/star_fill_png.png" : "icon/star_blank_png.png"), 11));
        if (!entry.blurb.empty()) column->add_child(wrapped(q(entry.blurb), 10, INK300, 200));
        // Built on the first call and reused. The keys have to match the states that
        // _style_card_entries assigns.
        static const std::map<std::string, std::pair<const char*, QColor>> pills{
            {"owned", {"КУПЛЕНО", QColor(0x41, 0xd1, 0x70)}},
            {"available", {"ДОСТУПНО", QColor(0xe9, 0xb4, 0x44)}},
            {"locked", {"НЕДОСТУПНО", QColor(0x6b, 0x74, 0x84)}},
        };
        // at throws for a state the table lacks, so a new state needs a pill here as well.
        const auto& [pill_text, pill_colour] = pills.at(entry.state);
        // The fill is a copy because the table's colour is const; only the copy gets the low
        // alpha, while border and text keep the full colour.
        QColor pill_fill = pill_colour;
        pill_fill.setAlpha(40);
        StyleBox pill_box = HudSkin::surface(pill_fill, pill_colour, 0);
        pill_box.set_radius(8);
        pill_box.content_margins = QMarginsF(6, 1, 6, 1);
        auto* pill = new PanelContainer(Surface::from_style_box(pill_box));
        pill->setObjectName("StatePill");
        pill->set_mouse_filter(MouseFilter::Ignore);
        pill->set_v_size_flags(Control::ShrinkCenter);
        pill->add_child(UiKit::label(QString::fromUtf8(pill_text), 9, pill_colour));
        row->add_child(pill);
    }
    _finish_style_panel(anchor);
}

// Shows the stacks of a style on one fighter. The player id selects whose side is read, and the
// opposite side is kept too, because it may be the one that applied the effect.
void VhMatchHud::_show_effect_tip(Control* anchor, const std::string& style_id,
                                  const std::string& player_id) {
    if (style_id.empty() || !anchor) return;
    const Dict& style = S11Data::get_style(style_id);
    _begin_style_panel(style_id, style);
    const QColor tint = style_tint(style_id, style);
    const Dict* holder = nullptr;
    const Dict* other = nullptr;
    // The empty check matters because a side without a playerId would otherwise match an empty id.
    if (!player_id.empty() && dict::get_string(viewer_side_, "playerId") == player_id) {
        holder = &viewer_side_;
        other = &enemy_side_;
    } else if (!player_id.empty() && dict::get_string(enemy_side_, "playerId") == player_id) {
        holder = &enemy_side_;
        other = &viewer_side_;
    }
    // When neither side matches, an empty record stands in: the tooltip still opens, with no
    // effects and no sources.
    const Dict& side = holder ? *holder : dict::empty_object();
    const int effects = int(round_half_away(HudData::stack(side, style_id)));
    head_row(style_box_, style_id, q(GameConfig::style_name(style_id)),
             effects <= 0 ? QString::fromUtf8("эффекты не наложены") : q(_effects_phrase(effects)),
             tint);
    bonus_box(style_box_, style);

    // The sources are listed per style under styleApplications; the caption appears only if there
    // are some.
    const Dict& sources = dict::get_array(dict::get_object(side, "styleApplications"), style_id);
    if (!sources.empty()) {
        Label* caption = UiKit::label("ЧЕМ НАЛОЖЕНО", 10, GRAY500);
        caption->setObjectName("SourcesCaption");
        style_box_->add_child(caption);
    }
    // A debuff sits on its target, so its abilities belong to the opponent's hero; other styles
    // are credited to the holder's own hero.
    const bool debuff = GameConfig::style_is_debuff(style_id);
    const Dict& hero_side = debuff && other ? *other : side;
    const std::string hero = dict::get_string(hero_side, "gladiatorId");
    for (const Dict& entry : sources) {
        if (!entry.is_object()) continue;
        const std::string key = dict::get_string(entry, "key");
        QImage icon;
        // The icon is sought in a fixed order: a card with this key, then the hero's passive or
        // ultimate, then the style's own icon.
        const Dict& card = CardDB::get_card(key);
        if (!key.empty() && !card.empty()) {
            icon = Assets::card_icon(key, dict::get_string(card, "sect", style_id));
        } else {
            // For a batch hero a key with the hero's prefix means the passive. Keys containing
            // "ult" are excluded so that they can reach the ultimate test that follows.
            const bool batch = !hero.empty() && S11BatchAssets::has(hero) &&
                               key.rfind(hero + "_", 0) == 0 && key.find("ult") == std::string::npos;
            if (key == "s11_passive" || batch) icon = Assets::hero_icon(hero, "passive");
            else if (key == "s11_ultimate" || key.find("_ult") != std::string::npos)
                icon = Assets::hero_icon(hero, "ultimate");
        }
        // Covers both keys that no rule recognised and art that came back null.
        if (icon.isNull()) icon = _skill_icon(style_id);
        PanelContainer* frame = framed(QColor(0x15, 0x18, 0x1c, 235), QColor(0x30, 0x36, 0x3c), 6);
        frame->setObjectName("SourceRow");
        style_box_->add_child(frame);
        auto* row = new BoxContainer(Qt::Horizontal, 8);
        row->set_mouse_filter(MouseFilter::Ignore);
        frame->add_child(row);
        row->add_child(UiKit::icon(icon, 26));
        const std::string name = dict::get_string(entry, "name", key);
        // The default above covers a missing name; this covers one that is present but empty.
        Label* title = UiKit::label(q(name.empty() ? key : name), 12, WHITE);
        HudSkin::ellipsis(title);
        row->add_child(title);
        // The figure is taken from amount, then from count, and is zero when the entry has
        // neither.
        const Dict* amount = dict::find(entry, "amount");
        if (!amount) amount = dict::find(entry, "count");
        Label* figure = HudSkin::text(
            QString::number(round_half_away(amount ? dict::as_float(*amount) : 0.0)), 13, tint);
        figure->setObjectName("SourceAmount");
        figure->set_v_size_flags(Control::ShrinkCenter);
        row->add_child(figure);
    }
    _finish_style_panel(anchor);
}

void VhMatchHud::_update_locked(const Dict& state) { styles_.update_locked(dict::get_array(state, "blockedStyles")); }

void VhMatchHud::_update_rails(const Dict& state, const QString& viewer_id) {
    styles_.update_rail(HudData::find_player(state, viewer_id.toStdString()), dict::find(state, "activeStyles"));
}
