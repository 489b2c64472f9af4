// The shop's side of the HUD shell: whether the shop panel is open and allowed, the fade
// that the panel and the battle bars share, and the wallet fed from the match states. The
// bar, the panel and the offers are VhShopPanel's.
#include <cmath>

#include "ui/controls/frame_clock.h"
#include "ui/controls/tween.h"
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/vh_battle_bars.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

constexpr double SHOW_SECONDS = 0.18;
constexpr double HIDE_SECONDS = 0.14;
constexpr double HIDDEN_SCALE = 0.94;

}  // namespace

// New shop data goes in before the panel's visibility is brought in line with the two flags.
void VhMatchHud::apply_shop(const Dict& shop) {
    shop_.apply(shop);
    _set_ui_visible(shop_.panel(), shop_open_ && shop_allowed_);
}

// --- showing ---------------------------------------------------------------------------------

void VhMatchHud::toggle_shop() {
    shop_open_ = !shop_open_;
    show_shop(shop_open_);
}

// shop_open_ survives a ban: an open shop disappears when disallowed and comes back by itself once
// allowed again.
void VhMatchHud::set_shop_allowed(bool value) {
    shop_allowed_ = value;
    show_shop(shop_open_);
}

// The panel and the battle bars exclude each other. The panel is settled first, because the bars
// depend on where it is heading: they show only if it is going away and the viewer has a duel.
void VhMatchHud::show_shop(bool value) {
    shop_open_ = value;
    _set_ui_visible(shop_.panel(), shop_open_ && shop_allowed_);
    const bool panel_heading = ui_target(shop_.panel());
    _set_bars(!panel_heading && has_duel_);
    if (panel_heading) _drop_vs();
}

void VhMatchHud::_set_bars(bool shown) { _set_ui_visible(battle_bars_panel(), shown); }

Control* VhMatchHud::battle_bars_panel() const {
    return bars_ ? static_cast<Control*>(bars_->panel()) : nullptr;
}

// Tells where the panel is heading, not what is on screen: during a fade-out it is already false.
// A null panel or an unset meta also gives false.
bool VhMatchHud::ui_target(const Control* panel) const {
    return panel && panel->meta("ui_target").toBool();
}

Tween* VhMatchHud::ui_transition(Control* panel) const {
    const auto it = ui_tweens_.find(panel);
    return it == ui_tweens_.end() ? nullptr : it->second.data();
}

void VhMatchHud::_set_ui_visible(Control* panel, bool shown) {
    if (!panel) return;
    // Callers such as _update_combat repeat the same request with each frame. Without this check
    // the fade would restart every time.
    if (ui_target(panel) == shown) return;
    panel->set_meta("ui_target", shown);
    // The opposite fade must stop first, or both would drive the same opacity and scale. This also
    // keeps a stale hide from putting away a panel that was just reopened.
    if (Tween* running = ui_transition(panel)) running->kill();
    Tween* tween = FrameClock::create_tween(panel);
    ui_tweens_[panel] = tween;
    tween->set_parallel(true);
    if (shown) {
        panel->setVisible(true);
        panel->set_pivot(QPointF(panel->size().width() / 2.0, panel->size().height() / 2.0));
        panel->setOpacity(0.0);
        panel->setScale(HIDDEN_SCALE);
        tween->property(panel, "opacity", 1.0, SHOW_SECONDS, QEasingCurve::OutCubic);
        tween->property(panel, "scale", 1.0, SHOW_SECONDS, QEasingCurve::OutCubic);
    } else {
        tween->property(panel, "opacity", 0.0, HIDE_SECONDS, QEasingCurve::InCubic);
        tween->property(panel, "scale", HIDDEN_SCALE, HIDE_SECONDS, QEasingCurve::InCubic);
        // The callback has to follow the fade. It hides the panel and then restores full opacity
        // and scale, so the hidden panel is left in its normal state.
        tween->set_parallel(false);
        tween->callback([panel] {
            panel->setVisible(false);
            panel->setOpacity(1.0);
            panel->setScale(1.0);
        });
    }
}

void VhMatchHud::_sync_bar_wallet(const Dict& state) {
    const Dict* human = HudData::find_player(state, human_id_.toStdString());
    // A state without the human player leaves the wallet as it was.
    if (!human) return;
    shop_.set_wallet(dict::get_int(*human, "gold"), dict::get_int(*human, "refreshCoins"));
}
