/*
 * Builds fighter states as Dicts: the bot is assembled by StatsService, first state, then hero,
 * then cards one by one, while the creep's fields are written out by hand.
 */
#include "sample_fighters.h"

#include <vector>

#include "data/card_db.h"
#include "data/game_config.h"
#include "services/stats_service.h"

namespace sample_fighters {

Dict carded_bot(const std::string& hero_id, int index, std::size_t shift, std::size_t count,
                std::size_t stride) {
    Dict state = StatsService::create_bot_state(index);
    StatsService::set_gladiator(state, hero_id);
    const std::vector<std::string> cards = CardDB::all_ids();
    for (std::size_t i = 0; i < count && !cards.empty(); ++i) {
        // The position wraps around the catalogue: with 10 ids, shift 2, stride 3 and count 4 it
        // takes 2, 5, 8 and 1.
        StatsService::apply_card(state, cards[(shift + stride * i) % cards.size()]);
    }
    return state;
}

Dict plain_creep(int round) {
    return {{"id", "creep_" + std::to_string(round)},
            {"name", "Крип"},
            {"gladiatorId", "creep"},
            {"gladiatorName", "Крип"},
            {"level", 1},
            {"cards", Dict::array()},
            {"stats",
             {{"maxHp", GameConfig::creep_max_hp(round)},
              {"damage", 30.0},
              {"attackSpeed", 1.0},
              {"critChance", 0.0},
              {"regenPerSecond", 0.0},
              {"shield", 0.0}}}};
}

}  // namespace sample_fighters
