/*
 * Runs one draft as a small state machine. reset_for_match clears the last draft and opens with a
 * ban phase in ranked mode or directly with the pick otherwise; a ban or the end of the countdown
 * starts the picking, and a non-empty _selected_id locks the draft until the next reset. Offers
 * come from a pool that leaves out banned heroes, so bans must be in place before _roll draws.
 * Match states enter through update_match_state, which may redraw the offers, change the coin
 * balance or lock the pick. View elements are checked for null before use, so the rules also work
 * without a view.
 */
#include "ui/draft/hero_select_screen.h"

#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <random>

#include "app_core/game_audio.h"
#include "core/paths.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/assets.h"
#include "ui/kit/image_cache.h"
#include "ui/paint/style_box.h"
#include "ui/paint/surface.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_skin.h"

namespace {

// Seeded once from the system's entropy: draft draws differ from run to run on purpose.
std::mt19937& draws() {
    // Built on the first call and shared by every screen in the process, so seeding it changes all
    // later draws, not those of one screen.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The timer starts during the one-time initialisation of the static, so readings count from the
// first call and only their differences mean something. Nanoseconds are divided as a double to
// keep fractions: 1,500,000 ns reads as 1.5 ms.
double monotonic_ms() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
}

std::string s(const QString& text) { return text.toStdString(); }
QString q(const std::string& text) { return QString::fromStdString(text); }

// Ids are QString in this class and std::string in the database, so lists are converted at each
// crossing; order is kept.
std::vector<QString> to_q(const std::vector<std::string>& ids) {
    std::vector<QString> out;
    out.reserve(ids.size());
    for (const std::string& id : ids) out.push_back(q(id));
    return out;
}

std::vector<std::string> to_s(const std::vector<QString>& ids) {
    std::vector<std::string> out;
    out.reserve(ids.size());
    for (const QString& id : ids) out.push_back(s(id));
    return out;
}

bool listed(const std::vector<QString>& list, const QString& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The string entries of a list field; anything else reads as empty.
std::vector<QString> string_list(const Dict& state, const char* key) {
    std::vector<QString> out;
    const auto it = state.find(key);
    // A missing key and a field of another type look the same to the caller: an empty list.
    if (it == state.end() || !it->is_array()) return out;
    for (const Dict& entry : *it)
        if (entry.is_string()) out.push_back(q(entry.get<std::string>()));
    return out;
}

QImage hud_image(const QString& relative) {
    return ImageCache::load(q(Paths::resource("assets/hud/" + s(relative)).string()));
}

// slug is the middle part of a portrait file name; passive and ultimate are file names without
// ".png" in the abilities folder. The pointers refer to string literals, so rows own nothing.
struct FaceArt {
    const char* hero;
    const char* slug;
    const char* passive;
    const char* ultimate;
};

// The built-in heroes the match roster does not offer get the art of a related roster face.
constexpr FaceArt HERO_ART[] = {
    {"h_warden", "juggernaut", "troll_warlord_fervor_active", "wasteland_guardian_ult"},
    {"h_plague", "viper", "magnataur_blanching", "zen_ulti"},
    {"h_frost", "crystal_maiden", "jakiro_liquid_fire_ice", "wasteland_guardian_ult"},
    {"h_bulwark", "axe", "sect_shield_ulti", "holy_boom"},
    {"h_mender", "omniknight", "holy_boom", "zen_talent"},
    {"h_assassin", "phantom_assassin", "treasure_ability", "sxy_ult"},
    {"h_warlord", "legion_commander", "magnataur_pan_frying", "jianji_ulti"},
    {"h_arcanist", "zuus", "leshrac_interact_active", "sxy_ult"},
    {"h_hunter", "drow_ranger", "troll_warlord_fervor_active", "mjollnir_png"},
    {"h_juggernaut", "juggernaut", "wasteland_active", "dragon_knight_black_dragon"},
};

// The result points into the static table and stays valid for the whole run; null means the hero
// has no row, and callers then go on to their next fallback.
const FaceArt* face_art(const QString& hero_id) {
    for (const FaceArt& row : HERO_ART)
        if (hero_id == QLatin1String(row.hero)) return &row;
    return nullptr;
}

// The second name goes into "skill_<name>.png"; style_asset handles ids that have no row.
constexpr std::pair<const char*, const char*> STYLE_ASSETS[] = {
    {"sect_attack", "swordsman"}, {"sect_evade", "wild"},     {"sect_crit", "assassin"},
    {"sect_health", "brawny"},    {"sect_regen", "healer"},   {"sect_ulti", "mage"},
    {"sect_poison", "poisoner"},  {"sect_ice", "ice"},        {"sect_shield", "warrior"},
    {"sect_injury", "beast"},     {"sect_wisp", "void"},      {"sect_fury", "fury"},
    {"sect_chaos", "chaos"},
};

constexpr int THUMB_SIZE = 28;

// The thumbnail of a ban button: the portrait at 28 x 28, dimmed and struck through from the
// lower left to the upper right when the hero is banned.
QImage ban_thumb(const QString& hero_id, bool banned) {
    QImage out(THUMB_SIZE, THUMB_SIZE, QImage::Format_ARGB32_Premultiplied);
    // A QImage created by size holds undefined pixels, so it must be cleared before anything is
    // painted over it.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage thumb = HeroSelectScreen::_hero_thumb(hero_id);
    if (!thumb.isNull()) {
        painter.setOpacity(banned ? 0.35 : 1.0);
        painter.drawImage(QRectF(0, 0, THUMB_SIZE, THUMB_SIZE), thumb);
        // Back to full opacity, or the strike below would be drawn as faint as the banned
        // portrait.
        painter.setOpacity(1.0);
    }
    if (banned) {
        painter.setPen(QPen(QColor(0xe0, 0x4a, 0x44), 2.4, Qt::SolidLine, Qt::RoundCap));
        // The line runs from (2, 26) to (26, 2); the inset of 2 leaves room for the round caps,
        // which reach 1.2 beyond each end.
        painter.drawLine(QPointF(2, THUMB_SIZE - 2), QPointF(THUMB_SIZE - 2, 2));
    }
    return out;
}

}  // namespace

HeroSelectScreen::HeroSelectScreen(QGraphicsItem* parent) : DraftScreenSeam(parent) {
    // The lambda calls the virtual _process, so an override in a derived screen receives the
    // frames too.
    FrameClock::on_frame(this, [this](double seconds) { _process(seconds); });
}

// _ban_deadline is an absolute reading of the clock in use at reset, so a clock with another
// origin has to be set before reset_for_match, or the remaining time jumps.
void HeroSelectScreen::set_clock(Clock clock) { clock_ = std::move(clock); }

// The same seed gives the same offers and bans only if the same sequence of draws follows it.
void HeroSelectScreen::seed_draws_for_tests(uint32_t seed) { draws().seed(seed); }

double HeroSelectScreen::_now_ms() const { return clock_ ? clock_() : monotonic_ms(); }

int HeroSelectScreen::_draw(int n) {
    // Both bounds are inclusive, hence n - 1. With n = 0 the range would be invalid, so callers
    // check that their list is not empty first.
    return std::uniform_int_distribution<int>(0, n - 1)(draws());
}

// An id without a row gets "warrior", the same name sect_shield has, so an unknown style still
// leads to a file name.
QString HeroSelectScreen::style_asset(const QString& style_id) {
    for (const auto& [style, name] : STYLE_ASSETS)
        if (style_id == QLatin1String(style)) return QLatin1String(name);
    return QStringLiteral("warrior");
}

QString HeroSelectScreen::ban_counter_text(int count) {
    return QStringLiteral("заблокировано: %1").arg(count);
}

int HeroSelectScreen::bot_ban_count(int roster_size) {
    // 10 heroes give min(2, 5) = 2, 6 give 1, and 4 give max(0, -1) = 0. With the player's own ban
    // added, rosters of 5, 6 and 7 each keep 4 unbanned heroes: three to offer and one for a
    // reroll.
    return std::min(2, std::max(0, roster_size - 5));
}

// --- reset and state intake ---

void HeroSelectScreen::reset_for_match(const QString& mode) {
    // Must be empty before _roll below, which returns at once while a hero is selected and would
    // leave the new match without offers.
    _selected_id.clear();
    _offers.clear();
    _players = Dict::array();
    _slot_rerolled.clear();
    _reroll_buttons.clear();
    // Any balance counts as a change now, so the coin label and the reroll controls refresh.
    _coins = -1;
    _banned.clear();
    _ban_used = false;

    _bans_enabled = mode == QLatin1String("ranked");
    _ban_mode = _bans_enabled;
    _ban_deadline = 0.0;
    if (_bans_enabled) {
        // Comes before _roll so that the first offers already leave out the heroes the bots
        // banned.
        _seed_bot_bans();
        // An absolute time in milliseconds: with the clock at 10,000 and a phase of 6 seconds the
        // deadline is 16,000.
        _ban_deadline = _now_ms() + _ban_seconds * 1000.0;
    }
    set_refresh_coins(GameConfig::START_REFRESH_COINS);
    _roll();
    _rebuild_ban_strip();
    _apply_ban_mode();
    _hide_pop();
}

void HeroSelectScreen::update_match_state(const Dict& state) {
    if (!state.is_object()) return;
    // A state without a humanId keeps the one learned earlier.
    if (const auto it = state.find("humanId"); it != state.end() && it->is_string())
        _human_id = q(it->get<std::string>());
    const auto players = state.find("players");
    _players = players != state.end() && players->is_array() ? *players : Dict::array();

    // Unlike humanId, these lists are not kept when absent: a state without them reads as no
    // styles.
    const std::vector<QString> active = string_list(state, "activeStyles");
    const std::vector<QString> blocked = string_list(state, "blockedStyles");
    // The comparison includes order, so the same styles listed differently count as a change; that
    // costs a rebuild of the styles but no new roll by itself.
    if (active != _active_styles || blocked != _blocked_styles) {
        _active_styles = active;
        _blocked_styles = blocked;
        _rebuild_styles();
        if (!_is_locked()) {
            const std::vector<std::string> blocked_ids = to_s(_blocked_styles);
            const bool hit = std::any_of(_offers.begin(), _offers.end(), [&](const QString& id) {
                return GladiatorDB::uses_blocked_style(s(id), blocked_ids);
            });
            // Offers are replaced only if at least one of them uses a blocked style; otherwise the
            // player keeps the heroes on screen. The roll replaces all of them and gives every
            // slot its free reroll back.
            if (hit) _roll();
        }
    }

    for (const Dict& player : _players) {
        if (!player.is_object()) continue;
        const auto id = player.find("id");
        if (id == player.end() || !id->is_string() || q(id->get<std::string>()) != _human_id)
            continue;
        // Read as a double and then truncated, so a balance sent as 2 or as 2.0 both become 2.
        if (const auto coins = player.find("refreshCoins");
            coins != player.end() && coins->is_number())
            set_refresh_coins(static_cast<int>(coins->get<double>()));
        const auto picked = player.find("hasSelectedGladiator");
        if (picked != player.end() && picked->is_boolean() && picked->get<bool>()) {
            if (const auto hero = player.find("gladiatorId");
                hero != player.end() && hero->is_string())
                _selected_id = q(hero->get<std::string>());
            // The flag may arrive without a hero id, so the lock depends on an id being known.
            // This runs for every state that reports the pick, so overrides of _show_locked must
            // cope with repeated calls for the same hero.
            if (_is_locked()) _lock_selection();
        }
        // Only the first entry with the human's id is read.
        break;
    }
    _rebuild_players();
    _rebuild_ban_strip();
}

void HeroSelectScreen::set_timer_text(const QString& text) {
    // "12s" is kept as "12". The text is stored during the ban phase as well, when the label shows
    // the ban countdown, so _start_pick_phase can put it up afterwards.
    _engine_timer_text = text.endsWith(QLatin1Char('s')) ? text.chopped(1) : text;
    if (!_ban_mode && _timer) _timer->set_text(_engine_timer_text);
}

void HeroSelectScreen::set_refresh_coins(int value) {
    if (value == _coins) return;
    _coins = value;
    if (_coin_label) _coin_label->set_text(QString::number(value));
    // Whether a slot that has used its free reroll can be rerolled depends on the balance, so
    // every offered slot is checked again.
    for (int slot = 0; slot < static_cast<int>(_offers.size()); ++slot)
        _refresh_reroll_button(slot);
}

// --- pool, roll and rerolls ---

std::vector<QString> HeroSelectScreen::_pool() const {
    // The database gets the blocked styles and the bans are removed here, so a change to either
    // shows at the next call; nothing is cached.
    std::vector<QString> pool = to_q(GladiatorDB::ids_for_match(to_s(_blocked_styles)));
    std::erase_if(pool, [this](const QString& id) { return listed(_banned, id); });
    return pool;
}

std::vector<QString> HeroSelectScreen::_replacements() const {
    std::vector<QString> pool = _pool();
    // Removes every current offer, including the hero in the slot being rerolled, so a reroll can
    // neither repeat that hero nor duplicate a neighbour. A pool of exactly the three offered
    // heroes leaves nothing, which disables the rerolls.
    std::erase_if(pool, [this](const QString& id) { return listed(_offers, id); });
    return pool;
}

void HeroSelectScreen::_roll() {
    if (_is_locked()) return;
    std::vector<QString> left = _pool();
    std::vector<QString> offers;
    // Draws without replacement: each chosen hero leaves the list, so offers are distinct. A pool
    // of two yields two offers, so other code must use _offers.size() and not OFFER_COUNT.
    while (static_cast<int>(offers.size()) < OFFER_COUNT && !left.empty()) {
        const int index = _draw(static_cast<int>(left.size()));
        offers.push_back(left[index]);
        left.erase(left.begin() + index);
    }
    _offers = offers;
    _slot_rerolled.clear();
    // Last, because rebuilding the cards reads both the new offers and the cleared reroll marks.
    _rebuild_cards();
}

bool HeroSelectScreen::_reroll_is_free(int slot) const {
    const auto it = _slot_rerolled.find(slot);
    // Slots get an entry only once they are rerolled, so a missing one means the free reroll is
    // still there.
    return it == _slot_rerolled.end() || !it->second;
}

bool HeroSelectScreen::_reroll_enabled(int slot) const {
    // A free reroll still needs a hero to swap in, so an empty replacement list disables the
    // control whatever the balance.
    return !_replacements().empty() && (_reroll_is_free(slot) || _coins >= 1);
}

void HeroSelectScreen::_reroll_offer(int slot) {
    if (_is_locked() || slot < 0 || slot >= static_cast<int>(_offers.size())) return;
    const bool free = _reroll_is_free(slot);
    if (!free && _coins < 1) return;
    const std::vector<QString> candidates = _replacements();
    // Checked before the signal below, so no coin is reported spent when there is no hero to swap
    // in.
    if (candidates.empty()) return;
    // Before anything changes: with a local match the new balance comes back at once, and
    // it must find the slot as it was.
    if (!free) emit refresh_coin_spent(1);
    if (slot >= static_cast<int>(_offers.size())) return;  // a state fed back rolled anew
    // Marks the free reroll as used; setting it again after a paid one changes nothing. _coins is
    // not lowered here: the balance changes only through set_refresh_coins.
    _slot_rerolled[slot] = true;
    const QString hero = candidates[_draw(static_cast<int>(candidates.size()))];
    _offers[slot] = hero;
    _hide_pop();
    _rebuild_cards();
    emit gladiator_hovered(hero);
}

// The base version has no cards and only updates the buttons. An override that creates new buttons
// has to store them in _reroll_buttons for their state to be kept up to date.
void HeroSelectScreen::_rebuild_cards() {
    for (int slot = 0; slot < static_cast<int>(_offers.size()); ++slot)
        _refresh_reroll_button(slot);
}

void HeroSelectScreen::_refresh_reroll_button(int slot) {
    const auto it = _reroll_buttons.find(slot);
    // The map holds QPointers, which turn null when a button is destroyed; a stale entry is
    // skipped like a missing one.
    if (it == _reroll_buttons.end() || !it->second) return;
    it->second->set_disabled(!_reroll_enabled(slot));
}

// --- bans and the pick phase ---

void HeroSelectScreen::_seed_bot_bans() {
    // Takes all ids rather than _pool, so a bot ban can fall on a hero who would not have been
    // offered anyway.
    std::vector<QString> roster = to_q(GladiatorDB::all_ids());
    // Fisher-Yates over the draft's own generator.
    for (int i = static_cast<int>(roster.size()) - 1; i > 0; --i)
        std::swap(roster[i], roster[_draw(i + 1)]);
    const int count = bot_ban_count(static_cast<int>(roster.size()));
    // The first entries of a shuffled list are distinct, so no hero is banned twice.
    for (int i = 0; i < count; ++i) _banned.push_back(roster[i]);
}

void HeroSelectScreen::_ban_hero(const QString& id) {
    // One ban per draft, none after the pick, and a hero already banned does not use the ban up.
    if (_ban_used || listed(_banned, id) || _is_locked()) return;
    _banned.push_back(id);
    // Set before the strip is rebuilt, which reads it to disable all its buttons.
    _ban_used = true;
    GameAudio::play_ui();
    _rebuild_ban_strip();
    _offers.clear();
    // Every offer is drawn anew, even if the banned hero was not among them.
    _roll();
    _start_pick_phase();
}

void HeroSelectScreen::_start_pick_phase() {
    // Both a ban and the countdown lead here; the check makes a second call do nothing.
    if (!_ban_mode) return;
    _ban_mode = false;
    _apply_ban_mode();
    // Shows the match timer text held back during the ban phase. If none has arrived, the label
    // keeps its last countdown figure.
    if (!_engine_timer_text.isEmpty() && _timer) _timer->set_text(_engine_timer_text);
}

void HeroSelectScreen::_process(double) {
    // A hidden screen neither updates the label nor ends the phase, but the deadline is absolute:
    // time spent hidden still passes, and the phase ends on the first visible frame after it.
    if (!_ban_mode || !is_visible_in_tree()) return;
    const double remaining = std::max(0.0, (_ban_deadline - _now_ms()) / 1000.0);
    // Rounded up, so 5.2 seconds left shows 6 and 0 appears only when the time is over.
    if (_timer) _timer->set_text(QString::number(static_cast<int>(std::ceil(remaining))));
    if (remaining <= 0.0) _start_pick_phase();
}

void HeroSelectScreen::_apply_ban_mode() {
    // Exactly one of three views applies: banning, picking or locked. A pick wins over the ban
    // phase, so a state that reports one during the bans hides the ban panel as well.
    const bool picked = _is_locked();
    if (_ban_panel) _ban_panel->setVisible(_ban_mode && !picked);
    const bool picking = !_ban_mode && !picked;
    for (Control* element : {static_cast<Control*>(_board.data()),
                             static_cast<Control*>(_random_button.data())})
        if (element) element->setVisible(picking);
    for (auto& [slot, button] : _reroll_buttons)
        if (button) button->setVisible(picking);
    if (_locked) _locked->setVisible(picked);
}

// --- the pick ---

void HeroSelectScreen::_lock_selection() {
    // Reached from the player's own pick and from a match state; _selected_id must be set first,
    // since _apply_ban_mode and _show_locked work from it.
    if (_random_button) _random_button->set_disabled(true);
    _apply_ban_mode();
    _show_locked(_selected_id);
}

void HeroSelectScreen::_on_select(const QString& id) {
    // An empty id means "not locked" in this class, so it cannot be accepted as a pick.
    if (_is_locked() || id.isEmpty()) return;
    _selected_id = id;
    _hide_pop();
    _lock_selection();
    // Recorded and locked first: the state a local match sends back names the same hero.
    emit gladiator_hovered(id);
    emit gladiator_selected(id);
}

void HeroSelectScreen::_select_random() {
    if (_is_locked() || _ban_mode || _offers.empty()) return;
    // Goes through the virtual _on_select, so a random pick takes the same path as a chosen one,
    // overrides included.
    _on_select(_offers[_draw(static_cast<int>(_offers.size()))]);
}

// --- the ban strip ---

Control* HeroSelectScreen::_build_ban_strip() {
    // The panel becomes a child of the screen but is not stored in _ban_panel here;
    // _apply_ban_mode shows and hides it only if that member has been set to the returned panel.
    auto* panel = new Control(this);
    panel->setObjectName(QStringLiteral("BanPanel"));
    panel->set_custom_minimum_size(QSizeF(920, 96));
    panel->set_size(QSizeF(920, 96));
    panel->set_mouse_filter(MouseFilter::Stop);
    panel->set_painter([](QPainter& painter, const Control& self) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x6a, 0x5a, 0x3c, 200), 1));
        painter.setBrush(QColor(0x0b, 0x10, 0x14, 230));
        // The half-pixel inset centres the one-pixel border on whole pixels, which keeps its
        // straight edges sharp.
        painter.drawRoundedRect(self.local_rect().adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    });

    auto* caption = new Label(ban_caption());
    caption->setObjectName(QStringLiteral("BanCaption"));
    caption->set_style(MenuSkin::text_style(MenuSkin::font(), 14, MenuSkin::GOLD));
    caption->set_position(QPointF(20, 12));
    panel->add_child(caption);

    auto* counter = new Label(ban_counter_text(0));
    counter->setObjectName(QStringLiteral("BanCounter"));
    counter->set_style(MenuSkin::text_style(MenuSkin::font(), 13, MenuSkin::MUTED));
    counter->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
    counter->set_rect(QRectF(640, 12, 260, 20));
    panel->add_child(counter);
    _ban_label = counter;

    auto* scroll = new ScrollContainer;
    scroll->setObjectName(QStringLiteral("BanScroll"));
    scroll->set_scroll_enabled(true, false);
    scroll->set_rect(QRectF(20, 40, 880, 50));
    scroll->set_clip_contents(true);
    panel->add_child(scroll);

    auto* row = new BoxContainer(Qt::Horizontal, 4);
    row->setObjectName(QStringLiteral("BanStrip"));
    scroll->add_child(row);
    // Stored before the call below, which returns without making buttons while _ban_strip is null.
    _ban_strip = row;
    _rebuild_ban_strip();
    return panel;
}

void HeroSelectScreen::_rebuild_ban_strip() {
    if (_ban_label) _ban_label->set_text(ban_counter_text(static_cast<int>(_banned.size())));
    if (!_ban_strip) return;
    // The buttons are recreated rather than updated, so no pointer to one may be kept across
    // calls; every match state leads here.
    MenuSkin::clear(_ban_strip);
    // Made once and shared by all buttons, because the strip is rebuilt often and the surfaces
    // never change.
    static const auto normal = std::make_shared<const Surface>(
        Surface::from_style_box(UiKit::flat(QColor(0x1a, 0x22, 0x28), 4)));
    static const auto hover = std::make_shared<const Surface>(
        Surface::from_style_box(UiKit::flat(QColor(0x2c, 0x36, 0x3c), 4, MenuSkin::GOLD, 1)));
    static const auto disabled = std::make_shared<const Surface>(
        Surface::from_style_box(UiKit::flat(QColor(0x12, 0x16, 0x19), 4)));
    for (const QString& id : to_q(GladiatorDB::all_ids())) {
        const bool banned = listed(_banned, id);
        auto* button = new Button;
        button->setObjectName(QStringLiteral("Ban_") + id);
        button->set_custom_minimum_size(QSizeF(34, 32));
        button->set_icon(ban_thumb(id, banned));
        button->set_surface(Button::State::Normal, normal);
        button->set_surface(Button::State::Hover, hover);
        button->set_surface(Button::State::Pressed, hover);
        button->set_surface(Button::State::Disabled, disabled);
        const Dict& hero = GladiatorDB::get_gladiator(s(id));
        QString name = id;
        if (const auto it = hero.find("name"); it != hero.end() && it->is_string() &&
                                               !it->get<std::string>().empty())
            name = q(it->get<std::string>());
        button->set_tooltip_text(name + (banned ? QStringLiteral(" — заблокирован")
                                                : QStringLiteral(" — заблокировать")));
        // Once the player's ban is used, every button is disabled, not just those of banned
        // heroes.
        button->set_disabled(banned || _ban_used);
        button->set_cursor_shape(Qt::PointingHandCursor);
        // id is captured by value because the list it refers to is gone after the loop, long
        // before a click.
        connect(button, &Button::pressed, this, [this, id] { _ban_hero(id); });
        _ban_strip->add_child(button);
    }
}

// --- art lookups ---

QImage HeroSelectScreen::_skill_icon(const QString& style_id) {
    return hud_image(QStringLiteral("skills/skill_%1.png").arg(style_asset(style_id)));
}

QImage HeroSelectScreen::_portrait(const QString& hero_id, const QString& style_id) {
    // Three steps: the portrait from Assets, the related face for heroes in HERO_ART, then a style
    // icon. Even the last may be null if its file does not load, so callers that draw it check.
    QImage image = Assets::portrait(s(hero_id));
    if (!image.isNull()) return image;
    if (const FaceArt* art = face_art(hero_id)) {
        image = hud_image(QStringLiteral("portraits/npc_hero_%1_png.png").arg(art->slug));
        if (!image.isNull()) return image;
    }
    return _skill_icon(style_id.isEmpty() ? QStringLiteral("sect_attack") : style_id);
}

QImage HeroSelectScreen::_hero_thumb(const QString& hero_id) {
    const Dict& hero = GladiatorDB::get_gladiator(s(hero_id));
    QString style = QStringLiteral("sect_attack");
    // The first listed style supplies the fallback icon; a hero without a usable list gets
    // sect_attack.
    if (const auto it = hero.find("styles");
        it != hero.end() && it->is_array() && !it->empty() && (*it)[0].is_string())
        style = q((*it)[0].get<std::string>());
    return _portrait(hero_id, style);
}

QImage HeroSelectScreen::_ability_art(const QString& hero_id, const QString& kind) {
    QImage image = Assets::hero_icon(s(hero_id), s(kind));
    if (!image.isNull()) return image;
    if (const FaceArt* art = face_art(hero_id)) {
        // Any kind other than "ultimate" counts as the passive.
        const char* file = kind == QLatin1String("ultimate") ? art->ultimate : art->passive;
        image = hud_image(QStringLiteral("abilities/%1.png").arg(QLatin1String(file)));
        if (!image.isNull()) return image;
    }
    return _skill_icon(QStringLiteral("sect_attack"));
}
