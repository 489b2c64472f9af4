#pragma once
// WatchedMatch: an eight-bot match on short phases played into a TerritoryWorld the way the
// shell plays it — seated once the heroes are picked, sent home at the first preparation,
// staged at each combat, sent home after each round result — with every combat frame applied
// to the world and the world stepped on the engine's clock. `step` runs one tick of both and
// hands the frames it applied to `on_frame`, after the world has shown them. The caller keeps
// a PhaseTimersGuard and the match clock; the world must be built.

#include <functional>
#include <string>

#include "core/dict.h"
#include "game/match_engine.h"
#include "support/phase_timers.h"
#include "world/territory_world.h"

class WatchedMatch {
  public:
    static constexpr double TICK = 1.0 / 32.0;

    explicit WatchedMatch(TerritoryWorld& world) : world_(world) {
        PhaseTimersGuard::shorten(0.5, 0.5);
        GameConfig::PLAYBACK_FRAME_SECONDS = TICK;
        engine_.configure(Dict{{"mode", "training"}});
        engine_.fill_remaining_bots();
        engine_.match_state_updated.connect([this](const Dict& state) { on_state(state); });
        engine_.round_result.connect([this](const Dict& result) { result_ = result; });
        engine_.combat_frame.connect([this](const Dict& frame) {
            world_.apply_frame(frame);
            frames_.push_back(frame);
        });
        engine_.run();
    }
    ~WatchedMatch() { engine_.stop(); }

    // One tick; false once the match is over.
    bool step(const std::function<void(const Dict& frame)>& on_frame = {}) {
        if (engine_.is_over()) return false;
        frames_.clear();
        engine_.advance(TICK);
        world_.process(TICK);
        if (on_frame) {
            for (const Dict& frame : frames_) on_frame(frame);
        }
        return true;
    }

    // Ticks until the combat of a round has begun (or the match ends).
    bool play_to_combat(int round) {
        while (!(round_ >= round && phase_ == "Combat")) {
            if (!step()) return false;
        }
        return true;
    }

    int round() const { return round_; }
    const std::string& phase() const { return phase_; }
    const std::string& viewer() const { return viewer_; }

  private:
    void on_state(const Dict& state) {
        const std::string phase = dict::get_string(state, "phase");
        round_ = dict::get_int(state, "round", round_);
        if (phase == "Preparation" && !seated_) {
            seated_ = true;
            Dict seated = Dict::object();
            for (const Dict* p : engine_.get_player_states()) {
                if (!p || !p->is_object() || dict::get_bool(*p, "isCreep", false)) continue;
                seated[dict::get_string(*p, "id")] = *p;
                if (viewer_.empty()) viewer_ = dict::get_string(*p, "id");
            }
            world_.setup_players(seated, QString::fromStdString(viewer_));
            world_.assign_territories();
        }
        if (phase == "Combat" && phase_ != "Combat") {
            world_.start_battle(dict::get_array(state, "pairings"), QString::fromStdString(viewer_));
        } else if (phase_ == "RoundResult" && phase != "RoundResult") {
            world_.end_battle();
        }
        if (phase == "RoundResult" && result_.is_object()) world_.set_round_outcome(result_);
        phase_ = phase;
    }

    TerritoryWorld& world_;
    MatchEngine engine_;
    std::vector<Dict> frames_;
    Dict result_;
    std::string phase_;
    std::string viewer_;
    int round_ = 0;
    bool seated_ = false;
};
