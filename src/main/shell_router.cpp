// The screen switch: exactly one screen shows (the lobby under the menu screens), with its
// world visibility, frame-rate cap, overlay layout, music bed and fade.

#include <QPointer>

#include "app_core/game_audio.h"
#include "app_core/game_settings.h"
#include "game/match_engine.h"
#include "main/shell.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/performance_overlay.h"
#include "ui/controls/tween.h"
#include "world/world_seam.h"

namespace {

// These screens show with the lobby beneath them and play the menu music.
bool is_menu_screen(const std::string& name) {
    return name == "lobby" || name == "mode" || name == "profile" || name == "training" ||
           name == "queue" || name == "room";
}

// These screens take their frame limit and music from the screen that settings were opened from,
// so settings opened in a match keep the match music.
bool follows_settings_return(const std::string& name) {
    return name == "settings" || name == "editor" || name == "hero_editor";
}

}  // namespace

// Calling it again with the current screen still refreshes the frame limit, layout and visibility,
// but returns before the music and the fade.
void Shell::_show_screen(const std::string& name) {
    const std::string origin = _settings_return.empty() ? "lobby" : _settings_return;
    const std::string context = follows_settings_return(name) ? origin : name;
    if (_parts.set_max_fps)
        _parts.set_max_fps(GameSettings::frame_limit_for_screen(context, _gameplay_fps_limit));

    // Only "settings" borrows the layout of its origin; the editors use their own name here,
    // unlike for the frame limit.
    const std::string layout = name == "settings" ? origin : name;
    _performance->set_context(layout != "match" && layout != "hero", name != "loading");

    _loading->setVisible(name == "loading" || _keep_loading);
    const bool lobby_shown = is_menu_screen(name) || (name == "settings" && is_menu_screen(origin));
    _lobby->setVisible(lobby_shown);
    // Settings opened from a match leave the world visible behind them; opened from a menu screen,
    // they show the lobby instead.
    _world->set_visible(!lobby_shown && name != "hero");
    _lobby->set_play_open(name == "mode");
    for (const std::string& other : SCREEN_NAMES) {
        // Both were set above by wider rules. Here the lobby would be hidden under every other
        // menu screen.
        if (other == "loading" || other == "lobby") continue;
        screen(other)->setVisible(other == name);
    }

    if (name == _current_screen) return;
    const std::string previous = _current_screen;
    _current_screen = name;
    _sync_menu_music(name);
    if (name == "loading") return;

    Control* shown = screen(name);
    if (!shown) return;
    // The drawer animates itself, and so does the lobby it closes over.
    if (name == "mode" || (name == "lobby" && previous == "mode")) {
        shown->setOpacity(1.0);
        return;
    }
    shown->setOpacity(0.0);
    FrameClock::create_tween(shown)->property(shown, "opacity", 1.0, FADE_SECONDS);
}

void Shell::_sync_menu_music(const std::string& name) {
    std::string origin = name;
    if (follows_settings_return(name)) origin = _settings_return.empty() ? "lobby" : _settings_return;
    // A screen that is neither a menu nor part of a match, such as "loading", leaves the bed name
    // empty.
    std::string bed;
    if (is_menu_screen(origin)) {
        bed = "menu";
    } else if (origin == "match" || origin == "hero") {
        bed = "match";
    }
    _music_bed = bed;
    GameAudio::set_music_bed(bed);
}

void Shell::_open_settings() {
    // Opening settings from settings must not make the screen its own return target.
    if (_current_screen != "settings") _settings_return = _current_screen;
    const bool in_match =
        (_engine || _remote) && (_settings_return == "match" || _settings_return == "hero");
    _settings->set_in_match(in_match);
    _show_screen("settings");
}

void Shell::_close_settings() {
    std::string target = _settings_return.empty() ? "lobby" : _settings_return;
    if ((target == "hero" || target == "match") && (_engine || _remote)) {
        // The phase may have moved on while settings were open: opened from "hero" and closed in
        // combat, they return to "match".
        target = _current_phase == "HeroSelect" && !_viewer_left() ? "hero" : "match";
    }
    // Neither may be a return target, so both fall back to the lobby.
    if (target == "settings" || target == "editor") target = "lobby";
    _show_screen(target);
}
