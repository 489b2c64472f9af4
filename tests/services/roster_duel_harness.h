#pragma once
// Roster duels for the classic hero tests: a combatant record of a roster hero straight from
// its stored definition (no cards; chosen talents and shard levels applied as the combatant
// builder applies them), and a round-robin that fights every roster hero against every
// other over a run of seeds and counts the wins. Needs the real catalogues, so a test using
// it points the user folder somewhere fresh first (UserDirTest).

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/gladiator_db.h"
#include "services/combat_service.h"

namespace roster {

struct Picks {
    int level = 1;
    std::vector<std::string> talents;
    std::map<std::string, int> shards;  // shard id -> level
    double souls = 0.0;
};

inline Dict hero_fighter(const std::string& hero_id, const std::string& player_id, int slot,
                         const Picks& picks = {}) {
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    Dict record = dict::get_object(hero, "stats");
    record["hp"] = dict::get_float(record, "maxHp");
    record["id"] = player_id;
    record["playerId"] = player_id;
    record["name"] = player_id;
    record["slot"] = slot;
    record["gladiatorId"] = hero_id;
    record["gladiatorName"] = dict::get_string(hero, "name");
    record["heroLevel"] = picks.level;
    record["souls"] = picks.souls;
    Dict passive = dict::get_object(hero, "passive");
    Dict ultimate = dict::get_object(hero, "ultimate");
    Dict shard_levels = Dict::object();
    for (const Dict& shard : dict::get_array(hero, "shards")) {
        const std::string id = dict::get_string(shard, "id");
        const auto owned = picks.shards.find(id);
        if (owned == picks.shards.end() || owned->second <= 0) continue;
        shard_levels[id] = owned->second;
        Dict& into = dict::get_string(shard, "linked_ability", "ultimate") == "ultimate" ? ultimate
                                                                                         : passive;
        if (!into["logics"].is_array()) into["logics"] = Dict::array();
        for (Dict copy : dict::get_array(shard, "logics")) {
            copy["tier"] = owned->second;
            into["logics"].push_back(std::move(copy));
        }
    }
    record["heroPassive"] = std::move(passive);
    record["heroUltimate"] = std::move(ultimate);
    record["shardLevels"] = std::move(shard_levels);
    Dict ids = Dict::array();
    Dict triggered = Dict::array();
    for (const std::string& id : picks.talents) {
        ids.push_back(id);
        for (const Dict& talent : dict::get_array(hero, "talents")) {
            if (dict::get_string(talent, "id") != id) continue;
            if (dict::get_string(talent, "trigger") == "stats") continue;
            triggered.push_back({{"trigger", dict::get_string(talent, "trigger", "on_attack")},
                                 {"chance", dict::get_float(talent, "chance", 1.0)},
                                 {"interval", dict::get_float(talent, "interval")},
                                 {"logics", dict::get_array(talent, "logics")},
                                 {"source", id}});
        }
    }
    record["talentIds"] = std::move(ids);
    record["talentLogics"] = std::move(triggered);
    return record;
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
                const Dict result = service.simulate_duel(1, hero_fighter(left, "L", 0, picks),
                                                          hero_fighter(right, "R", 1, picks));
                const bool left_won = dict::get_string(result, "winnerId") == "L";
                wins[left_won ? left : right][left_won ? right : left] += 1;
            }
        }
    }
    return wins;
}

}  // namespace roster
