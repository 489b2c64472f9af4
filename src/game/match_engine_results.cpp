// MatchEngine: round results (lives, streaks, income, eliminations), payloads, talent offers
// and the end of the match.
#include <algorithm>
#include <cmath>

#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "game/match_engine.h"
#include "services/s11_batch_combat.h"
#include "services/shop_service.h"
#include "services/stats_service.h"

namespace {

// Entries that are not strings are skipped rather than converted, since get<std::string>() throws
// on another type.
bool list_has(const Dict& list, const std::string& id) {
    for (const auto& v : list) {
        if (v.is_string() && v.get<std::string>() == id) return true;
    }
    return false;
}

// A round's income record, its members appended in their fixed order into room made first
// (a record built from a list of pairs copies every member once more).
Dict income_record(std::string_view result, int base, int interest, int win, int loss,
                   int streak, int total, int gold_before, int gold_after) {
    Dict record = Dict::object();
    Dict::object_t& fields = record.get_ref<Dict::object_t&>();
    // Nine members follow. emplace_back appends without looking for an existing key, so the names
    // must stay distinct.
    fields.reserve(9);
    fields.emplace_back("result", result);
    fields.emplace_back("base", base);
    fields.emplace_back("interest", interest);
    fields.emplace_back("win", win);
    fields.emplace_back("loss", loss);
    fields.emplace_back("streak", streak);
    fields.emplace_back("total", total);
    fields.emplace_back("goldBefore", gold_before);
    fields.emplace_back("goldAfter", gold_after);
    return record;
}

}  // namespace

// --- Round results -------------------------------------------------------------------------

int MatchEngine::_calculate_player_damage(const Dict& winner) const {
    // Without a usable record only the round counts: no win streak and no level are added.
    if (!winner.is_object() || winner.empty()) return GameConfig::player_base_damage(_round);
    return GameConfig::player_damage(_round, dict::get_int(winner, "winStreak"),
                                     dict::get_int(winner, "level"));
}

const Dict* MatchEngine::_combat_damage_source(const std::string& id) const {
    // The result points into _frozen_by_id and is not a copy, so it must not be held across a
    // change to that record. Callers test it for null.
    return dict::find(_frozen_by_id, id);
}

std::string MatchEngine::_find_opponent_id(const std::string& id) const {
    // The first pairing that names the id on either side decides.
    for (const auto& pairing : _pairings) {
        const std::string left = dict::get_string(pairing, "leftId");
        const std::string right = dict::get_string(pairing, "rightId");
        if (left == id) return right;
        if (right == id) return left;
    }
    return "";
}

// Expects the streaks to be already updated for this round, so a first win is paid as a streak of
// 1. A neutral result earns only base and interest.
void MatchEngine::_apply_round_income(Dict& state, const std::string& result, int lives_lost) {
    const int gold = dict::get_int(state, "gold");
    // The cap applies before the integer division, which drops the part below a full 100. With 250
    // gold and a cap of at least that, 250 / 100 gives 2 and the interest is 20; multiplying first
    // would give 25.
    const int interest = std::min(gold, GameConfig::INTEREST_GOLD_CAP) / 100 * 10;
    const int base = GameConfig::GOLD_PER_ROUND;
    int win = 0, loss = 0, streak = 0;
    if (result == "win") {
        win = GameConfig::WIN_GOLD;
        streak = std::min(dict::get_int(state, "winStreak") * GameConfig::WIN_STREAK_GOLD,
                          GameConfig::MAX_WIN_STREAK_GOLD);
    } else if (result == "loss") {
        // lives_lost is the full damage of the round, not what the player had left. A hit of 5 on
        // a player with 3 lives pays for 5.
        loss = lives_lost * GameConfig::LOSS_GOLD_PER_LOST_HEALTH;
        streak = std::min(dict::get_int(state, "lossStreak") * GameConfig::LOSS_STREAK_GOLD,
                          GameConfig::MAX_LOSS_STREAK_GOLD);
    }
    const int total = base + interest + win + loss + streak;
    state["gold"] = gold + total;
    state["lastIncome"] =
        income_record(result, base, interest, win, loss, streak, total, gold, gold + total);
}

void MatchEngine::_apply_creep_loss(Dict& state) {
    const int gold = dict::get_int(state, "gold");
    // Gold is left as it is, so the record shows equal amounts before and after and zero for each
    // part.
    state["lastIncome"] = income_record("creep_loss", 0, 0, 0, 0, 0, 0, gold, gold);
}

// Runs in passes whose order matters: lives are noted, damage is worked out for the losers, each
// player still in the match is settled, and only then are eliminations collected and placed.
// Listeners hear of the round last, when the states are final.
void MatchEngine::_apply_round_result(const Dict& outcome) {
    const bool creep = dict::get_bool(outcome, "creep");
    Dict winners = Dict::array();
    for (const auto& id : dict::get_array(outcome, "winners")) {
        // Ids found in _ghost_source are dropped here and so earn no win. Losers are not filtered
        // this way; the damage loop skips those that _find does not know.
        if (id.is_string() && !_ghost_source.contains(id.get<std::string>())) winners.push_back(id);
    }
    const Dict& losers = dict::get_array(outcome, "losers");

    for (auto& state : _players_by_id) {
        // Must run before lives are reduced, because the elimination sort uses this value to break
        // ties. Players already out keep the value from earlier.
        if (!dict::get_bool(state, "eliminated")) state["lastLivesBefore"] = dict::get_int(state, "lives");
    }
    std::map<std::string, int> damage;
    // A creep round leaves the damage map empty, so it costs nobody lives.
    if (!creep) {
        for (const auto& loser : losers) {
            if (!loser.is_string()) continue;
            const std::string id = loser.get<std::string>();
            if (!_find(id)) continue;
            const std::string opponent = _find_opponent_id(id);
            // The opponent's streak and level come from the frozen record, not from the live state
            // that later steps change. With no such record the loser takes the base damage of the
            // round.
            const Dict* build = _combat_damage_source(opponent);
            // Both sides of the choice are kept records: the build is not copied.
            const int lives = _calculate_player_damage(build ? *build : dict::empty_object());
            damage[id] = lives;
            // A loss to a ghost still costs the loser lives, but the damage is credited to nobody.
            if (!_ghost_source.contains(opponent)) {
                _player_damage_dealt[opponent] = dict::get_int(_player_damage_dealt, opponent) + lives;
            }
        }
    }
    const Dict& progress = dict::get_object(outcome, "s11Progress");
    for (Dict* state : _players_in_slot_order()) {
        if (dict::get_bool(*state, "eliminated")) continue;
        const std::string id = dict::get_string(*state, "id");
        int lost = 0;
        if (creep) {
            (*state)["lastDamageTaken"] = 0;
        } else {
            // The count() test avoids operator[] inserting an entry for each player who took no
            // damage.
            lost = damage.count(id) ? damage[id] : 0;
            (*state)["lastDamageTaken"] = lost;
            (*state)["lives"] = std::max(0, dict::get_int(*state, "lives") - lost);
        }
        std::string result;
        // Winners are tested first, so an id in both lists is treated as a win for streaks and
        // income. A win in a creep round also extends the win streak.
        if (list_has(winners, id)) {
            result = "win";
            (*state)["winStreak"] = dict::get_int(*state, "winStreak") + 1;
            (*state)["lossStreak"] = 0;
            StatsService::note_round_souls(*state, "win");
        } else if (list_has(losers, id)) {
            // A creep loss touches neither streak: a player on three wins still has three
            // afterwards.
            if (creep) {
                result = "creep_loss";
            } else {
                result = "loss";
                (*state)["lossStreak"] = dict::get_int(*state, "lossStreak") + 1;
                (*state)["winStreak"] = 0;
                StatsService::note_round_souls(*state, "loss");
            }
        } else {
            // A player in neither list loses both streaks but still gets base income and interest
            // below.
            result = "neutral";
            (*state)["winStreak"] = 0;
            (*state)["lossStreak"] = 0;
        }
        // Per-hero progress carried out of the duel, then what a round against a player adds.
        if (const Dict* own = dict::find(progress, id); own && own->is_object())
            S11BatchCombat::merge_combat_progress(*state, *own);
        if (!creep && (result == "win" || result == "loss"))
            S11BatchCombat::round_progress(*state, result);
        if (result == "creep_loss") {
            _apply_creep_loss(*state);
        } else {
            // Comes after the streak update above: a second loss in a row is paid with lossStreak
            // at 2.
            _apply_round_income(*state, result, lost);
        }
    }
    // Collected only after every player is settled, so that those who fall in the same round are
    // ranked against each other and not by slot order.
    std::vector<Dict*> eliminated;
    for (Dict* state : _players_in_slot_order()) {
        // The eliminated test keeps a player who went out earlier from being given a second
        // placement.
        if (dict::get_int(*state, "lives") <= 0 && !dict::get_bool(*state, "eliminated")) {
            (*state)["eliminated"] = true;
            eliminated.push_back(state);
        }
    }
    // The worst result sorts first, because placements are handed out from the bottom up. After a
    // round between players the lives here are all clamped to 0, so lives before the round decide,
    // then the larger damage, then the higher slot. If A had 3 lives and B had 8 with
    // _next_placement at 6, A becomes 6th and B 5th.
    std::stable_sort(eliminated.begin(), eliminated.end(), [](const Dict* a, const Dict* b) {
        const int la = dict::get_int(*a, "lives"), lb = dict::get_int(*b, "lives");
        if (la != lb) return la < lb;
        const int ba = dict::get_int(*a, "lastLivesBefore"), bb = dict::get_int(*b, "lastLivesBefore");
        if (ba != bb) return ba < bb;
        const int da = dict::get_int(*a, "lastDamageTaken"), db = dict::get_int(*b, "lastDamageTaken");
        if (da != db) return da > db;
        return dict::get_int(*a, "slot") > dict::get_int(*b, "slot");
    });
    for (Dict* state : eliminated) (*state)["placement"] = _next_placement--;
    round_result.emit(outcome);
}

// --- Payloads --------------------------------------------------------------------------------

double MatchEngine::_hud_ends_at(bool viewer_eliminated) const {
    // With _manual_next() these phases report no deadline; the others still report their own end.
    if (_manual_next() && (_phase == "Preparation" || _phase == "Shop" || _phase == "RoundResult")) {
        return 0.0;
    }
    // The countdown covers the shop too: a preparation ending at 100 with a shop of 20 seconds
    // shows 120.
    if (_phase == "Preparation") return _phase_ends_at + _phase_duration("Shop");
    int active = 0;
    for (const auto& state : _players_by_id) active += !dict::get_bool(state, "eliminated");
    // While the match goes on, the countdown runs through to the end of the next shop: 50 plus 5
    // plus 20 gives 75. An eliminated viewer, or a match with one player left, gets the plain end
    // of the phase.
    if (_phase == "RoundResult" && active > 1 && !viewer_eliminated) {
        return _phase_ends_at + _phase_duration("Preparation") + _phase_duration("Shop");
    }
    return _phase_ends_at;
}

int MatchEngine::_hud_round(bool viewer_eliminated) const {
    int active = 0;
    for (const auto& state : _players_by_id) active += !dict::get_bool(state, "eliminated");
    // Uses the same condition as the extended countdown in _hud_ends_at, so the round number and
    // the time shown both refer to the coming round. Keep the two in step.
    if (_phase == "RoundResult" && active > 1 && !viewer_eliminated) return _round + 1;
    return _round;
}

// The viewer affects only hudRound, hudEndsAt, humanId and talentOffer; the rest is the same for
// everyone, including the full state of each player.
Dict MatchEngine::_create_match_payload(const std::string& viewer_id) const {
    const Dict* viewer = player(viewer_id);
    const bool eliminated = viewer && dict::get_bool(*viewer, "eliminated");
    Dict players = Dict::array();
    for (const Dict* state : get_player_states()) players.push_back(*state);
    for (const auto& creep : _creep_states) players.push_back(creep);
    Dict next_damage = Dict::object();
    for (const Dict* state : get_player_states()) {
        if (dict::get_bool(*state, "eliminated")) continue;
        const std::string id = dict::get_string(*state, "id");
        // During combat this reads the same frozen record that _apply_round_result will use, so
        // changes to the live state do not alter the number shown.
        const Dict* build = _phase == "Combat" ? _combat_damage_source(id) : nullptr;
        next_damage[id] = _calculate_player_damage(build ? *build : *state);
    }
    Dict active = Dict::array(), blocked = Dict::array();
    for (const auto& id : _active_styles) active.push_back(id);
    for (const auto& id : _blocked_styles) blocked.push_back(id);
    const Dict* offer = dict::find(_talent_offer_by_player_id, viewer_id);

    Dict state = Dict::object();
    state["matchId"] = _match_id;
    state["phase"] = _phase;
    state["paused"] = paused;
    state["pauseVotes"] = static_cast<int>(_pause_votes.size());
    state["pauseVotesRequired"] = _votes_required();
    state["round"] = _round;
    state["hudRound"] = _hud_round(eliminated);
    state["combatBuilds"] = _phase == "Combat" ? _frozen_by_id : Dict::object();
    state["creepRound"] = !_creep_states.empty();
    state["players"] = std::move(players);
    state["pairings"] = _pairings;
    state["fightStatusByPlayerId"] = _fight_status_by_player_id;
    state["shopReadyByPlayerId"] = _shop_ready_by_player_id;
    state["endsAt"] = _phase_ends_at;
    state["hudEndsAt"] = _hud_ends_at(eliminated);
    state["nextDamageByPlayerId"] = std::move(next_damage);
    state["currentHpByPlayerId"] = _current_hp_by_player_id;
    state["humanId"] = viewer_id;
    state["activeStyles"] = std::move(active);
    state["blockedStyles"] = std::move(blocked);
    state["damageDealtByPlayerId"] = _damage_dealt;
    state["playerDamageDealtByPlayerId"] = _player_damage_dealt;
    state["talentOffer"] = offer && offer->is_object() ? *offer : Dict::object();
    return state;
}

Dict MatchEngine::snapshot_for(const std::string& viewer_id) const {
    return _create_match_payload(viewer_id);
}

void MatchEngine::_fire_match_state(const Dict& extra) {
    // The payload is built for its receivers only; building it changes nothing.
    if (match_state_updated.connection_count() == 0) return;
    Dict state = _create_match_payload(_human_id);
    if (extra.is_object()) {
        // Keys in extra replace payload entries of the same name.
        for (auto it = extra.begin(); it != extra.end(); ++it) state[it.key()] = it.value();
    }
    match_state_updated.emit(state);
}

Dict MatchEngine::_shop_payload(const Dict& state) const {
    const std::string id = dict::get_string(state, "id");
    // find() is used because operator[] would insert and is not available in a const method; no
    // entry means 0.
    auto pending = _pending_purchases.find(id);
    Dict shop = Dict::object();
    shop["playerId"] = id;
    shop["gold"] = dict::get_int(state, "gold");
    shop["unlimitedGold"] = dict::get_bool(state, "unlimitedGold");
    shop["pendingPurchases"] = pending == _pending_purchases.end() ? 0 : pending->second;
    shop["canShop"] = _shop_usable();
    shop["offers"] = _shop_service->get_offers(id);
    shop["locked"] = _shop_service->is_locked(id);
    shop["ready"] = dict::get_bool(_shop_ready_by_player_id, id);
    shop["rerollCost"] = dict::get_bool(options, "freeReroll") ? 0 : GameConfig::REROLL_COST;
    shop["randomAbilityCost"] = GameConfig::RANDOM_ABILITY_COST;
    shop["maxCardCopies"] = GameConfig::MAX_CARD_COPIES;
    shop["cardCopies"] = StatsService::get_card_counts(state);
    shop["rarityChances"] = StatsService::rarity_chances(state);
    shop["shardOffers"] = _shop_service->generate_shard_offers(state);
    return shop;
}

Dict MatchEngine::shop_snapshot(const std::string& player_id) const {
    const Dict* state = player(player_id);
    return state ? _shop_payload(*state) : Dict::object();
}

void MatchEngine::_fire_shop_state(const Dict& state) {
    if (shop_state_updated.connection_count() > 0) shop_state_updated.emit(_shop_payload(state));
}

// --- Talents -------------------------------------------------------------------------------

void MatchEngine::_maybe_offer_talents() {
    for (Dict* state : _active_players()) _try_offer_talent(*state);
}

void MatchEngine::_try_offer_talent(Dict& state) {
    const std::string id = dict::get_string(state, "id");
    // An open offer blocks further ones until _choose_talent erases it.
    if (_talent_offer_by_player_id.contains(id)) return;
    const Dict& hero = GladiatorDB::get_gladiator(dict::get_string(state, "gladiatorId"));
    for (int threshold : TALENT_LEVELS) {
        const std::string key = std::to_string(threshold);
        // A threshold not yet reached is passed over without being marked, so it is tried again on
        // a later call.
        if (threshold > dict::get_int(state, "level")) continue;
        if (dict::get_bool(dict::get_object(state, "talentLevels"), key)) continue;
        Dict options_list = Dict::array();
        for (const auto& talent : dict::get_array(hero, "talents")) {
            if (dict::get_int(talent, "required_level") == threshold) options_list.push_back(talent);
        }
        // A threshold for which the hero has no talents is marked as handled, and the search moves
        // on to the next one.
        if (options_list.empty()) {
            if (!state["talentLevels"].is_object()) state["talentLevels"] = Dict::object();
            state["talentLevels"][key] = true;
            continue;
        }
        // A bot takes the first option at once; anyone else gets a stored offer to choose from.
        if (_is_kind(state, "Bot")) {
            _choose_talent(state, dict::get_string(options_list[0], "id"), threshold);
        } else {
            _talent_offer_by_player_id[id] = Dict{{"level", threshold}, {"options", options_list}};
        }
        // One threshold is served per call. A player who has passed two gets the second on a later
        // call, once the first is settled.
        return;
    }
}

void MatchEngine::_choose_talent(Dict& state, const std::string& talent_id, int level) {
    StatsService::apply_talent(state, talent_id);
    // operator[] creates a null member when the key is missing, so it is turned into an object
    // before a level is written into it.
    if (!state["talentLevels"].is_object()) state["talentLevels"] = Dict::object();
    state["talentLevels"][std::to_string(level)] = true;
    _talent_offer_by_player_id.erase(dict::get_string(state, "id"));
}

// --- End of the match ------------------------------------------------------------------------

void MatchEngine::_finish_match() {
    _phase = "MatchResult";
    std::vector<Dict*> active = _active_players();
    // Ranks those still in the match by more lives, then higher level, then name.
    std::stable_sort(active.begin(), active.end(), [](const Dict* a, const Dict* b) {
        const int la = dict::get_int(*a, "lives"), lb = dict::get_int(*b, "lives");
        if (la != lb) return la > lb;
        const int va = dict::get_int(*a, "level"), vb = dict::get_int(*b, "level");
        if (va != vb) return va > vb;
        return dict::get_string(*a, "name") < dict::get_string(*b, "name");
    });
    int place = 1;
    // Survivors are numbered from 1; eliminated players keep the placement they got when they
    // fell.
    for (Dict* state : active) (*state)["placement"] = place++;
    std::vector<Dict*> standings = _players_in_slot_order();
    // Lives and name matter only when two placements are equal.
    std::stable_sort(standings.begin(), standings.end(), [](const Dict* a, const Dict* b) {
        const int pa = dict::get_int(*a, "placement"), pb = dict::get_int(*b, "placement");
        if (pa != pb) return pa < pb;
        const int la = dict::get_int(*a, "lives"), lb = dict::get_int(*b, "lives");
        if (la != lb) return la > lb;
        return dict::get_string(*a, "name") < dict::get_string(*b, "name");
    });
    // The states are copied after placements are written, so the summary carries the final ones.
    Dict players = Dict::array();
    for (Dict* state : standings) players.push_back(*state);
    Dict summary = Dict::object();
    summary["matchId"] = _match_id;
    summary["phase"] = "MatchResult";
    summary["round"] = _round;
    summary["players"] = players;
    summary["winner"] = players.empty() ? Dict::object() : players[0];
    // DedicatedHost starts its quit countdown on this signal.
    match_finished.emit(summary);
}
