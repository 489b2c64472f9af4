// MatchEngine: the phase loop, pairings, frozen builds and the playback of duels.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/number_text.h"
#include "data/card_db.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "game/match_engine.h"
#include "services/combat_service.h"
#include "services/duel_record.h"
#include "services/shop_service.h"
#include "services/stats_service.h"

namespace {

// Playback compares times with this slack so rounding in the timeline never skips an entry.
constexpr double kTimeEpsilon = 0.000001;

// record[key] = value, without a copy of the key when the record holds it already (the
// playback writes the same few fighters' figures at every frame).
void put_number(Dict& record, const std::string& key, double value) {
    if (const Dict* held = dict::find(record, key)) {
        Dict& member = const_cast<Dict&>(*held);
        if (auto* number = member.get_ptr<Dict::number_float_t*>())
            *number = value;
        else
            member = value;
        return;
    }
    record[key] = value;
}

// put_number through a remembered position in the record: the member there when it still
// holds that key (keys are unique, so it is the key's one member), else the key is looked up
// (or added) and its position remembered.
void put_number_at(Dict& record, const std::string& key, double value, std::size_t& position) {
    // Read in place: the library's checked accessor is a call, and this runs for every fighter
    // of every frame.
    if (auto* held = record.get_ptr<Dict::object_t*>()) {
        Dict::object_t& fields = *held;
        // ordered_map answers operator[] by key: the member at a position is reached by
        // iterator.
        const auto at = position < fields.size()
                            ? fields.begin() + static_cast<std::ptrdiff_t>(position)
                            : fields.end();
        if (at != fields.end() && at->first == key) {
            Dict& member = at->second;
            if (auto* number = member.get_ptr<Dict::number_float_t*>())
                *number = value;
            else
                member = value;
            return;
        }
    }
    put_number(record, key, value);
    const Dict::object_t& fields = record.get_ref<const Dict::object_t&>();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->first == key) {
            position = static_cast<std::size_t>(it - fields.begin());
            return;
        }
    }
}

void merge_progress(Dict& into, const Dict& progress) {
    if (!progress.is_object()) return;
    for (auto it = progress.begin(); it != progress.end(); ++it) into[it.key()] = it.value();
}

// The health and damage a round's playback books for each of its fighters (a ghost may share
// its player's id, so fighters are keyed by id). They are kept here and written into the by-id
// records only where code outside the playback may read them (before a frame wait, a combat
// frame or a match state, and at the end), in the order they were first booked: the records
// then hold what writing them at every entry gave.
struct RoundBookings {
    struct Booked {
        double hp = 0.0, counted = 0.0, dealt = 0.0;
        bool known = false, hp_pending = false, damage_pending = false;
        // Where the fighter's members were last written in the three by-id records.
        std::size_t hp_at = SIZE_MAX, dealt_at = SIZE_MAX, counted_at = SIZE_MAX;
    };
    std::vector<const std::string*> ids;  // each fighter's player id, first met first
    std::vector<std::array<std::size_t, 2>> sides;  // the fighter of each duel's two sides
    std::vector<Booked> booked;
    std::vector<std::size_t> hp_order, damage_order;  // pending fighters, first booked first

    explicit RoundBookings(const std::vector<DuelRecord>& duels) : sides(duels.size()) {
        for (std::size_t d = 0; d < duels.size(); ++d) {
            if (duels[d].states.empty()) continue;
            const DuelState& first = duels[d].states.front();
            for (std::size_t s = 0; s < 2; ++s) {
                const std::string& pid =
                    (s == 0 ? first.left : first.right).constants->playerId;
                std::size_t k = 0;
                while (k < ids.size() && *ids[k] != pid) ++k;
                if (k == ids.size()) ids.push_back(&pid);
                sides[d][s] = k;
            }
        }
        booked.resize(ids.size());
    }

    void book(std::size_t f, const SideState& record, const Dict& prev_damage,
              const Dict& damage_dealt) {
        Booked& mine = booked[f];
        if (!mine.known) {
            mine.counted = dict::get_float(prev_damage, *ids[f]);
            mine.dealt = dict::get_float(damage_dealt, *ids[f]);
            mine.known = true;
        }
        mine.hp = record.hp;
        if (!mine.hp_pending) {
            mine.hp_pending = true;
            hp_order.push_back(f);
        }
        const double total = record.damageDealt;
        if (total > mine.counted) {
            mine.dealt = mine.dealt + (total - mine.counted);
            mine.counted = total;
            if (!mine.damage_pending) {
                mine.damage_pending = true;
                damage_order.push_back(f);
            }
        }
    }

    void flush(Dict& hp_by_id, Dict& damage_dealt, Dict& prev_damage) {
        for (std::size_t f : hp_order)
            put_number_at(hp_by_id, *ids[f], booked[f].hp, booked[f].hp_at);
        for (std::size_t f : damage_order) {
            Booked& b = booked[f];
            put_number_at(damage_dealt, *ids[f], b.dealt, b.dealt_at);
            put_number_at(prev_damage, *ids[f], b.counted, b.counted_at);
        }
        hp_order.clear();
        damage_order.clear();
        // The records now hold what is booked (nothing else writes them while the round is
        // played back), so the figures read from them stay known.
        for (Booked& b : booked) b.hp_pending = b.damage_pending = false;
    }

    // Back to nothing booked, the fighters kept.
    void reset() {
        booked.assign(ids.size(), Booked{});
        hp_order.clear();
        damage_order.clear();
    }
};

}  // namespace

// --- Time ----------------------------------------------------------------------------------

void MatchEngine::advance(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;
    if (_in_frame) {
        // A payload receiver that drives time from inside a step only moves the clock; the
        // loop takes its next step on the holder's next frame.
        _now += seconds;
        return;
    }
    _now += seconds;
    if (paused && !_stopped) _pause_elapsed += seconds;
    _in_frame = true;
    _frames.run_frame();
    _in_frame = false;
}

FrameTask MatchEngine::_pause_gate() {
    while (paused && !_stopped) co_await _frames.next_frame();
}

FrameTask MatchEngine::_timer(double seconds) {
    if (_stopped) co_return;
    double rest = seconds;
    double last = _now;
    while (true) {
        co_await _frames.next_frame();
        if (_stopped) co_return;
        if (!paused) rest -= std::max(0.0, _now - last);
        last = _now;
        if (rest <= 0.0 && !paused) co_return;
    }
}

bool MatchEngine::_turbo() const {
    return dict::get_string(options, "mode") == "turbo" ||
           dict::get_string(options, "format") == "turbo";
}

bool MatchEngine::_manual_next() const { return dict::get_bool(options, "manualNext"); }

double MatchEngine::_phase_duration(const std::string& phase) const {
    const double half = _turbo() ? 0.5 : 1.0;
    if (phase == "HeroSelect") return GameConfig::HERO_SELECT_SECONDS;
    if (phase == "Preparation") return GameConfig::PREPARATION_SECONDS * half;
    if (phase == "Shop") return _manual_next() ? 0.0 : GameConfig::SHOP_SECONDS * half;
    if (phase == "Combat") return GameConfig::COMBAT_MAX_SECONDS + GameConfig::PRE_FIGHT_SECONDS;
    if (phase == "RoundResult") return GameConfig::ROUND_RESULT_SECONDS;
    return 0.0;
}

// --- Phases --------------------------------------------------------------------------------

void MatchEngine::_set_phase(const std::string& phase, double duration, const Dict& extra) {
    _phase = phase;
    _pause_votes.clear();
    if (phase != "Combat") _pending_purchases.clear();
    if (phase == "RoundResult" || phase == "Preparation") {
        _shop_ready_by_player_id = Dict::object();
    }
    _phase_ends_at = duration > 0.0 ? _now + duration : 0.0;
    _fire_match_state(extra);
    if (_shop_usable()) {
        if (Dict* human = _find(_human_id)) {
            _ensure_offers(*human);
            _fire_shop_state(*human);
        }
    }
}

void MatchEngine::run() {
    if (_started || _stopped) return;
    _started = true;
    _loop = _run_loop();
    _in_frame = true;
    _loop.start();
    _in_frame = false;
}

FrameTask MatchEngine::_run_loop() {
    _round = std::max(1, dict::get_int(options, "startRound", 1)) - 1;
    _style_draw();
    _apply_options();
    _next_placement = static_cast<int>(_players_by_id.size());
    _fire_match_state();
    const std::string preset = dict::get_string(options, "presetHero");
    if (preset.empty()) {
        co_await _hero_select();
        if (_stopped) co_return;
    } else {
        // An unknown preset leaves the default hero.
        if (Dict* human = _find(_human_id)) StatsService::set_gladiator(*human, preset);
        preset_hero_chosen.emit(preset);
        _fire_match_state();
    }
    co_await _round_loop();
    if (!_stopped) _finish_match();
}

FrameTask MatchEngine::_hero_select() {
    _set_phase("HeroSelect", _phase_duration("HeroSelect"));
    _hero_pick_ready_at.clear();
    for (Dict* state : _players_in_slot_order()) {
        if (_is_kind(*state, "Bot")) {
            _hero_pick_ready_at[dict::get_string(*state, "id")] = _now + _rng.next_number(1.2, 8.0);
        }
    }
    while (true) {
        if (_stopped || (_phase_ends_at > 0.0 && _now >= _phase_ends_at)) break;
        bool any_bot = false;
        bool everyone = true;
        for (Dict* state : _players_in_slot_order()) {
            if (_is_kind(*state, "Bot") && !dict::get_bool(*state, "hasSelectedGladiator")) {
                auto at = _hero_pick_ready_at.find(dict::get_string(*state, "id"));
                if (at == _hero_pick_ready_at.end() || _now >= at->second) {
                    (*state)["hasSelectedGladiator"] = true;
                    any_bot = true;
                }
            }
            everyone = everyone && dict::get_bool(*state, "hasSelectedGladiator");
        }
        if (any_bot) _fire_match_state();
        if (everyone) break;
        co_await _pause_gate();
        co_await _timer(0.1);
    }
    if (_stopped) co_return;
    const auto allowed = _allowed_heroes();
    for (Dict* state : _players_in_slot_order()) {
        if (dict::get_bool(*state, "hasSelectedGladiator")) continue;
        if (_is_kind(*state, "Human") && !allowed.empty()) {
            const int pick = _rng.next_integer(0, static_cast<int>(allowed.size()) - 1);
            StatsService::set_gladiator(*state, allowed[pick]);
        }
        (*state)["hasSelectedGladiator"] = true;
    }
    _fire_match_state();
}

FrameTask MatchEngine::_round_loop() {
    while (!_stopped && _active_players().size() > 1) {
        co_await _pause_gate();
        if (_stopped) co_return;
        _round += 1;
        _shop_ready_by_player_id = Dict::object();
        _advance_requested = false;
        _creep_states = Dict::array();
        for (Dict* state : _active_players()) _shop_service->draw_offers(*state, false);

        const double prep = _phase_duration("Preparation");
        _set_phase("Preparation", prep);
        co_await _timer(prep);
        if (_stopped) co_return;

        co_await _shop_phase();
        if (_stopped) co_return;

        Dict outcome = Dict::object();
        if (GameConfig::is_creep_round(_round)) {
            co_await _creep_combat_phase(outcome);
        } else {
            co_await _combat_phase(outcome);
        }
        if (_stopped) co_return;

        _apply_round_result(outcome);
        const double result_seconds = _phase_duration("RoundResult");
        _set_phase("RoundResult", result_seconds, outcome);
        co_await _timer(result_seconds);
        if (_stopped) co_return;
        if (is_human_eliminated() || _active_players().size() <= 1) break;
    }
}

FrameTask MatchEngine::_shop_phase() {
    _shop_ready_by_player_id = Dict::object();
    _set_phase("Shop", _phase_duration("Shop"));
    for (Dict* state : _active_players()) {
        const std::string id = dict::get_string(*state, "id");
        _shop_ready_by_player_id[id] = false;
        _ensure_offers(*state);
        const bool playing_human = _is_kind(*state, "Human") && !dict::get_bool(*state, "autoPlay");
        if (playing_human) {
            _fire_shop_state(*state);
        } else {
            _shop_service->auto_buy_best_affordable(*state);
            _shop_ready_by_player_id[id] = true;
        }
    }
    _maybe_offer_talents();
    _fire_match_state();
    while (true) {
        if (_stopped) break;
        if (_phase_ends_at > 0.0 && _now >= _phase_ends_at) break;
        if (_manual_next() && _advance_requested) break;
        bool all_ready = true;
        for (Dict* state : _active_players()) {
            all_ready = all_ready &&
                        dict::get_bool(_shop_ready_by_player_id, dict::get_string(*state, "id"));
        }
        if (all_ready) break;
        co_await _pause_gate();
        co_await _timer(0.1);
    }
}

void MatchEngine::_clear_combat() {
    // The last round's builds are freed from their leaves up (see dict::release).
    dict::release(_frozen_by_id);
    _frozen_by_id = Dict::object();
    // Room for every player and a ghost or creep each: a growing ordered object copies the
    // builds it holds.
    _frozen_by_id.get_ref<Dict::object_t&>().reserve(2 * GameConfig::MAX_PLAYERS);
    _pending_purchases.clear();
    _pairings = Dict::array();
    _fight_status_by_player_id = Dict::object();
    _prev_damage = Dict::object();
    _ghost_source = Dict::object();
}

Dict MatchEngine::_freeze_build(const Dict& state) const {
    Dict build = Dict::object();
    // Every key is written once: appended into room made first, nothing is searched or moved.
    Dict::object_t& fields = build.get_ref<Dict::object_t&>();
    fields.reserve(17);
    auto put = [&fields](const char* key, Dict value) {
        fields.emplace_back(key, std::move(value));
    };
    put("id", dict::get_string(state, "id"));
    put("slot", dict::get_int(state, "slot", 0));
    put("talents", dict::get_array(state, "talents"));
    put("name", dict::get_string(state, "name"));
    put("stats", dict::get_object(state, "stats"));
    put("cards", dict::get_array(state, "cards"));
    put("styleLevels", dict::get_object(state, "styleLevels"));
    put("level", dict::get_int(state, "level", 1));
    put("winStreak", dict::get_int(state, "winStreak", 0));
    put("gladiatorId", dict::get_string(state, "gladiatorId"));
    put("gladiatorName", dict::get_string(state, "gladiatorName"));
    put("styleCounts", _style_counts_of(state));
    put("shard_levels", dict::get_object(state, "shard_levels"));
    put("souls", dict::get_int(state, "souls", 0));
    put("roundLosses", dict::get_int(state, "roundLosses", 0));
    put("s11Progress", dict::get_object(state, "s11Progress"));
    put("s11TrollMelee", dict::get_bool(state, "s11TrollMelee", false));
    return build;
}

Dict MatchEngine::_style_counts_of(const Dict& state) const {
    // The counts follow from the card ids in their order and the catalogue's records alone:
    // a list that only grew since the last count adds the new cards' styles to its totals.
    std::vector<const std::string*> ids;
    for (const Dict& entry : dict::get_array(state, "cards"))
        if (entry.is_string()) ids.push_back(&entry.get_ref<const std::string&>());
    CountedCards& known = _counted_cards[dict::get_string(state, "id")];
    bool grew =
        known.valid && known.revision == CardDB::revision() && known.ids.size() <= ids.size();
    for (std::size_t i = 0; grew && i < known.ids.size(); ++i) grew = known.ids[i] == *ids[i];
    if (!grew) {
        known.ids.clear();
        known.totals.clear();
    }
    for (std::size_t i = known.ids.size(); i < ids.size(); ++i) {
        StatsService::add_card_styles(known.totals, *ids[i]);
        known.ids.push_back(*ids[i]);
    }
    known.revision = CardDB::revision();
    known.valid = true;
    return StatsService::style_counts_record(known.totals);
}

Dict MatchEngine::_make_creep(const Dict& player, int index) const {
    const int tier = GameConfig::creep_tier(_round);
    const double hp = GameConfig::creep_max_hp(_round);
    const int lives = num::to_int(std::ceil(hp));
    Dict creep = Dict::object();
    // Every key is written once: appended into room made first, nothing is searched or moved.
    Dict::object_t& fields = creep.get_ref<Dict::object_t&>();
    fields.reserve(25);
    auto put = [&fields](const char* key, Dict value) {
        fields.emplace_back(key, std::move(value));
    };
    put("id", "creep_" + dict::get_string(player, "id"));
    put("slot", 90 + index);
    put("name", "Крип " + std::to_string(tier));
    put("kind", "Creep");
    put("isCreep", true);
    put("creepTier", tier);
    put("gladiatorId", "creep");
    put("gladiatorName", "Крип");
    put("level", tier);
    put("lives", lives);
    put("gold", 0);
    put("cards", Dict::array());
    put("talents", Dict::array());
    put("talentLevels", Dict::object());
    put("shard_levels", Dict::object());
    put("styleCounts", Dict::object());
    put("styleLevels", StatsService::create_empty_style_levels());
    put("winStreak", 0);
    put("lossStreak", 0);
    put("lastDamageTaken", 0);
    put("lastIncome", nullptr);
    put("lastLivesBefore", lives);
    put("eliminated", false);
    put("connected", true);
    put("stats", Dict{{"maxHp", hp},
                      {"damage", 0.0},
                      {"attackSpeed", 1.0},
                      {"critChance", 0.0},
                      {"critMultiplier", 1.0},
                      {"evasionChance", 0.0},
                      {"regenPerSecond", 0.0},
                      {"shield", 0.0},
                      {"mana", 0.0},
                      {"maxMana", 100.0},
                      {"manaRegenPerSecond", 0.0},
                      {"resourceType", "mana"}});
    return creep;
}

Dict MatchEngine::_make_ghost(const Dict& source) const {
    Dict ghost = source;
    ghost["id"] = dict::get_string(source, "id") + "$clone";
    ghost["name"] = dict::get_string(source, "name") + " (копия)";
    ghost["kind"] = "Ghost";
    return ghost;
}

FrameTask MatchEngine::_creep_combat_phase(Dict& outcome) {
    _clear_combat();
    _creep_states = Dict::array();
    int index = 0;
    for (Dict* state : _active_players()) {
        Dict creep = _make_creep(*state, index++);
        const std::string pid = dict::get_string(*state, "id");
        const std::string cid = dict::get_string(creep, "id");
        _pairings.push_back(Dict{{"leftId", pid},
                                 {"rightId", cid},
                                 {"creep", true},
                                 {"creepName", creep["name"]},
                                 {"creepGladiator", "creep"}});
        _fight_status_by_player_id[pid] = "Fighting";
        _fight_status_by_player_id[cid] = "Fighting";
        _creep_states.push_back(std::move(creep));
    }
    for (Dict* state : _active_players()) {
        _frozen_by_id[dict::get_string(*state, "id")] = _freeze_build(*state);
    }
    for (const auto& creep : _creep_states) {
        _frozen_by_id[dict::get_string(creep, "id")] = _freeze_build(creep);
    }
    co_await _fight_pairings(outcome, true);
}

FrameTask MatchEngine::_combat_phase(Dict& outcome) {
    _clear_combat();
    std::vector<Dict*> order = _active_players();
    if (order.size() > 2) {
        std::stable_sort(order.begin(), order.end(), [](const Dict* a, const Dict* b) {
            const int la = dict::get_int(*a, "lives"), lb = dict::get_int(*b, "lives");
            if (la != lb) return la > lb;
            const int wa = dict::get_int(*a, "winStreak"), wb = dict::get_int(*b, "winStreak");
            if (wa != wb) return wa > wb;
            return dict::get_string(*a, "id") < dict::get_string(*b, "id");
        });
    }
    const int count = static_cast<int>(order.size());
    std::vector<bool> paired(count, false);
    std::vector<Dict> ghosts;
    for (int i = 0; i < count; ++i) {
        if (paired[i]) continue;
        paired[i] = true;
        const std::string me = dict::get_string(*order[i], "id");
        const std::string last = dict::get_string(_last_opponents, me);
        int partner = -1;
        for (int j = i + 1; j < count; ++j) {
            if (paired[j]) continue;
            if (partner < 0) partner = j;  // the first free one, as the fallback
            if (dict::get_string(*order[j], "id") != last) {
                partner = j;
                break;
            }
        }
        if (partner >= 0) {
            paired[partner] = true;
            const std::string other = dict::get_string(*order[partner], "id");
            _pairings.push_back(Dict{{"leftId", me}, {"rightId", other}});
            _fight_status_by_player_id[me] = "Fighting";
            _fight_status_by_player_id[other] = "Fighting";
            _last_opponents[me] = other;
            _last_opponents[other] = me;
            continue;
        }
        // The odd player out fights a ghost of the nearest player already paired.
        int source = -1;
        for (int d = 1; d < count && source < 0; ++d) {
            for (int p = i + d; p >= i - d + 1 && source < 0; --p) {
                if (p < 0 || p >= count || p == i) continue;
                if (paired[p]) source = p;
            }
        }
        if (source < 0) continue;  // alone: nobody to copy
        const std::string source_id = dict::get_string(*order[source], "id");
        Dict ghost = _make_ghost(*order[source]);
        const std::string ghost_id = dict::get_string(ghost, "id");
        _ghost_source[ghost_id] = source_id;
        _last_opponents[me] = source_id;
        _pairings.push_back(Dict{{"leftId", me},
                                 {"rightId", ghost_id},
                                 {"rightDisplayId", source_id},
                                 {"ghost", true}});
        _fight_status_by_player_id[me] = "Fighting";
        ghosts.push_back(std::move(ghost));
    }
    for (Dict* state : order) _frozen_by_id[dict::get_string(*state, "id")] = _freeze_build(*state);
    for (const auto& ghost : ghosts) _frozen_by_id[dict::get_string(ghost, "id")] = _freeze_build(ghost);

    co_await _fight_pairings(outcome, false);
}

FrameTask MatchEngine::_fight_pairings(Dict& outcome, bool creep) {
    _set_phase("Combat", _phase_duration("Combat"));
    co_await _timer(GameConfig::PRE_FIGHT_SECONDS);
    if (_stopped) co_return;

    // Every duel of the round is computed whole, in pairing order, before any is shown.
    Dict winners = Dict::array(), losers = Dict::array(), progress = Dict::object();
    std::vector<DuelRecord> duels;
    _combat_service->set_presentation_kept(!combat_frames_unseen);
    for (const auto& pairing : _pairings) {
        const std::string left = dict::get_string(pairing, "leftId");
        const std::string right = dict::get_string(pairing, "rightId");
        DuelRecord duel =
            creep ? _combat_service->simulate_creep_duel_record(_round, _frozen_by_id[left],
                                                                _frozen_by_id[right])
                  : _combat_service->simulate_duel_record(_round, _frozen_by_id[left],
                                                          _frozen_by_id[right]);
        merge_progress(progress, duel.s11Progress);
        if (creep) {
            // Only the players are listed: a creep's win is its player's loss.
            (duel.winnerId == left ? winners : losers).push_back(left);
        } else {
            winners.push_back(duel.winnerId);
            losers.push_back(duel.loserId);
        }
        duels.push_back(std::move(duel));
    }
    co_await _play_parallel_combat_snapshots(duels, creep);
    for (DuelRecord& duel : duels) duel.release_cue_records();
    if (_stopped) co_return;
    co_await _timer(GameConfig::POST_COMBAT_SECONDS);
    outcome = Dict{{"round", _round},
                   {"winners", winners},
                   {"losers", losers},
                   {"draws", Dict::array()}};
    if (creep) outcome["creep"] = true;
    outcome["s11Progress"] = progress;
}

FrameTask MatchEngine::_play_parallel_combat_snapshots(std::vector<DuelRecord>& duels,
                                                       bool creep) {
    // A round that nobody watches and that is played back at once leaves only its bookings
    // and results behind: they are made without the frame machinery.
    if (playback_frame_seconds <= 0.0 && !paused && !_stopped &&
        (combat_frames_unseen || combat_frame.connection_count() == 0) &&
        match_state_updated.connection_count() == 0) {
        _book_unseen_playback(duels, creep);
        co_await _timer(playback_frame_seconds);
        co_return;
    }
    const double rate =
        GameConfig::COMBAT_SNAPSHOT_SECONDS / std::max(playback_frame_seconds, 0.0001);
    const bool immediate = playback_frame_seconds <= 0.0;
    std::vector<std::size_t> cursor(duels.size(), 0);    // next entry not yet shown
    std::vector<std::size_t> current(duels.size(), 0);   // entry shown now
    std::vector<bool> reported_result(duels.size(), false);
    // The entry whose vitals and damage were last booked; a repeated entry books nothing new.
    std::vector<std::size_t> booked(duels.size(), SIZE_MAX);
    std::vector<Dict> held(duels.size());
    // The moment whose repeated entry (no cues, vitals eased) `held` holds; SIZE_MAX while it
    // holds none, or holds an entry as it was sent.
    std::vector<std::size_t> held_index(duels.size(), SIZE_MAX);
    // The moment whose entry `held` holds (cues dropped or not); the next entry of the duel
    // is made from it.
    std::vector<std::size_t> held_moment(duels.size(), SIZE_MAX);
    auto entry_of = [&](std::size_t d) {
        const std::size_t from = held_moment[d];
        held_moment[d] = SIZE_MAX;
        return from == SIZE_MAX ? duels[d].lent_entry_dict(current[d])
                                : duels[d].next_entry_dict(std::move(held[d]), from, current[d]);
    };
    double playback = 0.0;
    double last_seen = _now;
    RoundBookings bookings(duels);
    auto book = [&](std::size_t f, const SideState& record) {
        bookings.book(f, record, _prev_damage, _damage_dealt);
    };
    auto flush_booked = [&] {
        bookings.flush(_current_hp_by_player_id, _damage_dealt, _prev_damage);
    };

    auto exhausted = [&](std::size_t d) { return cursor[d] >= duels[d].timeline.size(); };
    // An entry as repeated while its duel does not move: no cues, vitals not instant.
    auto hold = [&](std::size_t d) { duels[d].hold_entry(held[d], current[d]); };
    // One frame record serves every frame of the round: filled in place (an ordered object
    // that grows copies what it holds, the duels included), its entries given back after
    // each frame.
    Dict frame = Dict::object();
    frame.get_ref<Dict::object_t&>().reserve(4);
    frame["round"] = _round;
    frame["duels"] = Dict::array();
    frame["presentationTime"] = 0.0;
    frame["playbackRate"] = rate;
    Dict& frame_round = frame["round"];
    Dict::array_t& frame_duels = frame["duels"].get_ref<Dict::array_t&>();
    Dict& frame_time = frame["presentationTime"];
    frame_duels.reserve(duels.size());
    // The duel of each entry of the frame: the entries come back as held records once the
    // frame was received.
    std::vector<std::size_t> owners;
    owners.reserve(duels.size());
    // The first entry of every timeline is its current one from the start.
    while (!_stopped) {
        bool all_done = true;
        double next_time = 0.0;
        for (std::size_t d = 0; d < duels.size(); ++d) {
            if (exhausted(d)) continue;
            const double t = duels[d].entry_time(cursor[d]);
            next_time = all_done ? t : std::min(next_time, t);
            all_done = false;
        }
        if (all_done) break;
        if (!paused) playback += std::max(0.0, _now - last_seen) * rate;
        last_seen = _now;
        if (paused || (!immediate && playback + kTimeEpsilon < next_time)) {
            flush_booked();
            co_await _frames.next_frame();
            continue;
        }
        // The frame's records are built only when someone receives them.
        const bool shown = !combat_frames_unseen && combat_frame.connection_count() > 0;
        frame_duels.clear();
        owners.clear();
        bool reported = false;
        for (std::size_t d = 0; d < duels.size(); ++d) {
            DuelRecord& duel = duels[d];
            const std::size_t length = duel.timeline.size();
            bool advanced = false;
            while (cursor[d] < length && duel.entry_time(cursor[d]) <= next_time + kTimeEpsilon) {
                current[d] = cursor[d];
                ++cursor[d];
                advanced = true;
            }
            if (length == 0) continue;
            const bool instant = advanced && !duel.timeline[current[d]].impacts.empty();
            const DuelState& state = duel.entry_state(current[d]);
            if (booked[d] != current[d]) {
              booked[d] = current[d];
              book(bookings.sides[d][0], state.left);
              book(bookings.sides[d][1], state.right);
            }
            if (shown && advanced) {
                Dict entry = entry_of(d);
                DuelRecord::set_instant_vitals(entry, instant);
                frame_duels.push_back(std::move(entry));
                owners.push_back(d);
                held_index[d] = SIZE_MAX;
            } else if (shown) {
                // A duel that did not move repeats its entry without cues, often for many
                // frames in a row: that record is built once and lent to each frame. The
                // entry last sent is already the moment's.
                if (held_index[d] != current[d]) {
                    if (held_moment[d] != current[d]) {
                        held[d] = entry_of(d);
                        held_moment[d] = current[d];
                    }
                    hold(d);
                    held_index[d] = current[d];
                }
                frame_duels.push_back(std::move(held[d]));
                owners.push_back(d);
            }
            if (advanced && cursor[d] >= length && !reported_result[d]) {
                reported_result[d] = true;
                reported = true;
                _report_duel_result(duel, creep);
            }
        }
        if (shown) {
            frame_round = _round;
            frame_time = next_time;
            flush_booked();
            combat_frame.emit(frame);
            // Receivers copy what they keep. A moved entry is the duel's held record again;
            // the entry of a duel that just moved is kept as sent, and drops its cues only
            // if the next frame repeats it (most duels move on, and the next entry is made
            // from it either way).
            for (std::size_t k = 0; k < owners.size(); ++k) {
                const std::size_t d = owners[k];
                held[d] = std::move(frame_duels[k]);
                held_moment[d] = current[d];
            }
        }
        if (reported) {
            flush_booked();
            _fire_match_state();
        }
    }
    flush_booked();
    // The round's records are freed from their leaves up (see dict::release).
    for (Dict& entry : held) dict::release(entry);
    dict::release(frame);
    if (_stopped) co_return;
    co_await _timer(playback_frame_seconds);
}

void MatchEngine::_report_duel_result(const DuelRecord& duel, bool creep) {
    const std::string winner = duel.winnerId;
    const std::string loser = duel.loserId;
    _fight_status_by_player_id[winner] = "Won";
    _fight_status_by_player_id[loser] = "Lost";
    if (creep) return;
    if (Dict* state = _find(loser)) {
        (*state)["lastLivesBefore"] = dict::get_int(*state, "lives");
        // Both sides of the choice are kept records: neither is copied.
        const Dict* build = _combat_damage_source(winner);
        (*state)["lastDamageTaken"] =
            _calculate_player_damage(build ? *build : dict::empty_object());
    }
}

void MatchEngine::_book_unseen_playback(std::vector<DuelRecord>& duels, bool creep) {
    // The playback above with no frame built and no state sent: nothing outside runs until
    // it ends (no receiver is called, no frame is waited for), so only the order of its
    // bookings and results counts. It steps through the same moments, books the same
    // entries and writes the same records in the same order as the playback does.
    struct Lane {
        std::size_t cursor = 0, current = 0, booked = SIZE_MAX, length = 0;
    };
    std::vector<Lane> lanes(duels.size());
    for (std::size_t d = 0; d < duels.size(); ++d) lanes[d].length = duels[d].timeline.size();
    RoundBookings bookings(duels);
    const std::vector<const std::string*>& fighter_ids = bookings.ids;
    std::vector<std::size_t>& damage_order = bookings.damage_order;
    auto book = [&](std::size_t f, const SideState& record) {
        bookings.book(f, record, _prev_damage, _damage_dealt);
    };
    auto flush_booked = [&] {
        bookings.flush(_current_hp_by_player_id, _damage_dealt, _prev_damage);
    };
    // Each step of the playback is the time of the next moment of some duel, and a duel moves
    // at a step when its next moment lies within the slack of it. Where no moment lies one
    // microsecond before another (of any duel) that matters here, a duel moves exactly at the
    // steps of its own times, booking the last entry of each time, and its first entry at the
    // first step if that is not its own. Each duel is then booked on its own, and what the
    // steps order across duels (a fighter's first damage, a duel's end) is sorted by time,
    // then duel, then side, as the steps meet them.
    auto by_duel = [&]() -> bool {
        std::size_t sides = 0;
        int64_t first_step = 0;
        bool any = false;
        for (std::size_t d = 0; d < duels.size(); ++d) {
            if (lanes[d].length == 0) continue;
            if (duels[d].states.empty()) return false;
            sides += 2;
            const std::vector<PresentationMoment>& timeline = duels[d].timeline;
            for (std::size_t m = 1; m < timeline.size(); ++m) {
                const int64_t gap = timeline[m].key - timeline[m - 1].key;
                if (gap != 0 && gap < 2) return false;
            }
            first_step = any ? std::min(first_step, timeline.front().key) : timeline.front().key;
            any = true;
        }
        // Each fighter in one duel only: otherwise the duels' bookings interleave.
        if (fighter_ids.size() != sides) return false;
        if (!any) return true;
        for (std::size_t d = 0; d < duels.size(); ++d) {
            if (lanes[d].length == 0) continue;
            const int64_t gap = duels[d].timeline.front().key - first_step;
            if (gap != 0 && gap < 2) return false;
        }
        // A step told first must be its own time, not one a microsecond before it.
        auto own_step = [&](int64_t step) {
            for (const DuelRecord& duel : duels) {
                const auto& timeline = duel.timeline;
                const auto it = std::lower_bound(
                    timeline.begin(), timeline.end(), step - 1,
                    [](const PresentationMoment& m, int64_t key) { return m.key < key; });
                if (it != timeline.end() && it->key == step - 1) return false;
            }
            return true;
        };
        std::vector<int64_t> first_damage_at(fighter_ids.size(), 0);
        std::vector<std::pair<int64_t, std::size_t>> ends;  // (last step, duel)
        for (std::size_t d = 0; d < duels.size(); ++d) {
            const Lane& lane = lanes[d];
            if (lane.length == 0) continue;
            const DuelRecord& duel = duels[d];
            std::size_t booked_entry = SIZE_MAX;
            auto book_entry = [&](std::size_t entry, int64_t step) {
                if (entry == booked_entry) return;
                booked_entry = entry;
                const std::size_t before = damage_order.size();
                const DuelState& state = duel.entry_state(entry);
                book(bookings.sides[d][0], state.left);
                book(bookings.sides[d][1], state.right);
                for (std::size_t k = before; k < damage_order.size(); ++k)
                    first_damage_at[damage_order[k]] = step;
            };
            const std::vector<PresentationMoment>& timeline = duel.timeline;
            if (timeline.front().key != first_step) book_entry(0, first_step);
            for (std::size_t m = 0; m < lane.length;) {
                std::size_t last = m;
                while (last + 1 < lane.length && timeline[last + 1].key == timeline[m].key) ++last;
                book_entry(last, timeline[m].key);
                m = last + 1;
            }
            ends.emplace_back(timeline.back().key, d);
        }
        // Otherwise the playback steps through the round after all, from nothing booked
        // (nothing was written yet).
        auto give_up = [&] {
            bookings.reset();
            return false;
        };
        for (std::size_t f : damage_order)
            if (first_damage_at[f] != first_step && !own_step(first_damage_at[f])) return give_up();
        for (const auto& end : ends)
            if (!own_step(end.first)) return give_up();
        std::stable_sort(damage_order.begin(), damage_order.end(),
                         [&](std::size_t a, std::size_t b) {
                             return first_damage_at[a] != first_damage_at[b]
                                        ? first_damage_at[a] < first_damage_at[b]
                                        : a < b;
                         });
        std::sort(ends.begin(), ends.end());
        for (const auto& end : ends) _report_duel_result(duels[end.second], creep);
        // Health, damage and results are separate records: each is written in the order the
        // playback writes it and ends with the values the playback leaves.
        flush_booked();
        return true;
    };
    if (by_duel()) return;

    // The time of each duel's next moment, worked out once per moment; a duel that does not
    // move books nothing new after the first step (its entry stays the one booked).
    std::vector<double> next_at(duels.size(), 0.0);
    std::size_t moving = 0;
    for (std::size_t d = 0; d < duels.size(); ++d) {
        if (lanes[d].length == 0) continue;
        next_at[d] = duels[d].entry_time(0);
        ++moving;
    }
    bool first_step = true;
    while (moving > 0) {
        bool any = false;
        double next_time = 0.0;
        for (std::size_t d = 0; d < duels.size(); ++d) {
            if (lanes[d].cursor >= lanes[d].length) continue;
            next_time = any ? std::min(next_time, next_at[d]) : next_at[d];
            any = true;
        }
        const double until = next_time + kTimeEpsilon;
        bool reported = false;
        for (std::size_t d = 0; d < duels.size(); ++d) {
            Lane& lane = lanes[d];
            if (lane.cursor >= lane.length || !(next_at[d] <= until)) {
                if (first_step && lane.length > 0 && lane.booked != lane.current) {
                    lane.booked = lane.current;
                    const DuelState& state = duels[d].entry_state(lane.current);
                    book(bookings.sides[d][0], state.left);
                    book(bookings.sides[d][1], state.right);
                }
                continue;
            }
            DuelRecord& duel = duels[d];
            do {
                lane.current = lane.cursor;
                ++lane.cursor;
            } while (lane.cursor < lane.length && duel.entry_time(lane.cursor) <= until);
            if (lane.cursor < lane.length) next_at[d] = duel.entry_time(lane.cursor);
            if (lane.booked != lane.current) {
                lane.booked = lane.current;
                const DuelState& state = duel.entry_state(lane.current);
                book(bookings.sides[d][0], state.left);
                book(bookings.sides[d][1], state.right);
            }
            if (lane.cursor >= lane.length) {
                // The duel's last moment: its result is told once, as the playback tells it.
                --moving;
                reported = true;
                _report_duel_result(duel, creep);
            }
        }
        if (reported) flush_booked();
        first_step = false;
    }
    flush_booked();
}
