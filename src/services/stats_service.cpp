/*
 * Turns a player's state record (hero, cards, talents, shard levels) into derived numbers, and
 * that state into the fighter a duel runs on. apply_card, apply_talent and set_gladiator edit the
 * state and then run recalculate_hero_level, which rebuilds level, style counts, style levels and
 * stats from the hero's base record, so repeated runs do not pile bonuses up. to_combatant and
 * make_combatant read those stored stats instead of working them out again, so a state whose cards
 * were edited directly needs a recalculation first. The two builders share the ward, shard, soul
 * and talent helpers, and a change to one has to be matched in the other.
 */
#include "services/stats_service.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/number_text.h"
#include "data/card_db.h"
#include "data/gladiator_db.h"
#include "services/combatant.h"
#include "services/hero_stats.h"
#include "services/mechanic_fields.h"
#include "services/s11_batch_combat.h"

namespace {

// A track of a logic entry at c copies: element min(c, length) - 1, 0 for an empty track.
double track_at(const Dict& entry, std::string_view track, int copies) {
    // With a track of 10, 15, 25, two copies read 15 and five copies still read 25, since the last
    // element holds for every higher count.
    const Dict& values = dict::get_object(entry, "values");
    const Dict& list = dict::get_array(values, track);
    if (list.empty() || copies <= 0) return 0.0;
    // Both tests above are needed here: an empty list would make size() - 1 wrap round to a huge
    // index, and a negative count would become a huge unsigned number and read the last element.
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(copies), list.size()) - 1;
    return dict::as_float(list[index]);
}

// A track at a tier, clamp(tier, 1, length) - 1, as the hero abilities read theirs.
double track_at_tier(const Dict& entry, std::string_view track, int tier) {
    // Tier 0 or below reads the first element here, where track_at alone would answer 0.
    return track_at(entry, track, std::max(1, tier));
}

// The seven flat stat logics that stats cards and talents share.
bool apply_flat_stat(HeroStats& stats, std::string_view logic, double v) {
    // The answer says whether the logic was one of the seven, not whether a value changed: a known
    // logic with v = 0 still returns true.
    if (logic == "stat_damage") {
        stats.at(HeroStats::Damage) += v;
    } else if (logic == "stat_max_hp") {
        stats.at(HeroStats::MaxHp) += v;
    } else if (logic == "stat_attack_speed") {
        // Attack speed compounds while the other six logics add: two entries of 20 give 1.2 * 1.2
        // = 1.44 times the speed, not 1.4.
        stats.at(HeroStats::AttackSpeed) *= 1.0 + v / 100.0;
    } else if (logic == "stat_crit_chance") {
        stats.at(HeroStats::CritChance) += v;
    } else if (logic == "stat_crit_multiplier") {
        stats.at(HeroStats::CritMultiplier) += v;
    } else if (logic == "stat_evasion") {
        stats.at(HeroStats::EvasionChance) += v;
    } else if (logic == "stat_regen") {
        stats.at(HeroStats::RegenPerSecond) += v;
    } else {
        // recalculate_hero_level goes on to its own logics on this answer. Its talent loop ignores
        // it, so a talent entry with another logic changes no stat there.
        return false;
    }
    return true;
}

// A damage bonus that depends on evasion: pct percent more damage for each full `every` points. It
// is held back until the evasion from cards and styles is complete.
struct EvasionBlade {
    double pct;
    double every;
};

// Holds its own copy of the id, unlike OwnedCard, so make_combatant can move the text out of it.
struct CardCopies {
    std::string id;
    int copies;
};

// Card ids with their copies, in the order each first occurs.
std::vector<CardCopies> count_copies(const Dict& cards) {
    std::vector<CardCopies> counts;
    // The typed reference taken below needs an array, so a state without a card list ends here
    // with no counts.
    if (!cards.is_array()) return counts;
    // The list itself is walked and its texts read without the checked accessors: this runs
    // for every fighter and every recount of a build.
    const Dict::array_t& entries = cards.get_ref<const Dict::array_t&>();
    counts.reserve(entries.size());
    for (const Dict& entry : entries) {
        const std::string* text = entry.get_ptr<const std::string*>();
        if (!text) continue;
        const std::string& id = *text;
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const CardCopies& c) { return c.id == id; });
        if (it == counts.end()) {
            counts.push_back({id, 1});
        } else {
            ++it->copies;
        }
    }
    return counts;
}

// A card the state holds, with its copies: resolved once however many copies there are.
struct OwnedCard {
    // The pointers borrow: id points into the state's card list and card into the catalogue. An
    // entry is good only while that list stays where it is.
    const std::string* id = nullptr;
    const Dict* card = nullptr;
    const CardStyles* styles = nullptr;  // null for an unknown card
    int copies = 0;
};

// The state's card ids, each once in the order it first occurs, with its copies. `spares`
// holds the styles of cards the catalogue did not store (rare: they are read each time).
struct OwnedCards {
    // The spares sit behind unique_ptr so that their addresses hold when the vector grows or the
    // whole struct is moved; the styles pointers in cards may point at them.
    std::vector<OwnedCard> cards;
    std::vector<std::unique_ptr<const CardStyles>> spares;
};

OwnedCards owned_cards(const Dict& cards) {
    OwnedCards owned;
    owned.cards.reserve(cards.size());
    for (const Dict& entry : cards) {
        if (!entry.is_string()) continue;
        // A reference into the list, not a copy, because its address is kept in the entry after
        // this step of the loop.
        const std::string& id = entry.get_ref<const std::string&>();
        // Ids of one length mostly differ in their first letter: it is compared before the
        // whole text.
        auto it = std::find_if(owned.cards.begin(), owned.cards.end(), [&](const OwnedCard& c) {
            return c.id->size() == id.size() && (id.empty() || (*c.id)[0] == id[0]) && *c.id == id;
        });
        if (it != owned.cards.end()) {
            ++it->copies;
            continue;
        }
        OwnedCard& card = owned.cards.emplace_back();
        card.id = &id;
        card.copies = 1;
        card.card = &CardDB::get_card(id);
        // An unknown card keeps its entry with null styles, so its further copies are matched
        // without another lookup. Readers have to test styles before they use it.
        if (card.card->empty()) continue;
        card.styles = CardDB::stored_styles(*card.card);
        // The styles are read once and parked in spares, so all copies of this card share one
        // reading for as long as the OwnedCards lives.
        if (!card.styles) {
            card.styles = owned.spares
                              .emplace_back(std::make_unique<const CardStyles>(
                                  CardDB::read_styles(*card.card)))
                              .get();
        }
    }
    return owned;
}

// Style totals in the order each style first occurs, as style_counts gives them: a card's
// copies add its weight once each, so a card adds weight times copies where it first stands.
using StyleTotals = StatsService::StyleTotals;

// A card of weight 2 held three times adds 6 to each of its counted styles. The names stay views,
// so the totals are meant to be used while the owned cards they came from are still there.
StyleTotals style_totals(const OwnedCards& owned) {
    StyleTotals totals;
    for (const OwnedCard& card : owned.cards) {
        if (!card.styles) continue;
        const int added = card.styles->weight * card.copies;
        for (const std::string_view style : card.styles->counted) {
            auto it = std::find_if(totals.begin(), totals.end(),
                                   [&](const auto& total) { return total.first == style; });
            if (it == totals.end())
                totals.emplace_back(style, added);
            else
                it->second += added;
        }
    }
    return totals;
}

// A style that no owned card gives has no entry in the totals and reads as 0.
int total_of(const StyleTotals& totals, std::string_view style) {
    for (const auto& [name, total] : totals)
        if (name == style) return total;
    return 0;
}

// slot = value as an integer member, in place when it is one already.
void put_int(Dict& slot, int value) {
    // Writing through the pointer keeps the member itself; a member of another type is replaced
    // whole.
    if (auto* number = slot.get_ptr<Dict::number_integer_t*>())
        *number = value;
    else
        slot = value;
}

// slot = the record of the totals (style_counts' record). A state's counts mostly gain a
// card: when the record held has the same styles first, its members are written in place
// and the new ones appended, which gives the same record as a fresh one.
void write_counts(Dict& slot, const StyleTotals& totals) {
    if (slot.is_object()) {
        Dict::object_t& fields = slot.get_ref<Dict::object_t&>();
        // A held record longer than the totals has to be rebuilt, or a style whose last card is
        // gone would keep its old count. Held {a: 1, b: 2} with totals a 3, b 2, c 1 is kept: a
        // becomes 3, b stays 2 and c is appended.
        bool prefix = fields.size() <= totals.size();
        for (std::size_t i = 0; prefix && i < fields.size(); ++i)
            prefix = dict::member_at(fields, i).first == totals[i].first;
        if (prefix) {
            for (std::size_t i = 0; i < fields.size(); ++i)
                put_int(dict::member_at(fields, i).second, totals[i].second);
            for (std::size_t i = fields.size(); i < totals.size(); ++i)
                fields.emplace_back(std::string(totals[i].first), totals[i].second);
            return;
        }
    }
    Dict counts = Dict::object();
    Dict::object_t& fields = counts.get_ref<Dict::object_t&>();
    fields.reserve(totals.size());
    for (const auto& [style, total] : totals) fields.emplace_back(std::string(style), total);
    slot = std::move(counts);
}

using StyleLevels = std::array<int, GameConfig::STYLE_IDS.size()>;

// slot = every style's level, in the table's order: in place when the record held has
// exactly those keys in that order.
void write_levels(Dict& slot, const StyleLevels& levels) {
    if (slot.is_object()) {
        Dict::object_t& fields = slot.get_ref<Dict::object_t&>();
        // The levels are written by position, so size and key order must both match the table; the
        // same keys in another order would put a level under the wrong style.
        bool same = fields.size() == levels.size();
        for (std::size_t i = 0; same && i < fields.size(); ++i)
            same = dict::member_at(fields, i).first == GameConfig::STYLE_IDS[i];
        if (same) {
            for (std::size_t i = 0; i < fields.size(); ++i)
                put_int(dict::member_at(fields, i).second, levels[i]);
            return;
        }
    }
    Dict fresh = Dict::object();
    Dict::object_t& fields = fresh.get_ref<Dict::object_t&>();
    fields.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        fields.emplace_back(std::string(GameConfig::STYLE_IDS[i]), levels[i]);
    slot = std::move(fresh);
}

// A style name outside the table reads the bonus of level 0 instead of indexing with a negative
// number.
double style_bonus(std::string_view style, std::string_view field, const StyleLevels& levels) {
    const int index = GameConfig::style_index(style);
    return GameConfig::get_style_bonus_value(style, field, index < 0 ? 0 : levels[index]);
}

}  // namespace

// The shared record is handed out by value, so a caller may add members to its answer without
// changing the next one.
Dict StatsService::ok() {
    // Made once: every purchase answers it, and a record built from a list of pairs costs
    // several times its copy.
    static const Dict answer{{"ok", true}};
    return answer;
}

// The reason is a short code such as unknown_card, meant for callers to compare.
Dict StatsService::fail(const std::string& reason) {
    return Dict{{"ok", false}, {"reason", reason}};
}

// Lists the styles in the table's order, which is the order write_levels needs to update the
// record in place.
Dict StatsService::create_empty_style_levels() {
    Dict levels = Dict::object();
    for (std::string_view id : GameConfig::STYLE_IDS) levels[std::string(id)] = 0;
    return levels;
}

Dict StatsService::clone_stats(const Dict& stats) {
    return HeroStats::clone(stats).to_dict();
}

// What players and bots have in common; id, userId, name, kind and slot are left to the two
// callers. The stats are the hero's bare ones: level health, style bonuses and the default mana
// regeneration come with the first recalculation. styleCounts is not set either, and the fighter
// builders then count the cards themselves.
Dict StatsService::_new_state(const Dict& hero) {
    Dict state = Dict::object();
    state["lives"] = GameConfig::STARTING_LIVES;
    state["gold"] = GameConfig::STARTING_GOLD;
    state["level"] = 1;
    state["styleLevels"] = create_empty_style_levels();
    state["gladiatorId"] = dict::get_string(hero, "id");
    state["gladiatorName"] = dict::get_string(hero, "name");
    state["hasSelectedGladiator"] = false;
    state["cards"] = Dict::array();
    state["talents"] = Dict::array();
    state["talentLevels"] = Dict::object();
    state["shard_levels"] = Dict::object();
    state["stats"] = clone_stats(dict::get_object(hero, "stats"));
    state["winStreak"] = 0;
    state["lossStreak"] = 0;
    state["souls"] = 0;
    state["roundLosses"] = 0;
    state["lastIncome"] = nullptr;
    state["lastDamageTaken"] = 0;
    state["lastLivesBefore"] = GameConfig::STARTING_LIVES;
    state["refreshCoins"] = GameConfig::START_REFRESH_COINS;
    state["eliminated"] = false;
    state["placement"] = nullptr;
    return state;
}

Dict StatsService::create_player_state(const std::string& player_id, int user_id,
                                       const std::string& display_name, int index) {
    // The default hero fills the record so that hero lookups and stats work before a choice is
    // made; hasSelectedGladiator stays false until set_gladiator runs.
    Dict state = _new_state(GladiatorDB::get_default());
    state["id"] = player_id;
    state["userId"] = user_id;
    state["name"] = display_name;
    state["kind"] = "Human";
    state["slot"] = index;
    return state;
}

Dict StatsService::create_bot_state(int index) {
    // Everything about a bot follows from its index, the hero included: bot 3 gets the id bot_3,
    // user id -3 and slot 3. Its hero counts as chosen from the start.
    Dict state = _new_state(GladiatorDB::get_by_index(index));
    state["hasSelectedGladiator"] = true;
    state["id"] = "bot_" + std::to_string(index);
    state["userId"] = -index;
    state["name"] = std::string(GameConfig::BOT_NAME_PREFIX) + " " + std::to_string(index);
    state["kind"] = "Bot";
    state["slot"] = index;
    return state;
}

// Any rarity text other than these two, Common included, weighs 1.
int StatsService::card_style_weight(const Dict& card) {
    const std::string_view rarity = dict::text_view(card, "rarity");
    if (rarity == "Rare") return 2;
    if (rarity == "Legendary") return 3;
    return 1;
}

// The temporary OwnedCards lives until the whole expression is done, so the style names it may
// hold are still there while the record copies them.
Dict StatsService::style_counts(const Dict& state) {
    // Each card once with its copies, its styles in the order each first occurs.
    return style_counts_record(style_totals(owned_cards(dict::get_array(state, "cards"))));
}

// Adds one copy of a card to totals the caller already has. New styles go to the end, so the
// result equals a full recount of a list with this card appended. An unknown card leaves the
// totals as they are.
void StatsService::add_card_styles(StyleTotals& totals, const std::string& card_id) {
    const Dict& card = CardDB::get_card(card_id);
    if (card.empty()) return;
    const CardStyles* stored = CardDB::stored_styles(card);
    // The catalogue's stored styles are used when there are any; the card is read afresh only
    // without them. The spare is a local of its own because the reference below binds to it.
    const CardStyles spare = stored ? CardStyles{} : CardDB::read_styles(card);
    const CardStyles& styles = stored ? *stored : spare;
    for (const std::string_view style : styles.counted) {
        auto it = std::find_if(totals.begin(), totals.end(),
                               [&](const auto& total) { return total.first == style; });
        if (it == totals.end())
            totals.emplace_back(style, styles.weight);
        else
            it->second += styles.weight;
    }
}

// The totals hold each style once, so the members are appended without a search; a repeated style
// would end up in the record twice.
Dict StatsService::style_counts_record(const StyleTotals& totals) {
    Dict counts = Dict::object();
    Dict::object_t& fields = counts.get_ref<Dict::object_t&>();
    fields.reserve(totals.size());
    for (const auto& [style, total] : totals) fields.emplace_back(std::string(style), total);
    return counts;
}

// The same weights as style_totals, but summed into an array by style index, which rarity_weights
// can scan without names. With weight 3 and two copies, the card adds 6 to its main style and 6 to
// each secondary style.
StylePoints StatsService::style_points(const Dict& state) {
    StylePoints points{};
    const OwnedCards owned = owned_cards(dict::get_array(state, "cards"));
    for (const OwnedCard& card : owned.cards) {
        if (!card.styles) continue;
        // A card's copies add its weight once each.
        const int added = card.styles->weight * card.copies;
        // A negative index stands for no style in the table and must not reach the array.
        if (card.styles->main_index >= 0) points[card.styles->main_index] += added;
        for (const int index : card.styles->secondary_indexes) {
            if (index >= 0) points[index] += added;
        }
    }
    return points;
}

// The catalogue is not asked here, so ids it does not know are counted as well.
Dict StatsService::get_card_counts(const Dict& state) {
    // Each id occurs once in the copies, so each is appended, never searched for.
    const std::vector<CardCopies> copies = count_copies(dict::get_array(state, "cards"));
    Dict counts = Dict::object();
    Dict::object_t& fields = counts.get_ref<Dict::object_t&>();
    fields.reserve(copies.size());
    for (const CardCopies& c : copies) fields.emplace_back(c.id, c.copies);
    return counts;
}

// Reads the cardCounts of a fighter's record, which to_combatant writes; a player's state made
// here carries only the card list.
int StatsService::get_copies(const Dict& combatant, const std::string& card_id) {
    return dict::get_int(dict::get_object(combatant, "cardCounts"), card_id);
}

// Each style's points are compared with the thresholds of the second and third level, and the
// number of styles that reach them sets the chances. The result is a share for each rarity, not a
// roll.
RarityWeights StatsService::rarity_weights(const StylePoints& points) {
    const int level2 = GameConfig::LEVEL_THRESHOLDS[1].second;
    const int level3 = GameConfig::LEVEL_THRESHOLDS[2].second;
    int rare_styles = 0;
    int legendary_styles = 0;
    for (int p : points) {
        // The two tests are independent, so a style that reaches both thresholds raises the rare
        // and the legendary chance.
        if (p >= level2) ++rare_styles;
        if (p >= level3) ++legendary_styles;
    }
    RarityWeights w;
    w.legendary = std::min(GameConfig::MAX_LEGENDARY_CHANCE,
                           GameConfig::LEGENDARY_CHANCE_PER_STYLE * legendary_styles);
    w.rare = std::min(GameConfig::MAX_RARE_CHANCE, GameConfig::RARE_CHANCE_PER_STYLE * rare_styles);
    // The caps keep the sum at 0.47; the proportional scale-down only guards other caps.
    constexpr double MAX_SPECIAL_CHANCE = 0.95;
    const double special = w.rare + w.legendary;
    if (special > MAX_SPECIAL_CHANCE) {
        // Both shares shrink by the same factor, so their ratio stays: 0.9 and 0.3 sum to 1.2 and
        // become 0.7125 and 0.2375, together 0.95. The sum is taken beforehand, so changing rare
        // first does not affect the second line.
        w.rare *= MAX_SPECIAL_CHANCE / special;
        w.legendary *= MAX_SPECIAL_CHANCE / special;
    }
    constexpr double MIN_COMMON_CHANCE = 0.05;
    // Common takes what the other two leave: specials of 0.47 leave 0.53. The floor equals what
    // remains after a scale-down to 0.95.
    w.common = std::max(MIN_COMMON_CHANCE, 1.0 - w.rare - w.legendary);
    return w;
}

Dict StatsService::rarity_chances(const Dict& state) {
    const RarityWeights w = rarity_weights(style_points(state));
    return Dict{{"Common", w.common}, {"Rare", w.rare}, {"Legendary", w.legendary}};
}

void StatsService::_prepare_state(Dict& state) {
    // The batch heroes' preparation step: a card granted with a shard.
    S11BatchCombat::prepare_state(state);
}

// Rebuilds everything derived from hero, cards and talents. The order is part of the result: flat
// card values first, then style and percentage bonuses, evasion blades, attack percentage, bounds,
// and talents last. Moving a step changes which values get multiplied.
void StatsService::recalculate_hero_level(Dict& state) {
    // Runs before the cards are read, so that a card it grants counts in this same pass.
    _prepare_state(state);
    const Dict& hero = GladiatorDB::get_gladiator(dict::get_string(state, "gladiatorId"));
    // Without a known hero there is no base to build on: the stored level, counts and stats stay
    // as they were, though the preparation has already run.
    if (hero.empty()) return;

    // Each card is looked up once, and the counts and levels come from the same pass.
    const OwnedCards owned = owned_cards(dict::get_array(state, "cards"));
    const StyleTotals totals = style_totals(owned);

    // Starts from the hero's own record and not from state["stats"], which already holds the
    // bonuses of the last run and would take them a second time.
    HeroStats stats = HeroStats::clone(dict::get_object(hero, "stats"));
    const double own_mana_regen = stats.get(HeroStats::ManaRegenPerSecond);
    // The hero's level is 1 plus all style levels: one style at 2 and another at 1 make level 4.
    int level = 1;
    StyleLevels levels{};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i] = GameConfig::style_level_from_count(total_of(totals, GameConfig::STYLE_IDS[i]));
        level += levels[i];
    }
    write_levels(state["styleLevels"], levels);
    // The first run adds this key to the state, and an ordered object that grows may copy its
    // members to a new place. The id pointers in `owned` must not be read from here on; the loop
    // below uses card, styles and copies, which do not point into the state.
    write_counts(state["styleCounts"], totals);
    state["level"] = level;

    // Collected first and applied near the end, because a later card or the evade style can still
    // raise evasion.
    std::vector<EvasionBlade> blades;
    for (const OwnedCard& owned_card : owned.cards) {
        // A card without stats_mode has already counted towards the styles above but gives no
        // stats here.
        if (!owned_card.styles || !owned_card.styles->stats_mode) continue;
        const Dict& card = *owned_card.card;
        const int c = owned_card.copies;
        // The card's own copies are part of this total, so a card that scales with its own style
        // also feeds itself.
        const double style_points = total_of(totals, owned_card.styles->xp_style);
        for (const Dict& entry : dict::get_array(card, "logics")) {
            const std::string_view logic = dict::text_view(entry, "logic");
            // An entry without a value track gives 0, which is harmless to the logics below that
            // read other tracks.
            const double v = track_at(entry, "value", c);
            if (apply_flat_stat(stats, logic, v)) continue;
            if (logic == "stat_hp_per_style") {
                // A value of 50 with 10 per point and 6 style points adds 50 + 10 * 6 = 110
                // health.
                stats.at(HeroStats::MaxHp) += v + track_at(entry, "per", c) * style_points;
            } else if (logic == "stat_ward_hp") {
                stats.at(HeroStats::WardHpBonus) += v + track_at(entry, "per", c) * style_points;
            } else if (logic == "stat_max_hp_pct") {
                // Percentages are only summed up at this stage. Health is scaled after the last
                // flat bonus, so the order of the cards does not matter for it.
                stats.at(HeroStats::MaxHpPct) += v;
            } else if (logic == "stat_ultimate_power") {
                stats.at(HeroStats::UltimatePowerPercent) += v;
            } else if (logic == "stat_ward_pct") {
                stats.at(HeroStats::WardHpPct) += v;
            } else if (logic == "stat_attack_pct") {
                stats.at(HeroStats::AttackPct) += v;
            } else if (logic == "stat_attack_interval") {
                stats.at(HeroStats::AttackIntervalReduce) += v;
            } else if (logic == "stat_lifesteal") {
                stats.at(HeroStats::LifestealPct) += v;
            } else if (logic == "stat_damage_per_evasion") {
                blades.push_back({track_at(entry, "pct", c), track_at(entry, "every", c)});
            } else if (logic == "low_hp_burst") {
                // These four are set, not added: when two cards carry this logic, the one that
                // first occurs later in the card list decides. soul_state below works the same
                // way.
                stats.at(HeroStats::TranceThreshold) = track_at(entry, "threshold", c);
                stats.at(HeroStats::TranceLifesteal) = track_at(entry, "lifesteal", c);
                stats.at(HeroStats::TranceAttackSpeed) = track_at(entry, "attack_speed", c);
                stats.at(HeroStats::TranceDuration) = track_at(entry, "duration", c);
            } else if (logic == "soul_state") {
                stats.at(HeroStats::SoulDuration) = track_at(entry, "duration", c);
                stats.at(HeroStats::SoulHpPct) = track_at(entry, "health_pct", c);
            }
        }
    }

    // Style percentages multiply the sum of hero and flat card values: damage 50 plus 30 from
    // cards with a bonus of 25 gives 80 * 1.25 = 100.
    stats.at(HeroStats::AttackSpeed) *=
        1.0 + style_bonus("sect_attack", "attackspeed", levels) / 100.0;
    stats.at(HeroStats::Damage) *= 1.0 + style_bonus("sect_attack", "attackdamage", levels) / 100.0;
    // The style's and the cards' percentages add up before they multiply, and the health per level
    // stays outside: 800 health with 20 and 10 percent gives 800 * 1.3 = 1040, and then the level
    // part is added unscaled.
    stats.at(HeroStats::MaxHp) =
        stats.get(HeroStats::MaxHp) * (1.0 + (style_bonus("sect_health", "health_pct", levels) +
                                              stats.get(HeroStats::MaxHpPct)) /
                                                 100.0) +
        level * GameConfig::HERO_HEALTH_PER_LEVEL;
    stats.at(HeroStats::CritChance) += style_bonus("sect_crit", "crit_chance", levels);
    stats.at(HeroStats::CritMultiplier) += style_bonus("sect_crit", "crit_damage", levels);
    stats.at(HeroStats::EvasionChance) += style_bonus("sect_evade", "evasion", levels);
    stats.at(HeroStats::EvasionDamageReduction) +=
        style_bonus("sect_evade", "damage_reduce_pct", levels);
    stats.at(HeroStats::HealingPowerFlat) += style_bonus("sect_regen", "regen", levels);
    stats.at(HeroStats::UltimatePowerPercent) += style_bonus("sect_ulti", "damage_pct", levels);
    // A hero without a rate of its own gets the default, and the style bonus goes on top of
    // either. The value is assigned from the hero's own rate, so additions made to this stat
    // earlier would be lost.
    stats.at(HeroStats::ManaRegenPerSecond) =
        (own_mana_regen > 0.0 ? own_mana_regen : GameConfig::MANA_REGEN_DEFAULT) +
        style_bonus("sect_ulti", "mana_regen", levels);

    const double evasion = stats.get(HeroStats::EvasionChance);
    for (const EvasionBlade& blade : blades) {
        // Counts full steps only: evasion 37 with `every` 10 and pct 4 gives 3 steps, so damage
        // times 1.12. The floor of 1 prevents a division by zero when the `every` track is empty.
        // Several blades multiply with one another.
        const double steps = std::trunc(evasion / std::max(1.0, blade.every));
        stats.at(HeroStats::Damage) *= 1.0 + steps * blade.pct / 100.0;
    }
    // Multiplies on top of the style bonus and the blades; the cards' attack percentages were
    // summed, so two of 10 give 1.2 and not 1.21.
    if (stats.get(HeroStats::AttackPct) != 0.0) {
        stats.at(HeroStats::Damage) *= 1.0 + stats.get(HeroStats::AttackPct) / 100.0;
    }

    stats.at(HeroStats::MaxHp) = std::max(1.0, stats.get(HeroStats::MaxHp));
    stats.at(HeroStats::CritChance) = std::clamp(stats.get(HeroStats::CritChance), 0.0, 100.0);
    stats.at(HeroStats::CritMultiplier) = std::max(100.0, stats.get(HeroStats::CritMultiplier));

    // Talents come after the bounds, so a talent may lift the critical chance above 100.
    for (const Dict& talent_id : dict::get_array(state, "talents")) {
        // An id listed twice is applied twice. An id the current hero does not have is passed
        // over, which also covers talents kept from a hero chosen earlier.
        if (!talent_id.is_string()) continue;
        // The hero's first talent of that id, as _find_talent finds it.
        const std::string& wanted = talent_id.get_ref<const std::string&>();
        const Dict* talent = nullptr;
        for (const Dict& candidate : dict::get_array(hero, "talents")) {
            if (dict::text_view(candidate, "id") == wanted) {
                talent = &candidate;
                break;
            }
        }
        if (!talent) continue;
        for (const Dict& entry : dict::get_array(*talent, "logics")) {
            // Talents have no copies, so the first element of the track is read.
            apply_flat_stat(stats, dict::text_view(entry, "logic"), track_at(entry, "value", 1));
        }
    }
    stats.write_to(state["stats"]);
}

// An unknown id is refused before anything changes. Otherwise every call adds one more copy, even
// of a card already held; limits on copies are not checked here.
Dict StatsService::apply_card(Dict& state, const std::string& card_id) {
    if (CardDB::get_card(card_id).empty()) return fail("unknown_card");
    // The index operator creates a missing member as null, so this covers both an absent list and
    // one of the wrong type.
    if (!state["cards"].is_array()) state["cards"] = Dict::array();
    state["cards"].push_back(card_id);
    recalculate_hero_level(state);
    return ok();
}

// The id is not checked against the hero: one the hero lacks is stored all the same and adds no
// stats.
void StatsService::apply_talent(Dict& state, const std::string& talent_id) {
    if (!state["talents"].is_array()) state["talents"] = Dict::array();
    state["talents"].push_back(talent_id);
    recalculate_hero_level(state);
}

// Cards, talents and shard levels stay with the player, and the stats are rebuilt on the new hero.
// An unknown id leaves the state untouched.
Dict StatsService::set_gladiator(Dict& state, const std::string& gladiator_id) {
    const Dict& hero = GladiatorDB::get_gladiator(gladiator_id);
    if (hero.empty()) return fail("unknown_gladiator");
    state["gladiatorId"] = gladiator_id;
    state["gladiatorName"] = dict::get_string(hero, "name");
    state["hasSelectedGladiator"] = true;
    recalculate_hero_level(state);
    return ok();
}

// Answers a copy of the first match, or an empty object when the hero or the talent is unknown.
Dict StatsService::_find_talent(const std::string& gladiator_id, const std::string& talent_id) {
    const Dict& hero = GladiatorDB::get_gladiator(gladiator_id);
    for (const Dict& talent : dict::get_array(hero, "talents")) {
        if (dict::get_string(talent, "id") == talent_id) return talent;
    }
    return Dict::object();
}

// Walks the hero's talents and not the selection, so the entries come in the hero's order and an
// id selected twice gives one entry.
Dict StatsService::talent_trigger_logics(const Dict& hero, const Dict& selected) {
    Dict logics = Dict::array();
    // No talent is chosen from an empty list: most fighters have none yet.
    if (!selected.is_array() || selected.empty()) return logics;
    for (const Dict& talent : dict::get_array(hero, "talents")) {
        const Dict* id = dict::find(talent, "id");
        const bool chosen = id && selected.is_array() &&
                            std::find(selected.begin(), selected.end(), *id) != selected.end();
        // A stats talent has its effect in the stats that recalculate_hero_level wrote, so it is
        // not handed to the duel as a trigger too.
        if (!chosen || dict::get_string(talent, "trigger") == "stats") continue;
        logics.push_back(Dict{
            {"trigger", dict::get_string(talent, "trigger", "on_attack")},
            {"chance", dict::get_float(talent, "chance", 1.0)},
            {"interval", dict::get_float(talent, "interval", 0.0)},
            {"logics", dict::get_array(talent, "logics")},
            {"source", dict::get_string(talent, "id", "talent")},
        });
    }
    return logics;
}

// Takes the first entry with this logic and ignores later ones. A missing logic reads as 0, which
// callers use as "has no such effect".
double StatsService::_logic_value(const Dict& ability, const std::string& logic_id,
                                  const std::string& track, int tier) {
    for (const Dict& entry : dict::get_array(ability, "logics")) {
        if (dict::get_string(entry, "logic") == logic_id) return track_at_tier(entry, track, tier);
    }
    return 0.0;
}

// Souls are worked out afresh on each call and the shard's part is never written back, so asking
// twice does not add it twice.
int StatsService::soul_count(const Dict& state) {
    int souls = dict::get_int(state, "souls");
    const Dict& levels = dict::get_object(state, "shard_levels");
    // Without shard levels every shard counts as level 0 and adds nothing.
    if (levels.empty()) return souls;
    const Dict& hero = GladiatorDB::get_gladiator(dict::get_string(state, "gladiatorId"));
    const int losses = dict::get_int(state, "roundLosses");
    for (const Dict& shard : dict::get_array(hero, "shards")) {
        const int level = dict::get_int(levels, dict::get_string(shard, "id"));
        if (level <= 0) continue;
        const int every = num::round_to_int(_logic_value(shard, "soul_shard", "round", level));
        const int count = num::round_to_int(_logic_value(shard, "soul_shard", "count", level));
        // Whole division gives a bonus for completed groups of losses: 7 losses with 3 per group
        // and 2 souls each add 2 * 2 = 4. A shard without the logic has `every` 0, which the test
        // keeps out of the division.
        if (every > 0) souls += (losses / every) * count;
    }
    return souls;
}

// Raises the stored counters after a round. Only "loss" adds to roundLosses, which soul_count
// turns into shard souls.
void StatsService::note_round_souls(Dict& state, const std::string& outcome) {
    const bool win = outcome == "win";
    if (outcome == "loss") state["roundLosses"] = dict::get_int(state, "roundLosses") + 1;
    const Dict& hero = GladiatorDB::get_gladiator(dict::get_string(state, "gladiatorId"));
    // Any outcome but "win" reads lose_stack. A hero whose passive lacks this logic gets 0 and its
    // souls are left alone.
    const int gained = num::round_to_int(_logic_value(
        dict::get_object(hero, "passive"), "necromastery", win ? "win_stack" : "lose_stack"));
    if (gained > 0) state["souls"] = dict::get_int(state, "souls") + gained;
}

// Appends the logic entries of levelled shards to the two abilities. Both must be the caller's own
// copies, because they are changed in place, and a second call on the same pair would append the
// entries again.
void StatsService::_apply_shards(const Dict& state, const Dict& hero, Dict& passive,
                                 Dict& ultimate) {
    const Dict& levels = dict::get_object(state, "shard_levels");
    if (levels.empty()) return;
    for (const Dict& shard : dict::get_array(hero, "shards")) {
        const int level = dict::get_int(levels, dict::get_string(shard, "id"));
        if (level <= 0) continue;
        // A shard that names no ability goes to the ultimate, and any other name than "ultimate"
        // means the passive.
        Dict& target = dict::get_string(shard, "linked_ability", "ultimate") == "ultimate"
                           ? ultimate
                           : passive;
        if (!target.is_object()) target = Dict::object();
        if (!target["logics"].is_array()) target["logics"] = Dict::array();
        for (const Dict& entry : dict::get_array(shard, "logics")) {
            // The entry is copied because the tier belongs to this player; writing it into the
            // hero's record would change it for everyone with that hero.
            Dict copy = entry;
            copy["tier"] = level;
            target["logics"].push_back(std::move(copy));
        }
    }
}

// Has to keep the same conditions as _apply_shards: make_combatant skips the copies on a false
// answer, so a shard missed here would have no effect in the duel.
bool StatsService::_shards_change_abilities(const Dict& state, const Dict& hero) {
    // _apply_shards may change an ability for every shard of a level above 0 (even one that
    // adds no logic entry gives the ability a list of them).
    const Dict& levels = dict::get_object(state, "shard_levels");
    if (levels.empty()) return false;
    for (const Dict& shard : dict::get_array(hero, "shards"))
        if (dict::get_int(levels, dict::get_string(shard, "id")) > 0) return true;
    return false;
}

namespace {

// The ward of a build, from its wisp style and the stats cards' ward bonuses.
struct WardFacts {
    // share is a percentage from 0 to 100 and interval is in seconds; hp 0 stands for a build
    // without wisp points.
    double share = 0.0, hp = 0.0, attack = 0.0, interval = 0.0;
};

// The caller passes its own way to read a stat, so to_combatant with its names and make_combatant
// with its located members run one formula.
template <typename Stat>
WardFacts ward_facts(const Dict& style_levels, const Dict& counts, Stat&& stat) {
    const int wisp_level = dict::get_int(style_levels, "sect_wisp");
    const int wisp_points = dict::get_int(counts, "sect_wisp");
    // The first point is covered by the base values, so 4 points count as 3 extra; without points
    // the count stays at 0 instead of -1.
    const int extra_points = std::max(0, wisp_points - 1);
    auto wisp = [&](std::string_view field) {
        return GameConfig::get_style_bonus_value("sect_wisp", field, wisp_level);
    };
    WardFacts ward;
    ward.share =
        std::clamp(GameConfig::WARD_DAMAGE_SHARE_PERCENT + wisp("share_bonus"), 0.0, 100.0);
    // Without a wisp point health stays 0, whatever ward bonuses the cards give; share, attack and
    // interval are filled all the same.
    if (wisp_points != 0) {
        // The style percentage scales the ward's own health, then the cards' flat bonus joins,
        // then their percentage scales it all. With a base of 100 and 20 per extra point, 4 points
        // give 160; 25 percent makes 200, a bonus of 50 makes 250, and 10 percent makes 275.
        ward.hp = (GameConfig::WARD_BASE_HEALTH + GameConfig::WARD_HP_PER_COPY * extra_points) *
                  (1.0 + wisp("health_bonus_pct") / 100.0);
        ward.hp += stat(HeroStats::WardHpBonus, 0.0);
        ward.hp *= 1.0 + stat(HeroStats::WardHpPct, 0.0) / 100.0;
    }
    ward.attack = GameConfig::WARD_BASE_ATTACK + GameConfig::WARD_ATTACK_PER_COPY * extra_points;
    // A ward never attacks faster than five times a second.
    constexpr double MIN_WARD_INTERVAL = 0.2;
    ward.interval =
        std::max(MIN_WARD_INTERVAL, GameConfig::WARD_ATTACK_INTERVAL - wisp("cooldown_reduction"));
    return ward;
}

}  // namespace

template <typename Put>
void StatsService::_combatant_fields(const Dict& input, Put&& put) {
    // Only a state that the preparation step changes is copied.
    Dict prepared;
    if (S11BatchCombat::prepares(input)) {
        prepared = input;
        _prepare_state(prepared);
    }
    // A default-made Dict is null, so null means that no prepared copy was needed and the input is
    // read directly.
    const Dict& build = prepared.is_null() ? input : prepared;
    const Dict& hero = GladiatorDB::get_gladiator(dict::get_string(build, "gladiatorId"));
    // Copies, because _apply_shards changes them and they are moved into the record further down.
    Dict passive = hero.empty() ? Dict::object() : dict::get_object(hero, "passive");
    Dict ultimate = hero.empty() ? Dict::object() : dict::get_object(hero, "ultimate");
    _apply_shards(build, hero, passive, ultimate);

    // Counts that recalculate_hero_level stored are reused; a state without them has its cards
    // counted here.
    Dict counts = dict::get_object(build, "styleCounts");
    if (counts.empty()) counts = style_counts(build);
    const Dict& style_levels = dict::get_object(build, "styleLevels");
    // The stats are taken as stored: a card added without a recalculation shows up in cardCounts
    // but not in health or damage.
    const Dict& stats = dict::get_object(build, "stats");
    auto stat = [&](std::string_view key, double fallback = 0.0) {
        return dict::get_float(stats, key, fallback);
    };
    const WardFacts ward = ward_facts(style_levels, counts, [&](HeroStats::Key key, double fallback) {
        return stat(HeroStats::key_name(key), fallback);
    });

    put("playerId", dict::get_string(build, "id"));
    put("slot", dict::get_int(build, "slot"));
    put("name", dict::get_string(build, "name"));
    put("hp", stat("maxHp"));
    put("maxHp", stat("maxHp"));
    put("wardHp", ward.hp);
    put("wardMaxHp", ward.hp);
    put("wardAttack", ward.attack);
    put("wardInterval", ward.interval);
    put("wardShare", ward.share);
    // The ward waits one full interval before its first attack.
    put("wardNextAttackAt", ward.interval);
    for (std::string_view key :
         {"damage", "attackSpeed", "critChance", "regenPerSecond", "shield"}) {
        put(key, stat(key));
    }
    put("critMultiplier", stat("critMultiplier", GameConfig::BASE_CRIT_MULTIPLIER));
    put("evasionChance", stat("evasionChance"));
    put("evasionDamageReduction",
        stat("evasionDamageReduction", GameConfig::BASE_EVASION_DAMAGE_REDUCTION));
    put("mana", stat("mana"));
    put("maxMana", stat("maxMana", GameConfig::MANA_CAP));
    for (std::string_view key :
         {"manaRegenPerSecond", "healingPowerFlat", "ultimatePowerPercent", "lifestealPct",
          "attackIntervalReduce", "tranceThreshold", "tranceLifesteal", "tranceAttackSpeed",
          "tranceDuration", "soulDuration", "soulHpPct"}) {
        put(key, stat(key));
    }
    put("souls", static_cast<double>(soul_count(build)));
    put("razeStacks", 0.0);
    put("razeAttackBonus", 0.0);
    put("razeAttackCount", 0);
    put("requiemUsed", false);
    put("gladiatorId", dict::get_string(build, "gladiatorId"));
    put("gladiatorName", dict::get_string(build, "gladiatorName"));
    put("heroPassive", std::move(passive));
    put("heroUltimate", std::move(ultimate));
    put("shardLevels", dict::get_object(build, "shard_levels"));
    put("talentLogics", talent_trigger_logics(hero, dict::get_array(build, "talents")));
    put("talentIds", dict::get_array(build, "talents"));
    put("heroLevel", dict::get_int(build, "level", 1));
    put("styleLevels", style_levels.empty() ? create_empty_style_levels() : style_levels);
    // The copy has to come before the move in the next line, which leaves counts without its
    // content.
    put("styleCounts", counts);
    put("styleXp", std::move(counts));
    put("s11Progress", dict::get_object(build, "s11Progress"));
    put("s11TrollMelee", dict::get_bool(build, "s11TrollMelee"));
    put("cardCounts", get_card_counts(build));
    put("vulnerability", 0.0);
    put("permanentVulnerability", 0.0);
    put("ursaSwipeCount", 0);
    put("ursaKeepVulnerability", false);
    put("ursaBonusDamage", 0.0);
    put("ursaTempoPct", 0.0);
    put("spinyLoss", 0.0);
    put("spinyWarpath", Dict::array());
    put("spinySlows", Dict::array());
    put("spinyOpened", false);
    for (std::string_view key :
         {"frostStacks", "poisonStacks", "furyStacks", "chaosPoints", "bonusAttackSpeedPct",
          "bonusCritChance", "bonusEvasion", "stunUntil", "silenceUntil", "disarmUntil", "slowPct",
          "slowUntil", "manaRegenDebuffPct", "manaRegenDebuffUntil", "zuusManaAccum"}) {
        put(key, 0.0);
    }
    put("zuusArcCount", 0);
    put("zuusUltAmp", 0.0);
    // The first nimbus of the storm hero falls two seconds into the fight.
    put("zuusNimbusAt", 2.0);
    put("pudgeBonusHp", 0.0);
    put("ultimateAttackSpeedPct", 0.0);
    put("ultimateAttacksLeft", 0);
    put("ultActiveUntil", 0.0);
    put("nextPassiveAt", 0.0);
    put("nextPoisonTickAt", nullptr);
    put("poisonTickSeconds", GameConfig::POISON_BASE_TICK_SECONDS);
}

Dict StatsService::to_combatant(const Dict& input) {
    Dict c = Dict::object();
    // Room for every key: an ordered object that grows copies what it holds.
    Dict::object_t& fields = c.get_ref<Dict::object_t&>();
    fields.reserve(128);
    // Every key is written once, so each is appended without a search for it.
    _combatant_fields(input, [&fields](std::string_view key, Dict value) {
        // Since nothing looks for an existing key, one put twice in _combatant_fields would stand
        // in the record twice.
        fields.emplace_back(std::string(key), std::move(value));
    });
    return c;
}

// A field added to _combatant_fields belongs here as well, or the two ways to a fighter drift
// apart. While the fighter is in use, the lent members of the state must not change; a
// recalculation does change some of them, as write_levels and write_counts write in place.
Combatant StatsService::make_combatant(const Dict& input) {
    // The fighter to_combatant's record reads into (Combatant::from_dict), filled field by
    // field: the same values from the same reads, without the record between. Every record
    // member is assigned below, so none starts as a fresh record that is dropped at once.
    // Records taken unchanged are lent from the catalogue or the build, which outlive the duel.
    Combatant c{Combatant::Unfilled{}};
    Dict prepared;
    if (S11BatchCombat::prepares(input)) {
        prepared = input;
        _prepare_state(prepared);
    }
    // The prepared copy goes with this call: nothing is lent from it.
    const bool lend = prepared.is_null();
    const Dict& build = lend ? input : prepared;
    const Dict& hero = GladiatorDB::get_gladiator(dict::get_string(build, "gladiatorId"));
    // Only a hero whose abilities gain shard logics pays for copies of them.
    if (_shards_change_abilities(build, hero)) {
        Dict passive = dict::get_object(hero, "passive");
        Dict ultimate = dict::get_object(hero, "ultimate");
        _apply_shards(build, hero, passive, ultimate);
        c.heroPassive = std::move(passive);
        c.heroUltimate = std::move(ultimate);
    } else {
        c.heroPassive.lend(dict::get_object(hero, "passive"));
        c.heroUltimate.lend(dict::get_object(hero, "ultimate"));
    }
    // When not lending, the value is stored in the fighter itself, because the prepared copy is
    // gone after the return.
    const auto take = [lend](SharedRecord& record, const Dict& value) {
        if (lend)
            record.lend(value);
        else
            record = value;
    };

    // Exactly one source is in use: the state's counts when it has any, otherwise the fresh count.
    // The local stays null in the first case, and only the reference chosen below should be read.
    const Dict& given_counts = dict::get_object(build, "styleCounts");
    Dict counts = given_counts.empty() ? style_counts(build) : Dict();
    const Dict& style_counts_read = given_counts.empty() ? counts : given_counts;
    const Dict& style_levels = dict::get_object(build, "styleLevels");
    // Finds the stats' members in one go, so the many reads below need no search by name.
    const HeroStats::Found stats = HeroStats::locate(dict::get_object(build, "stats"));
    auto stat = [&stats](HeroStats::Key key, double fallback = 0.0) {
        // The fallback stands in for a missing stat; a stored 0 is kept as 0.
        const Dict* v = stats[key];
        return v ? dict::as_float(*v, fallback) : fallback;
    };
    const WardFacts ward = ward_facts(style_levels, style_counts_read, stat);

    c.playerId = dict::get_string(build, "id");
    c.slot = dict::get_int(build, "slot");
    c.name = dict::get_string(build, "name");
    c.maxHp = stat(HeroStats::MaxHp);
    c.hp = c.maxHp;
    c.wardHp = ward.hp;
    c.wardMaxHp = ward.hp;
    c.wardAttack = ward.attack;
    c.wardInterval = ward.interval;
    c.wardShare = ward.share;
    c.wardNextAttackAt = ward.interval;
    c.damage = stat(HeroStats::Damage);
    c.attackSpeed = stat(HeroStats::AttackSpeed);
    c.critChance = stat(HeroStats::CritChance);
    c.regenPerSecond = stat(HeroStats::RegenPerSecond);
    c.shield = stat(HeroStats::Shield);
    c.critMultiplier = stat(HeroStats::CritMultiplier, GameConfig::BASE_CRIT_MULTIPLIER);
    c.evasionChance = stat(HeroStats::EvasionChance);
    c.evasionDamageReduction =
        stat(HeroStats::EvasionDamageReduction, GameConfig::BASE_EVASION_DAMAGE_REDUCTION);
    c.mana = stat(HeroStats::Mana);
    c.maxMana = stat(HeroStats::MaxMana, GameConfig::MANA_CAP);
    c.manaRegenPerSecond = stat(HeroStats::ManaRegenPerSecond);
    c.healingPowerFlat = stat(HeroStats::HealingPowerFlat);
    c.ultimatePowerPercent = stat(HeroStats::UltimatePowerPercent);
    c.lifestealPct = stat(HeroStats::LifestealPct);
    c.attackIntervalReduce = stat(HeroStats::AttackIntervalReduce);
    c.tranceThreshold = stat(HeroStats::TranceThreshold);
    c.tranceLifesteal = stat(HeroStats::TranceLifesteal);
    c.tranceAttackSpeed = stat(HeroStats::TranceAttackSpeed);
    c.tranceDuration = stat(HeroStats::TranceDuration);
    c.soulDuration = stat(HeroStats::SoulDuration);
    c.soulHpPct = stat(HeroStats::SoulHpPct);
    c.souls = static_cast<double>(soul_count(build));
    c.gladiatorId = dict::get_string(build, "gladiatorId");
    c.gladiatorName = dict::get_string(build, "gladiatorName");
    take(c.shardLevels, dict::get_object(build, "shard_levels"));
    // Built new for this fighter, so it is assigned and not lent.
    c.talentLogics = talent_trigger_logics(hero, dict::get_array(build, "talents"));
    take(c.talentIds, dict::get_array(build, "talents"));
    c.heroLevel = dict::get_int(build, "level", 1);
    // The zeroed record is a temporary, so it has to be owned by the fighter; lending it would
    // leave a reference to nothing.
    if (style_levels.empty())
        c.styleLevels = create_empty_style_levels();
    else
        take(c.styleLevels, style_levels);
    c.index_style_levels();
    if (given_counts.empty()) {
        // Copied first and moved second, as both members need the content. After the move the
        // reference style_counts_read may point at an emptied record, so the ward is worked out
        // before this.
        c.styleCounts = counts;
        c.styleXp = std::move(counts);
    } else {
        take(c.styleCounts, given_counts);
        take(c.styleXp, given_counts);
    }
    c.s11Progress = dict::get_object(build, "s11Progress");
    c.s11TrollMelee = dict::get_bool(build, "s11TrollMelee");
    // The temporary list lives as long as the loop, so its ids can be moved out. The order is that
    // of get_card_counts: each id where it first occurs.
    for (CardCopies& owned : count_copies(dict::get_array(build, "cards")))
        c.cardCounts.items.emplace_back(std::move(owned.id), owned.copies);
    // The record's zeroed counters of the hero mechanics count as written: a later read
    // gets 0, not its caller's default.
    for (MechanicField field :
         {MechanicField::razeStacks, MechanicField::razeAttackBonus,
          MechanicField::razeAttackCount, MechanicField::requiemUsed,
          MechanicField::ursaSwipeCount, MechanicField::spinyLoss, MechanicField::spinyOpened,
          MechanicField::zuusManaAccum, MechanicField::zuusArcCount, MechanicField::zuusUltAmp,
          MechanicField::pudgeBonusHp})
        c.fields.set(field, 0.0);
    // The first nimbus of the storm hero falls two seconds into the fight.
    c.fields.set(MechanicField::zuusNimbusAt, 2.0);
    c.nextPassiveAt = 0.0;
    c.poisonTickSeconds = GameConfig::POISON_BASE_TICK_SECONDS;
    // The record gives no shown stats: the duel sets its own.
    c.hudStats = Dict::object();
    return c;
}
