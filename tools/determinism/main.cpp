// Fights a fixed set of seeded duels (every roster hero against the next, with cards bought,
// and creep duels) and a few whole eight-bot matches, and prints one hash of all their
// results. The rules promise the same result from the same seed on every build, so the hash
// must not change with the optimisation level, the compiler or a sanitizer; it changes only
// when a rule does. Reads only the shipped content: the user folder is an empty one of its own.
//   varnholt_determinism [--each]   --each also prints the hash of every single result

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_config.h"
#include "core/paths.h"
#include "data/card_db.h"
#include "data/gladiator_db.h"
#include "game/headless_match.h"
#include "services/combat_service.h"
#include "services/stats_service.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kDuelSeeds[] = {7, 20261231};
constexpr int64_t kMatchSeeds[] = {1, 2};

// FNV-1a, 64 bits: small, fixed and the same on every platform.
struct Hash {
    uint64_t value = 14695981039346656037ULL;
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            value ^= static_cast<unsigned char>(c);
            value *= 1099511628211ULL;
        }
    }
};

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A bot's state on the hero with six built-in cards, `shift` choosing which.
Dict hero_state(const std::string& hero_id, int index, std::size_t shift) {
    Dict state = StatsService::create_bot_state(index);
    StatsService::set_gladiator(state, hero_id);
    const std::vector<std::string> cards = CardDB::all_ids();
    for (std::size_t i = 0; i < 6 && !cards.empty(); ++i)
        StatsService::apply_card(state, cards[(shift + 3 * i) % cards.size()]);
    return state;
}

Dict creep_state(int round) {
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

// The match id is no result: it carries a random part from the platform's generator on
// purpose, to tell matches apart. It is dropped at every depth before hashing.
void drop_match_ids(Dict& value) {
    if (value.is_object()) value.erase("matchId");
    if (value.is_object() || value.is_array()) {
        for (Dict& item : value) drop_match_ids(item);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool each = argc > 1 && std::string_view(argv[1]) == "--each";
    char folder[] = "/tmp/varnholt-determinism-XXXXXX";
    if (!::mkdtemp(folder)) {
        std::fprintf(stderr, "varnholt_determinism: cannot make a user folder\n");
        return 2;
    }
    Paths::set_user_dir_for_tests(folder);

    Hash all;
    int results = 0;
    const auto add = [&](const std::string& label, const Dict& result) {
        const std::string text = result.dump();
        all.add(label);
        all.add(text);
        ++results;
        if (each) {
            Hash one;
            one.add(text);
            std::printf("%s %s\n", hex(one.value).c_str(), label.c_str());
        }
    };

    const std::vector<std::string> roster = GladiatorDB::all_ids();
    for (const int64_t seed : kDuelSeeds) {
        CombatService service(seed);
        for (std::size_t i = 0; i < roster.size(); ++i) {
            const std::string& left = roster[i];
            const std::string& right = roster[(i + 1) % roster.size()];
            add("duel " + std::to_string(seed) + " " + left + " " + right,
                service.simulate_duel(1 + static_cast<int>(i % 10), hero_state(left, 1, i),
                                      hero_state(right, 2, i + 1)));
        }
        for (const int round : {3, 10}) {
            const std::string& hero = roster[static_cast<std::size_t>(round) % roster.size()];
            add("creep " + std::to_string(seed) + " " + hero,
                service.simulate_creep_duel(round, hero_state(hero, 1, 4), creep_state(round)));
        }
    }
    for (const int64_t seed : kMatchSeeds) {
        const HeadlessMatchResult match = play_headless_match(seed);
        if (match.summary.empty()) {
            std::fprintf(stderr, "varnholt_determinism: the match of seed %lld did not finish\n",
                         static_cast<long long>(seed));
            return 1;
        }
        Dict result{{"summary", match.summary}, {"rounds", match.rounds}, {"frames", match.frames}};
        drop_match_ids(result);
        add("match " + std::to_string(seed), result);
    }

    std::error_code ec;
    fs::remove_all(folder, ec);
    std::printf("%s (%d results, %zu heroes)\n", hex(all.value).c_str(), results, roster.size());
    return 0;
}
