/*
 * Sells ability cards and hero shards against a player's state record, and keeps that player's
 * current offers and lock in memory under the state's "id". Offers come from a pipeline: the
 * catalogue's ids are read, turned into cached facts per card, filtered into candidates by style,
 * unlock and copy limit, then drawn by rarity with the service's own random generator. Purchases
 * check everything first, take the gold, let StatsService apply the card, and put the gold back if
 * that fails. The card id list, its facts and the id-to-place map belong together, so a change to
 * the list makes the other two stale.
 */
#include "services/shop_service.h"

#include <algorithm>
#include <string_view>

#include "data/card_db.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "services/stats_service.h"

namespace {

// Returns a reference into the card's own record, or to a static text when the rarity is missing
// or not a string. The card must therefore outlive the result, which the cached facts keep as a
// pointer.
const std::string& rarity_of(const Dict& card) {
    static const std::string common = "Common";
    const Dict* rarity = dict::find(card, "rarity");
    return rarity && rarity->is_string() ? rarity->get_ref<const std::string&>() : common;
}

// A purchase never pays the buyer: a card priced below zero costs nothing.
int price_of(const Dict& card) {
    return std::max(0, dict::get_int(card, "cost", 100));
}

int copy_limit(const Dict& card) {
    return GameConfig::max_copies_for_rarity(rarity_of(card));
}

int gold_of(const Dict& state) {
    return dict::get_int(state, "gold");
}
bool unlimited(const Dict& state) {
    return dict::get_bool(state, "unlimitedGold");
}

// Stops at 0 instead of going negative: 3 gold less 5 leaves 0. Callers that must refuse a poor
// buyer have to compare the gold before calling.
void take_gold(Dict& state, int amount) {
    state["gold"] = std::max(0, gold_of(state) - amount);
}

// Copies owned of every card id in the state's cards.
std::unordered_map<std::string_view, int> owned_copies(const Dict& state) {
    // The keys are views of the strings inside the state's cards, so the map must not be used
    // after those cards change or the state is gone.
    std::unordered_map<std::string_view, int> copies;
    for (const Dict& entry : dict::get_array(state, "cards")) {
        if (entry.is_string()) ++copies[entry.get_ref<const std::string&>()];
    }
    return copies;
}

// Index -1, a card with no known style, counts as level 0. Other indexes are not checked against
// the size of the points.
int style_level(const StylePoints& points, int index) {
    return index < 0 ? 0 : GameConfig::style_level_from_count(points[index]);
}

// Whether a card of that rarity and main style (its index, -1 for none) may be offered.
bool is_unlocked(const std::string& rarity, int style, const StylePoints& points) {
    if (rarity == "Common") return true;
    const int level = style_level(points, style);
    if (rarity == "Rare") return level >= GameConfig::RARE_AT_STYLE_LEVEL;
    // Every rarity other than Common and Rare ends up here, so an unfamiliar rarity text needs the
    // Legendary level.
    return level >= GameConfig::LEGENDARY_AT_STYLE_LEVEL;
}

const Dict* find_shard(const Dict& hero, const std::string& shard_id) {
    for (const Dict& shard : dict::get_array(hero, "shards")) {
        if (dict::get_string(shard, "id") == shard_id) return &shard;
    }
    return nullptr;
}

// Takes the level already owned, not the one being bought: the first purchase, at level 0, costs
// the base alone, and going from 2 to 3 costs the base plus two steps.
int shard_price(int level) {
    return GameConfig::SHARD_BASE_COST + GameConfig::SHARD_COST_PER_LEVEL * level;
}

}  // namespace

Dict ShopOffer::to_dict() const {
    // Built member by member: a braced list builds and copies every value once more.
    Dict offer = Dict::object();
    Dict::object_t& fields = offer.get_ref<Dict::object_t&>();
    fields.reserve(3);
    // emplace_back appends without looking for an equal key, so the names added here must stay
    // distinct.
    fields.emplace_back("slot", slot);
    fields.emplace_back("cardId", card_id);
    fields.emplace_back("purchased", purchased);
    return offer;
}

// The ids are read at once so that _candidates has a list to walk even before the first draw. The
// seed fixes the sequence behind both the shop draws and buy_random.
ShopService::ShopService(int64_t seed) : rng_(seed) {
    _read_catalogue_ids();
}

void ShopService::_read_catalogue_ids() {
    // The id list changes only with the catalogue's records.
    if (ids_known_ && ids_revision_ == CardDB::revision()) return;
    card_ids_ = CardDB::all_ids();
    ids_revision_ = CardDB::revision();
    ids_known_ = true;
    // The facts and the place map are indexed by position in card_ids_, so a new list makes both
    // invalid whatever the revision says.
    facts_fresh_ = false;
}

// Rebuilds the cache when the catalogue's revision moved or the flag was cleared; otherwise
// returns it as it is. Entry i describes card_ids_[i]. The returned reference and the pointers in
// it hold only until the next rebuild or catalogue change.
const std::vector<ShopService::CardFacts>& ShopService::_card_facts() const {
    if (facts_fresh_ && facts_revision_ == CardDB::revision()) return facts_;
    facts_.clear();
    facts_.reserve(card_ids_.size());
    for (const std::string& id : card_ids_) {
        CardFacts facts;
        facts.card = &CardDB::get_card(id);
        facts.rarity = &rarity_of(*facts.card);
        facts.copy_limit = copy_limit(*facts.card);
        facts.style = GameConfig::style_index(dict::get_string(*facts.card, "sect"));
        facts.known = !facts.card->empty();
        // An empty record is never active, which keeps an id without card data out of the
        // candidates.
        facts.active = facts.known && _is_active(*facts.card);
        facts_.push_back(facts);
    }
    place_of_id_.clear();
    place_of_id_.reserve(card_ids_.size());
    ids_unique_ = true;
    // The emplace stands before the && so that it runs for every id, even after a duplicate was
    // found. A repeated id keeps its first place and turns ids_unique_ off, which sends
    // _candidates down its slower path.
    for (std::size_t i = 0; i < card_ids_.size(); ++i)
        ids_unique_ = place_of_id_.emplace(card_ids_[i], i).second && ids_unique_;
    facts_revision_ = CardDB::revision();
    facts_fresh_ = true;
    return facts_;
}

void ShopService::set_active_styles(const Dict& styles) {
    // Each cached fact holds the result of _is_active, so a new style list has to force a rebuild
    // although the catalogue's revision is unchanged.
    facts_fresh_ = false;
    active_styles_.clear();
    // Anything but an array leaves the list empty, and an empty list means no restriction:
    // _is_active then accepts every card.
    if (!styles.is_array()) return;
    for (const Dict& style : styles) {
        if (style.is_string()) active_styles_.push_back(style.get<std::string>());
    }
}

// With a style list set, a card passes only if its main style and all its secondary ones are in
// the list. With A and B active, a card of A and B passes, while one of A and C does not. Card
// styles are normalized before the comparison but the list is not, so it has to hold normalized
// ids.
bool ShopService::_is_active(const Dict& card) const {
    if (active_styles_.empty()) return true;
    std::vector<std::string> styles;
    auto add = [&](const Dict& raw) {
        if (!raw.is_string()) return;
        std::string id = GameConfig::normalize_style_id(raw.get_ref<const std::string&>());
        if (!id.empty() && std::find(styles.begin(), styles.end(), id) == styles.end()) {
            styles.push_back(std::move(id));
        }
    };
    if (const Dict* main = dict::find(card, "sect")) add(*main);
    for (const Dict& style : dict::get_array(card, "secondarySects")) add(style);
    // Without this, all_of over no styles would be true and a card with no style would pass every
    // restriction.
    if (styles.empty()) return false;
    return std::all_of(styles.begin(), styles.end(), [&](const std::string& id) {
        return std::find(active_styles_.begin(), active_styles_.end(), id) != active_styles_.end();
    });
}

// Lists the cards the player may be offered, in catalogue order, which the random pick depends on
// for repeatable results. The candidates point into card_ids_ and the catalogue, so they must be
// used before either is read anew.
std::vector<ShopService::Candidate> ShopService::_candidates(const Dict& state,
                                                             const StylePoints& points,
                                                             bool need_unlock) const {
    const std::vector<CardFacts>& facts = _card_facts();
    std::vector<Candidate> list;
    if (ids_unique_) {
        // The copies owned of each catalogue card, counted by its place: a state holds a
        // few dozen cards where the catalogue has hundreds to ask about.
        std::vector<int> owned(card_ids_.size(), 0);
        for (const Dict& entry : dict::get_array(state, "cards")) {
            if (!entry.is_string()) continue;
            const auto place = place_of_id_.find(entry.get_ref<const std::string&>());
            if (place != place_of_id_.end()) ++owned[place->second];
        }
        for (std::size_t i = 0; i < card_ids_.size(); ++i) {
            const CardFacts& card = facts[i];
            if (!card.active) continue;
            if (need_unlock && !is_unlocked(*card.rarity, card.style, points)) continue;
            // The test for more than 0 keeps this path equal to the one below, where a card not
            // owned is absent from the map: with a limit of 0, an unowned card is still listed by
            // both.
            if (owned[i] > 0 && owned[i] >= card.copy_limit) continue;
            list.push_back({&card_ids_[i], card.card, card.rarity});
        }
        return list;
    }
    // With repeated ids a place no longer stands for one card, so copies are counted by id and
    // each repeat sees the full count.
    const auto copies = owned_copies(state);
    for (std::size_t i = 0; i < card_ids_.size(); ++i) {
        const CardFacts& card = facts[i];
        if (!card.active) continue;
        if (need_unlock && !is_unlocked(*card.rarity, card.style, points)) continue;
        const std::string& id = card_ids_[i];
        const auto owned = copies.find(id);
        if (owned != copies.end() && owned->second >= card.copy_limit) continue;
        list.push_back({&id, card.card, card.rarity});
    }
    return list;
}

std::vector<std::string> ShopService::_get_available_card_ids(const Dict& state) const {
    std::vector<std::string> ids;
    for (const Candidate& c : _candidates(state, StatsService::style_points(state), true)) {
        ids.push_back(*c.id);
    }
    return ids;
}

Dict ShopService::_offers_dict(const std::vector<ShopOffer>& offers) {
    Dict list = Dict::array();
    list.get_ref<Dict::array_t&>().reserve(offers.size());
    for (const ShopOffer& offer : offers) list.push_back(offer.to_dict());
    return list;
}

Dict ShopService::generate_offers(Dict& state, bool force_refresh) {
    const std::string player_id = dict::get_string(state, "id");
    draw_offers(state, force_refresh);
    return get_offers(player_id);
}

// Replaces the player's offers with a new draw. A lock stops it only when offers are already
// stored and no refresh is forced; an unlocked shop is redrawn on every call.
void ShopService::draw_offers(Dict& state, bool force_refresh) {
    const std::string player_id = dict::get_string(state, "id");
    const auto stored = offers_.find(player_id);
    if (!force_refresh && is_locked(player_id) && stored != offers_.end()) return;
    // Must come before _candidates, whose results point into the id list that this call may
    // replace.
    _read_catalogue_ids();
    const StylePoints points = StatsService::style_points(state);
    std::vector<Candidate> list = _candidates(state, points, true);
    // When the unlock rule leaves nothing, it is dropped, but active styles and copy limits still
    // apply.
    if (list.empty()) list = _candidates(state, points, false);
    const RarityWeights chances = StatsService::rarity_weights(points);

    std::vector<ShopOffer> offers;
    std::vector<bool> offered(list.size(), false);
    std::vector<std::size_t> pool;
    for (int slot = 1; slot <= GameConfig::SHOP_SLOTS; ++slot) {
        // One number is drawn per slot, before the pool is known. With chances of 0.05 for
        // legendary and 0.25 for rare, 0.2 gives Rare, as it is not below 0.05 but is below 0.30.
        const double u = rng_.next_number();
        // A view: each candidate's rarity is compared by length first, without measuring
        // the rolled text again.
        const std::string_view rolled = u < chances.legendary                  ? "Legendary"
                                        : u < chances.legendary + chances.rare ? "Rare"
                                                                               : "Common";
        pool.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!offered[i] && *list[i].rarity == rolled) pool.push_back(i);
        }
        // No card of the rolled rarity is left, so the slot takes any card not yet offered in this
        // draw.
        if (pool.empty()) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (!offered[i]) pool.push_back(i);
            }
        }
        // With fewer candidates than slots, the later slots get no offer at all, so a stored list
        // can be shorter than SHOP_SLOTS.
        if (pool.empty()) continue;
        const std::size_t pick =
            pool[static_cast<std::size_t>(rng_.next_integer(0, static_cast<int>(pool.size()) - 1))];
        offered[pick] = true;
        offers.push_back({slot, *list[pick].id, false});
    }
    offers_[player_id] = std::move(offers);
    // A lock does not outlast a draw: the new offers start unlocked and have to be locked again.
    locked_.erase(player_id);
}

Dict ShopService::get_offers(const std::string& player_id) const {
    const auto it = offers_.find(player_id);
    return it == offers_.end() ? Dict::array() : _offers_dict(it->second);
}

// Purchased offers count too, so a shop that is bought out still has offers until the next draw.
bool ShopService::has_offers(const std::string& player_id) const {
    const auto it = offers_.find(player_id);
    return it != offers_.end() && !it->second.empty();
}

bool ShopService::is_locked(const std::string& player_id) const {
    const auto it = locked_.find(player_id);
    return it != locked_.end() && it->second;
}

bool ShopService::set_locked(const std::string& player_id, bool locked) {
    locked_[player_id] = locked;
    return locked;
}

int ShopService::get_card_copies(const Dict& state, const std::string& card_id) const {
    // Only a text equals the id as a record would: compared as text, with no record made.
    int copies = 0;
    for (const Dict& entry : dict::get_array(state, "cards"))
        copies += entry.is_string() && entry.get_ref<const std::string&>() == card_id;
    return copies;
}

Dict ShopService::reroll(Dict& state, bool free) {
    // The lock has to go before generate_offers, which is called without force and would otherwise
    // hand back the locked offers.
    locked_.erase(dict::get_string(state, "id"));
    const int price = free ? 0 : GameConfig::REROLL_COST;
    if (!unlimited(state) && gold_of(state) < price) return StatsService::fail("not_enough_gold");
    // Unlike a card purchase, a reroll takes its price even with unlimited gold (never below 0).
    take_gold(state, price);
    Dict answer = StatsService::ok();
    answer["offers"] = generate_offers(state, false);
    return answer;
}

// Redraws once no offer can be bought any more, each being purchased or at its copy limit. Lack of
// gold does not count as cleared. The forced draw also goes through a lock.
bool ShopService::refresh_if_cleared(Dict& state) {
    const auto it = offers_.find(dict::get_string(state, "id"));
    if (it == offers_.end() || it->second.empty()) return false;
    for (const ShopOffer& offer : it->second) {
        if (offer.purchased) continue;
        const Dict& card = CardDB::get_card(offer.card_id);
        if (card.empty() || get_card_copies(state, offer.card_id) < copy_limit(card)) return false;
    }
    draw_offers(state, true);
    return true;
}

// Runs every check before anything changes, so a refusal from them leaves state and offers as they
// were. Nothing up to the purchased mark may redraw this player's shop, since the offer is held by
// an iterator into the stored list.
Dict ShopService::buy(Dict& state, int slot) {
    const auto it = offers_.find(dict::get_string(state, "id"));
    if (it == offers_.end()) return StatsService::fail("shop_not_ready");
    auto offer = std::find_if(it->second.begin(), it->second.end(),
                              [&](const ShopOffer& o) { return o.slot == slot; });
    if (offer == it->second.end()) return StatsService::fail("invalid_slot");
    if (offer->purchased) return StatsService::fail("already_purchased");
    const std::string card_id = offer->card_id;
    const Dict& card = CardDB::get_card(card_id);
    if (card.empty()) return StatsService::fail("unknown_card");
    const int cost = price_of(card);
    const bool free = unlimited(state);
    if (!free && gold_of(state) < cost) return StatsService::fail("not_enough_gold");
    if (get_card_copies(state, card_id) >= copy_limit(card))
        return StatsService::fail("max_copies");

    const int gold_before = gold_of(state);
    if (!free) take_gold(state, cost);
    Dict applied = StatsService::apply_card(state, card_id);
    if (!dict::get_bool(applied, "ok")) {
        // Undoes the payment only: with 50 gold and a cost of 30, the state drops to 20 and
        // returns to 50. The offer is not marked yet, so it stays open for another try.
        state["gold"] = gold_before;
        return applied;
    }
    offer->purchased = true;
    Dict answer = StatsService::ok();
    answer["cardId"] = card_id;
    return answer;
}

// Buys a card outside the shop at a fixed price, leaving the stored offers untouched. Unlike
// draw_offers it does not relax the unlock rule, and fails when no unlocked card is left. Its pick
// uses the shared generator, so it shifts later draws.
Dict ShopService::buy_random(Dict& state) {
    const bool free = unlimited(state);
    if (!free && gold_of(state) < GameConfig::RANDOM_ABILITY_COST) {
        return StatsService::fail("not_enough_gold");
    }
    const std::vector<std::string> candidates = _get_available_card_ids(state);
    if (candidates.empty()) return StatsService::fail("no_cards_available");
    const std::string card_id = candidates[static_cast<std::size_t>(
        rng_.next_integer(0, static_cast<int>(candidates.size()) - 1))];

    const int gold_before = gold_of(state);
    if (!free) take_gold(state, GameConfig::RANDOM_ABILITY_COST);
    Dict applied = StatsService::apply_card(state, card_id);
    if (!dict::get_bool(applied, "ok")) {
        state["gold"] = gold_before;
        return applied;
    }
    Dict answer = StatsService::ok();
    answer["cardId"] = card_id;
    return answer;
}

// Lists all the hero's shards, finished ones included with "maxed" set. The cost is always that of
// the next level, even where none can be bought.
Dict ShopService::generate_shard_offers(const Dict& state) const {
    const Dict& hero = GladiatorDB::get_gladiator(dict::get_string(state, "gladiatorId"));
    const Dict& levels = dict::get_object(state, "shard_levels");
    Dict offers = Dict::array();
    for (const Dict& shard : dict::get_array(hero, "shards")) {
        const std::string id = dict::get_string(shard, "id");
        const int level = dict::get_int(levels, id);
        const int max_level = dict::get_int(shard, "max_level", GameConfig::SHARD_MAX_LEVEL);
        offers.push_back(Dict{
            {"shardId", id},
            {"name", dict::get_string(shard, "name")},
            {"description", dict::get_string(shard, "description")},
            {"level", level},
            {"maxLevel", max_level},
            {"maxed", level >= max_level},
            {"cost", shard_price(level)},
        });
    }
    return offers;
}

Dict ShopService::buy_shard(Dict& state, const std::string& shard_id) {
    const std::string hero_id = dict::get_string(state, "gladiatorId");
    const Dict* shard = find_shard(GladiatorDB::get_gladiator(hero_id), shard_id);
    if (!shard) return StatsService::fail("unknown_shard");
    const int level = dict::get_int(dict::get_object(state, "shard_levels"), shard_id);
    if (level >= dict::get_int(*shard, "max_level", GameConfig::SHARD_MAX_LEVEL)) {
        return StatsService::fail("max_level");
    }
    const int price = shard_price(level);
    const bool free = unlimited(state);
    if (!free && gold_of(state) < price) return StatsService::fail("not_enough_gold");
    if (!free) take_gold(state, price);
    // The levels may be missing or of another type in the state, and the next line needs an object
    // to write the shard's key into.
    if (!state["shard_levels"].is_object()) state["shard_levels"] = Dict::object();
    state["shard_levels"][shard_id] = level + 1;
    // The lich is granted a card with its shard, which must count at once.
    if (hero_id == "lich") StatsService::recalculate_hero_level(state);
    Dict answer = StatsService::ok();
    answer["shardId"] = shard_id;
    answer["level"] = level + 1;
    // Reports the listed price even with unlimited gold, when nothing was taken.
    answer["cost"] = price;
    return answer;
}

// Makes at most one purchase: the lowest slot that is unsold, below its copy limit and affordable.
// Price and rarity play no part in the choice.
void ShopService::auto_buy_best_affordable(Dict& state) {
    const auto it = offers_.find(dict::get_string(state, "id"));
    if (it == offers_.end()) return;
    // Sorting works on a copy, so the stored offers keep their order, and the loop does not depend
    // on the list that buy changes.
    std::vector<ShopOffer> offers = it->second;
    std::sort(offers.begin(), offers.end(),
              [](const ShopOffer& a, const ShopOffer& b) { return a.slot < b.slot; });
    for (const ShopOffer& offer : offers) {
        if (offer.purchased) continue;
        const Dict& card = CardDB::get_card(offer.card_id);
        if (card.empty() || get_card_copies(state, offer.card_id) >= copy_limit(card)) continue;
        // These tests mirror those in buy, so that a card it would refuse does not use up the
        // single attempt; a change to one belongs in the other too.
        if (!unlimited(state) && gold_of(state) < price_of(card)) continue;
        buy(state, offer.slot);
        return;
    }
}
