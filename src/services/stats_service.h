#pragma once
// StatsService: the live record of a player in a match (`PlayerState`, a Dict owned by the
// match engine) and everything derived from it. A class of static functions with no state of
// its own: it creates human and bot states, applies heroes, cards and talents and recomputes
// style points, style levels, hero level and the stats block, gives the shop its rarity
// chances, counts the souls of soul-collecting heroes and turns a state (or a frozen build)
// into the working record of one fighter for one duel (`Combatant`). The engine and the shop
// call it; the match screen reads its style counting and talent lookup.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dict.h"
#include "data/game_config.h"
#include "services/combatant.h"

// The shop's rarity roll weights: "Common", "Rare", "Legendary".
struct RarityWeights {
    double common = 1.0;
    double rare = 0.0;
    double legendary = 0.0;
};

// Style points indexed like GameConfig::STYLE_IDS.
using StylePoints = std::array<int, GameConfig::STYLE_IDS.size()>;

class StatsService {
  public:
    static Dict create_player_state(const std::string& player_id, int user_id,
                                    const std::string& display_name, int index);
    static Dict create_bot_state(int index);
    // The thirteen style ids in their order, each at 0.
    static Dict create_empty_style_levels();
    static Dict clone_stats(const Dict& stats);

    // 1, 2 or 3 by rarity; anything but "Rare" and "Legendary" counts as common.
    static int card_style_weight(const Dict& card);
    // Style id -> points over every copy in `cards`, in the order first met.
    static Dict style_counts(const Dict& state);
    // The same totals as a list that a caller can extend card by card: the styles of one
    // more card added (an unknown card adds nothing), and the record style_counts makes of
    // them. The style ids point into the catalogue's records: valid while
    // CardDB::revision() stays.
    using StyleTotals = std::vector<std::pair<std::string_view, int>>;
    static void add_card_styles(StyleTotals& totals, const std::string& card_id);
    static Dict style_counts_record(const StyleTotals& totals);
    // The same points as a typed array over the thirteen styles.
    static StylePoints style_points(const Dict& state);
    // Card id -> copies, in the order each id first occurs (unknown ids included).
    static Dict get_card_counts(const Dict& state);
    static int get_copies(const Dict& combatant, const std::string& card_id);

    static Dict rarity_chances(const Dict& state);
    static RarityWeights rarity_weights(const StylePoints& points);

    static void recalculate_hero_level(Dict& state);
    static Dict apply_card(Dict& state, const std::string& card_id);
    static void apply_talent(Dict& state, const std::string& talent_id);
    static Dict set_gladiator(Dict& state, const std::string& gladiator_id);

    static Dict talent_trigger_logics(const Dict& hero, const Dict& selected);
    static int soul_count(const Dict& state);
    static void note_round_souls(Dict& state, const std::string& outcome);
    static Dict to_combatant(const Dict& state);
    // The same fighter read into a Combatant, as Combatant::from_dict reads to_combatant's
    // record, without making the record. Records it takes unchanged are lent from the state
    // and the hero catalogue (SharedRecord): the fighter must not outlive the state.
    static Combatant make_combatant(const Dict& state);

    // The first talent of that hero with that id, else an empty object.
    static Dict _find_talent(const std::string& gladiator_id, const std::string& talent_id);
    // The first entry of an ability with that logic: its track at tier clamp(tier, 1, n) - 1.
    static double _logic_value(const Dict& ability, const std::string& logic_id,
                               const std::string& track, int tier = 1);

    static Dict ok();
    static Dict fail(const std::string& reason);

  private:
    static Dict _new_state(const Dict& hero);
    static void _prepare_state(Dict& state);
    static void _apply_shards(const Dict& state, const Dict& hero, Dict& passive, Dict& ultimate);
    // Whether _apply_shards would change the hero's passive or ultimate for that state.
    static bool _shards_change_abilities(const Dict& state, const Dict& hero);
    // Hands every key of the combatant record of `state` to put(key, value), in record order.
    template <typename Put>
    static void _combatant_fields(const Dict& state, Put&& put);
};
