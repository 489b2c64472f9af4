/*
 * Builds the match display on a fixed logical stage, pours each match state into its panels and
 * turns presses into signals. The constructor runs _build(), which creates the widgets, fits the
 * stage, hooks into the frame clock and asks Steam for the local avatar. From then on
 * apply_state() stores the state and phase that _process() and the avatar callback read between
 * two states. Widgets take their later values through the setters, which mostly test their pointer
 * first. The image lookups at the end go from specific art to general art and hand back a null
 * image when a step finds nothing.
 */
#include "ui/match_hud/vh_match_hud.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <algorithm>
#include <cmath>

#include "app_core/game_audio.h"
#include "core/paths.h"
#include "net/steam_identity.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/tween.h"
#include "ui/kit/assets.h"
#include "ui/kit/avatar_image.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/ui_kit.h"
#include "ui/match_hud/hud_data.h"
#include "ui/kit/hud_skin.h"
#include "ui/match_hud/vh_battle_bars.h"
#include "ui/match_hud/vh_control_button.h"
#include "ui/kit/vh_panel.h"

namespace {

// The size test has to come first: with a suffix longer than the text the subtraction would wrap
// round and substr would throw.
bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Needs no size test, since substr cuts the count to what is there; a text shorter than the prefix
// simply compares unequal.
bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The full-stage catcher under every panel: presses on empty stage go to the world.
class SceneInput : public Control {
public:
    // Both callbacks may stay empty; the event is accepted all the same and goes no further.
    std::function<void(QGraphicsSceneMouseEvent*)> on_press;
    std::function<void(int)> on_wheel;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        event->accept();  // every press that reaches it stops here
        if (on_press) on_press(event);
    }
    void wheelEvent(QGraphicsSceneWheelEvent* event) override {
        event->accept();
        const int delta = event->delta();
        // Only the sign of the delta counts, so one event is one step however far the wheel
        // turned: 120 gives -1, -240 gives 1, and 0 gives no call.
        if (delta != 0 && on_wheel) on_wheel(delta > 0 ? -1 : 1);
    }
};

// A control placed at a fixed stage rectangle.
void place(Control* control, double x, double y, double w, double h) {
    control->set_position(QPointF(x, y));
    control->set_size(QSizeF(w, h));
}

// A control centred horizontally on the stage, at a top offset.
void place_centred(Control* control, double top, double w, double h) {
    // For the 430 wide info strip this is (1920 - 430) / 2 = 745, in stage units before scaling.
    place(control, (VhMatchHud::BASE_W - w) / 2.0, top, w, h);
}

}  // namespace

QColor VhMatchHud::palette(std::string_view key) {
    static const std::array<std::pair<std::string_view, QColor>, 11> keys{{
        {"gold300", GOLD300}, {"gold500", GOLD500}, {"ink300", INK300}, {"gray500", GRAY500},
        {"green500", GREEN500}, {"red500", RED500}, {"blue500", BLUE500},
        {"steel200", STEEL200}, {"steel400", STEEL400}, {"navy600", NAVY600}, {"white", WHITE},
    }};
    for (const auto& [name, colour] : keys)
        if (name == key) return colour;
    return WHITE;
}

// The size is set before _build() because the _fit_stage() call near its end reads it.
VhMatchHud::VhMatchHud(QGraphicsItem* parent) : Control(parent) {
    setObjectName("VhMatchHud");
    set_mouse_filter(MouseFilter::Ignore);
    set_full_rect();
    set_size(QSizeF(BASE_W, BASE_H));
    _build();
}

// The avatar callback captures this, so the connection must be gone before the HUD is. Its id has
// a meaning only on the binding that issued it, hence the comparison.
VhMatchHud::~VhMatchHud() {
    // The binding may have been replaced since; only the one subscribed to is told.
    if (avatar_subscribed_ && SteamIdentity::binding() == avatar_binding_)
        avatar_binding_->avatar_loaded.disconnect(avatar_connection_);
}

// --- build -------------------------------------------------------------------------------

void VhMatchHud::_build() {
    stage_ = new Control(this);
    stage_->setObjectName("Stage");
    stage_->set_mouse_filter(MouseFilter::Ignore);
    stage_->set_size(QSizeF(BASE_W, BASE_H));

    // Added to the stage before the panel layer and therefore beneath it. The layer itself ignores
    // the mouse, so a press that no panel takes can still arrive here.
    auto* input = new SceneInput();
    input->setObjectName("SceneInput");
    input->set_mouse_filter(MouseFilter::Stop);
    input->set_size(QSizeF(BASE_W, BASE_H));
    input->on_press = [this](QGraphicsSceneMouseEvent* event) {
        // Other buttons send no signal, but the catcher has already accepted them.
        if (event->button() != Qt::LeftButton) return;
        // The signal carries a pixel of the first view's viewport. With no view to map through,
        // the scene position is passed on unchanged.
        QPointF window = event->scenePos();
        if (scene() && !scene()->views().isEmpty())
            window = scene()->views().first()->viewportTransform().map(event->scenePos());
        emit world_clicked(window);
    };
    input->on_wheel = [this](int direction) { emit world_scrolled(direction); };
    scene_input_ = input;
    stage_->add_child(scene_input_);

    layer_ = new Control();
    layer_->setObjectName("Panels");
    layer_->set_mouse_filter(MouseFilter::Ignore);
    layer_->set_size(QSizeF(BASE_W, BASE_H));
    stage_->add_child(layer_);

    // The panels in drawing order; the statistics, champion cards, VS plate and hover card
    // take their places between these.
    _build_control_bar();
    _build_info_strip();
    roster_.build(layer_);
    styles_.build_rail(layer_);
    styles_.build_locked(layer_);
    stats_.build(layer_);
    cards_.build(layer_);
    _build_combat_bars(layer_);
    shop_.build_bar(layer_);
    _build_next_round();
    _build_vs_plate();
    shop_.build_panel(layer_);
    hover_.build(layer_);
    _build_banner();
    _build_return_note();
    _build_tips();

    // Set after the builders have run, since show_shop() drives both the shop panel and the battle
    // bars.
    shop_open_ = false;
    show_shop(false);
    // The explicit call covers the size the HUD already has; the connection after it covers later
    // changes.
    _fit_stage();
    connect(this, &Control::resized, this, [this] { _fit_stage(); });
    FrameClock::on_frame(this, [this](double delta) { _process(delta); });
    // Comes last so that an avatar callback finds the panels already built.
    _request_avatar();
}

void VhMatchHud::_build_control_bar() {
    auto* bar = new BoxContainer(Qt::Horizontal, 8);
    bar->setObjectName("ControlBar");
    bar->set_mouse_filter(MouseFilter::Ignore);
    place(bar, 24, 20, 264, 68);
    layer_->add_child(bar);
    struct Row {
        const char* kind;
        const char* tip;
    };
    // The kind is the key for control_button() and for the press handler, the tip is the text
    // players read. A further row needs its own branch in the handler, or its press does no more
    // than play the sound, as with "pass".
    static constexpr Row rows[] = {
        {"settings", "Настройки игры"},
        {"pause", "Голосование за приостановку матча"},
        {"stats", "Статистика матча"},
        {"pass", "Боевой пропуск (недоступен в матче)"},
    };
    for (const Row& row : rows) {
        const QString kind = QString::fromUtf8(row.kind);
        auto* button = new VhControlButton(kind, kind == "pass");
        button->set_custom_minimum_size(QSizeF(60, 68));
        button->set_h_expand(true);
        bar->add_child(button);
        control_buttons_.push_back(button);
        _bind_tip(button, QString(), QString::fromUtf8(row.tip));
        // kind is captured by value because the loop's variable is gone by the time of a press.
        connect(button, &VhControlButton::pressed, this, [this, kind] {
            GameAudio::play_ui();
            if (kind == "settings") emit settings_pressed();
            if (kind == "pause") emit pause_pressed();
            if (kind == "stats") emit stats_pressed();
        });
    }
}

void VhMatchHud::_build_info_strip() {
    auto* strip = new VhPanel();
    strip->setObjectName("MatchInfo");
    strip->set_mouse_filter(MouseFilter::Ignore);
    strip->cut_corners = {true, true, false, false};
    strip->configure(QColor(0x1a, 0x1e, 0x22, 235), QColor(0x0a, 0x0c, 0x0e, 235),
                     QColor(0x8a, 0x94, 0x9a, 160), 10);
    place_centred(strip, 16, 430, 40);
    layer_->add_child(strip);

    auto* row = new BoxContainer(Qt::Horizontal, 10);
    row->set_alignment(BoxContainer::Alignment::Center);
    row->set_mouse_filter(MouseFilter::Ignore);
    row->set_full_rect();
    strip->add_child(row);
    // Returns the label so that the four changing ones can be kept in members; the dots between
    // them are dropped by the caller and live on in the row.
    auto item = [row](const QString& text, int size, const QColor& colour) {
        Label* label = UiKit::label(text, size, colour);
        label->set_v_size_flags(Control::ShrinkCenter);
        row->add_child(label);
        return label;
    };
    // The texts given here are starting values, shown until the setters and the first
    // apply_state() replace them.
    clock_ = item("МАТЧ 00:00", 15, GOLD300);
    item("·", 15, STEEL400);
    round_ = item("РАУНД 1", 15, INK300);
    item("·", 15, STEEL400);
    timer_ = item("0:00", 20, WHITE);
    item("·", 15, STEEL400);
    phase_ = item("БОЙ", 15, GOLD300);
    clock_->setObjectName("MatchClock");
    round_->setObjectName("RoundLabel");
    timer_->setObjectName("PhaseTimer");
    phase_->setObjectName("PhaseLabel");
}

void VhMatchHud::_build_next_round() {
    next_round_ = HudSkin::button("Следующий раунд", GREEN500, 56);
    next_round_->setObjectName("NextRound");
    // The top edge is 1080 - 22 - 56 = 1002, which leaves 22 units free under the button.
    place(next_round_, 444, BASE_H - 22 - 56, 220, 56);
    next_round_->setVisible(false);
    layer_->add_child(next_round_);
    connect(next_round_, &Button::pressed, this, [this] {
        GameAudio::play_ui();
        emit next_round_pressed();
    });
}

void VhMatchHud::_build_return_note() {
    return_note_ = HudSkin::button(QString(), STEEL200, 30);
    return_note_->setObjectName("ReturnNote");
    TextStyle style = return_note_->text_style();
    style.pixel_size = 13;
    return_note_->set_text_style(style);
    place_centred(return_note_, 172, 460, 30);
    return_note_->setVisible(false);
    layer_->add_child(return_note_);
    // human_id_ is read at the press, not at build time, so the signal carries the id from the
    // latest apply_state().
    connect(return_note_, &Button::pressed, this, [this] { emit spectate_requested(human_id_); });
}

// --- intake ------------------------------------------------------------------------------

void VhMatchHud::apply_state(const Dict& state, const Dict& frame, const QString& viewer_id) {
    // Stored before the panels are updated; _process() reads the pause flag from it and
    // _on_avatar_loaded() refills the roster from it.
    last_state_ = state;
    // The test is for the key, not for a value: a humanId that is present but empty is kept, and
    // viewer_id steps in only when the key is absent.
    human_id_ = dict::has(state, "humanId") ? QString::fromStdString(dict::get_string(state, "humanId"))
                                            : viewer_id;
    const QString phase = QString::fromStdString(dict::get_string(state, "phase", "Preparation"));
    phase_name_ = phase;
    // The shop's default is applied on a phase change only: entering "Combat" closes it, entering
    // another phase opens it. Further states of the same phase leave shop_open_ as it is, so they
    // cannot undo a change made in between. last_phase_ starts empty, which makes the first named
    // phase count as a change.
    if (phase != last_phase_) {
        last_phase_ = phase;
        shop_open_ = phase != "Combat";
    }
    // Called for each state, not just on a phase change, because what is visible also depends on
    // the shop being allowed and on the viewer having a duel.
    show_shop(shop_open_);
    const bool combat = phase == "Combat";
    phase_->set_text(combat ? "БОЙ" : "ПОДГОТОВКА");
    phase_->set_colour(combat ? INK300 : GOLD300);
    round_->set_text(QString("РАУНД %1").arg(dict::get_int(state, "round", 1)));

    _update_players(state);
    _update_locked(state);
    _update_rails(state, viewer_id);
    _update_combat(frame, viewer_id);
    _update_cards(state, viewer_id, frame);
    _sync_bar_wallet(state);
    hover_.refresh(state);
}

// The sub-updates below are the places of the roster rows, the style rail and blocked
// strip, the duel panels, the champion cards and the shop bar's wallet.

std::string VhMatchHud::status_key(const Dict& state, const Dict& p) {
    // The order of the tests is the priority: an eliminated player who has also disconnected is
    // "dead", not "offline".
    if (dict::get_bool(p, "eliminated")) return "dead";
    // A record without the key counts as connected.
    if (!dict::get_bool(p, "connected", true)) return "offline";
    const std::string id = dict::get_string(p, "id");
    if (dict::get_string(state, "phase", "Preparation") != "Combat") {
        return dict::get_bool(dict::get_object(state, "shopReadyByPlayerId"), id) ? "ready"
                                                                                 : "notready";
    }
    // A player with no entry counts as still fighting.
    const std::string fight =
        dict::get_string(dict::get_object(state, "fightStatusByPlayerId"), id, "Fighting");
    // A bye counts as a win, also in a creep round.
    const bool won = fight == "Won" || fight == "Bye";
    // In a creep round a lost fight gives "creep_not" and never "loss"; an unfinished one is
    // "fight" in both kinds of round.
    if (dict::get_bool(state, "creepRound")) {
        if (won) return "creep_won";
        return fight == "Lost" ? "creep_not" : "fight";
    }
    if (won) return "win";
    return fight == "Lost" ? "loss" : "fight";
}

// --- timers, notes, controls -------------------------------------------------------------

void VhMatchHud::set_timer(double seconds) {
    if (!timer_) return;
    // Negative, infinite and NaN inputs all end up as 0. Rounding up below keeps 0:00 for the
    // moment the time has really run out: 0.2 still shows 0:01.
    const double clamped = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    // Clamped before the conversion, so a huge value cannot overflow the integer.
    const long long s = static_cast<long long>(std::ceil(std::min(clamped, 1e12)));
    // Minutes are not folded into hours, so 3661 seconds read 61:01. The colour follows the
    // rounded value: 10.0 is red, while 10.1 becomes 11 and stays white.
    timer_->set_text(QString("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QChar('0')));
    timer_->set_colour(s <= 10 ? RED500 : WHITE);
}

void VhMatchHud::set_match_time(const QString& text) {
    if (clock_) clock_->set_text("МАТЧ " + text);
}

void VhMatchHud::set_manual_next(bool visible) {
    if (next_round_) next_round_->setVisible(visible);
}

void VhMatchHud::set_spectating(const QString& player_id, const QString& human_id,
                                const QString& player_name) {
    if (!return_note_) return;
    // An empty player id means nobody is being watched. When the note is hidden its old text stays
    // in place until the next time it is shown.
    const bool show = !player_id.isEmpty() && player_id != human_id;
    return_note_->setVisible(show);
    if (show) {
        return_note_->set_text(
            QString::fromUtf8("◀ Вернуться к себе   ·   смотришь: %1").arg(player_name));
    }
}

// Gives null for a kind that has no button, so callers have to test the result.
VhControlButton* VhMatchHud::control_button(const QString& kind) const {
    for (VhControlButton* button : control_buttons_)
        if (button->kind() == kind) return button;
    return nullptr;
}

Control* VhMatchHud::stats_button() const { return control_button("stats"); }

void VhMatchHud::set_control_active(const QString& kind, bool active) {
    if (kind != "stats") return;
    if (VhControlButton* button = control_button("stats")) button->set_lit(active);
}

// --- stage -------------------------------------------------------------------------------

double VhMatchHud::fit_factor(QSizeF size) {
    // The smaller ratio wins, so the whole stage fits: 1280x1024 gives min(0.667, 0.948) = 0.667.
    // The lower bound keeps an empty size from producing a scale of zero.
    return std::max(std::min(size.width() / BASE_W, size.height() / BASE_H), MIN_FACTOR);
}

void VhMatchHud::_fit_stage() {
    if (!stage_) return;
    const double factor = fit_factor(size());
    stage_->setScale(factor);
    // Halves the space left over: at 1280x1024 the stage is 720 high and starts at y = (1024 -
    // 720) / 2 = 152. When the lower bound on the factor applies, the offsets can turn negative
    // and the stage overhangs evenly.
    stage_->set_position(QPointF((size().width() - BASE_W * factor) / 2.0,
                                 (size().height() - BASE_H * factor) / 2.0));
    _position_hover();
}

void VhMatchHud::_process(double delta) {
    // The bars are processed in every phase; the flag tells them whether the fight is running,
    // which a pause also turns off.
    if (bars_) bars_->process(delta, phase_name_ == "Combat" && !dict::get_bool(last_state_, "paused"));
    _place_near_mouse(plain_tip_);
    _place_near_mouse(style_tip_);
    _place_near_mouse(ability_tip_);
}

// --- images ------------------------------------------------------------------------------

QImage VhMatchHud::_tex(const std::string& path) {
    // These five names never reach the disk lookup below; they are answered with the shared stat
    // icons, two of them with the same one.
    static const std::array<std::pair<std::string_view, std::string_view>, 5> stats{{
        {"ui/stat_sword_png.png", "damage"},
        {"ui/stat_strike_png.png", "damage"},
        {"ui/stat_speed_png.png", "attack_speed"},
        {"ui/stat_crit_png.png", "crit"},
        {"ui/stat_dodge_png.png", "evasion"},
    }};
    for (const auto& [file, kind] : stats)
        if (file == path) return Assets::stat_icon(std::string(kind));
    // Without this test an empty path would name the image folder itself.
    if (path.empty()) return {};
    const std::string full = Paths::resource(std::string(HUD_ROOT) + path).string();
    return ImageCache::load(QString::fromStdString(full));
}

// "sect_ice" gives "ice", and an unknown or empty id gives "warrior". A style id therefore never
// becomes part of a file name itself.
std::string VhMatchHud::skill_asset(std::string_view style_id) {
    for (const auto& [style, name] : STYLE_ASSET)
        if (style == style_id) return std::string(name);
    return std::string(DEFAULT_STYLE_ASSET);
}

QImage VhMatchHud::_skill_icon(const std::string& style_id) {
    return _tex("skills/skill_" + skill_asset(style_id) + ".png");
}

// Tries the Assets portrait, then the HUD image under the hero's slug, then the one under the raw
// id, and last the style's skill icon. With no style given that last step is the default style's
// icon.
QImage VhMatchHud::_portrait(const std::string& hero_id, const std::string& style_id) {
    // Ids from a payload become file names only when Assets would accept them; a refused id
    // gives no image at all rather than some other hero's or style's art.
    if (!hero_id.empty() && !Assets::safe_id(hero_id)) return {};
    QImage image = Assets::portrait(hero_id);
    if (!image.isNull()) return image;
    if (Assets::safe_id(hero_id)) {
        // Brings the id to a bare slug, since the prefix and suffix are put back when the path is
        // built. "h_frost" becomes "crystal_maiden" through the table, and "npc_hero_axe_png"
        // loses 9 characters in front and 4 behind to become "axe".
        std::string slug = hero_id;
        for (const auto& [hero, face] : HERO_FACE)
            if (hero == hero_id) slug = std::string(face);
        if (starts_with(slug, "npc_hero_")) slug = slug.substr(9);
        if (ends_with(slug, "_png")) slug.resize(slug.size() - 4);
        // Checked again because trimming makes a new string: "npc_hero_" alone would leave an
        // empty slug.
        if (Assets::safe_id(slug)) {
            image = _tex("portraits/npc_hero_" + slug + "_png.png");
            if (!image.isNull()) return image;
        }
        image = _tex("portraits/" + hero_id + ".png");
        if (!image.isNull()) return image;
    }
    return _skill_icon(style_id);
}

// Any kind other than "ultimate" takes the passive's art from the table.
QImage VhMatchHud::_ability_art(const std::string& hero_id, const std::string& kind) {
    QImage image = Assets::hero_icon(hero_id, kind);
    if (!image.isNull()) return image;
    for (const AbilityArt& row : HERO_ABILITY_ART) {
        if (row.hero != hero_id) continue;
        image = _tex("abilities/" + std::string(kind == "ultimate" ? row.ultimate : row.passive) +
                     ".png");
        if (!image.isNull()) return image;
    }
    // A slot is never left empty: the icon of the style the hero names for the ability.
    return Assets::ability_icon(hero_id, kind);
}

// The stock picture stands in until a Steam avatar has arrived.
QImage VhMatchHud::_self_face() const {
    if (!avatar_.isNull()) return avatar_;
    return _tex("avatars/player.jpg");
}

void VhMatchHud::_request_avatar() {
    if (!SteamIdentity::ensure()) return;
    SteamApi* steam = SteamIdentity::binding();
    if (steam == nullptr) return;
    // Subscribes before the request goes out, so the answer cannot slip past, and only once, so a
    // repeated call adds no second callback. The binding is remembered for the destructor.
    if (!avatar_subscribed_) {
        avatar_binding_ = steam;
        avatar_connection_ = steam->avatar_loaded.connect(
            [this](SteamId user, int edge, const SteamBytes& rgba) {
                _on_avatar_loaded(user, edge, rgba);
            });
        avatar_subscribed_ = true;
    }
    steam_id_ = steam->get_steam_id();
    // With no user id there is nothing to ask for. The subscription stays, and _on_avatar_loaded()
    // ignores what arrives while the id is 0.
    if (steam_id_ == 0) return;
    SteamIdentity::request_avatar(static_cast<std::int64_t>(steam_id_));
}

void VhMatchHud::_on_avatar_loaded(std::uint64_t user, int edge,
                                   const std::vector<std::uint8_t>& rgba) {
    // The signal names the user it is about, so pictures of other users are dropped here.
    if (steam_id_ == 0 || user != steam_id_) return;
    // The helper refuses a buffer whose length is not edge * edge * 4.
    const QImage image = AvatarImage::from_rgba(edge, rgba);
    // A refused buffer leaves the earlier avatar in place.
    if (image.isNull()) return;
    avatar_ = image;
    // Refills the roster at once instead of waiting for the next state. Before the first state
    // there is nothing to refill, and the stored avatar is there when that state comes.
    if (!last_state_.empty()) _update_players(last_state_);
}
