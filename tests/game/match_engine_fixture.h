#pragma once
// A match engine on a fixed clock in a temporary user folder, with the phase timers the tests
// want and helpers to drive it to a phase. Every test restores the process-wide timers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_config.h"
#include "game/match_clock.h"
#include "game/match_engine.h"
#include "services/duel_record.h"
#include "support/phase_timers.h"
#include "support/temp_dir.h"

class MatchEngineTest : public UserDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new engine whose streams follow from `clock_ms`.
    std::unique_ptr<MatchEngine> make_engine(int64_t clock_ms = 1000);
    // Steps the engine until `done` holds or `max_frames` frames have passed.
    bool drive(MatchEngine& engine, const std::function<bool()>& done, double step = 0.05,
               int max_frames = 200000);
    bool drive_to_phase(MatchEngine& engine, const std::string& phase, double step = 0.05);

    std::vector<Dict> states;  // every match state emitted
    std::vector<Dict> shops;   // every shop payload emitted
    std::vector<Dict> frames;
    std::vector<Dict> outcomes;
    std::vector<Dict> summaries;
    void record(MatchEngine& engine);

private:
    std::unique_ptr<PhaseTimersGuard> timers_;
};

// Reaches into the engine for rules that are hard to stage through whole rounds.
class MatchEngineTestAccess {
public:
    static Dict& players(MatchEngine& e) { return e._players_by_id; }
    static Dict& pairings(MatchEngine& e) { return e._pairings; }
    static Dict& frozen(MatchEngine& e) { return e._frozen_by_id; }
    static Dict& ghost_source(MatchEngine& e) { return e._ghost_source; }
    static int& round(MatchEngine& e) { return e._round; }
    static int& next_placement(MatchEngine& e) { return e._next_placement; }
    static void apply_round_result(MatchEngine& e, const Dict& outcome) {
        e._apply_round_result(outcome);
    }
    static Dict freeze(MatchEngine& e, const Dict& state) { return e._freeze_build(state); }
    static void finish(MatchEngine& e) { e._finish_match(); }
    static Dict& talent_offers(MatchEngine& e) { return e._talent_offer_by_player_id; }
    static void book_unseen(MatchEngine& e, std::vector<DuelRecord>& duels) {
        e._book_unseen_playback(duels, false);
    }
    // The round's playback stepped through frame by frame (a match state receiver is there).
    static void play_back(MatchEngine& e, std::vector<DuelRecord>& duels) {
        e.playback_frame_seconds = 0.0;
        e.match_state_updated.connect([](const Dict&) {});
        FrameTask task = e._play_parallel_combat_snapshots(duels, false);
        task.start();
        for (int step = 0; step < 1000 && !task.done(); ++step) e.advance(0.1);
    }
    static Dict& damage_dealt(MatchEngine& e) { return e._damage_dealt; }
    // The records the playback books into.
    static Dict booked(MatchEngine& e) {
        return Dict{{"hp", e._current_hp_by_player_id},
                    {"dealt", e._damage_dealt},
                    {"counted", e._prev_damage},
                    {"status", e._fight_status_by_player_id}};
    }
};
