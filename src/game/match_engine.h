#pragma once
// MatchEngine: the authoritative referee of one match of up to eight players. It owns the
// players' live records, the match's three random streams, its shop and its duel simulator,
// walks the match through its phases and reports everything through five payload signals.
// Its holder (the shell, the network host, the party relay) configures it, seats players,
// calls run(), feeds commands with apply_command() and drives time with advance(seconds).
// One engine serves one match.
//
// The engine never reads a real-time clock while a match runs: its time moves only with
// advance(), and its seeds come once from MatchClock at creation.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dict.h"
#include "core/frame_task.h"
#include "core/rng.h"
#include "core/signal.h"
#include "services/stats_service.h"

class ShopService;
class CombatService;
struct DuelRecord;

class MatchEngine {
public:
    MatchEngine();
    // All three streams and the engine's time start from one reading of the clock; this one
    // takes the reading as given (a headless match from a seed), the one above asks MatchClock.
    explicit MatchEngine(int64_t clock_ms);
    ~MatchEngine();
    MatchEngine(const MatchEngine&) = delete;
    MatchEngine& operator=(const MatchEngine&) = delete;

    // The five payload signals (plus the preset hero notice nothing listens to).
    Signal<const Dict&> match_state_updated;
    Signal<const Dict&> shop_state_updated;
    Signal<const Dict&> combat_frame;
    Signal<const Dict&> round_result;
    Signal<const Dict&> match_finished;
    Signal<const std::string&> preset_hero_chosen;

    Dict options = Dict::object();
    bool paused = false;
    // Seconds between two shown combat frames; 0 plays every duel out at once. Taken from
    // GameConfig when the engine is made, so engines on other threads may each keep their own.
    double playback_frame_seconds;
    // True when nobody will receive combat frames (a headless match): the duels are then
    // recorded without their presentation and combat_frame is never emitted.
    bool combat_frames_unseen = false;

    static constexpr int TALENT_LEVELS[3] = {5, 10, 15};

    // Setup and seating.
    void configure(const Dict& opts);
    Dict setup_human(const std::string& display_name, const std::string& player_id = "player");
    Dict add_human(const std::string& player_id, const std::string& display_name);
    void drop_human(const std::string& player_id);
    int human_count() const;
    void fill_bots(int bot_count = 7);
    void fill_remaining_bots();

    // Running.
    void run();
    // One frame of the host's main loop: the engine's time moves on by `seconds` (negative or
    // NaN counts as 0) and the phase loop takes its next step.
    void advance(double seconds);
    Dict apply_command(const std::string& player_id, const Dict& cmd);
    void stop();
    void set_paused(bool value);
    void request_pause_vote();
    void request_advance();
    void abandon_match();
    void select_gladiator(const std::string& gladiator_id);
    void spend_refresh_coin(int amount);
    void buy_card(int slot);
    void buy_random();
    void buy_shard(const std::string& shard_id);
    void reroll();
    void set_ready();
    void choose_talent(const std::string& talent_id);

    // Queries.
    const std::string& get_phase() const { return _phase; }
    const std::string& get_human_id() const { return _human_id; }
    int round() const { return _round; }
    // Every seated player sorted by slot; the live records.
    std::vector<const Dict*> get_player_states() const;
    const Dict* player(const std::string& id) const;
    bool is_human_left() const;
    bool is_human_eliminated() const;
    Dict snapshot_for(const std::string& viewer_id) const;
    Dict shop_snapshot(const std::string& player_id) const;
    // The engine's clock in seconds (the host's monotonic clock at creation + advanced time).
    double now() const { return _now; }
    bool is_started() const { return _started; }
    // The phase loop has returned (finished or stopped).
    bool is_over() const { return _started && _loop.done(); }

private:
    friend class MatchEngineTestAccess;

    // Seating and commands.
    void _style_draw();
    std::vector<std::string> _allowed_heroes() const;
    Dict& _seat(Dict state);
    Dict* _controllable(const std::string& player_id);
    Dict* _find(const std::string& id);
    std::vector<Dict*> _players_in_slot_order();
    std::vector<Dict*> _active_players();
    int _lowest_free_slot() const;
    bool _slot_taken(int slot) const;
    bool _shop_usable() const;
    void _ensure_offers(Dict& state);
    void _count_purchase(const std::string& player_id);
    void _apply_options();
    void _grant_cards(int count);
    void _grant_style_level(int level);
    void _abandon(Dict& state);
    std::vector<std::string> _voters() const;
    int _votes_required() const;
    Dict _pause_vote(const std::string& player_id);
    static bool _is_kind(const Dict& state, const char* kind);
    static Dict _ok();
    static Dict _fail(const std::string& code);

    // The phase loop.
    FrameTask _run_loop();
    FrameTask _pause_gate();
    FrameTask _timer(double seconds);
    FrameTask _hero_select();
    FrameTask _round_loop();
    FrameTask _shop_phase();
    FrameTask _combat_phase(Dict& outcome);
    FrameTask _creep_combat_phase(Dict& outcome);
    // The lead-in, the round's duels, their playback and the wait after it.
    FrameTask _fight_pairings(Dict& outcome, bool creep);
    FrameTask _play_parallel_combat_snapshots(std::vector<DuelRecord>& duels, bool creep);
    // The playback of a round that nobody watches and that is not paced: its bookings and
    // results only.
    void _book_unseen_playback(std::vector<DuelRecord>& duels, bool creep);
    // A finished duel's result as both playbacks tell it: the fight statuses and, against a
    // player, the loser's lives before and damage taken.
    void _report_duel_result(const DuelRecord& duel, bool creep);
    void _set_phase(const std::string& phase, double duration, const Dict& extra = Dict());
    void _clear_combat();
    Dict _freeze_build(const Dict& state) const;
    // StatsService::style_counts(state), kept per player with the cards and catalogue revision
    // it was counted from: most players' cards do not change between two rounds.
    Dict _style_counts_of(const Dict& state) const;
    Dict _make_creep(const Dict& player, int index) const;
    Dict _make_ghost(const Dict& source) const;
    double _phase_duration(const std::string& phase) const;
    bool _turbo() const;
    bool _manual_next() const;

    // Round results.
    void _apply_round_result(const Dict& outcome);
    int _calculate_player_damage(const Dict& winner) const;
    const Dict* _combat_damage_source(const std::string& id) const;
    std::string _find_opponent_id(const std::string& id) const;
    void _apply_round_income(Dict& state, const std::string& result, int lives_lost);
    void _apply_creep_loss(Dict& state);

    // Payloads and talents.
    Dict _create_match_payload(const std::string& viewer_id) const;
    Dict _shop_payload(const Dict& state) const;
    double _hud_ends_at(bool viewer_eliminated) const;
    int _hud_round(bool viewer_eliminated) const;
    void _fire_match_state(const Dict& extra = Dict());
    void _fire_shop_state(const Dict& state);
    void _maybe_offer_talents();
    void _try_offer_talent(Dict& state);
    void _choose_talent(Dict& state, const std::string& talent_id, int level);
    void _finish_match();

    std::string _match_id;
    std::string _phase = "WaitingForPlayers";
    double _phase_ends_at = 0.0;
    int _round = 0;
    bool _started = false;
    bool _stopped = false;
    Dict _players_by_id = Dict::object();
    std::string _human_id;
    std::vector<std::string> _active_styles;
    std::vector<std::string> _blocked_styles;
    double _pause_started_at = 0.0;
    double _pause_elapsed = 0.0;
    std::vector<std::string> _pause_votes;
    bool _advance_requested = false;
    std::map<std::string, int> _pending_purchases;
    Dict _shop_ready_by_player_id = Dict::object();
    Dict _talent_offer_by_player_id = Dict::object();
    std::map<std::string, double> _hero_pick_ready_at;
    Dict _pairings = Dict::array();
    Dict _last_opponents = Dict::object();
    Dict _ghost_source = Dict::object();
    Dict _frozen_by_id = Dict::object();
    Dict _creep_states = Dict::array();
    Dict _fight_status_by_player_id = Dict::object();
    Dict _current_hp_by_player_id = Dict::object();
    Dict _damage_dealt = Dict::object();
    Dict _prev_damage = Dict::object();
    Dict _player_damage_dealt = Dict::object();
    // The card ids counted last (a player's cards mostly only grow) and their totals.
    struct CountedCards {
        std::vector<std::string> ids;
        unsigned revision = 0;
        bool valid = false;
        StatsService::StyleTotals totals;
    };
    mutable std::map<std::string, CountedCards> _counted_cards;
    int _next_placement = 0;
    GameRng _rng;
    std::unique_ptr<ShopService> _shop_service;
    std::unique_ptr<CombatService> _combat_service;

    double _now = 0.0;
    bool _in_frame = false;
    FrameScheduler _frames;
    FrameTask _loop;
};
