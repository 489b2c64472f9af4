#pragma once
// Shell: the root of the interactive program and the one object that knows every other part.
// It loads and applies the settings, creates the world and the interface root with its
// thirteen screens, wires their signals, runs the loading sequence into the lobby, switches
// screens (frame-rate cap, overlay layout, music bed, fade), runs the developer --ui launches
// runs the simulated search, and starts, drives and tears down local and party matches.
// Screens never call the engine: they emit signals and the shell turns them into commands for
// the local engine or, in a party member's match, for the remote host.
//
// Owned by main() for the whole run. The world, the screens and the party it is given (real, or
// the tests' fakes) live as long as the shell; the engine and the bridges live for one match.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <random>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_core/startup_checks.h"
#include "core/dict.h"
#include "core/frame_task.h"
#include "ui/kit/screen_seams.h"

class Control;
class MatchEngine;
class MatchRemote;
class PerformanceOverlay;
class QGraphicsItem;
class SteamParty;
class SteamPartyMatch;
class WorldSeam;

class Shell : public QObject, private StartupCheckHost {
    Q_OBJECT
  public:
    // The parts the shell builds on; anything left empty gets its stand-in.
    struct Parts {
        WorldSeam* world = nullptr;  // not owned; a NullWorld of the shell's own when empty
        std::function<LoadingScreenSeam*()> loading;
        std::function<LobbyScreenSeam*()> lobby;
        std::function<PlayPopupSeam*()> mode;
        std::function<QueueScreenSeam*()> queue;
        std::function<TrainingScreenSeam*()> training;
        std::function<ProfileScreenSeam*()> profile;
        std::function<DraftScreenSeam*()> hero;
        std::function<MatchScreenSeam*()> match;
        std::function<ResultScreenSeam*()> result;
        std::function<SettingsScreenSeam*()> settings;
        std::function<EditorScreenSeam*()> editor;
        std::function<EditorScreenSeam*()> hero_editor;
        std::function<RoomScreenSeam*()> room;
        // The window's last drawn picture (the settings screen blurs it behind itself).
        std::function<QImage()> grab_frame;
        // The window-sized layer the frame-rate overlay sits on; the interface root when empty.
        QGraphicsItem* overlay_stage = nullptr;
        // The one party of the run, shared by the lobby and the drawer; not owned, and it must
        // outlive the shell. Without one the player is alone (no party notices, no party
        // matches). The shell steps it every frame.
        SteamParty* party = nullptr;
        // The monotonic clock in microseconds (search joins and launch, the phase countdowns
        // of a remote match); the match clock when empty.
        std::function<std::int64_t()> clock;
        // The process-wide random source of the search: a uniform whole number from lo to hi
        // inclusive; an unseeded generator of the shell's own when empty.
        std::function<int(int lo, int hi)> random_int;
        // Sets the runtime's frame-rate cap (0: uncapped); reads it back.
        std::function<void(int)> set_max_fps;
        std::function<int()> max_fps;
    };

    // The screen names of the router, in the order the screens are built.
    static const std::vector<std::string> SCREEN_NAMES;
    static constexpr double MAX_ENGINE_STEP = 0.25;  // a stalled frame advances the match this much
    static constexpr double LAUNCH_GUARD_SECONDS = 20.0;
    static constexpr double FADE_SECONDS = 0.25;
    // The simulated search: the first join, each further join (ms), the launch after Found (s).
    static constexpr int FIRST_JOIN_MIN_MS = 700, FIRST_JOIN_MAX_MS = 2200;
    static constexpr int NEXT_JOIN_MIN_MS = 1200, NEXT_JOIN_MAX_MS = 4200;
    static constexpr double FOUND_LAUNCH_SECONDS = 1.6;
    static constexpr int QUEUE_FULL = 8;
    static constexpr int RANKED_LEAVE_PENALTY = 30;

    // user_args: the arguments after the program's own. stage: the item the interface root
    // hangs under and covers, following its size (the window's widened stage in the program).
    Shell(std::vector<std::string> user_args, QGraphicsItem* stage, Parts parts);
    ~Shell() override;

    // The start-up: settings, audio buses, profile, world, screens, connections, the loading
    // sequence and the --ui launch.
    void start();

    // --- queries for the program and its tests ---
    PerformanceOverlay* performance_overlay() const { return _performance; }
    const std::string& current_screen() const { return _current_screen; }
    Control* screen(const std::string& name) const;
    MatchEngine* engine() const { return _engine.get(); }
    SteamPartyMatch* host() const { return _host.get(); }
    MatchRemote* remote() const { return _remote.get(); }
    bool queue_running() const { return _queue_running; }
    bool queue_found() const { return _queue_found; }
    int queue_count() const { return _queue_count; }
    const std::string& last_mode() const { return _last_mode; }
    WorldSeam* world() const { return _world; }
    Control* ui_root() const { return _ui; }
    // True once a --ui launch has done all it does (or there was none, and the lobby shows).
    bool launch_settled() const { return _launch_settled; }
    int gameplay_fps_limit() const { return _gameplay_fps_limit; }
    const std::string& current_phase() const { return _current_phase; }
    const std::string& music_bed() const { return _music_bed; }
    int clicks() const { return _clicks; }
    // Every command the shell sends, as it sends it (tests watch the wiring through it).
    void set_command_spy(std::function<void(const Dict&)> spy) { _command_spy = std::move(spy); }

    // The key of the first "--ui" with an argument after it, trimmed and lowercased; "" if none.
    static std::string ui_launch_key(const std::vector<std::string>& user_args);

    // --- operations the screens' signals reach ---
    void _show_screen(const std::string& name);
    void _open_settings();
    void _close_settings();
    void _launch_match(const Dict& options);
    void _begin_match(const Dict& options);
    void _teardown_engine();
    void _on_leave_match();
    void _on_settings_leave_match();
    void _on_play_again();
    void go_lobby();
    // The drawer's bot or lobby match, its search modes, and a solo match of the training kind.
    void _on_local_match_requested(const Dict& options);
    void _on_mode_chosen(const std::string& mode);
    void _on_training_start(const Dict& options);
    // The simulated search.
    void _start_queue(const std::string& mode);
    void _on_queue_cancel();
    void _abort_queue();
    // A party match; owner is the Steam id of the party's leader.
    void _begin_party_match(const std::string& session, const std::string& mode,
                            std::uint64_t owner);
    // A match shown from a remote host (a party member's bridge, or any MatchRemote): the
    // previous match is torn down, the loading screen shows until the first live state seats
    // the world, commands go to the remote while it is active.
    void _join_remote_match(std::unique_ptr<MatchRemote> remote);
    // The room screen: the card's buttons join a server or an address, ask the host to start,
    // and go back to the lobby.
    void _on_room_join(const std::string& address);
    void _join_room(const std::string& address);
    void _on_room_start();
    void _on_room_leave();
    int _performance_ping() const;
    std::string _viewer_id() const;
    bool _viewer_left() const;
    std::string _match_mode() const;

  signals:
    // Asked to quit the program with this exit code.
    void quit_requested(int code);

  private:
    // StartupCheckHost: the frames and timers the diagnostics wait on.
    FrameTask wait_frames(int count) override;
    FrameTask wait_seconds(double seconds) override;
    double now_ms() const override;

    void _build_tree();
    void _connect_screens();
    void _sync_menu_music(const std::string& name);
    void _seat_world(const std::vector<const Dict*>& players, const std::string& human_id,
                     bool training, bool manual_next);
    void _process(double delta);
    void _on_match_state(const Dict& state);
    void _on_shop_state(const Dict& shop);
    void _on_combat_frame(const Dict& frame);
    void _on_round_result(const Dict& result);
    void _on_match_finished(const Dict& payload);
    double _now() const;
    double _monotonic() const;
    int _random(int lo, int hi);
    void _step_queue();
    void _stop_queue();
    void _party_notice(const std::string& text);
    bool _in_party() const;
    void _connect_party();
    void _connect_room();
    void _bind_payloads_of(MatchRemote& bridge);
    void _click();
    void _act(const Dict& command);

    FrameTask _run_loading();
    FrameTask _launch_match_task(Dict options);
    void _apply_ui_launch();
    FrameTask _launch_ui_screen(std::string key);
    FrameTask _launch_ui_match(std::string phase);

    std::vector<std::string> _args;
    QGraphicsItem* _stage = nullptr;
    Parts _parts;
    std::unique_ptr<WorldSeam> _own_world;
    QElapsedTimer _clock;

    // The members in the order the shell holds them.
    WorldSeam* _world = nullptr;
    Control* _ui = nullptr;
    LoadingScreenSeam* _loading = nullptr;
    bool _keep_loading = false;
    LobbyScreenSeam* _lobby = nullptr;
    PlayPopupSeam* _mode = nullptr;
    QueueScreenSeam* _queue = nullptr;
    TrainingScreenSeam* _training = nullptr;
    ProfileScreenSeam* _profile = nullptr;
    DraftScreenSeam* _hero = nullptr;
    MatchScreenSeam* _match = nullptr;
    ResultScreenSeam* _result = nullptr;
    SettingsScreenSeam* _settings = nullptr;
    PerformanceOverlay* _performance = nullptr;
    EditorScreenSeam* _editor = nullptr;
    EditorScreenSeam* _hero_editor = nullptr;
    std::unique_ptr<MatchEngine> _engine;
    std::unique_ptr<SteamPartyMatch> _host;
    std::unique_ptr<MatchRemote> _remote;
    RoomScreenSeam* _room = nullptr;
    bool _match_live = false;
    // The seated match's territories are not handed out yet (its first preparation does it).
    bool _territories_pending = false;
    double _ends_at = 0.0;
    std::string _current_phase;
    std::string _previous_phase;
    std::string _current_screen;
    std::string _settings_return = "lobby";
    long long _match_start_ms = 0;
    Dict _round_result_cache = Dict::object();
    std::string _last_mode = "casual";
    std::string _queue_mode = "casual";
    int _queue_count = 1;
    bool _queue_found = false;
    // When a found search launches, on the monotonic clock: a wall clock stepped back must not
    // hold a full search (whose cancel bans) for the length of the step.
    double _found_at = 0.0;
    double _queue_started_at = 0.0;
    long long _next_join_in = 0;  // ms after the start
    bool _queue_running = false;
    Dict _last_training_options = Dict::object();
    int _gameplay_fps_limit = 0;

    // Freed when the next frame starts: bridges first, as they let go of their engine.
    std::vector<std::unique_ptr<MatchRemote>> _retired_bridges;
    std::vector<std::unique_ptr<MatchEngine>> _retired_engines;
    std::vector<std::function<void()>> _party_unhooks;  // undo our hooks on the party's signals
    bool _launch_settled = false;
    std::string _music_bed;
    int _clicks = 0;
    std::function<void(const Dict&)> _command_spy;
    bool _launch_pending = false;
    // The loading sequence has ended in the lobby and the loading screen has faded away.
    bool _lobby_ready = false;
    std::mt19937 _rng{std::random_device{}()};
};
