// Fights a fixed set of seeded duels (every roster hero against the next, with cards bought,
// and creep duels) and a few whole eight-bot matches, and prints one hash of all their
// results. The rules promise the same result from the same seed on every build, so the hash
// must not change with the optimisation level, the compiler or a sanitizer; it changes only
// when a rule does. Reads only the shipped content: the user folder is an empty one of its own.
//   varnholt_determinism [--each]   --each also prints the hash of every single result

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fnv1a.h"
#include "core/game_config.h"
#include "core/paths.h"
#include "data/card_db.h"
#include "data/gladiator_db.h"
#include "game/headless_match.h"
#include "services/combat_service.h"
#include "services/sample_fighters.h"
#include "services/stats_service.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kDuelSeeds[] = {7, 20261231};
constexpr int64_t kMatchSeeds[] = {1, 2, 3};

using Hash = Fnv1a;

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A bot's state on the hero with six built-in cards, `shift` choosing which.
Dict hero_state(const std::string& hero_id, int index, std::size_t shift) {
    return sample_fighters::carded_bot(hero_id, index, shift, 6, 3);
}

Dict creep_state(int round) { return sample_fighters::plain_creep(round); }

// The match id is no result: it carries a random part from the platform's generator on
// purpose, to tell matches apart. It is dropped at every depth before hashing.
void drop_match_ids(Dict& value) {
    if (value.is_object()) value.erase("matchId");
    if (value.is_object() || value.is_array()) {
        for (Dict& item : value) drop_match_ids(item);
    }
}

// One part of the set: its results as lines "<hash of the result> <label>".
using Part = std::function<std::string()>;

std::string line_of(const std::string& label, const Dict& result) {
    Hash one;
    one.add(result.dump());
    return hex(one.value) + " " + label + "\n";
}

std::string duels_of_seed(int64_t seed) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    CombatService service(seed);
    std::string lines;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        const std::string& left = roster[i];
        const std::string& right = roster[(i + 1) % roster.size()];
        lines += line_of("duel " + std::to_string(seed) + " " + left + " " + right,
                         service.simulate_duel(1 + static_cast<int>(i % 10), hero_state(left, 1, i),
                                               hero_state(right, 2, i + 1)));
    }
    for (const int round : {3, 10}) {
        const std::string& hero = roster[static_cast<std::size_t>(round) % roster.size()];
        lines += line_of("creep " + std::to_string(seed) + " " + hero,
                         service.simulate_creep_duel(round, hero_state(hero, 1, 4), creep_state(round)));
    }
    return lines;
}

std::string match_of_seed(int64_t seed) {
    // Few lives keep a whole match short enough for the slow builds.
    const HeadlessMatchResult match =
        play_headless_match(seed, 200000, Dict{{"mode", "training"}, {"startLives", 8}});
    if (match.summary.empty()) return "unfinished match " + std::to_string(seed) + "\n";
    Dict result{{"summary", match.summary}, {"rounds", match.rounds}, {"frames", match.frames}};
    drop_match_ids(result);
    return line_of("match " + std::to_string(seed), result);
}

// Runs every part in a child process of its own, all at once (the engine's services are
// process-wide, so processes, not threads), and returns their lines in the parts' order.
std::optional<std::string> run_parts(const std::vector<Part>& parts) {
    std::vector<std::pair<pid_t, int>> children;
    for (const Part& part : parts) {
        int fds[2];
        if (::pipe(fds) != 0) return std::nullopt;
        const pid_t child = ::fork();
        if (child < 0) return std::nullopt;
        if (child == 0) {
            ::close(fds[0]);
            const std::string lines = part();
            const bool sent = ::write(fds[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
            ::_exit(sent ? 0 : 1);
        }
        ::close(fds[1]);
        children.emplace_back(child, fds[0]);
    }
    std::string all;
    bool ok = true;
    for (const auto& [child, fd] : children) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        int status = 0;
        ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    if (!ok) return std::nullopt;
    return all;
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

    std::vector<Part> parts;
    for (const int64_t seed : kDuelSeeds) parts.push_back([seed] { return duels_of_seed(seed); });
    for (const int64_t seed : kMatchSeeds) parts.push_back([seed] { return match_of_seed(seed); });
    const std::optional<std::string> lines = run_parts(parts);

    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!lines || lines->find("unfinished") != std::string::npos) {
        std::fprintf(stderr, "varnholt_determinism: a part failed or a match did not finish\n%s",
                     lines ? lines->c_str() : "");
        return 1;
    }
    if (each) std::fputs(lines->c_str(), stdout);
    Hash all;
    all.add(*lines);
    const auto results = std::count(lines->begin(), lines->end(), '\n');
    std::printf("%s (%td results, %zu heroes)\n", hex(all.value).c_str(), results, GladiatorDB::all_ids().size());
    return 0;
}
