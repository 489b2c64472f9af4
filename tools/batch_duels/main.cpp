// varnholt-batch-duels [--seeds N] [--by-foe] [hero ...]: fights the named batch heroes (all fifteen
// without names) against every roster hero at hero levels 1, 10 and 20, without cards, and
// prints each one's win rate. The hero store is kept in a scratch file, so the user's own
// heroes are neither read nor written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/hero_db.h"
#include "services/batch_duel_harness.h"

int main(int argc, char** argv) {
    int seeds = 100;
    bool by_foe = false;
    std::vector<std::string> heroes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seeds" && i + 1 < argc) {
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--by-foe") {
            by_foe = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "usage: varnholt-batch-duels [--seeds N] [--by-foe] [hero ...]\n");
            return 2;
        } else {
            heroes.push_back(arg);
        }
    }
    std::error_code ec;
    const auto scratch = std::filesystem::temp_directory_path(ec) / "varnholt-batch-duels";
    std::filesystem::create_directories(scratch, ec);
    HeroDB::set_save_path(scratch / "heroes_v2.json");
    const std::vector<int> levels(std::begin(BatchDuelHarness::LEVELS),
                                  std::end(BatchDuelHarness::LEVELS));
    std::fputs(BatchDuelHarness::table(BatchDuelHarness::run(heroes, levels, seeds), by_foe).c_str(),
               stdout);
    return 0;
}
