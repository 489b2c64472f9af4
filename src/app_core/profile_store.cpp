/*
 * Loads the profile section into static members and writes all the stored values back as one text
 * after a recorded match, a claimed coin or a search ban. load_profile() has to run before the
 * first save: it moves a damaged file aside or blocks saving, and a save made earlier would
 * replace the stored history with defaults. The coin, the ban and the match times all read now(),
 * so one replaced clock drives them together.
 */
#include "app_core/profile_store.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "app_core/player_name.h"
#include "core/config_file.h"
#include "core/console.h"
#include "core/paths.h"
#include "core/user_file_store.h"

namespace {

constexpr const char* SECTION = "profile";

double system_now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Clamps instead of wrapping: a stored 3000000000 becomes 2147483647, not a negative number.
int int_clamped(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The text is in the machine's own time zone and drops the fraction of a second, so it suits
// display rather than time arithmetic.
std::string local_time_text(double unix_seconds) {
    const auto ms = static_cast<qint64>(std::llround(unix_seconds * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(ms)
        .toLocalTime()
        .toString("yyyy-MM-dd HH:mm:ss")
        .toStdString();
}

}  // namespace

std::filesystem::path ProfileStore::current_path() {
    return save_path.empty() ? Paths::user_file(std::string(SAVE_PATH)) : save_path;
}

void ProfileStore::load_profile() {
    // Fixes the path from here on; a path set beforehand, as a test may do, is kept.
    if (save_path.empty()) save_path = Paths::user_file(std::string(SAVE_PATH));
    ConfigFile cfg;
    const auto status = cfg.load(save_path);
    // A missing file is not damage: the members keep their current values and the next save
    // creates the file.
    if (status == ConfigFile::LoadStatus::Missing) return;

    // These signs of damage are known before a value is read; a history that is no list and values
    // of the wrong type are added below.
    bool damaged = status == ConfigFile::LoadStatus::Unreadable || !cfg.has_section(SECTION) ||
                   cfg.broken_lines() > 0;
    if (status == ConfigFile::LoadStatus::Ok) {
        if (auto name = cfg.get_string(SECTION, "name")) {
            // Every screen lays a name out for the host's limit; a longer one is cut here.
            display_name = PlayerName::bounded(*name);
            if (display_name != *name) {
                console::warn(save_path.filename().string() + ": the name is longer than " +
                              std::to_string(PlayerName::MAX_CHARS) + " characters; it is cut");
            }
        }
        if (auto v = cfg.get_integer(SECTION, "rating")) rating = int_clamped(*v);
        if (auto v = cfg.get_integer(SECTION, "refresh_coins")) {
            refresh_coins = std::max(0, int_clamped(*v));
        }
        // A cooldown end that is no time at all would keep the wallet locked for ever.
        const double ready = cfg.get_real(SECTION, "coin_ready_at").value_or(0.0);
        coin_ready_at = std::isfinite(ready) ? ready : 0.0;
        if (auto v = cfg.get_integer(SECTION, "matches_won")) matches_won = int_clamped(*v);
        if (auto v = cfg.get_integer(SECTION, "matches_lost")) matches_lost = int_clamped(*v);
        if (auto text = cfg.get_string(SECTION, "recent_matches"); text && !text->empty()) {
            // With exceptions turned off, a syntax error yields a discarded value. That is not an
            // array, so it takes the warning branch below.
            Dict history = Dict::parse(*text, nullptr, false);
            if (history.is_array()) {
                Dict kept = Dict::array();
                for (const auto& entry : history) {
                    // Entries that are not objects are dropped without counting as damage. The
                    // list is newest first, so of ten good entries the two oldest go.
                    if (entry.is_object() && static_cast<int>(kept.size()) < HISTORY_LIMIT) {
                        kept.push_back(entry);
                    }
                }
                recent_matches = std::move(kept);
            } else {
                console::warn(save_path.filename().string() +
                              ": the match history is not a JSON list; it is kept as it was");
                damaged = true;
            }
        }
        // Asked after the reads above, so that a wrong type in one of them counts.
        damaged = damaged || cfg.mistyped_reads() > 0;
    }
    if (damaged) {
        // What could be read stays in force; the file itself is kept for the player.
        if (UserFileStore::move_aside(save_path).empty()) {
            _save_blocked = true;
            console::error("The profile will not be saved over the damaged " + save_path.string());
        }
    }
}

std::string ProfileStore::profile_text() {
    ConfigFile cfg;
    cfg.set_value(SECTION, "name", display_name);
    cfg.set_value(SECTION, "rating", rating);
    cfg.set_value(SECTION, "refresh_coins", refresh_coins);
    cfg.set_value(SECTION, "coin_ready_at", coin_ready_at);
    cfg.set_value(SECTION, "matches_won", matches_won);
    cfg.set_value(SECTION, "matches_lost", matches_lost);
    // The dump is compact, on a single line. The replace handler turns invalid UTF-8 into a
    // replacement character, where the default would throw and lose the save.
    cfg.set_value(SECTION, "recent_matches",
                  recent_matches.dump(-1, ' ', false, Dict::error_handler_t::replace));
    return cfg.text();
}

bool ProfileStore::save_profile() {
    // The block lasts for the rest of the process; only reset_for_tests lifts it.
    if (_save_blocked) {
        console::error("Profile not saved: " + current_path().string() +
                       " is damaged and could not be moved aside");
        last_save_ok = false;
        return false;
    }
    last_save_ok = UserFileStore::write_text(current_path(), profile_text());
    return last_save_ok;
}

int ProfileStore::matches_total() {
    return matches_won + matches_lost;
}

double ProfileStore::winrate() {
    const int total = matches_total();
    // No matches gives 0 instead of a division by zero. The cast keeps the fraction: 3 wins of 4
    // give 0.75.
    return total == 0 ? 0.0 : static_cast<double>(matches_won) / total;
}

// Each bound belongs to the tier above it: 49 is still the second lowest, 50 already the next.
std::string ProfileStore::rank_tier_for(int r) {
    if (r < 0) return "Новичок";
    if (r < 50) return "Бронза";
    if (r < 120) return "Серебро";
    if (r < 220) return "Золото";
    if (r < 350) return "Платина";
    return "Алмаз";
}

std::string ProfileStore::rank_tier() {
    return rank_tier_for(rating);
}

int ProfileStore::rating_delta(int placement, std::string_view mode) {
    if (mode != "ranked") return 0;
    // Places outside 1 to 8 count as the nearest end, which keeps the index in range: 0 gives +30
    // and 12 gives -30. Place 4 earns 5, place 5 loses 5.
    return RATING_CHANGES[static_cast<std::size_t>(std::clamp(placement, 1, 8) - 1)];
}

bool ProfileStore::record_result(int placement, std::string_view mode, const std::string& hero_id,
                                 double duration_seconds) {
    if (mode == "training") return true;
    // Only first place is a win. A ranked second place has a delta of +15 and still counts as
    // lost.
    if (placement == 1) {
        ++matches_won;
    } else {
        ++matches_lost;
    }
    Dict entry = Dict::object();
    entry["place"] = placement;
    entry["mode"] = std::string(mode);
    entry["delta"] = rating_delta(placement, mode);
    entry["time"] = local_time_text(now());
    entry["hero"] = hero_id;
    entry["durationSeconds"] = std::max(0.0, duration_seconds);
    // The member is public and may hold something other than a list, on which insert would throw.
    if (!recent_matches.is_array()) recent_matches = Dict::array();
    recent_matches.insert(recent_matches.begin(), std::move(entry));
    while (static_cast<int>(recent_matches.size()) > HISTORY_LIMIT)
        recent_matches.erase(recent_matches.end() - 1);
    return save_profile();
}

bool ProfileStore::coin_available() {
    // The end moment itself counts as ready, which agrees with coin_wait() giving 0 there.
    return now() >= coin_ready_at;
}

double ProfileStore::coin_wait() {
    return std::max(0.0, coin_ready_at - now());
}

bool ProfileStore::claim_coin() {
    if (!coin_available()) return false;
    ++refresh_coins;
    // The cooldown runs from the claim, not from the moment the coin became ready, so waiting
    // longer does not save up coins.
    coin_ready_at = now() + COIN_COOLDOWN;
    save_profile();
    return true;
}

bool ProfileStore::banned_now() {
    // The ban is over at its exact end, when ban_remaining() is 0 too.
    return now() < search_ban_until;
}

bool ProfileStore::ban_search(double seconds) {
    search_ban_until = now() + seconds;
    return save_profile();
}

double ProfileStore::ban_remaining() {
    return std::max(0.0, search_ban_until - now());
}

double ProfileStore::now() {
    return _clock ? _clock() : system_now();
}

void ProfileStore::set_clock_for_tests(std::function<double()> clock) {
    _clock = std::move(clock);
}

// Resets the clock and the save block as well, so one test's damaged file cannot stop the next
// test from saving.
void ProfileStore::reset_for_tests() {
    save_path.clear();
    display_name = std::string(DEFAULT_NAME);
    rating = 0;
    refresh_coins = 100;
    search_ban_until = 0.0;
    coin_ready_at = 0.0;
    matches_won = 0;
    matches_lost = 0;
    recent_matches = Dict::array();
    last_save_ok = true;
    _clock = nullptr;
    _save_blocked = false;
}
