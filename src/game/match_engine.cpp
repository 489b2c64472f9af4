// MatchEngine: creation, seating, options, commands, pause votes, abandon and stop.
#include "game/match_engine.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/number_text.h"
#include "data/card_db.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "game/match_clock.h"
#include "services/combat_service.h"
#include "services/shop_service.h"
#include "services/stats_service.h"

namespace {

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The random suffix lets engines made from one clock value, which share their seeds, still have
// different ids: 5000 gives "5000_" and a random number.
std::string make_match_id(int64_t clock_ms) {
    // Only tells matches apart; the one unseeded source the rules allow.
    std::random_device device;
    const uint32_t random_part = device();
    return std::to_string(clock_ms) + "_" + std::to_string(random_part);
}

}  // namespace

MatchEngine::MatchEngine() : MatchEngine(MatchClock::now_ms()) {}

// One clock value seeds three generators at different offsets: 5000 gives 5097 for the engine,
// 5000 for the shop and 5031 for combat, and starts the engine's time at 5.0 seconds. Changing an
// offset changes every match replayed from a given clock value.
MatchEngine::MatchEngine(int64_t clock_ms)
    : _match_id(make_match_id(clock_ms)),
      _rng(clock_ms + 97),
      _shop_service(std::make_unique<ShopService>(clock_ms)),
      _combat_service(std::make_unique<CombatService>(clock_ms + 31)),
      _now(static_cast<double>(clock_ms) / 1000.0) {
    playback_frame_seconds = GameConfig::PLAYBACK_FRAME_SECONDS;
    // The draw passes the active styles to the shop service, so it has to come after that service
    // is built.
    _style_draw();
}

MatchEngine::~MatchEngine() {
    // Runs before any member is destroyed, so the frames and the loop task are let go while the
    // rest of the engine still exists.
    _frames.forget();
    _loop = FrameTask();
}

bool MatchEngine::_is_kind(const Dict& state, const char* kind) {
    return dict::get_string(state, "kind") == kind;
}

Dict MatchEngine::_ok() { return Dict{{"ok", true}}; }

Dict MatchEngine::_fail(const std::string& code) { return Dict{{"ok", false}, {"error", code}}; }

// --- Styles and heroes -------------------------------------------------------------------

void MatchEngine::_style_draw() {
    // Shuffles the ids from the back, swapping each position with a random one at or before it,
    // then cuts the list after the eighth. The style list must therefore hold at least eight ids.
    std::vector<std::string> ids(GameConfig::STYLE_IDS.begin(), GameConfig::STYLE_IDS.end());
    for (int index = static_cast<int>(ids.size()) - 1; index >= 1; --index) {
        const int j = _rng.next_integer(0, index);
        std::swap(ids[index], ids[j]);
    }
    _active_styles.assign(ids.begin(), ids.begin() + 8);
    _blocked_styles.assign(ids.begin() + 8, ids.end());
    // An activeStyles option replaces the random cut, and every other known style becomes blocked.
    // The shuffle has already run by then, so the random stream stands at the same point with or
    // without the option. The given list is not forced to eight entries.
    const Dict& wanted = dict::get_array(options, "activeStyles");
    if (!wanted.empty()) {
        _active_styles.clear();
        for (const auto& id : wanted) {
            if (id.is_string()) _active_styles.push_back(id.get<std::string>());
        }
        _blocked_styles.clear();
        for (auto id : GameConfig::STYLE_IDS) {
            if (!contains(_active_styles, std::string(id))) _blocked_styles.emplace_back(id);
        }
    }
    Dict active = Dict::array();
    for (const auto& id : _active_styles) active.push_back(id);
    _shop_service->set_active_styles(active);
}

std::vector<std::string> MatchEngine::_allowed_heroes() const {
    return GladiatorDB::ids_for_match(_blocked_styles);
}

// --- Seating -----------------------------------------------------------------------------

Dict* MatchEngine::_find(const std::string& id) {
    // The pointer leads into _players_by_id, so it must not be kept across a change of who is
    // seated.
    auto it = _players_by_id.find(id);
    return it == _players_by_id.end() ? nullptr : &*it;
}

const Dict* MatchEngine::player(const std::string& id) const {
    auto it = _players_by_id.find(id);
    return it == _players_by_id.end() ? nullptr : &*it;
}

bool MatchEngine::_slot_taken(int slot) const {
    for (const auto& state : _players_by_id) {
        if (dict::get_int(state, "slot") == slot) return true;
    }
    return false;
}

// Gives 0 when every slot is held; callers read that as no room, since slots start at 1.
int MatchEngine::_lowest_free_slot() const {
    for (int slot = 1; slot <= GameConfig::MAX_PLAYERS; ++slot) {
        if (!_slot_taken(slot)) return slot;
    }
    return 0;
}

Dict& MatchEngine::_seat(Dict state) {
    // The id and the health are read before the state is moved into the table, because the
    // moved-from value can no longer be relied on. Current health starts at maxHp.
    const std::string id = dict::get_string(state, "id");
    _current_hp_by_player_id[id] = dict::get_float(dict::get_object(state, "stats"), "maxHp");
    _players_by_id[id] = std::move(state);
    return _players_by_id[id];
}

Dict MatchEngine::setup_human(const std::string& display_name, const std::string& player_id) {
    // The local human takes slot 1; should a holder seat someone there first, the human takes
    // the lowest free slot instead, so two players never share one.
    if (player_id.empty() || _find(player_id)) return Dict::object();
    // With slot 1 held by someone else and slot 2 free, the human gets slot 2.
    const int slot = _slot_taken(1) ? _lowest_free_slot() : 1;
    if (slot == 0) return Dict::object();
    Dict state = StatsService::create_player_state(player_id, slot, display_name, slot);
    state["connected"] = true;
    // The calls that take no player id, such as buy_card(), act for this player.
    _human_id = player_id;
    return _seat(std::move(state));
}

// Serves both new and returning players. A known id keeps its slot and progress; its name and
// connection are updated, and autoPlay is cleared unless the player is eliminated. An empty object
// means an empty id or a full match.
Dict MatchEngine::add_human(const std::string& player_id, const std::string& display_name) {
    if (player_id.empty()) return Dict::object();
    if (Dict* seated = _find(player_id)) {
        (*seated)["name"] = display_name;
        (*seated)["connected"] = true;
        if (!dict::get_bool(*seated, "eliminated")) (*seated)["autoPlay"] = false;
        _fire_match_state();
        return *seated;
    }
    const int slot = _lowest_free_slot();
    if (slot == 0) return Dict::object();
    Dict state = StatsService::create_player_state(player_id, slot, display_name, slot);
    state["connected"] = true;
    Dict copy = _seat(std::move(state));
    _fire_match_state();
    return copy;
}

// Before the start the seat is freed, health entry included, so someone else can take the slot.
// Once the match has started the state stays and goes to autoPlay through _abandon(). The local
// human is not dropped here at all.
void MatchEngine::drop_human(const std::string& player_id) {
    if (player_id.empty() || player_id == _human_id) return;
    Dict* state = _find(player_id);
    if (!state) return;
    if (!_started) {
        _players_by_id.erase(player_id);
        _current_hp_by_player_id.erase(player_id);
        _fire_match_state();
        return;
    }
    if (_is_kind(*state, "Human")) _abandon(*state);
}

int MatchEngine::human_count() const {
    int n = 0;
    // The comparison adds 0 or 1. Humans who left a started match or were eliminated are still
    // seated, so they count too.
    for (const auto& state : _players_by_id) n += _is_kind(state, "Human");
    return n;
}

void MatchEngine::fill_bots(int bot_count) {
    if (!GameConfig::BOTS_ENABLED) return;
    const auto allowed = _allowed_heroes();
    // A bot_count of 3 gives last = 4, so slots 2, 3 and 4 are tried and slot 1 is left for the
    // human. Counts outside 0 to MAX_PLAYERS - 1 are clamped.
    const int last = std::clamp(bot_count, 0, GameConfig::MAX_PLAYERS - 1) + 1;
    for (int i = 2; i <= last; ++i) {
        // Never two players in one slot: a slot already held keeps its player.
        if (_slot_taken(i) || _find("bot_" + std::to_string(i))) continue;
        Dict bot = StatsService::create_bot_state(i);
        bot["slot"] = i;
        const std::string hero = dict::get_string(bot, "gladiatorId");
        // A bot whose own hero is not allowed in this match gets one by its number: with 5 allowed
        // heroes, bot 8 takes index (8 - 2) % 5 = 1. An empty list leaves the hero alone, which
        // also avoids a modulo by zero.
        if (!allowed.empty() && !contains(allowed, hero)) {
            StatsService::set_gladiator(bot, allowed[(i - 2) % allowed.size()]);
        }
        bot["hasSelectedGladiator"] = false;
        _seat(std::move(bot));
    }
}

void MatchEngine::fill_remaining_bots() {
    if (!GameConfig::BOTS_ENABLED) return;
    const auto allowed = _allowed_heroes();
    // Unlike fill_bots(), this takes any free slot, slot 1 included, until the match is full, so a
    // bot's number and slot can differ. With one human in slot 2 and nobody else, the first bot is
    // bot_2 in slot 1.
    while (static_cast<int>(_players_by_id.size()) < GameConfig::MAX_PLAYERS) {
        const int slot = _lowest_free_slot();
        if (slot == 0) break;
        int number = 2;
        while (_find("bot_" + std::to_string(number))) ++number;
        Dict bot = StatsService::create_bot_state(number);
        bot["slot"] = slot;
        const std::string hero = dict::get_string(bot, "gladiatorId");
        if (!allowed.empty() && !contains(allowed, hero)) {
            StatsService::set_gladiator(bot, allowed[(number - 2) % allowed.size()]);
        }
        bot["hasSelectedGladiator"] = false;
        _seat(std::move(bot));
    }
}

void MatchEngine::configure(const Dict& opts) {
    // Only stores the options, with anything but an object becoming an empty one. Seated players
    // change in _apply_options(), and activeStyles is read in _style_draw().
    options = opts.is_object() ? opts : Dict::object();
}

namespace {

// The states in slot order, equal slots in the order they are held; each slot is read once.
template <typename State, typename States>
std::vector<State*> in_slot_order(States& states) {
    std::vector<std::pair<int, State*>> keyed;
    keyed.reserve(states.size());
    for (auto& state : states) keyed.emplace_back(dict::get_int(state, "slot"), &state);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<State*> list;
    list.reserve(keyed.size());
    // These pointers lead into the player table itself, so writes through them change the match,
    // and seating or removing a player can leave them dangling.
    for (const auto& [slot, state] : keyed) list.push_back(state);
    return list;
}

}  // namespace

std::vector<Dict*> MatchEngine::_players_in_slot_order() {
    return in_slot_order<Dict>(_players_by_id);
}

std::vector<const Dict*> MatchEngine::get_player_states() const {
    return in_slot_order<const Dict>(_players_by_id);
}

std::vector<Dict*> MatchEngine::_active_players() {
    std::vector<Dict*> list;
    for (Dict* state : _players_in_slot_order()) {
        if (!dict::get_bool(*state, "eliminated")) list.push_back(state);
    }
    return list;
}

// Leaving is recorded as autoPlay by _abandon(). The answer is also false when no local human is
// seated.
bool MatchEngine::is_human_left() const {
    const Dict* human = player(_human_id);
    return human && dict::get_bool(*human, "autoPlay");
}

bool MatchEngine::is_human_eliminated() const {
    const Dict* human = player(_human_id);
    return human && dict::get_bool(*human, "eliminated");
}

// --- Options -----------------------------------------------------------------------------

void MatchEngine::_apply_options() {
    // An empty options object leaves gold and lives as they were at seating, the bots' gold
    // included.
    if (options.empty()) return;
    const Dict* gold = dict::find(options, "startingGold");
    const Dict* lives = dict::find(options, "startLives");
    const bool has_gold = gold && gold->is_number();
    const bool has_lives = lives && lives->is_number();
    // Gold and lives are replaced only by numeric options. lastLivesBefore is copied after the
    // lives are set, so the two start equal.
    for (Dict* state : _players_in_slot_order()) {
        if (has_gold) (*state)["gold"] = dict::get_int(options, "startingGold");
        if (has_lives) (*state)["lives"] = dict::get_int(options, "startLives");
        (*state)["lastLivesBefore"] = dict::get_int(*state, "lives");
    }
    if (dict::get_bool(options, "infiniteGold")) {
        for (auto& state : _players_by_id) {
            if (_is_kind(state, "Human")) state["unlimitedGold"] = true;
        }
    }
    const std::string difficulty = dict::get_string(options, "botDifficulty", "normal");
    // The bonus is added after startingGold has been written, so it comes on top: 500 with "hard"
    // gives a bot 900. Any word other than "easy" or "hard" adds 150.
    const int bonus = difficulty == "easy" ? 0 : difficulty == "hard" ? 400 : 150;
    for (auto& state : _players_by_id) {
        if (_is_kind(state, "Bot")) state["gold"] = dict::get_int(state, "gold") + bonus;
    }
    _grant_cards(dict::get_int(options, "grantCards"));
    _grant_style_level(dict::get_int(options, "grantStyleLevel"));
}

void MatchEngine::_grant_cards(int count) {
    Dict* human = _find(_human_id);
    if (!human) return;
    // The list is fetched again before each pick, because the card just applied can change what is
    // available. A count of zero or less grants nothing, and an empty list ends the grant early.
    for (int n = 0; n < count; ++n) {
        const auto available = _shop_service->_get_available_card_ids(*human);
        if (available.empty()) return;
        const int pick = _rng.next_integer(0, static_cast<int>(available.size()) - 1);
        StatsService::apply_card(*human, available[pick]);
    }
}

void MatchEngine::_grant_style_level(int level) {
    Dict* human = _find(_human_id);
    if (!human || level <= 0) return;
    for (const auto& style : _active_styles) {
        // Each style takes at most 60 free cards, enough for level 4 from commons alone.
        for (int attempt = 0; attempt < 60; ++attempt) {
            // Counted afresh on each pass, so the loop stops as soon as the style reaches the
            // wanted level.
            const Dict counts = StatsService::style_counts(*human);
            if (GameConfig::style_level_from_count(dict::get_int(counts, style)) >= level) break;
            std::vector<std::string> of_style;
            for (const auto& id : _shop_service->_get_available_card_ids(*human)) {
                if (dict::get_string(CardDB::get_card(id), "sect") == style) of_style.push_back(id);
            }
            // With no card of this style left, further attempts could change nothing, so the next
            // style is tried.
            if (of_style.empty()) break;
            const int pick = _rng.next_integer(0, static_cast<int>(of_style.size()) - 1);
            StatsService::apply_card(*human, of_style[pick]);
        }
    }
}

// --- Commands ----------------------------------------------------------------------------

Dict* MatchEngine::_controllable(const std::string& player_id) {
    Dict* state = _find(player_id);
    // Null covers an unknown id, a bot, an eliminated player and one on autoPlay, so a command can
    // refuse all four with one test.
    if (!state || !_is_kind(*state, "Human")) return nullptr;
    if (dict::get_bool(*state, "eliminated") || dict::get_bool(*state, "autoPlay")) return nullptr;
    return state;
}

bool MatchEngine::_shop_usable() const {
    // Buying stays open during Combat and RoundResult too; HeroSelect is shut out.
    return !_stopped && (_phase == "Preparation" || _phase == "Shop" || _phase == "Combat" ||
                         _phase == "RoundResult");
}

void MatchEngine::_ensure_offers(Dict& state) {
    // Draws only when the player has no offers, so a command does not replace offers already on
    // show.
    if (!_shop_service->has_offers(dict::get_string(state, "id")))
        _shop_service->draw_offers(state, false);
}

void MatchEngine::_count_purchase(const std::string& player_id) {
    // Purchases outside Combat are not tallied.
    if (_phase == "Combat") _pending_purchases[player_id] += 1;
}

// The single entry for commands of local and remote players. Kinds that take fields check their
// types first and answer "unknown" on a mismatch; phase, player and the action's own rules follow,
// and state changes only after those. The reply is {"ok": true}, or {"ok": false} with an error
// code.
Dict MatchEngine::apply_command(const std::string& player_id, const Dict& cmd) {
    if (_stopped) return _fail("stopped");
    const Dict* kind_value = dict::find(cmd, "t");
    if (!kind_value || !kind_value->is_string()) return _fail("unknown");
    const std::string kind = kind_value->get<std::string>();
    // May be null. Each kind tests it where needed, because advance and abandon also serve humans
    // who are eliminated or on autoPlay.
    Dict* me = _controllable(player_id);

    // Fields arrive from remote peers: a field of the wrong type makes the command unknown.
    auto string_field = [&](const char* key, std::string& out) {
        const Dict* v = dict::find(cmd, key);
        if (!v || !v->is_string()) return false;
        out = v->get<std::string>();
        return true;
    };
    auto number_field = [&](const char* key, int fallback, int& out) {
        // A missing field is accepted and gives the fallback; a field that is present but not a
        // number is refused.
        const Dict* v = dict::find(cmd, key);
        if (!v) {
            out = fallback;
            return true;
        }
        if (!v->is_number()) return false;
        out = dict::as_int(*v, fallback);
        return true;
    };

    if (kind == "pick") {
        std::string hero;
        if (!string_field("id", hero)) return _fail("unknown");
        // A hero can be picked once and only in HeroSelect; the flag set after a successful pick
        // blocks a second one.
        if (!me || _phase != "HeroSelect" || dict::get_bool(*me, "hasSelectedGladiator")) {
            return _fail("pick");
        }
        // Tested before the roster, so a hero of a blocked style answers "blocked" and not "hero".
        if (GladiatorDB::uses_blocked_style(hero, _blocked_styles)) return _fail("blocked");
        // Only heroes of this match's roster may be picked.
        const auto roster = GladiatorDB::all_ids();
        if (!contains(roster, hero)) return _fail("hero");
        const Dict reply = StatsService::set_gladiator(*me, hero);
        if (!dict::get_bool(reply, "ok")) return _fail("hero");
        (*me)["hasSelectedGladiator"] = true;
        _fire_match_state();
        return _ok();
    }
    if (kind == "coin") {
        int amount = 0;
        if (!number_field("amount", 0, amount)) return _fail("unknown");
        // Amounts of zero or less are refused, because subtracting a negative one would add coins.
        // With 3 coins, amount 2 leaves 1 and amount 4 fails.
        if (!me || amount <= 0 || dict::get_int(*me, "refreshCoins") < amount) {
            return _fail("coins");
        }
        (*me)["refreshCoins"] = dict::get_int(*me, "refreshCoins") - amount;
        _fire_match_state();
        return _ok();
    }
    if (kind == "buy") {
        // A command without a slot keeps -1, so it is not mistaken for slot 0.
        int slot = -1;
        if (!number_field("slot", -1, slot)) return _fail("unknown");
        if (!_shop_usable() || !me) return _fail("shop");
        _ensure_offers(*me);
        const Dict reply = _shop_service->buy(*me, slot);
        // The shop state goes out even on a refusal, because _ensure_offers() may just have drawn
        // offers the player has not seen.
        if (!dict::get_bool(reply, "ok")) {
            _fire_shop_state(*me);
            return _fail("buy");
        }
        _count_purchase(player_id);
        _shop_service->refresh_if_cleared(*me);
        _fire_shop_state(*me);
        _fire_match_state();
        return _ok();
    }
    if (kind == "buy_random") {
        if (!_shop_usable() || !me) return _fail("shop");
        _ensure_offers(*me);
        const Dict reply = _shop_service->buy_random(*me);
        if (!dict::get_bool(reply, "ok")) {
            _fire_shop_state(*me);
            return _fail("buy");
        }
        _count_purchase(player_id);
        // Offers are drawn again after every successful random purchase; the plain buy goes
        // through refresh_if_cleared() instead.
        _shop_service->draw_offers(*me, true);
        _fire_shop_state(*me);
        _fire_match_state();
        return _ok();
    }
    if (kind == "buy_shard") {
        std::string shard;
        if (!string_field("id", shard)) return _fail("unknown");
        if (!_shop_usable() || !me) return _fail("shop");
        // No _ensure_offers() is needed here: the shard is named by the command's own id, not by
        // an offer slot.
        const Dict reply = _shop_service->buy_shard(*me, shard);
        if (!dict::get_bool(reply, "ok")) {
            _fire_shop_state(*me);
            return _fail("shard");
        }
        _count_purchase(player_id);
        _fire_shop_state(*me);
        _fire_match_state();
        return _ok();
    }
    if (kind == "reroll") {
        if (!_shop_usable() || !me) return _fail("shop");
        _ensure_offers(*me);
        _shop_service->reroll(*me, dict::get_bool(options, "freeReroll"));
        _fire_shop_state(*me);
        _fire_match_state();
        return _ok();
    }
    if (kind == "lock") {
        if (!_shop_usable() || !me) return _fail("shop");
        _ensure_offers(*me);
        const std::string id = dict::get_string(*me, "id");
        // Flips the lock, so sending the command twice restores the earlier setting.
        _shop_service->set_locked(id, !_shop_service->is_locked(id));
        _fire_shop_state(*me);
        return _ok();
    }
    if (kind == "ready") {
        if (!me || _phase != "Shop") return _fail("ready");
        _shop_ready_by_player_id[player_id] = true;
        _fire_shop_state(*me);
        _fire_match_state();
        return _ok();
    }
    if (kind == "talent") {
        std::string talent;
        if (!string_field("id", talent)) return _fail("unknown");
        if (!me || _phase != "Shop") return _fail("talent");
        // The talent must be among the options of the offer held for this player. The level is
        // read from that offer and not from the command, so a peer cannot choose its own level.
        const Dict* offer = dict::find(_talent_offer_by_player_id, player_id);
        if (!offer || !offer->is_object()) return _fail("offer");
        bool offered = false;
        for (const auto& option : dict::get_array(*offer, "options")) {
            offered = offered || dict::get_string(option, "id") == talent;
        }
        if (!offered) return _fail("talent");
        _choose_talent(*me, talent, dict::get_int(*offer, "level"));
        _fire_match_state();
        return _ok();
    }
    if (kind == "stance") {
        // Combat is excluded separately because _shop_usable() allows it; this command cannot
        // change the stance in the middle of a fight.
        if (!_shop_usable() || !me || _phase == "Combat" ||
            dict::get_string(*me, "gladiatorId") != "troll_warlord") {
            return _fail("stance");
        }
        (*me)["s11TrollMelee"] = !dict::get_bool(*me, "s11TrollMelee");
        _fire_match_state();
        return _ok();
    }
    if (kind == "pause_vote") {
        return _pause_vote(player_id);
    }
    if (kind == "pause") {
        // A missing value means false, which is a request to resume.
        const Dict* v = dict::find(cmd, "value");
        if (v && !v->is_boolean()) return _fail("unknown");
        const bool value = v && v->get<bool>();
        if (!me) return _fail("player");
        // A direct pause is for a match with one human; with more, the vote decides, so one
        // player cannot stop everybody else's match on its own.
        if (human_count() > 1) {
            // Asking for the state the match is already in casts no vote, because a passed vote
            // flips the state and would do the opposite of what was asked.
            if (value == paused) return _ok();
            return _pause_vote(player_id);
        }
        set_paused(value);
        return _ok();
    }
    if (kind == "advance") {
        // Ending a manual Shop for everybody is only for players seated in this match.
        const Dict* state = _find(player_id);
        if (!state || !_is_kind(*state, "Human")) return _fail("player");
        // The reply is ok even when request_advance() finds no manual Shop to end.
        request_advance();
        return _ok();
    }
    if (kind == "abandon") {
        Dict* state = _find(player_id);
        if (!state || !_is_kind(*state, "Human")) return _fail("player");
        _abandon(*state);
        return _ok();
    }
    return _fail("unknown");
}

// --- Pause ---------------------------------------------------------------------------------

void MatchEngine::set_paused(bool value) {
    // Repeating the current state must stop here: a second pause would reset the start time and
    // lose the part already waited.
    if (value == paused || _stopped) return;
    if (value) {
        _pause_started_at = _now;
        _pause_elapsed = 0.0;
    } else {
        // Deadlines move by the length of the pause, so nobody loses time to it: a phase due at
        // 50.0 that was paused for 12.0 seconds ends at 62.0. When _pause_elapsed is not positive,
        // the difference on the engine's clock is used, never below zero.
        double lasted = _pause_elapsed;
        if (!(lasted > 0.0)) lasted = std::max(0.0, _now - _pause_started_at);
        // A value of zero or less is left alone, so the addition does not turn it into a deadline.
        if (_phase_ends_at > 0.0) _phase_ends_at += lasted;
        for (auto& [id, at] : _hero_pick_ready_at) at += lasted;
        _pause_elapsed = 0.0;
    }
    paused = value;
    // Votes serve one switch only; kept, the votes that paused the match would count towards
    // resuming it.
    _pause_votes.clear();
    _fire_match_state();
}

std::vector<std::string> MatchEngine::_voters() const {
    std::vector<std::string> voters;
    for (const Dict* state : get_player_states()) {
        // A state without a "connected" field counts as connected.
        if (!_is_kind(*state, "Human") || dict::get_bool(*state, "eliminated") ||
            dict::get_bool(*state, "autoPlay") || !dict::get_bool(*state, "connected", true)) {
            continue;
        }
        voters.push_back(dict::get_string(*state, "id"));
    }
    return voters;
}

int MatchEngine::_votes_required() const {
    const int voters = static_cast<int>(_voters().size());
    // A strict majority: 2 voters need 2 votes, 3 need 2 and 4 need 3. The result is at least 1,
    // so an empty vote list cannot pass.
    return voters == 0 ? 1 : voters / 2 + 1;
}

Dict MatchEngine::_pause_vote(const std::string& player_id) {
    if (_phase != "Preparation" && _phase != "Shop" && _phase != "Combat" &&
        _phase != "RoundResult") {
        return _fail("phase");
    }
    if (!contains(_voters(), player_id)) return _fail("no_vote");
    // A repeated vote is answered ok but not counted again, so resending cannot build a majority.
    if (!contains(_pause_votes, player_id)) _pause_votes.push_back(player_id);
    // Reaching the majority flips the present state, so the same vote both pauses and resumes.
    // set_paused() then clears the votes and publishes the match state itself.
    if (static_cast<int>(_pause_votes.size()) >= _votes_required()) {
        set_paused(!paused);
    } else {
        _fire_match_state();
    }
    return _ok();
}

// --- Abandon and stop ------------------------------------------------------------------

void MatchEngine::_abandon(Dict& state) {
    // Both flags are set before _voters() is asked, because it skips players who are on autoPlay
    // or disconnected.
    state["autoPlay"] = true;
    state["connected"] = false;
    // When the last voter leaves a paused match nobody could vote to resume it, so it is resumed
    // here.
    if (paused && _voters().empty()) set_paused(false);
    if (_phase == "HeroSelect" && !dict::get_bool(state, "hasSelectedGladiator")) {
        const auto allowed = _allowed_heroes();
        if (!allowed.empty()) {
            // A player who leaves before picking gets a random allowed hero; one already picked is
            // kept.
            const int pick = _rng.next_integer(0, static_cast<int>(allowed.size()) - 1);
            StatsService::set_gladiator(state, allowed[pick]);
        }
    }
    if (_phase == "Shop") {
        // An automatic purchase and the ready mark stand in for commands this player can no longer
        // send, since _controllable() now refuses them.
        _shop_service->auto_buy_best_affordable(state);
        _shop_ready_by_player_id[dict::get_string(state, "id")] = true;
    }
    _fire_match_state();
}

// Clears the pause directly and not through set_paused(), so no deadline moves and no state is
// published. From here on apply_command() answers "stopped" and set_paused() does nothing.
void MatchEngine::stop() {
    _stopped = true;
    paused = false;
    _advance_requested = false;
}

// Local requests take the same command path as remote ones, so the same checks apply. The reply is
// dropped, so the caller is not told of a refusal.
void MatchEngine::request_pause_vote() { apply_command(_human_id, Dict{{"t", "pause_vote"}}); }

void MatchEngine::request_advance() {
    // Only raises a flag and leaves the phase as it is; outside a manual Shop the request is
    // ignored.
    if (_phase == "Shop" && _manual_next()) _advance_requested = true;
}

void MatchEngine::abandon_match() {
    // Works on the state directly, so unlike the "abandon" command it still goes through after
    // stop().
    Dict* state = _find(_human_id);
    if (state && _is_kind(*state, "Human")) _abandon(*state);
}

void MatchEngine::select_gladiator(const std::string& id) {
    apply_command(_human_id, Dict{{"t", "pick"}, {"id", id}});
}
void MatchEngine::spend_refresh_coin(int amount) {
    apply_command(_human_id, Dict{{"t", "coin"}, {"amount", amount}});
}
void MatchEngine::buy_card(int slot) { apply_command(_human_id, Dict{{"t", "buy"}, {"slot", slot}}); }
void MatchEngine::buy_random() { apply_command(_human_id, Dict{{"t", "buy_random"}}); }
void MatchEngine::buy_shard(const std::string& id) {
    apply_command(_human_id, Dict{{"t", "buy_shard"}, {"id", id}});
}
void MatchEngine::reroll() { apply_command(_human_id, Dict{{"t", "reroll"}}); }
// Readiness can be given but not withdrawn this way, since the command only ever stores true.
void MatchEngine::set_ready() { apply_command(_human_id, Dict{{"t", "ready"}}); }
// Takes effect only in Shop and for a talent in the player's current offer.
void MatchEngine::choose_talent(const std::string& id) {
    apply_command(_human_id, Dict{{"t", "talent"}, {"id", id}});
}
