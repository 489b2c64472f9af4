// varnholt-sim: plays whole matches of eight bots headless at full speed and prints one line of
// JSON per match (the placements, the winner and the rounds played). The same seed gives the
// same output, so balance changes can be measured and compared. Matches and duels run on
// every hardware thread; the output is the same as on one.
//
//   varnholt-sim --seed N [--matches K]
//
// With --duels it prints the batch heroes' balance table instead: each named batch hero (all
// fifteen without names) against every roster hero at hero levels 1, 10 and 20 without cards,
// N seeds each (100 by default), with --by-foe also the rate against each foe.
//
//   varnholt-sim --duels [--seeds N] [--by-foe] [hero ...]

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "batch_duel_harness.h"
#include "core/console.h"
#include "core/dict.h"
#include "core/parallel_runs.h"
#include "core/paths.h"
#include "core/process_tuning.h"
#include "data/hero_db.h"
#include "game/headless_match.h"
#include "services/s11_batch_combat.h"

namespace {

bool parse_number(const char* text, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') return false;
    out = value;
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: varnholt-sim --seed N [--matches K]\n"
                 "       varnholt-sim --duels [--seeds N] [--by-foe] [hero ...]\n");
    return 2;
}

// The shipped content only: the player's own edited heroes and cards stay out of it.
std::filesystem::path use_scratch_user_dir() {
    const auto scratch = std::filesystem::temp_directory_path() /
                         ("varnholt-sim-" + std::to_string(::getpid()));
    Paths::set_user_dir_for_tests(scratch);
    // Seeded in memory as a first start seeds them: the heroes file a first start writes
    // would be read by nobody.
    HeroDB::load_builtin();
    return scratch;
}

int run_duels(int argc, char** argv) {
    long long seeds = 100;
    bool by_foe = false;
    std::vector<std::string> heroes;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seeds" && i + 1 < argc) {
            if (!parse_number(argv[++i], seeds) || seeds < 1 || seeds > 100000) return usage();
        } else if (arg == "--by-foe") {
            by_foe = true;
        } else if (S11BatchCombat::is_batch_id(arg)) {
            heroes.push_back(arg);
        } else {
            return usage();
        }
    }
    const auto scratch = use_scratch_user_dir();
    const std::vector<int> levels(std::begin(BatchDuelHarness::LEVELS),
                                  std::end(BatchDuelHarness::LEVELS));
    const auto rates = BatchDuelHarness::run(heroes, levels, static_cast<int>(seeds),
                                             parallel_runs::hardware_threads());
    std::fputs(BatchDuelHarness::table(rates, by_foe).c_str(), stdout);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}

Dict brief(const Dict& state) {
    return Dict{{"placement", dict::get_int(state, "placement")},
                {"id", dict::get_string(state, "id")},
                {"name", dict::get_string(state, "name")},
                {"hero", dict::get_string(state, "gladiatorId")},
                {"level", dict::get_int(state, "level")},
                {"lives", dict::get_int(state, "lives")}};
}

}  // namespace

int main(int argc, char** argv) {
    process_tuning::keep_freed_heap();
    if (argc > 1 && std::string(argv[1]) == "--duels") return run_duels(argc, argv);
    long long seed = 0, matches = 1;
    bool have_seed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--seed" || arg == "--matches") && i + 1 < argc) {
            long long value = 0;
            if (!parse_number(argv[++i], value)) return usage();
            if (arg == "--seed") {
                seed = value;
                have_seed = true;
            } else {
                matches = value;
            }
        } else {
            return usage();
        }
    }
    if (!have_seed || matches < 1 || matches > 100000) return usage();

    const auto scratch = use_scratch_user_dir();

    // A few matches per thread at a time, printed in seed order before the next ones start.
    const int threads = parallel_runs::hardware_threads();
    const long long batch = 4LL * threads;
    std::vector<HeadlessMatchResult> results;
    for (long long k = 0; k < matches; ++k) {
        if (k % batch == 0)
            results = play_headless_matches(seed + k, static_cast<int>(std::min(batch, matches - k)),
                                            threads);
        const HeadlessMatchResult& result = results[static_cast<size_t>(k % batch)];
        Dict line = Dict::object();
        line["match"] = k + 1;
        line["seed"] = seed + k;
        line["rounds"] = result.rounds;
        line["creepRounds"] = result.creep_rounds;
        line["ghostRounds"] = result.ghost_rounds;
        line["eliminations"] = result.eliminations;
        Dict placements = Dict::array();
        for (const auto& state : dict::get_array(result.summary, "players")) {
            placements.push_back(brief(state));
        }
        line["winner"] = placements.empty() ? Dict::object() : placements[0];
        line["placements"] = placements;
        std::printf("%s\n", line.dump().c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
