/*
 * Builds match records from literals and one constant table of seats. The phase builders start
 * from `state`, which fills the common fields, and then overwrite what their moment needs;
 * `combat_frame` puts its duels together from `side`, `stat_block` and `cue`. The ids in `combat`,
 * `combat_frame` and `round_result` are written out separately, so a changed pairing has to be
 * changed in all three. Only the talents and the shop's costs and copy limit come from the game's
 * data.
 */
#include "support/match_payloads.h"

#include <algorithm>
#include <string>

#include "data/game_config.h"
#include "data/gladiator_db.h"

namespace MatchPayloads {
namespace {

// One row of the table. The slot is not stored: callers pass the row index plus one, so moving a
// row changes that player's slot, gold and health.
struct Seat {
    const char* id;
    const char* name;
    const char* hero;
    int lives;
    int level;
};

// Slot order. The viewer first; bot_8 is out.
constexpr Seat SEATS[8] = {
    {"player", "Ты", "h_warden", 92, 5},   {"bot_2", "Гадюка", "viper", 80, 4},
    {"bot_3", "Громовержец", "zuus", 74, 4}, {"bot_4", "Мясник", "butcher", 61, 3},
    {"bot_5", "Ледяная дева", "crystal_maiden", 55, 3},
    {"bot_6", "Урса", "ursa", 40, 3},       {"bot_7", "Иглоспин", "spinyback", 22, 2},
    {"bot_8", "Невермор", "nevermore", 0, 2},
};

// `slot` counts from 1, and slot 1 alone is "Human" with 250 gold, the same sum `shop` reports.
// Maximum health grows by 40 a slot, 940 in slot 1 and 1180 in slot 7; `combat_frame` repeats
// these numbers by hand as its `max_hp` arguments.
Dict player(const Seat& seat, int slot) {
    // The conversion to std::string makes this compare text; two `const char*` would compare
    // addresses. bot_5 is the seat that gets ward health in `combat_frame`.
    const bool warded = std::string(seat.id) == "bot_5";
    Dict counts = warded ? Dict{{"sect_wisp", 2}, {"sect_ice", 1}} : Dict{{"sect_attack", 1}};
    Dict levels = warded ? Dict{{"sect_wisp", 1}, {"sect_ice", 0}} : Dict{{"sect_attack", 0}};
    return Dict{{"id", seat.id},
                {"name", seat.name},
                {"kind", slot == 1 ? "Human" : "Bot"},
                {"slot", slot},
                {"gladiatorId", seat.hero},
                {"lives", seat.lives},
                {"level", seat.level},
                {"gold", slot == 1 ? 250 : 120},
                {"eliminated", seat.lives <= 0},
                {"autoPlay", false},
                {"connected", true},
                {"stats", Dict{{"maxHp", 900.0 + 40.0 * slot}, {"mana", 20.0}, {"maxMana", 100.0}}},
                {"styleLevels", levels},
                {"styleCounts", counts},
                {"cards", warded ? Dict::array({"wisp_guard"}) : Dict::array({"shadow_riposte"})}};
}

// The whole total goes into a single entry under `key`. A total of 0 gives an empty list instead
// of an entry with amount 0, and `key` is then unused.
Dict stat_block(double total, const char* key) {
    return Dict{{"total", total},
                {"entries", total > 0 ? Dict::array({Dict{{"key", key}, {"amount", total}}})
                                      : Dict::array()}};
}

// Damage taken is the missing health, which works because healing is fixed at 0: the viewer's 940
// − 702 gives 238. `dealt` is used as passed and is not checked against the opponent's loss.
// Without the last two arguments the side has no ward.
Dict side(const std::string& id, const std::string& hero, double hp, double max_hp,
          double dealt, double ward_hp = 0.0, double ward_max = 0.0) {
    return Dict{{"playerId", id},
                {"gladiatorId", hero},
                {"hp", hp},
                {"maxHp", max_hp},
                {"mana", 35.0},
                {"maxMana", 100.0},
                {"ultCasts", 0},
                {"wardHp", ward_hp},
                {"wardMaxHp", ward_max},
                {"damageStats", stat_block(dealt, "basic_attack")},
                {"damageTakenStats", stat_block(max_hp - hp, "basic_attack")},
                {"healingStats", stat_block(0.0, "regen")},
                {"visualEvents", Dict::array()},
                {"poisonStacks", 0.0},
                {"frostStacks", 0.0},
                {"shield", 0.0},
                {"vulnerability", 0.0},
                {"furyStacks", 0.0},
                {"chaosPoints", 0.0},
                {"instantVitals", false}};
}

// The id joins source and ordinal, as in "player:9", so two cues of one source need different
// ordinals. The fixed timings agree with each other: half of the 0.8 duration is the 0.4 windup.
Dict cue(const std::string& source, const std::string& target, const std::string& hero,
         int ordinal, double time, bool landed) {
    return Dict{{"id", source + ":" + std::to_string(ordinal)},
                {"sourceId", source},
                {"targetId", target},
                {"heroId", hero},
                {"time", time},
                {"duration", 0.8},
                {"windup", 0.4},
                {"contactPhase", 0.5},
                {"clip", "attack"},
                {"landed", landed}};
}

// Common base of the phase records. Pairings and the talent offer start empty, for the callers to
// fill.
Dict state(const std::string& phase, int round, double now, double seconds_left) {
    Dict list = Dict::array();
    for (int i = 0; i < 8; ++i) list.push_back(player(SEATS[i], i + 1));
    // A deadline needs both a clock and a length: now 100 with 50 seconds left gives 150, while
    // now 0 gives 0 rather than 50. Both deadline fields get this same value.
    const double ends = now > 0.0 && seconds_left > 0.0 ? now + seconds_left : 0.0;
    return Dict{{"phase", phase},
                {"paused", false},
                {"round", round},
                {"hudRound", round},
                {"players", list},
                {"pairings", Dict::array()},
                {"humanId", VIEWER},
                {"endsAt", ends},
                {"hudEndsAt", ends},
                {"activeStyles", Dict::array({"sect_attack", "sect_wisp", "sect_ice", "sect_evade"})},
                {"blockedStyles", Dict::array({"sect_chaos"})},
                {"talentOffer", Dict::object()}};
}

}  // namespace

Dict players() {
    Dict list = Dict::array();
    for (int i = 0; i < 8; ++i) list.push_back(player(SEATS[i], i + 1));
    return list;
}

Dict hero_select(double now) {
    Dict s = state("HeroSelect", 0, now, 20.0);
    // The loop variable must be a reference, or the heroes set by `player` would stay in the
    // record.
    for (Dict& p : s["players"]) p["gladiatorId"] = "";
    return s;
}

Dict preparation(int round, double now) { return state("Preparation", round, now, 3.0); }

Dict shop_phase(double now) {
    Dict s = state("Shop", 3, now, 30.0);
    Dict options = Dict::array();
    // Level 5 is also the viewer's level in SEATS; the two have to change together.
    for (const Dict& talent : dict::get_array(GladiatorDB::get_gladiator("h_warden"), "talents"))
        if (dict::get_int(talent, "required_level") == 5) options.push_back(talent);
    // Keeps the offer from being empty when the lookup finds no talent of that level.
    if (options.empty())
        options.push_back(Dict{{"id", "h_warden_t1"}, {"name", "Закалённый клинок"}, {"required_level", 5}});
    s["talentOffer"] = Dict{{"level", 5}, {"options", options}};
    return s;
}

// The numbers fit each other: the one card marked as purchased is the one with a copy in
// "cardCopies", and the rarity chances add up to 1.
Dict shop() {
    return Dict{{"playerId", VIEWER},
                {"gold", 250},
                {"unlimitedGold", false},
                {"pendingPurchases", 0},
                {"canShop", true},
                {"offers", Dict::array({Dict{{"slot", 0}, {"cardId", "nimble_step"}, {"purchased", false}},
                                        Dict{{"slot", 1}, {"cardId", "shadow_riposte"}, {"purchased", true}},
                                        Dict{{"slot", 2}, {"cardId", "phantom_dance"}, {"purchased", false}}})},
                {"locked", false},
                {"ready", false},
                {"rerollCost", GameConfig::REROLL_COST},
                {"randomAbilityCost", GameConfig::RANDOM_ABILITY_COST},
                {"maxCardCopies", GameConfig::MAX_CARD_COPIES},
                {"cardCopies", Dict{{"shadow_riposte", 1}}},
                {"rarityChances", Dict{{"Common", 0.7}, {"Rare", 0.25}, {"Legendary", 0.05}}},
                {"shardOffers", Dict::array()}};
}

Dict combat(double now) {
    Dict s = state("Combat", 3, now, 50.0);
    // The ghost has an id of its own because bot_2 already fights in the first pairing;
    // "rightDisplayId" leads back to the player whose name is shown.
    s["pairings"] = Dict::array({
        Dict{{"leftId", "player"}, {"rightId", "bot_2"}},
        Dict{{"leftId", "bot_3"}, {"rightId", "bot_4"}},
        Dict{{"leftId", "bot_5"}, {"rightId", "bot_6"}},
        Dict{{"leftId", "bot_7"}, {"rightId", "bot_2$clone"}, {"rightDisplayId", "bot_2"}, {"ghost", true}},
    });
    return s;
}

Dict combat_frame() {
    // The sides are taken by value so they can be moved into the record. `elapsed` also serves as
    // the duel's presentation time.
    auto duel = [](Dict left, Dict right, double elapsed) {
        return Dict{{"round", 3},
                    {"elapsed", elapsed},
                    {"left", std::move(left)},
                    {"right", std::move(right)},
                    {"presentationTime", elapsed},
                    {"timedAttacks", true},
                    {"attackStarts", Dict::array()},
                    {"attackImpacts", Dict::array()}};
    };
    Dict first = duel(side("player", "h_warden", 702.0, 940.0, 310.0),
                      side("bot_2", "viper", 668.0, 980.0, 238.0), 6.0);
    // The attack start at 6.4 lies 0.4 after the frame's time of 6.0, while the impact below falls
    // exactly on it.
    first["attackStarts"].push_back(cue("player", "bot_2", "h_warden", 9, 6.4, true));
    first["attackImpacts"].push_back(cue("bot_2", "player", "viper", 7, 6.0, true));
    first["left"]["instantVitals"] = true;
    first["right"]["instantVitals"] = true;
    // The list takes `first` as it is now, so its cues and flags have to be set before this.
    Dict duels = Dict::array({
        first,
        duel(side("bot_3", "zuus", 540.0, 1020.0, 402.0), side("bot_4", "butcher", 410.0, 1060.0, 480.0), 6.0),
        duel(side("bot_5", "crystal_maiden", 820.0, 1100.0, 150.0, 88.0, 130.0),
             side("bot_6", "ursa", 990.0, 1140.0, 280.0), 6.0),
        duel(side("bot_7", "spinyback", 300.0, 1180.0, 96.0),
             side("bot_2$clone", "viper", 760.0, 980.0, 420.0), 6.0),
    });
    return Dict{{"round", 3}, {"presentationTime", 6.0}, {"playbackRate", 1.0}, {"duels", duels}};
}

// Each pairing of `combat` gives one winner and one loser. bot_2 loses its own duel while its
// ghost beats bot_7, so the two ids stand on opposite sides.
Dict round_result() {
    return Dict{{"round", 3},
                {"winners", Dict::array({"player", "bot_3", "bot_6", "bot_2$clone"})},
                {"losers", Dict::array({"bot_2", "bot_4", "bot_5", "bot_7"})},
                {"draws", Dict::array()},
                {"creep", false}};
}

Dict creep_round(double now) {
    Dict s = state("Combat", 2, now, 50.0);
    Dict pairings = Dict::array();
    Dict creeps = Dict::array();
    for (const Seat& seat : SEATS) {
        // Leaves out bot_8, so there are seven pairings and seven creeps.
        if (seat.lives <= 0) continue;
        // The pairing and the creep's own record share this id, for example "creep_bot_2", which
        // is what links them.
        const std::string creep = std::string("creep_") + seat.id;
        pairings.push_back(Dict{{"leftId", seat.id},
                                {"rightId", creep},
                                {"creep", true},
                                {"creepName", "Крип 2"},
                                {"creepGladiator", "creep"}});
        creeps.push_back(Dict{{"id", creep},
                              {"name", "Крип 2"},
                              {"gladiatorId", "creep"},
                              {"isCreep", true},
                              {"lives", 1},
                              {"stats", Dict{{"maxHp", 600.0}, {"mana", 0.0}, {"maxMana", 0.0}}}});
    }
    // Appended after the eight players, so the list ends up with fifteen records and the first
    // eight keep their slot order.
    for (const Dict& c : creeps) s["players"].push_back(c);
    s["pairings"] = pairings;
    return s;
}

// Works on its own copy, so the caller's record stays as it was; deadlines are left in place.
Dict paused(Dict s) {
    s["paused"] = true;
    return s;
}

// The other seats take the free places in slot order. With the viewer at 3, bot_2 gets 1, bot_3
// gets 2, bot_4 gets 4 and bot_8 gets 8. With 0 the viewer is skipped and the bots fill 1 to 7.
Dict summary(int viewer_place) {
    Dict list = Dict::array();
    int next = 1;
    for (int i = 0; i < 8; ++i) {
        const bool viewer = i == 0;
        if (viewer && viewer_place <= 0) continue;
        Dict p = player(SEATS[i], i + 1);
        if (viewer) {
            p["placement"] = viewer_place;
        } else {
            // One step is enough, since only one place is reserved.
            if (next == viewer_place) ++next;
            p["placement"] = next++;
        }
        list.push_back(p);
    }
    // The viewer was added first whatever the place, so the list needs sorting. Places are unique,
    // so an unstable sort gives one fixed order. The comparison reads "placement" from const
    // records, which relies on the loop having set it in each.
    std::sort(list.begin(), list.end(), [](const Dict& a, const Dict& b) {
        return a["placement"].get<int>() < b["placement"].get<int>();
    });
    Dict winner = list.empty() ? Dict::object() : list[0];
    return Dict{{"players", list}, {"winner", winner}};
}

}  // namespace MatchPayloads
