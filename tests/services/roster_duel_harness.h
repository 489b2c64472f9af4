#pragma once
// Roster duels for the classic hero tests: a roster hero's player state without cards (chosen
// talents, shard levels, souls and level set as a match would set them), and a round-robin that
// fights every roster hero against every other over a run of seeds and counts the wins. Needs the
// real catalogues, so a test using it points the user folder somewhere fresh first (UserDirTest).

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/gladiator_db.h"
#include "services/combat_service.h"
#include "services/combatant.h"
#include "services/stats_service.h"

namespace roster {

struct Picks {
    int level = 1;
    std::vector<std::string> talents;
    std::map<std::string, int> shards;  // shard id -> level
    double souls = 0.0;
};

// A bot's player state on that hero without cards, with the picks applied; the duel turns
// it into its fighter through the player-state service.
inline Dict hero_state(const std::string& hero_id, const std::string& player_id, int slot,
                       const Picks& picks = {}) {
    Dict state = StatsService::create_bot_state(slot + 1);
    StatsService::set_gladiator(state, hero_id);
    for (const std::string& id : picks.talents) StatsService::apply_talent(state, id);
    state["id"] = player_id;
    state["name"] = player_id;
    state["slot"] = slot;
    state["level"] = picks.level;
    state["souls"] = picks.souls;
    Dict shards = Dict::object();
    for (const auto& [id, level] : picks.shards) shards[id] = level;
    state["shard_levels"] = std::move(shards);
    return state;
}

// The same fighter as the duel builds it, for driving the mechanics directly.
inline Combatant hero_combatant(const std::string& hero_id, const std::string& player_id, int slot,
                                const Picks& picks = {}) {
    return Combatant::from_dict(
        StatsService::to_combatant(hero_state(hero_id, player_id, slot, picks)));
}

// wins[a][b]: duels hero a won against hero b. Every pair fights `seeds` duels, one per seed,
// the heroes changing sides from one seed to the next.
using WinTable = std::map<std::string, std::map<std::string, int>>;

inline WinTable round_robin(const std::vector<std::string>& heroes, int seeds, int level) {
    WinTable wins;
    Picks picks;
    picks.level = level;
    for (size_t i = 0; i < heroes.size(); ++i) {
        for (size_t j = i + 1; j < heroes.size(); ++j) {
            for (int seed = 0; seed < seeds; ++seed) {
                const bool swap = seed % 2 == 1;
                const std::string& left = swap ? heroes[j] : heroes[i];
                const std::string& right = swap ? heroes[i] : heroes[j];
                CombatService service(1000 + seed);
                const Dict result = service.simulate_duel(1, hero_state(left, "L", 0, picks),
                                                          hero_state(right, "R", 1, picks));
                const bool left_won = dict::get_string(result, "winnerId") == "L";
                wins[left_won ? left : right][left_won ? right : left] += 1;
            }
        }
    }
    return wins;
}

}  // namespace roster
