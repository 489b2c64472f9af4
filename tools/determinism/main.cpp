// Fights a fixed set of seeded duels (every roster hero against the next, with cards bought,
// and creep duels) and a few whole eight-bot matches, and prints one hash of all their
// results. The rules promise the same result from the same seed on every build, so the hash
// must not change with the optimisation level, the compiler or a sanitizer; it changes only
// when a rule does. Reads only the shipped content: the user folder is an empty one of its own.
//
// On top of the fixed set, --duels N fights N seeded duels drawn from one seed (--seed,
// 20261231 unless given): each duel's own seed picks two heroes of the whole roster (batch
// heroes included), their levels, talents and cards, the round and the fight's seed. Their
// hash is a line of its own, before the fixed set's (always the last line); it is compared
// between builds, never with a committed value, so the count can be anything.
//   varnholt_determinism [--each] [--duels N] [--seed S]
//       --each also prints the hash of every single result
//   varnholt_determinism --duel SEED   fights the one seeded duel of that seed and prints its
//       label, its outcome (the frame lists counted) and the whole result, a line each

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/fnv1a.h"
#include "core/paths.h"
#include "core/rng.h"
#include "data/card_db.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "game/headless_match.h"
#include "sample_fighters.h"
#include "services/combat_service.h"
#include "services/stats_service.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kDuelSeeds[] = {7, 20261231};
constexpr int64_t kMatchSeeds[] = {1, 2, 3};
constexpr int64_t kDefaultSeededSeed = 20261231;
constexpr int kMaxLevel = 20;
constexpr int kMaxCards = 12;
constexpr int kMaxRound = 30;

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

// Feeds a value to the hash by walking it: the type of every item, numbers as their bits,
// strings with their length. Unlike hashing the dumped text it needs no text of the result
// (a long duel's is megabytes), and it tells apart what the text would.
void add_value(Hash& hash, const Dict& value) {
    const auto add_bytes = [&hash](const auto& item) {
        hash.add(std::string_view(reinterpret_cast<const char*>(&item), sizeof item));
    };
    const auto add_tag = [&hash](char tag) { hash.add(std::string_view(&tag, 1)); };
    switch (value.type()) {
        case Dict::value_t::boolean:
            add_tag(value.get<bool>() ? 't' : 'f');
            break;
        case Dict::value_t::number_integer:
            add_tag('i');
            add_bytes(value.get<int64_t>());
            break;
        case Dict::value_t::number_unsigned:
            add_tag('u');
            add_bytes(value.get<uint64_t>());
            break;
        case Dict::value_t::number_float: {
            const double number = value.get<double>();
            add_tag('d');
            // Every NaN is one value to the rules; its payload bits are not a result.
            add_bytes(std::isnan(number) ? std::numeric_limits<double>::quiet_NaN() : number);
            break;
        }
        case Dict::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            add_tag('s');
            add_bytes(text.size());
            hash.add(text);
            break;
        }
        case Dict::value_t::array:
            add_tag('[');
            add_bytes(value.size());
            for (const Dict& item : value) add_value(hash, item);
            break;
        case Dict::value_t::object:
            add_tag('{');
            add_bytes(value.size());
            for (auto it = value.begin(); it != value.end(); ++it) {
                add_bytes(it.key().size());
                hash.add(it.key());
                add_value(hash, it.value());
            }
            break;
        default:
            add_tag('n');
            break;
    }
}

// The seed of seeded duel number `index` of the run seeded with `seed`: a mix of both, so any
// duel of a long run can be fought again on its own. 31 bits, as the game's generator keeps
// only 32.
int64_t seeded_duel_seed(int64_t seed, int64_t index) {
    uint64_t z = static_cast<uint64_t>(seed) * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(index) + 1;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<int64_t>(z & 0x7fffffffu);
}

// A fighter drawn from the generator: the cards first (they set the hero's own level), then
// one talent per tier the drawn level opens, and the health the levels above its own add.
Dict drawn_fighter(const std::string& hero_id, int level, GameRng& draw, const std::string& id, int slot,
                   std::string& label) {
    Dict state = StatsService::create_bot_state(slot + 1);
    state["id"] = id;
    state["name"] = id;
    state["slot"] = slot;
    StatsService::set_gladiator(state, hero_id);
    const std::vector<std::string> cards = CardDB::all_ids();
    const int count = cards.empty() ? 0 : draw.next_integer(0, kMaxCards);
    for (int i = 0; i < count; ++i) {
        StatsService::apply_card(state, cards[static_cast<std::size_t>(draw.next_integer(0, int(cards.size()) - 1))]);
    }
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    for (const int tier_level : {5, 10, 15}) {
        if (level < tier_level) break;
        std::vector<std::string> offered;
        for (const Dict& talent : dict::get_array(hero, "talents"))
            if (dict::get_int(talent, "required_level") == tier_level) offered.push_back(dict::get_string(talent, "id"));
        if (offered.empty()) continue;
        StatsService::apply_talent(state, offered[static_cast<std::size_t>(draw.next_integer(0, int(offered.size()) - 1))]);
    }
    const int own_level = dict::get_int(state, "level", 1);
    if (level > own_level) {
        Dict& stats = state["stats"];
        stats["maxHp"] = dict::get_float(stats, "maxHp") + (level - own_level) * GameConfig::HERO_HEALTH_PER_LEVEL;
        state["level"] = level;
    }
    label += " " + hero_id + "@" + std::to_string(dict::get_int(state, "level", 1)) + "+" + std::to_string(count);
    return state;
}

// The seeded duel of that seed; `label` gets its seed, heroes, levels, card counts and round.
Dict seeded_duel(int64_t duel_seed, std::string& label) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    GameRng draw(duel_seed);
    const auto pick = [&] { return roster[static_cast<std::size_t>(draw.next_integer(0, int(roster.size()) - 1))]; };
    const std::string left = pick();
    const std::string right = pick();
    const int left_level = draw.next_integer(1, kMaxLevel);
    const int right_level = draw.next_integer(1, kMaxLevel);
    label = "seeded " + std::to_string(duel_seed);
    Dict a = drawn_fighter(left, left_level, draw, "left", 0, label);
    Dict b = drawn_fighter(right, right_level, draw, "right", 1, label);
    const int round = draw.next_integer(1, kMaxRound);
    label += " round " + std::to_string(round);
    CombatService service(draw.next_integer(0, 0x7ffffffe));
    return service.simulate_duel(round, a, b);
}

// Seeded duels number `first` to `last` (excluded) of the run.
std::string seeded_duels(int64_t seed, int64_t first, int64_t last) {
    std::string lines;
    for (int64_t index = first; index < last; ++index) {
        std::string label;
        const Dict result = seeded_duel(seeded_duel_seed(seed, index), label);
        Hash one;
        add_value(one, result);
        lines += hex(one.value) + " " + label + "\n";
    }
    return lines;
}

bool parse_count(const char* text, int64_t& out) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) return false;
    out = value;
    return true;
}

// Runs every part in a child process of its own, all at once (the engine's services are
// process-wide, so processes, not threads), and returns each part's lines, in the parts' order.
std::optional<std::vector<std::string>> run_parts(const std::vector<Part>& parts) {
    std::vector<std::pair<pid_t, int>> children;
    for (const Part& part : parts) {
        int fds[2];
        if (::pipe(fds) != 0) return std::nullopt;
        const pid_t child = ::fork();
        if (child < 0) return std::nullopt;
        if (child == 0) {
            ::close(fds[0]);
            const std::string lines = part();
            std::size_t sent = 0;
            while (sent < lines.size()) {
                const ssize_t n = ::write(fds[1], lines.data() + sent, lines.size() - sent);
                if (n <= 0) ::_exit(1);
                sent += static_cast<std::size_t>(n);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        children.emplace_back(child, fds[0]);
    }
    std::vector<std::string> all;
    bool ok = true;
    for (const auto& [child, fd] : children) {
        std::string& lines = all.emplace_back();
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) lines.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        int status = 0;
        ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    if (!ok) return std::nullopt;
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    bool each = false;
    int64_t duels = 0;
    int64_t seed = kDefaultSeededSeed;
    std::optional<int64_t> one_duel;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int64_t value = 0;
        if (arg == "--each") {
            each = true;
        } else if ((arg == "--duels" || arg == "--seed" || arg == "--duel") && i + 1 < argc &&
                   parse_count(argv[i + 1], value)) {
            ++i;
            if (arg == "--duels") duels = value;
            if (arg == "--seed") seed = value;
            if (arg == "--duel") one_duel = value;
        } else {
            std::fprintf(stderr,
                         "usage: varnholt_determinism [--each] [--duels N] [--seed S]\n"
                         "       varnholt_determinism --duel SEED\n");
            return 2;
        }
    }
    char folder[] = "/tmp/varnholt-determinism-XXXXXX";
    if (!::mkdtemp(folder)) {
        std::fprintf(stderr, "varnholt_determinism: cannot make a user folder\n");
        return 2;
    }
    Paths::set_user_dir_for_tests(folder);
    std::error_code ec;

    if (one_duel) {
        std::string label;
        const Dict result = seeded_duel(*one_duel, label);
        // The outcome with the frame lists counted, then the whole result.
        Dict outcome = result;
        for (const char* frames : {"snapshots", "presentation"}) {
            const Dict& list = dict::get_array(result, frames);
            outcome[frames] = list.size();
            if (!list.empty()) outcome[std::string(frames) + "End"] = dict::get_float(list.back(), "elapsed");
        }
        std::printf("%s\n%s\n%s\n", label.c_str(), outcome.dump().c_str(), result.dump().c_str());
        fs::remove_all(folder, ec);
        return 0;
    }

    std::vector<Part> parts;
    for (const int64_t duel_seed : kDuelSeeds) parts.push_back([duel_seed] { return duels_of_seed(duel_seed); });
    for (const int64_t match_seed : kMatchSeeds) parts.push_back([match_seed] { return match_of_seed(match_seed); });
    const std::size_t fixed_parts = parts.size();
    // The seeded duels in as many slices as the machine has cores.
    const int64_t slices = std::min<int64_t>(duels, std::max(1u, std::thread::hardware_concurrency()));
    for (int64_t k = 0; k < slices; ++k) {
        const int64_t first = duels * k / slices, last = duels * (k + 1) / slices;
        parts.push_back([seed, first, last] { return seeded_duels(seed, first, last); });
    }
    const std::optional<std::vector<std::string>> lines = run_parts(parts);

    fs::remove_all(folder, ec);
    std::string fixed, seeded;
    if (lines) {
        for (std::size_t k = 0; k < lines->size(); ++k) (k < fixed_parts ? fixed : seeded) += (*lines)[k];
    }
    if (!lines || fixed.find("unfinished") != std::string::npos) {
        std::fprintf(stderr, "varnholt_determinism: a part failed or a match did not finish\n%s", fixed.c_str());
        return 1;
    }
    if (each) {
        std::fputs(fixed.c_str(), stdout);
        std::fputs(seeded.c_str(), stdout);
    }
    if (duels > 0) {
        Hash seeded_hash;
        seeded_hash.add(seeded);
        std::printf("seeded %s (%lld duels from seed %lld)\n", hex(seeded_hash.value).c_str(),
                    static_cast<long long>(duels), static_cast<long long>(seed));
    }
    Hash all;
    all.add(fixed);
    const auto results = std::count(fixed.begin(), fixed.end(), '\n');
    std::printf("%s (%td results, %zu heroes)\n", hex(all.value).c_str(), results, GladiatorDB::all_ids().size());
    return 0;
}
