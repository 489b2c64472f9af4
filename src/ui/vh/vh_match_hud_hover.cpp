// The hover hero card's entry points that the roster rows call: open for a player, the
// delayed hide and the close. The card's own widgets hang on these.
#include "ui/frame_clock.h"
#include "ui/vh/vh_match_hud.h"

namespace {
constexpr double HIDE_DELAY = 0.22;
}

void VhMatchHud::_show_hover(const QString& player_id) {
    // A row that has shown nobody yet opens nothing.
    if (player_id.isEmpty()) return;
    ++hover_generation_;
    hover_player_ = player_id;
}

void VhMatchHud::_queue_hover_hide() {
    const int generation = hover_generation_;
    FrameClock::after(HIDE_DELAY, this, [this, generation] {
        if (generation != hover_generation_) return;
        _close_hover();
    });
}

void VhMatchHud::_close_hover() {
    hover_player_.clear();
    ++hover_generation_;
    _hide_tip();
}
