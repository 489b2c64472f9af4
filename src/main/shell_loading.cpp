// The loading sequence into the lobby, and the developer --ui launches that jump to a screen
// or to a staged match.

#include <QString>
#include <algorithm>
#include <cctype>

#include "app_core/game_audio.h"
#include "core/console.h"
#include "data/game_config.h"
#include "game/match_engine.h"
#include "main/shell.h"
#include "ui/controls/frame_clock.h"

namespace {

// Adapter that lets the startup diagnostics report to the loading screen without knowing its type:
// each call passes straight through to the screen. It borrows the pointer and owns nothing.
// _run_loading keeps it as a local of the coroutine, so it stays alive across the co_await of the
// checks.
class LoadingView : public StartupLoadingView {
  public:
    explicit LoadingView(LoadingScreenSeam* screen) : screen_(screen) {}
    void set_stage(int index) override { screen_->set_stage(index); }
    void set_progress(double value) override { screen_->set_progress(value); }
    void set_status(const QString& text) override { screen_->set_status(text); }
    void show_failure(const QString& text) override { screen_->show_failure(text); }

  private:
    LoadingScreenSeam* screen_;
};

// Works on its own copy and erases blanks from the front, then from the back, so " Shop " becomes
// "shop" and an all-blank text becomes "". The lambdas take unsigned char because isspace and
// tolower are undefined for negative char values.
std::string trimmed_lower(std::string text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

FrameTask Shell::_run_loading() {
    const bool diagnostics = StartupChecks::should_run(_args);
    console::info(std::string("STARTUP: diagnostics ") + (diagnostics ? "requested" : "skipped"));
    if (diagnostics) {
        LoadingView view(_loading);
        bool passed = false;
        co_await StartupChecks::run(*this, view, passed);
        if (!passed) co_return;  // the failure view waits for a retry or the close button
    }
    // The bar ends in the same region on both paths but starts apart: 0.86, 0.93, 0.97 after
    // diagnostics, against 0.2, 0.65, 0.9 without them.
    _loading->set_progress(diagnostics ? 0.86 : 0.2);
    _loading->set_stage(5);
    _loading->set_status("Подготовка лобби…");
    co_await FrameClock::frames(2);

    _loading->set_progress(diagnostics ? 0.93 : 0.65);
    _loading->set_status("Подключение звука…");
    // Yields a frame so the new status can be drawn before the audio setup, which runs without
    // giving control back.
    co_await FrameClock::frames(1);
    console::info("STARTUP: audio setup");
    GameAudio::setup(this);
    console::info("STARTUP: audio ready");

    _loading->set_progress(diagnostics ? 0.97 : 0.9);
    co_await FrameClock::seconds(0.35);

    _show_screen("lobby");
    _lobby->refresh_profile_header();
    // The loading screen finishes its bar and fades out above the lobby.
    _loading->_suppress_show = true;
    // The lobby is already the current screen here; the loading screen is shown again and raised
    // above it only for the length of finish(), then hidden and put back to its normal depth.
    _loading->setVisible(true);
    _loading->set_z_index(100);
    co_await _loading->finish();
    _loading->setVisible(false);
    _loading->set_z_index(0);
    // Releases _launch_ui_screen, which polls this flag. With a launch pending, settling is left
    // to that coroutine, otherwise launch_settled() would turn true before the requested screen
    // shows.
    _lobby_ready = true;
    console::info("STARTUP: lobby ready");
    if (!_launch_pending) _launch_settled = true;
}

std::string Shell::ui_launch_key(const std::vector<std::string>& user_args) {
    // Writing the bound as i + 1 keeps an empty list from underflowing and skips a trailing "--ui"
    // with no value. The next argument is taken whatever it looks like: {"--ui", "--ui", "shop"}
    // gives "--ui".
    for (size_t i = 0; i + 1 < user_args.size(); ++i) {
        if (user_args[i] == "--ui") return trimmed_lower(user_args[i + 1]);
    }
    return {};
}

void Shell::_apply_ui_launch() {
    const std::string key = ui_launch_key(_args);
    if (key.empty()) return;
    // Set at once, not in the deferred call, so the end of _run_loading can't mistake the run for
    // one without a launch.
    _launch_pending = true;
    FrameClock::defer(this, [this, key] { FrameClock::spawn(_launch_ui_screen(key), this); });
}

// Takes the key by value because the coroutine outlives the call that started it. If the lobby
// isn't ready within LAUNCH_GUARD_SECONDS, the wait ends and the launch goes on regardless.
FrameTask Shell::_launch_ui_screen(std::string key) {
    // The launch acts once the lobby shows: while the loading screen still fades out above
    // it, the settings' backdrop would picture the loading screen, and a staged match would
    // drive the same loading bar as the fade.
    const double started = FrameClock::time();
    while (!_lobby_ready && FrameClock::time() - started < LAUNCH_GUARD_SECONDS)
        co_await FrameClock::frames(1);
    // One frame of the lobby alone, so the last picture drawn is the lobby's.
    co_await FrameClock::frames(1);

    if (key == "lobby" || key == "mode" || key == "settings" || key == "profile") {
        if (key == "settings") {
            _settings_return = "lobby";
            _settings->set_in_match(false);
            _show_screen("settings");
        } else {
            if (key == "profile") _profile->show_self();
            _show_screen(key);
        }
        console::info("UI-LAUNCH: " + key + " -> screen=" + _current_screen);
    } else if (key == "hero") {
        // Changed before the match begins, so the draft stays open for an hour. The value is
        // shared configuration and isn't restored here.
        GameConfig::HERO_SELECT_SECONDS = 3600.0;
        _begin_match(Dict{{"mode", "training"}});
        console::info("UI-LAUNCH: hero -> live native draft");
    } else if (key == "shop" || key == "prep" || key == "battle" || key == "result") {
        co_await _launch_ui_match(key);
    } else {
        console::error("UI: неизвестный экран '" + key + "'");
    }
    _launch_pending = false;
    _launch_settled = true;
}

FrameTask Shell::_launch_ui_match(std::string phase) {
    GameConfig::PREPARATION_SECONDS = 0.2;
    GameConfig::SHOP_SECONDS = 3600.0;
    GameConfig::PRE_FIGHT_SECONDS = 0.2;
    GameConfig::COMBAT_MAX_SECONDS = 600.0;
    GameConfig::HERO_SELECT_SECONDS = 0.2;
    _launch_match(Dict{{"mode", "training"}, {"presetHero", "h_warden"}, {"infiniteGold", true}});

    const double guard_start = FrameClock::time();
    // The start is taken once, so the three waits below share a single budget of 20 seconds.
    const auto within_guard = [&] { return FrameClock::time() - guard_start < LAUNCH_GUARD_SECONDS; };
    while (!_engine && within_guard()) co_await FrameClock::frames(1);
    // _launch_match may only have spawned a task that builds the world first, so the engine can
    // appear some frames later, or not within the guard.
    if (!_engine) {
        console::error("UI: движок матча не поднялся");
        co_return;
    }
    co_await FrameClock::seconds(0.4);
    // The engine is tested again on every pass, since a frame given away may tear the match down.
    while (_engine && _engine->get_phase() != "Shop" && within_guard())
        co_await FrameClock::frames(1);
    if (_engine) _engine->apply_command(_engine->get_human_id(), Dict{{"t", "ready"}});
    while (_engine && _engine->get_phase() != "Combat" && within_guard())
        co_await FrameClock::frames(1);

    if (phase == "result" && _engine) {
        const std::string human = _engine->get_human_id();
        // A hand-made summary goes straight to the result screen. _on_match_finished is bypassed,
        // so the 18 rating points are only displayed and no result is recorded in the profile.
        const Dict entry{{"id", human},       {"name", "Игрок"}, {"gladiatorId", "h_warden"},
                         {"gladiatorName", "Хранитель"}, {"placement", 1}, {"lives", 3},
                         {"level", 7}};
        const Dict summary{
            {"winner", Dict{{"id", human}, {"name", "Игрок"}, {"gladiatorId", "h_warden"}}},
            {"rounds", 1},
            {"players", Dict::array({entry})}};
        _show_screen("result");
        _result->set_result(summary, QString::fromStdString(human), 18, true);
    }
    console::info("UI-LAUNCH: " + phase + " -> screen=" + _current_screen);
}
