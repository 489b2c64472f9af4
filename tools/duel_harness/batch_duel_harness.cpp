/*
 * Measures how often batch heroes beat each roster hero by simulating seeded duels in parallel,
 * then formats the rates as text. run gives every duel one flat index, from which a worker works
 * out hero, foe, level and seed, and fighter_build makes both sides. The outcomes are then summed
 * in that same index order, so the counting loops and the index arithmetic must change together.
 * table only formats the finished rates.
 */
#include "batch_duel_harness.h"

#include <algorithm>
#include <cstdio>

#include "core/parallel_runs.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "services/combat_catalog.h"
#include "services/combat_service.h"
#include "services/s11_batch_combat.h"
#include "services/stats_service.h"

// Talent picks advance the caller's generator, so the order in which fighters are built affects
// the result. Level 1 draws nothing, level 10 can draw for tiers 5 and 10.
Dict BatchDuelHarness::fighter_build(const std::string& hero_id, int level, GameRng& rng,
                                     const std::string& player_id, int slot) {
    Dict state = StatsService::create_bot_state(slot + 1);
    state["id"] = player_id;
    state["name"] = player_id;
    state["slot"] = slot;
    StatsService::set_gladiator(state, hero_id);
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    // One talent per opened tier, in tier order.
    for (int tier_level : {5, 10, 15}) {
        if (level < tier_level) break;
        std::vector<std::string> offered;
        for (const Dict& talent : dict::get_array(hero, "talents"))
            if (dict::get_int(talent, "required_level") == tier_level)
                offered.push_back(dict::get_string(talent, "id"));
        // A tier without talents uses up no random number.
        if (offered.empty()) continue;
        const int pick = rng.next_integer(0, static_cast<int>(offered.size()) - 1);
        StatsService::apply_talent(state, offered[static_cast<size_t>(pick)]);
    }
    // Without cards a hero has level 1; the measured level adds its health as levels do.
    const int own_level = dict::get_int(state, "level", 1);
    Dict& stats = state["stats"];
    // Only the levels above the hero's own add health: going from 1 to 10 adds nine times the
    // constant.
    stats["maxHp"] =
        dict::get_float(stats, "maxHp") + (level - own_level) * GameConfig::HERO_HEALTH_PER_LEVEL;
    state["level"] = level;
    return state;
}

std::vector<BatchWinRate> BatchDuelHarness::run(const std::vector<std::string>& heroes,
                                                const std::vector<int>& levels, int seeds,
                                                int threads) {
    std::vector<std::string> batch;
    // Ids that aren't batch heroes are dropped silently, and a repeated id gets a row for each
    // mention.
    for (const std::string& id : heroes)
        if (S11BatchCombat::is_batch_id(id)) batch.push_back(id);
    // Tests the request, not the filtered list: if names were given but none is a batch hero, the
    // result is empty rather than the whole batch.
    if (heroes.empty())
        for (std::string_view id : S11BatchCombat::IDS) batch.emplace_back(id);
    CombatCatalog::load_all();
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    // A negative seed count is treated as zero. There are then no duels, so the divisions by seeds
    // below are never reached.
    const size_t per_foe = levels.size() * static_cast<size_t>(std::max(0, seeds));
    const size_t per_hero = roster.size() * per_foe;
    // Duel i: hero i / per_hero, foe (i % per_hero) / per_foe, then level, then seed.
    const std::vector<unsigned char> won = parallel_runs::run<unsigned char>(
        batch.size() * per_hero, threads, [&](size_t i) -> unsigned char {
            const std::string& hero = batch[i / per_hero];
            const std::string& foe = roster[i % per_hero / per_foe];
            // With 3 levels and 100 seeds, per_foe is 300; a remainder of 250 means level index 2
            // and seed 50.
            const int level = levels[i % per_foe / static_cast<size_t>(seeds)];
            const int seed = static_cast<int>(i % static_cast<size_t>(seeds));
            // Both generators are local to the duel and seeded from seed and level alone, so
            // thread scheduling can't change a result. Seed 2 at level 10 gives 15848 here and 72
            // for the fight.
            GameRng draft(seed * 7919 + level);
            // The batch hero is always drafted first, even when it fights on the other side.
            const Dict mine = fighter_build(hero, level, draft, "batch", 0);
            const Dict theirs = fighter_build(foe, level, draft, "roster", 1);
            CombatService service(seed * 31 + level);
            service.set_presentation_kept(false);
            // Sides alternate so the tie rule's slot order favours neither. Only the winner
            // counts: the typed record, not the whole one.
            const bool left = seed % 2 == 0;
            const DuelRecord result = left ? service.simulate_duel_record(1, mine, theirs)
                                           : service.simulate_duel_record(1, theirs, mine);
            // Comparing the id given to fighter_build makes the side irrelevant; any other
            // winnerId counts as no win.
            return result.winnerId == "batch" ? 1 : 0;
        });
    std::vector<BatchWinRate> rates;
    size_t i = 0;
    for (const std::string& hero : batch) {
        BatchWinRate rate;
        rate.heroId = hero;
        for (const std::string& foe : roster) {
            int foe_wins = 0;
            // i is never reset: it runs on through foes and heroes, matching the layout of the
            // duel index.
            for (size_t duel = 0; duel < per_foe; ++duel) foe_wins += won[i++];
            rate.duels += static_cast<int>(per_foe);
            rate.wins += foe_wins;
            rate.winsByFoe.emplace_back(foe, foe_wins);
        }
        rates.push_back(rate);
    }
    return rates;
}

std::string BatchDuelHarness::table(const std::vector<BatchWinRate>& rates, bool by_foe) {
    std::string out = "hero                 duels   wins  win rate\n";
    char line[128];
    for (const BatchWinRate& rate : rates) {
        std::snprintf(line, sizeof(line), "%-18s %7d %6d %8.1f %%\n", rate.heroId.c_str(),
                      rate.duels, rate.wins, rate.rate() * 100.0);
        out += line;
        if (!by_foe || rate.winsByFoe.empty()) continue;
        // Dividing evenly holds because run gives every foe the same number of duels. With 900
        // duels over 3 foes, 150 wins against one print as 50.0 %.
        const double per_foe = static_cast<double>(rate.duels) / rate.winsByFoe.size();
        for (const auto& [foe, wins] : rate.winsByFoe) {
            std::snprintf(line, sizeof(line), "    vs %-18s %5.1f %%\n", foe.c_str(),
                          per_foe > 0 ? wins * 100.0 / per_foe : 0.0);
            out += line;
        }
    }
    return out;
}
