/*
 * Turns match states, shop data and combat frames into calls on the HUD, and HUD clicks and
 * hotkeys into signals or local view changes. update_match_state() stores the state and its phase,
 * and update_frame() depends on both: it ignores frames outside Combat and redraws the HUD from
 * the stored state plus the new frame. The shop's visibility and its hotkeys hang on flags shared
 * by the state, shop and key handlers. Spectating changes whose view is drawn and replays the last
 * frame, so the HUD need not wait for the next one.
 */
#include "ui/screens/match_screen.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "app_core/game_audio.h"
#include "app_core/game_settings.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/hud_popup.h"
#include "ui/match_hud/hud_tree.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

MatchScreen::MatchScreen(QGraphicsItem* parent) : MatchScreenSeam(parent) {
    setObjectName("match");
    set_mouse_filter(MouseFilter::Ignore);
    set_full_rect();
    set_size(QSizeF(1920.0, 1080.0));
    _build();
}

// The order matters: the first _layout_canvas() uses the canvas, the overlays and the popup, and
// reset_for_match() calls into the HUD, so all of them must exist by then.
void MatchScreen::_build() {
    canvas_ = new Control();
    canvas_->setObjectName("HUDCanvas");
    canvas_->set_mouse_filter(MouseFilter::Ignore);
    canvas_->set_z_index(CANVAS_LAYER);
    add_child(canvas_);
    overlays_ = new Control();
    overlays_->setObjectName("HUDCanvasOverlays");
    overlays_->set_mouse_filter(MouseFilter::Ignore);
    overlays_->set_z_index(OVERLAY_LAYER);
    add_child(overlays_);

    hud_ = new VhMatchHud();
    hud_->set_z_index(HUD_LAYER);
    add_child(hud_);

    popup_ = new HudPopup();
    popup_->set_z_index(POPUP_LAYER);
    add_child(popup_);
    popup_->attach_backdrop(this);
    if (Control* backdrop = popup_->_backdrop()) backdrop->set_z_index(BACKDROP_LAYER);

    _build_talent();
    _build_tree();
    connect(this, &Control::resized, this, [this] { _layout_canvas(); });
    _connect_hud();
    _layout_canvas();
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& event) { return _on_key(event); });
    reset_for_match();
}

void MatchScreen::_connect_hud() {
    connect(hud_, &VhMatchHud::settings_pressed, this, &MatchScreenSeam::settings_pressed);
    connect(hud_, &VhMatchHud::buy_card, this, &MatchScreenSeam::buy_card);
    connect(hud_, &VhMatchHud::buy_shard, this, &MatchScreenSeam::buy_shard);
    connect(hud_, &VhMatchHud::stance_pressed, this, &MatchScreenSeam::stance_pressed);
    connect(hud_, &VhMatchHud::reroll_pressed, this, &MatchScreenSeam::reroll_pressed);
    connect(hud_, &VhMatchHud::buy_random_pressed, this, &MatchScreenSeam::buy_random_pressed);
    connect(hud_, &VhMatchHud::toggle_lock_pressed, this, &MatchScreenSeam::toggle_lock_pressed);
    connect(hud_, &VhMatchHud::ready_pressed, this, &MatchScreenSeam::ready_pressed);
    connect(hud_, &VhMatchHud::next_round_pressed, this, &MatchScreenSeam::next_round_pressed);
    connect(hud_, &VhMatchHud::world_clicked, this, &MatchScreenSeam::world_clicked);
    connect(hud_, &VhMatchHud::world_scrolled, this, &MatchScreenSeam::world_scrolled);
    // In training the signal carries the wanted state, the opposite of paused_; otherwise a click
    // only asks for a vote. paused_ itself does not change here but when the next match state
    // reports it.
    connect(hud_, &VhMatchHud::pause_pressed, this, [this] {
        if (training_) {
            emit pause_toggled(!paused_);
        } else {
            emit pause_vote_requested();
        }
    });
    connect(hud_, &VhMatchHud::spectate_requested, this,
            [this](const QString& player_id) { _spectate(player_id); });
    connect(hud_, &VhMatchHud::stats_pressed, this, [this] { _toggle_stats(); });
    connect(hud_, &VhMatchHud::talent_pressed, this, [this] { _open_talent(); });
    connect(hud_, &VhMatchHud::inventory_pressed, this, [this] { _toggle_inventory(); });
    connect(hud_, &VhMatchHud::tree_pressed, this, [this] { _toggle_tree(); });
    // The popup can close without its HUD button being pressed, so both buttons are switched off
    // here, whichever of them opened it.
    connect(popup_, &HudPopup::dismissed, this, [this] {
        hud_->set_control_active("stats", false);
        hud_->set_control_active("inventory", false);
    });
}

void MatchScreen::_layout_canvas() {
    const double w = size().width();
    const double h = size().height();
    // The smaller ratio wins, so the design area fits on both axes; dividing the size by the
    // factor then makes the canvas cover the whole screen. With a window 1.5 times CANVAS_W wide
    // and 2 times CANVAS_H high, the factor is 1.5 and the canvas is CANVAS_W wide and 1.33 times
    // CANVAS_H high. The floor of 0.1 prevents a division by zero while the screen has no size.
    const double factor = std::max(std::min(w / CANVAS_W, h / CANVAS_H), 0.1);
    canvas_->setScale(factor);
    canvas_->set_position(QPointF(0, 0));
    canvas_->set_size(QSizeF(w / factor, h / factor));
    overlays_->setScale(factor);
    overlays_->set_position(QPointF(0, 0));
    overlays_->set_size(canvas_->size());
    _place_talent();
    // Placement is deferred, and the popup may have been closed by the time it runs, hence the
    // second visibility test.
    if (popup_->isVisible()) FrameClock::defer(this, [this] {
            if (popup_->isVisible()) popup_->_place();
        });
}

QVariant MatchScreen::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemVisibleHasChanged && !value.toBool()) _close_popup();
    return MatchScreenSeam::itemChange(change, value);
}

void MatchScreen::_close_popup() {
    if (popup_ && popup_->isVisible()) popup_->dismiss();
}

// --- the shell's operations ------------------------------------------------------------------

void MatchScreen::reset_for_match() {
    // human_id_, the training flag and the stored styles survive a reset; the view goes back to
    // the player's own.
    last_state_ = Dict::object();
    last_frame_ = Dict::object();
    last_shop_ = Dict::object();
    current_phase_.clear();
    duel_enemy_id_.clear();
    paused_ = false;
    pause_remaining_ = 0.0;
    timer_seconds_ = 0.0;
    talent_offer_level_ = 0;
    match_time_ = "00:00";
    spectated_id_ = human_id_;
    free_camera_ = false;
    shop_hidden_by_user_ = false;
    _close_popup();
    _hide_talent();
    if (tree_) tree_->setVisible(false);
    show_shop(false);
}

void MatchScreen::set_human_id(const QString& id) {
    human_id_ = id;
    spectated_id_ = id;
}

void MatchScreen::set_training(bool value, bool manual_next) {
    training_ = value;
    // Manual advance counts only in training: outside it the HUD gets false, whatever manual_next
    // says.
    hud_->set_manual_next(value && manual_next);
}

void MatchScreen::show_shop(bool value) {
    shop_allowed_ = value;
    hud_->set_shop_allowed(value);
    // The hotkeys need all three: a shop that is allowed, not hidden by the user, and data already
    // received. update_shop() and the shop key call this method with the unchanged shop_allowed_
    // just to work this flag out again.
    shop_hotkeys_ = shop_allowed_ && !shop_hidden_by_user_ && !last_shop_.empty();
}

void MatchScreen::set_active_styles(const Dict& active, const Dict& blocked) {
    // Only the older panels read these; the arena HUD takes them from each state.
    if (!active.is_array() || active.empty()) return;
    // Only the first eight entries are kept and compared, so with ten styles a change in the ninth
    // counts as no change. An empty list has already returned above and leaves the stored styles
    // as they were.
    Dict first = Dict::array();
    for (std::size_t i = 0; i < active.size() && i < 8; ++i) first.push_back(active[i]);
    const Dict blocked_copy = blocked.is_array() ? blocked : Dict::array();
    if (first == active_styles_ && blocked_copy == blocked_styles_) return;
    active_styles_ = first;
    blocked_styles_ = blocked_copy;
}

void MatchScreen::update_match_state(const Dict& state) {
    // Taken before current_phase_ is overwritten, since the transitions below compare the old
    // phase with the new one.
    const QString previous = current_phase_;
    last_state_ = state;
    if (dict::has(state, "humanId")) human_id_ = q(dict::get_string(state, "humanId"));
    current_phase_ = q(dict::get_string(state, "phase", "Preparation"));
    talent_offer_level_ = dict::get_int(dict::get_object(state, "talentOffer"), "level");

    const bool paused = dict::get_bool(state, "paused");
    // The time is captured only on the change from running to paused, so this must come before
    // paused_ is updated. If the timer stood at 12.5, update_timer() goes on showing 12.5 until a
    // state reports the pause over.
    if (paused && !paused_) pause_remaining_ = timer_seconds_;
    paused_ = paused;

    const bool entering_combat = current_phase_ == "Combat" && previous != "Combat";
    QString opponent;
    if (entering_combat) {
        // The frame of the previous combat is dropped before apply_state() runs below, otherwise
        // the new round would start with the old duel.
        last_frame_ = Dict::object();
        shop_hidden_by_user_ = true;
        opponent = q(HudData::opponent_id(state, viewer().toStdString()));
        _close_popup();
    } else if (current_phase_ != "Combat" && previous == "Combat") {
        shop_hidden_by_user_ = false;
    } else if (current_phase_ == "Shop" && previous != "Shop") {
        shop_hidden_by_user_ = false;
        _hide_talent();
    }
    _layout_canvas();
    hud_->apply_state(state, last_frame_, viewer());

    // Shown only by the update that enters Combat, and only if the state knows both players. It
    // follows apply_state(), so the HUD already holds the new state.
    if (entering_combat && !opponent.isEmpty() &&
        HudData::find_player(state, viewer().toStdString()) != nullptr &&
        HudData::find_player(state, opponent.toStdString()) != nullptr) {
        hud_->show_vs(viewer(), opponent);
    }
}

void MatchScreen::update_shop(const Dict& shop) {
    last_shop_ = shop;
    const Dict& offers = dict::get_array(shop, "offers");
    // Gates the reroll hotkey. At a cost of 2, 3 gold is enough and 1 is not, unless gold is
    // unlimited; with no offers it is false in any case.
    reroll_available_ =
        !offers.empty() && (dict::get_bool(shop, "unlimitedGold") ||
                            dict::get_int(shop, "gold") >=
                                dict::get_int(shop, "rerollCost", DEFAULT_REROLL_COST));
    show_shop(shop_allowed_);
    hud_->apply_shop(shop);
}

// Finds the duel that has the player on either side, or null. The result points into the given
// frame, so it is valid only while the caller keeps that frame alive and unchanged.
const Dict* MatchScreen::_duel_of(const Dict& frame, const QString& player_id) {
    const std::string id = player_id.toStdString();
    for (const Dict& duel : dict::get_array(frame, "duels")) {
        if (dict::get_string(dict::get_object(duel, "left"), "playerId") == id ||
            dict::get_string(dict::get_object(duel, "right"), "playerId") == id)
            return &duel;
    }
    return nullptr;
}

void MatchScreen::update_frame(const Dict& frame) {
    // Frames that arrive after combat are dropped, so last_frame_ keeps the final one and
    // _spectate() can still recognise the last opponent.
    if (current_phase_ != "Combat") return;
    // The frame may be the stored one (a re-run after spectating): copy before storing.
    const Dict copy = frame;
    last_frame_ = copy;
    if (!last_state_.empty()) hud_->apply_state(last_state_, copy, viewer());
    // With a free camera the HUD is still refreshed, but no duel is followed: the enemy id and the
    // versus display stay untouched.
    if (free_camera_) return;
    if (const Dict* duel = _duel_of(copy, viewer())) {
        const std::string me = viewer().toStdString();
        const Dict& left = dict::get_object(*duel, "left");
        const Dict& right = dict::get_object(*duel, "right");
        // The enemy is the side that is not the viewer. The first frame that contains the viewer's
        // duel also ends the versus display.
        duel_enemy_id_ = q(dict::get_string(left, "playerId") == me
                               ? dict::get_string(right, "playerId")
                               : dict::get_string(left, "playerId"));
        hud_->hide_vs();
    }
}

void MatchScreen::flash_result(const Dict& result) {
    bool won = false;
    // The result is judged by human_id_, so watching another player does not change whether this
    // one won. Entries that are not strings are skipped.
    for (const Dict& winner : dict::get_array(result, "winners"))
        if (winner.is_string() && q(winner.get<std::string>()) == human_id_) won = true;
    if (won) GameAudio::play_round_win();
    hud_->show_result(won);
}

QString MatchScreen::match_time_text(double seconds) {
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined; NaN and infinity become 0. Minutes do not roll over into hours: 3725.9 gives 3725
    // whole seconds and the text 62:05.
    const double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1e9) : 0.0;
    const long long whole = static_cast<long long>(std::floor(clamped));
    return QString("%1:%2").arg(whole / 60, 2, 10, QChar('0')).arg(whole % 60, 2, 10, QChar('0'));
}

void MatchScreen::set_match_time(double seconds) {
    match_time_ = match_time_text(seconds);
    hud_->set_match_time(match_time_);
}

void MatchScreen::update_timer(double seconds_left) {
    // While paused the incoming value is ignored in favour of the captured one; otherwise negative
    // times show as 0.
    timer_seconds_ = paused_ ? pause_remaining_ : std::max(0.0, seconds_left);
    hud_->set_timer(timer_seconds_);
}

void MatchScreen::clear_spectate() {
    spectated_id_ = human_id_;
    hud_->set_spectating(human_id_, human_id_, QString());
}

void MatchScreen::focus_spectate(const QString& player_id) {
    if (!player_id.isEmpty()) {
        _spectate(player_id);
        return;
    }
    // An empty id means a free camera: the HUD returns to the player's own view and no
    // spectate_requested is emitted. The flag holds until _spectate() or reset_for_match() clears
    // it.
    free_camera_ = true;
    spectated_id_ = human_id_;
    hud_->set_spectating(human_id_, human_id_, QString());
}

QString MatchScreen::_name_of(const QString& player_id) const {
    const Dict p = HudData::player(last_state_, player_id.toStdString());
    if (p.empty()) return QString::fromUtf8("—");
    return q(dict::get_string(p, "name"));
}

void MatchScreen::_spectate(const QString& requested) {
    free_camera_ = false;
    QString target = requested;
    // Watching one's own (current or last) opponent is watching one's own duel.
    if (target != human_id_) {
        // If A is the player and the last frame pairs A with B, a request for B becomes A. The HUD
        // and the signal below both receive this resolved target, not the requested id.
        if (const Dict* duel = _duel_of(last_frame_, human_id_)) {
            const std::string id = target.toStdString();
            if (dict::get_string(dict::get_object(*duel, "left"), "playerId") == id ||
                dict::get_string(dict::get_object(*duel, "right"), "playerId") == id)
                target = human_id_;
        }
    }
    spectated_id_ = target;
    hud_->set_spectating(target, human_id_, _name_of(target));
    _close_popup();
    emit spectate_requested(target);
    // Replays the stored frame so that the HUD switches to the new viewer at once; outside Combat
    // update_frame() returns without doing anything.
    if (!last_frame_.empty()) update_frame(last_frame_);
}

// --- hotkeys ---------------------------------------------------------------------------------

bool MatchScreen::_on_key(const QKeyEvent& event) {
    // Returns true for a key it has used and false for one it leaves alone. Auto-repeat is
    // ignored, or holding the shop key would flip the shop over and over.
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return false;
    if (!is_visible_in_tree()) return false;
    const int key = event.key();
    auto bound = [key](std::string_view action) { return GameSettings::keybind(action) == key; };
    // The key is consumed even while the shop is not allowed. The hidden flag flips before
    // show_shop(), which derives the hotkeys from it.
    if (bound("shop")) {
        if (shop_allowed_) {
            shop_hidden_by_user_ = !shop_hidden_by_user_;
            _close_popup();
            show_shop(shop_allowed_);
            hud_->toggle_shop();
        }
        return true;
    }
    if (bound("build")) {
        _toggle_tree();
        return true;
    }
    // When a reroll is not possible the key is not consumed here, and the checks below still see
    // it.
    if (bound("reroll") && shop_hotkeys_ && reroll_available_) {
        emit reroll_pressed();
        return true;
    }
    if (bound("talent")) {
        _open_talent();
        return true;
    }
    static constexpr std::string_view buys[] = {"buy1", "buy2", "buy3"};
    // Slots count from 1 in the signal but from 0 in the array: buy2 is buys[1] and emits
    // buy_card(2). The price is not checked here.
    for (int slot = 1; slot <= 3; ++slot) {
        if (bound(buys[slot - 1]) && shop_hotkeys_) {
            emit buy_card(slot);
            return true;
        }
    }
    return false;
}
