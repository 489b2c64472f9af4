#pragma once
// BatchDuelHarness: the headless balance measure of the batch heroes. Every batch hero
// fights every roster hero (itself included) at a set of hero levels, without cards, once
// per seed, and the harness counts each batch hero's wins over all of its duels. A
// fighter's talents are those its level opens, one drawn per opened tier from the seed, so
// the later levels measure the talents too. Pure simulation: the caller owns the catalogues
// (the hero store must be usable; they are loaded before the duels start) and decides where
// the table goes.

#include <string>
#include <utility>
#include <vector>

#include "core/dict.h"
#include "core/rng.h"

struct BatchWinRate {
    std::string heroId;
    int wins = 0;
    int duels = 0;
    // Wins per roster foe, in roster order, out of duels / roster size each.
    std::vector<std::pair<std::string, int>> winsByFoe;
    double rate() const { return duels > 0 ? static_cast<double>(wins) / duels : 0.0; }
};

class BatchDuelHarness {
  public:
    static constexpr int LEVELS[3] = {1, 10, 20};

    // A frozen fighter build of the hero at that level: its talents drawn from rng.
    static Dict fighter_build(const std::string& hero_id, int level, GameRng& rng,
                              const std::string& player_id, int slot);
    // Win rates of the batch heroes (all of them when `heroes` is empty; ids that are no
    // batch hero are left out) against the whole roster at the given levels, `seeds` duels
    // per pairing and level. The duels run on `threads` threads; the rates do not depend on
    // how many.
    static std::vector<BatchWinRate> run(const std::vector<std::string>& heroes,
                                         const std::vector<int>& levels, int seeds,
                                         int threads = 1);
    // A plain-text table: hero, duels, wins, win rate in percent; with `by_foe` also the
    // win rate against each roster foe.
    static std::string table(const std::vector<BatchWinRate>& rates, bool by_foe = false);
};
