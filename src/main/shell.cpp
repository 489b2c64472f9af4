/*
 * Runs the game's interface from start-up to result: it builds the screens under one root, shows
 * them by name and turns their signals into screen changes, world calls or match commands. start()
 * loads settings and profile first, then builds the screens, connects them and spawns the loading
 * task, an order the later steps rely on. Player actions meet in _act, which sends them to an
 * active remote match or else to the local engine, so the screens need not know which one is
 * running. The world, the party and the window's functions come in through Parts, and screens
 * without a factory there get their default class.
 */
#include "main/shell.h"

#include <QGraphicsItem>

#include "app_core/game_audio.h"
#include "app_core/game_settings.h"
#include "app_core/graphics_quality.h"
#include "app_core/player_name.h"
#include "app_core/profile_store.h"
#include "core/console.h"
#include "game/match_clock.h"
#include "game/match_engine.h"
#include "net/match_remote.h"
#include "net/steam_identity.h"
#include "net/steam_party.h"
#include "net/steam_party_match.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/performance_overlay.h"
#include "ui/devtools/card_editor_screen.h"
#include "ui/devtools/hero_editor_screen.h"
#include "ui/draft/arena_draft_screen.h"
#include "ui/kit/ui_kit.h"
#include "ui/screens/loading_screen.h"
#include "ui/screens/lobby_screen.h"
#include "ui/screens/match_screen.h"
#include "ui/screens/play_popup.h"
#include "ui/screens/profile_screen.h"
#include "ui/screens/queue_screen.h"
#include "ui/screens/result_screen.h"
#include "ui/screens/room_screen.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/training_screen.h"
#include "world/null_world.h"

// Each name here needs its branch in screen(): _build_tree and the resize handler use the returned
// pointer without a null check. The order is also the order in which the screens are added to the
// root.
const std::vector<std::string> Shell::SCREEN_NAMES = {
    "loading", "lobby",  "mode",     "queue",  "training",    "profile", "hero",
    "match",   "result", "settings", "editor", "hero_editor", "room"};

namespace {

// Gives the screen from the factory when one is set, otherwise a new default Screen, which has to
// derive from Seam. The factory's result is taken as it is, so it must not be null. The screen has
// no parent yet; _build_tree adds it to the root.
template <typename Seam, typename Screen>
Seam* make(const std::function<Seam*()>& factory) {
    return factory ? factory() : new Screen();
}

}  // namespace

// Only stores what it is given and starts the clock. The screens and the world pointer are set up
// in start().
Shell::Shell(std::vector<std::string> user_args, QGraphicsItem* stage, Parts parts)
    : _args(std::move(user_args)), _stage(stage), _parts(std::move(parts)) {
    _clock.start();
}

Shell::~Shell() {
    // The unhooks run first, so the party, which main keeps alive longer than the shell, is left
    // with no callback into a shell that is being taken down.
    for (auto& unhook : _party_unhooks) unhook();
    _teardown_engine();
    _retired_bridges.clear();
    _retired_engines.clear();
}

void Shell::start() {
    // The font list and the dedicated host are main()'s business, settled before the
    // application object exists.
    console::info("STARTUP: loading settings");
    GameSettings::load_settings();
    // Launch options come after the saved settings so that they win over them for this run.
    GameSettings::apply_launch_options(_args);

    // The cap in force is noted before the next lines replace it with the loading screen's limit;
    // read later, it would be that limit instead of the one meant for play. Without the part it is
    // 0.
    _gameplay_fps_limit = _parts.max_fps ? _parts.max_fps() : 0;
    if (_parts.set_max_fps)
        _parts.set_max_fps(GameSettings::frame_limit_for_screen("loading", _gameplay_fps_limit));

    GameAudio::ensure_buses();
    GameSettings::apply();
    // Has to come before the Steam persona is applied below: that hook changes the display name
    // and saves the profile, which must by then hold the player's loaded data.
    ProfileStore::load_profile();

    // Read back after the settings were applied, so the log shows the cap really in force and not
    // the one asked for.
    const int cap = _parts.max_fps ? _parts.max_fps() : 0;
    console::info("STARTUP: settings applied; graphics=" + GraphicsQuality::resolved() +
                  "; window=" + GameSettings::window_mode + "; max_fps=" + std::to_string(cap));
    console::info("STARTUP: Steam identity");
    // The identity a host sees carries the profile's name, and a Steam persona becomes it.
    SteamIdentity::set_profile_hooks([] { return ProfileStore::display_name; },
                                     [](const std::string& name) {
                                         // The persona is bounded before it is stored, so the
                                         // saved profile and the name given back by the first hook
                                         // are the same bounded text.
                                         ProfileStore::display_name = PlayerName::bounded(name);
                                         ProfileStore::save_profile();
                                     });
    SteamIdentity::apply_persona();

    // Building comes before connecting, since _connect_screens connects to the screen objects and
    // to _world, which are created or chosen here.
    _build_tree();
    _connect_screens();

    FrameClock::on_frame(this, [this](double delta) { _process(delta); });
    // The loading screen is up before its task starts, so the task's progress has a visible place
    // from its first step.
    _show_screen("loading");
    FrameClock::spawn(_run_loading(), this);
    _apply_ui_launch();
}

void Shell::_build_tree() {
    if (_parts.world) {
        // A world that was handed in is only borrowed and must outlive the shell. _own_world is
        // filled only in the other case, and the rest of the code uses _world without asking which
        // it is.
        _world = _parts.world;
    } else {
        _own_world = std::make_unique<NullWorld>();
        _world = _own_world.get();
    }

    // The interface root carries the shared theme: every widget the screens make from here on
    // (their input fields are Qt widgets, which take the application's font and palette)
    // starts from it.
    UiKit::theme().install();
    _ui = new Control(_stage);
    _ui->setObjectName("ui_root");
    _ui->set_mouse_filter(Control::MouseFilter::Ignore);
    // The root covers the window's stage and follows it; a plain item (a test's) gives its rect.
    if (auto* stage = dynamic_cast<Control*>(_stage)) {
        _ui->set_full_rect();
        // The anchors are applied at once, so the root already has the stage's size when the
        // screens are added, without waiting for a layout pass.
        _ui->apply_anchors(stage->size());
    } else {
        // With no stage at all the root takes the interface's base size, 1920 x 1080.
        _ui->set_size(_stage ? _stage->boundingRect().size() : QSizeF(1920.0, 1080.0));
    }

    _loading = make<LoadingScreenSeam, LoadingScreen>(_parts.loading);
    _lobby = make<LobbyScreenSeam, LobbyScreen>(_parts.lobby);
    _mode = make<PlayPopupSeam, PlayPopup>(_parts.mode);
    // Lifts the mode popup over its sibling screens, which are given no z index here.
    _mode->set_z_index(20);
    _queue = make<QueueScreenSeam, QueueScreen>(_parts.queue);
    _training = make<TrainingScreenSeam, TrainingScreen>(_parts.training);
    _profile = make<ProfileScreenSeam, ProfileScreen>(_parts.profile);
    _hero = make<DraftScreenSeam, ArenaDraftScreen>(_parts.hero);
    _match = make<MatchScreenSeam, MatchScreen>(_parts.match);
    _result = make<ResultScreenSeam, ResultScreen>(_parts.result);
    _settings = make<SettingsScreenSeam, SettingsScreen>(_parts.settings);
    _editor = make<EditorScreenSeam, CardEditorScreen>(_parts.editor);
    _hero_editor = make<EditorScreenSeam, HeroEditorScreen>(_parts.hero_editor);
    _room = make<RoomScreenSeam, RoomScreen>(_parts.room);
    if (_parts.grab_frame) _settings->set_backdrop_source(_parts.grab_frame);

    for (const std::string& name : SCREEN_NAMES) {
        Control* control = screen(name);
        // Hidden before it joins the root, so no screen appears until _show_screen picks it.
        control->setVisible(false);
        // Logs the class really built, which tells a factory's screen from the default one.
        console::info("STARTUP: building screen " + std::string(control->metaObject()->className()));
        _ui->add_child(control);
    }
    console::info("STARTUP: screens ready");
    // A layout pass places only the shown screens; the hidden ones take the new window too, so
    // whichever shows next is already laid out for it.
    connect(_ui, &Control::resized, this, [this] {
        for (const std::string& name : SCREEN_NAMES) screen(name)->apply_anchors(_ui->size());
    });

    // Without a stage of its own the overlay goes on the interface root, after the screens have
    // been added.
    _performance = new PerformanceOverlay(_parts.overlay_stage ? _parts.overlay_stage : _ui);
    // The overlay asks for the ping through this callback, so it follows the shell from lobby to
    // match without being told of the change.
    _performance->ping_source = [this] { return _performance_ping(); };
}

// Gives null for a name it does not know, so a caller with a name from outside has to check. The
// names are those of SCREEN_NAMES.
Control* Shell::screen(const std::string& name) const {
    if (name == "loading") return _loading;
    if (name == "lobby") return _lobby;
    if (name == "mode") return _mode;
    if (name == "queue") return _queue;
    if (name == "training") return _training;
    if (name == "profile") return _profile;
    if (name == "hero") return _hero;
    if (name == "match") return _match;
    if (name == "result") return _result;
    if (name == "settings") return _settings;
    if (name == "editor") return _editor;
    if (name == "hero_editor") return _hero_editor;
    if (name == "room") return _room;
    return nullptr;
}

// Counts the click and plays its sound. Handlers that call _act without it, such as those for
// talents and stances, add no click of their own.
void Shell::_click() {
    ++_clicks;
    GameAudio::play_ui();
}

// The reply is not used: a refused command changes nothing.
void Shell::_act(const Dict& command) {
    // The spy sees every command before it is dispatched, also one that then finds neither a
    // remote match nor an engine and is dropped.
    if (_command_spy) _command_spy(command);
    // An active remote match goes first. A remote that exists but is not active falls through to
    // the local engine, where the command is applied in the human player's name.
    if (_remote && _remote->is_active()) {
        _remote->send_command(command);
    } else if (_engine) {
        _engine->apply_command(_engine->get_human_id(), command);
    }
}

// Every signal of every screen, and what the shell does with it.
void Shell::_connect_screens() {
    // The handler keeps the bare character pointer, so show() may be given only text that lives as
    // long as the connection, such as the literals below.
    auto show = [this](const char* name) { return [this, name] { _show_screen(name); }; };
    // Makes a handler for a command that is the same each time: command(true, reroll) clicks and
    // then acts, command(false, stance) only acts. The command is copied into the handler. Signals
    // that carry a value build their command in a lambda of their own.
    auto command = [this](bool click, Dict cmd) {
        return [this, click, cmd] {
            if (click) _click();
            _act(cmd);
        };
    };

    // A retry spawns the same loading task that start() does, so both run the same steps.
    connect(_loading, &LoadingScreenSeam::retry_requested, this,
            [this] { FrameClock::spawn(_run_loading(), this); });
    // The code 0 travels through quit_requested to main, which ends the event loop with it.
    connect(_loading, &LoadingScreenSeam::quit_requested, this, [this] { Q_EMIT quit_requested(0); });
    _connect_party();
    _connect_room();
    connect(_mode, &PlayPopupSeam::local_match_requested, this,
            [this](const Dict& options) { _on_local_match_requested(options); });
    connect(_mode, &PlayPopupSeam::mode_chosen, this,
            [this](const QString& mode) { _on_mode_chosen(mode.toStdString()); });
    connect(_lobby, &LobbyScreenSeam::play_pressed, this, show("mode"));
    connect(_lobby, &LobbyScreenSeam::profile_pressed, this, [this] {
        // One profile screen serves the player and everyone else, so it is filled right before it
        // is shown; otherwise it could still hold whoever was viewed last.
        _profile->show_self();
        _show_screen("profile");
    });
    connect(_lobby, &LobbyScreenSeam::player_profile_pressed, this, [this](const Dict& player) {
        _profile->set_player(player);
        _show_screen("profile");
    });
    connect(_profile, &ProfileScreenSeam::party_action_requested, this,
            [this](const QString& action, const Dict& player) {
                // The profile screen does not act on the party itself; the lobby carries out the
                // action.
                _lobby->profile_party_action(action, player);
            });
    connect(_lobby, &LobbyScreenSeam::ranked_requested, this, [this] {
        _mode->_select("Рейтинг");
        _show_screen("mode");
    });
    connect(_lobby, &LobbyScreenSeam::settings_pressed, this, [this] { _open_settings(); });
    // Practice ignores the party: it is always a solo match.
    connect(_lobby, &LobbyScreenSeam::practice_requested, this, [this](const QString& hero) {
        // Takes the same path as the training screen's start, with the options fixed here and the
        // hero from the lobby passed along as presetHero.
        _on_training_start(Dict{{"mode", "training"},
                                {"training", true},
                                {"presetHero", hero.toStdString()},
                                {"botCount", 7}});
    });
    connect(_lobby, &LobbyScreenSeam::search_cancel_pressed, this, [this] { _on_queue_cancel(); });
    connect(_mode, &PlayPopupSeam::back_pressed, this, show("lobby"));
    connect(_training, &TrainingScreenSeam::start_requested, this,
            [this](const Dict& options) { _on_training_start(options); });
    connect(_training, &TrainingScreenSeam::back_pressed, this, show("lobby"));
    // Leaving aborts the queue directly, while cancelling, here or from the lobby, goes through
    // _on_queue_cancel.
    connect(_queue, &QueueScreenSeam::leave_requested, this, [this] {
        _click();
        _abort_queue();
    });
    connect(_queue, &QueueScreenSeam::cancel_requested, this, [this] { _on_queue_cancel(); });
    connect(_profile, &ProfileScreenSeam::back_pressed, this, show("lobby"));

    connect(_hero, &DraftScreenSeam::gladiator_selected, this, [this](const QString& id) {
        _click();
        _act({{"t", "pick"}, {"id", id.toStdString()}});
        const std::string viewer = _viewer_id();
        // The viewer's model in the world changes at once, without waiting for the command's
        // outcome. With no viewer id there is no model to change, and only the command is sent.
        if (!viewer.empty()) _world->set_hero(QString::fromStdString(viewer), id);
    });
    connect(_hero, &DraftScreenSeam::menu_requested, this, [this] { _open_settings(); });
    connect(_hero, &DraftScreenSeam::refresh_coin_spent, this, [this](int amount) {
        _click();
        _act({{"t", "coin"}, {"amount", amount}});
    });

    connect(_match, &MatchScreenSeam::settings_pressed, this, [this] { _open_settings(); });
    connect(_match, &MatchScreenSeam::spectate_requested, this,
            [this](const QString& id) { _world->spectate_player(id); });
    connect(_match, &MatchScreenSeam::world_clicked, this,
            [this](QPointF pos) { _world->try_spectate(pos); });
    connect(_match, &MatchScreenSeam::world_scrolled, this,
            [this](int direction) { _world->zoom_by(direction); });
    // The way back from the world: a click there only tries to spectate, and the match screen
    // learns of a new target through this signal, wherever the change came from.
    connect(_world, &WorldSeam::spectate_target_changed, this,
            [this](const QString& id) { _match->focus_spectate(id); });
    connect(_match, &MatchScreenSeam::buy_card, this, [this](int slot) {
        _click();
        _act({{"t", "buy"}, {"slot", slot}});
    });
    connect(_match, &MatchScreenSeam::buy_random_pressed, this, command(true, {{"t", "buy_random"}}));
    connect(_match, &MatchScreenSeam::reroll_pressed, this, command(true, {{"t", "reroll"}}));
    connect(_match, &MatchScreenSeam::toggle_lock_pressed, this, command(true, {{"t", "lock"}}));
    connect(_match, &MatchScreenSeam::ready_pressed, this, command(true, {{"t", "ready"}}));
    connect(_match, &MatchScreenSeam::pause_toggled, this, [this](bool paused) {
        _click();
        // The command carries the wanted state, paused or not, where lock and ready send no value.
        _act({{"t", "pause"}, {"value", paused}});
    });
    connect(_match, &MatchScreenSeam::next_round_pressed, this, command(true, {{"t", "advance"}}));
    connect(_match, &MatchScreenSeam::talent_chosen, this, [this](const QString& id) {
        // Unlike buying a card, this sends the command without a click from the shell.
        _act({{"t", "talent"}, {"id", id.toStdString()}});
    });
    connect(_match, &MatchScreenSeam::stance_pressed, this, command(false, {{"t", "stance"}}));
    connect(_match, &MatchScreenSeam::pause_vote_requested, this,
            command(false, {{"t", "pause_vote"}}));
    connect(_match, &MatchScreenSeam::buy_shard, this, [this](const QString& id) {
        _click();
        _act({{"t", "buy_shard"}, {"id", id.toStdString()}});
    });
    connect(_match, &MatchScreenSeam::leave_pressed, this, [this] { _on_leave_match(); });

    connect(_result, &ResultScreenSeam::again_pressed, this, [this] { _on_play_again(); });
    connect(_result, &ResultScreenSeam::lobby_pressed, this, [this] {
        _click();
        go_lobby();
    });
    connect(_settings, &SettingsScreenSeam::closed, this, [this] { _close_settings(); });
    connect(_settings, &SettingsScreenSeam::leave_match_requested, this,
            [this] { _on_settings_leave_match(); });
    connect(_settings, &SettingsScreenSeam::editor_requested, this, [this] {
        _click();
        _show_screen("editor");
    });
    connect(_settings, &SettingsScreenSeam::hero_editor_requested, this, [this] {
        _click();
        _show_screen("hero_editor");
    });
    // The editors go back where settings would: an editor closed after the draft it was
    // opened from has ended must not show that ended draft.
    for (EditorScreenSeam* editor : {_editor, _hero_editor}) {
        connect(editor, &EditorScreenSeam::closed, this, [this] {
            _click();
            _close_settings();
        });
    }
}

// The number for the overlay, with -1 standing for no ping. A remote match gives its own latency,
// and its mere existence is enough here, while _act also wants it active. With no match the
// lobby's server latency is shown: 40 there reads 40 in the lobby and -1 once a local engine
// exists.
int Shell::_performance_ping() const {
    if (_remote) return _remote->latency_ms();
    if (_engine) return -1;  // a match on this machine has no ping
    return _lobby ? _lobby->server_latency_ms() : -1;
}

// --- StartupCheckHost --------------------------------------------------------------------

FrameTask Shell::wait_frames(int count) { co_await FrameClock::frames(count); }

// Suspends only the awaiting task; the frame clock resumes it, so the window keeps drawing
// meanwhile, but the wait ends only if frames are running.
FrameTask Shell::wait_seconds(double seconds) { co_await FrameClock::seconds(seconds); }

// The match clock's time as a double, which holds whole milliseconds exactly up to 2^53.
double Shell::now_ms() const { return double(MatchClock::now_ms()); }
