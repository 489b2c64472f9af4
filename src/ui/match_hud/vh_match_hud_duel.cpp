// The duel intake of the arena HUD: finding the viewer's duel in each combat frame, keeping
// both sides for the effect figures and feeding the battle bars, which this file creates.
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/vh_battle_bars.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

// Strips one trailing GHOST_SUFFIX, so a ghost's id compares equal to its player's id. The length
// check comes first because the unsigned subtraction would wrap around for a shorter id.
std::string without_ghost(std::string id) {
    const std::string_view suffix = HudData::GHOST_SUFFIX;
    if (id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0)
        id.resize(id.size() - suffix.size());
    return id;
}

// A duel entry read through its last snapshot when it carries several.
const Dict& snapshot_of(const Dict& duel) {
    const Dict& snapshots = dict::get_array(duel, "snapshots");
    // The last snapshot stands for the duel. Without a usable one the entry itself is read, so
    // callers handle both shapes alike.
    if (!snapshots.empty() && snapshots.back().is_object()) return snapshots.back();
    return duel;
}

}  // namespace

void VhMatchHud::_build_combat_bars(Control* parent) {
    bars_ = new VhBattleBars();
    parent->add_child(bars_);
    bars_->build(parent);
    connect(bars_, &VhBattleBars::style_hovered, this,
            [this](Control* anchor, const QString& style_id, const QString& player_id) {
                _show_effect_tip(anchor, style_id.toStdString(), player_id.toStdString());
            });
    connect(bars_, &VhBattleBars::style_unhovered, this, [this] { _hide_tip(); });
    // The meta must agree with the hidden panel. _set_ui_visible compares against it, so the first
    // request to show really starts a fade and a request to hide changes nothing.
    bars_->panel()->set_meta("ui_target", false);
    bars_->panel()->setVisible(false);
}

// Takes the first duel that has the viewer on either side and ignores the rest. Ghost suffixes are
// removed from all ids before they are compared.
void VhMatchHud::_update_combat(const Dict& frame, const QString& viewer_id) {
    const std::string viewer = without_ghost(viewer_id.toStdString());
    for (const Dict& entry : dict::get_array(frame, "duels")) {
        const Dict& duel = snapshot_of(entry);
        const Dict& left = dict::get_object(duel, "left");
        const Dict& right = dict::get_object(duel, "right");
        // The snapshot's own playerId wins; the outer entry's leftId or rightId is the fallback.
        const std::string left_id = without_ghost(
            dict::get_string(left, "playerId", dict::get_string(entry, "leftId")));
        const std::string right_id = without_ghost(
            dict::get_string(right, "playerId", dict::get_string(entry, "rightId")));
        if (left_id != viewer && right_id != viewer) continue;
        has_duel_ = true;
        self_on_left_ = left_id == viewer;
        // While the shop panel is up the bars stay hidden, but has_duel_ is already recorded, so
        // show_shop can bring them back when the shop closes.
        if (!(shop_open_ && shop_allowed_)) _set_bars(true);
        viewer_side_ = self_on_left_ ? left : right;
        enemy_side_ = self_on_left_ ? right : left;
        if (stats_.panel()) stats_.show_sides(viewer_side_, enemy_side_);
        if (bars_) bars_->update(left, right, self_on_left_);
        return;
    }
    // Reached when no duel involves the viewer. Clearing the flag also keeps a closing shop from
    // showing the bars again.
    has_duel_ = false;
    _set_bars(false);
}
