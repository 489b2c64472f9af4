// The player's files survive a crash at any moment of a save: a child process saves the card
// and hero catalogues, the profile and the settings over and over and is killed at a random
// point (while loading, between saves or in the middle of writing one), many times. After every
// kill each file must read back whole and hold either the version before the save that was cut
// or the one after it, and the next start leaves no temporary file of the killed save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "app_core/game_settings.h"
#include "app_core/profile_store.h"
#include "core/config_file.h"
#include "core/paths.h"
#include "core/user_file_store.h"
#include "data/card_db.h"
#include "data/hero_db.h"
#include "support/reset_app_services.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 100;
constexpr int kFillerCards = 150;  // makes cards.json big enough (~150 KB) to be cut mid-write

Dict marker_card(int version) { return Dict{{"id", "marker"}, {"name", std::to_string(version)}}; }

Dict marker_hero(int version) {
    return Dict{{"id", "marker"}, {"name", std::to_string(version)}, {"styles", {"sect_evade"}}};
}

// The profile and the settings of a version: the version is the rating and the screen index.
std::string profile_text(int version) {
    ProfileStore::rating = version;
    return ProfileStore::profile_text();
}

std::string settings_text(int version) {
    GameSettings::screen_index = version;
    return GameSettings::settings_text();
}

// The child's whole life: load the catalogues from their files, then save a new version of
// all four files again and again, telling the parent after each round of saves. It never
// returns.
[[noreturn]] void save_forever(int report_fd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    int version = std::stoi(dict::get_string(CardDB::get_card("marker"), "name", "-1"));
    for (;;) {
        ++version;
        CardDB::upsert_custom(marker_card(version));
        HeroDB::upsert(marker_hero(version));
        ProfileStore::rating = version;
        ProfileStore::save_profile();
        GameSettings::screen_index = version;
        GameSettings::save_settings();
        const char saved = 's';
        if (::write(report_fd, &saved, 1) != 1) ::_exit(1);
    }
}

struct FileVersion {
    bool whole = false;
    int version = -1;
    std::size_t records = 0;
};

// What one catalogue file holds: whether it parses to an object, its record count and the
// marker's version.
FileVersion read_version(const fs::path& path) {
    FileVersion seen;
    const auto text = UserFileStore::read_text(path);
    if (!text) return seen;
    const Dict file = Dict::parse(*text, nullptr, false);
    if (!file.is_object()) return seen;
    const std::string name = dict::get_string(dict::get_object(file, "marker"), "name");
    if (name.empty()) return seen;
    seen.whole = true;
    seen.version = std::stoi(name);
    seen.records = file.size();
    return seen;
}

// The version of a profile or settings file: the number under section/key, if the file is
// byte for byte the text of that version; -1 for anything else (torn, empty or foreign).
int text_version(const fs::path& path, const char* section, const char* key, std::string (*text_of)(int)) {
    const auto text = UserFileStore::read_text(path);
    if (!text) return -1;
    ConfigFile file;
    file.parse(*text, path.filename().string());
    const auto version = file.get_integer(section, key);
    if (!version || *version < 0 || *version > 1000000) return -1;
    return *text == text_of(int(*version)) ? int(*version) : -1;
}

class KillDuringSave : public AppUserDirTest {};

TEST_F(KillDuringSave, PlayerFilesAreOldOrNewNeverTorn) {
    // Version 0 of both files, written the way the catalogues write them.
    Dict cards = Dict::object();
    int n = 0;
    while (n < kFillerCards) {
        for (const Dict& input : CardDB::BUILTIN_CARDS()) {
            if (n == kFillerCards) break;
            Dict card = input;
            card["id"] = "filler_" + std::to_string(n++);
            cards[card["id"].get<std::string>()] = CardDB::normalize_custom_card(card);
        }
    }
    cards["marker"] = CardDB::normalize_custom_card(marker_card(0));
    const fs::path cards_path = Paths::user_file("cards.json");
    ASSERT_TRUE(UserFileStore::write_json(cards_path, cards));
    HeroDB::upsert(marker_hero(0));
    const fs::path heroes_path = HeroDB::save_path();
    const FileVersion heroes_at_start = read_version(heroes_path);
    ASSERT_TRUE(heroes_at_start.whole);
    ProfileStore::rating = 0;
    ASSERT_TRUE(ProfileStore::save_profile());
    GameSettings::screen_index = 0;
    ASSERT_TRUE(GameSettings::save_settings());
    const fs::path profile_path = ProfileStore::current_path();
    const fs::path settings_path = GameSettings::current_path();

    std::mt19937 random(20261231);
    int last_cards = 0;
    int last_heroes = 0;
    int last_profile = 0;
    int last_settings = 0;
    int saves_waited_for = 0;
    int cut_mid_write = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The child loads what the files hold now, not what this process has cached.
        CardDB::reset_for_tests();
        HeroDB::reset_for_tests();
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            save_forever(pipe_fds[1]);
        }
        ::close(pipe_fds[1]);

        // Kill after 0 or 1 finished round of saves plus a random stretch of busy work, which
        // spreads the kills over loading, saving and the gaps between.
        const int wait_for = std::uniform_int_distribution<int>(0, 1)(random);
        for (int i = 0; i < wait_for; ++i) {
            char saved = 0;
            ASSERT_EQ(::read(pipe_fds[0], &saved, 1), 1);
        }
        saves_waited_for += wait_for;
        if (round % 3 == 0) {
            // Every third kill waits for a write to be under way: the moment a temporary file
            // of the child exists, it has opened it and not yet renamed it into place.
            const fs::path file = std::array{cards_path, heroes_path, profile_path, settings_path}[round / 3 % 4];
            const fs::path temp = file.string() + ".tmp-" + std::to_string(child);
            std::error_code ec;
            long polls = 0;
            while (polls < 20000000 && !fs::exists(temp, ec)) ++polls;
        } else {
            const int spin = std::uniform_int_distribution<int>(0, 400000)(random);
            volatile int sink = 0;
            for (int i = 0; i < spin; ++i) sink = i;
            (void)sink;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipe_fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own in round " << round;

        const FileVersion card_file = read_version(cards_path);
        const FileVersion hero_file = read_version(heroes_path);
        ASSERT_TRUE(card_file.whole) << "cards.json torn in round " << round;
        ASSERT_TRUE(hero_file.whole) << "heroes file torn in round " << round;
        EXPECT_EQ(card_file.records, static_cast<std::size_t>(kFillerCards + 1)) << round;
        EXPECT_EQ(hero_file.records, heroes_at_start.records) << round;
        // Versions only grow: a file never falls back behind a save that finished.
        EXPECT_GE(card_file.version, last_cards) << round;
        EXPECT_GE(hero_file.version, last_heroes) << round;
        last_cards = card_file.version;
        last_heroes = hero_file.version;
        const int profile = text_version(profile_path, "profile", "rating", profile_text);
        const int settings = text_version(settings_path, "video", "screen", settings_text);
        ASSERT_GE(profile, 0) << "profile torn in round " << round;
        ASSERT_GE(settings, 0) << "settings torn in round " << round;
        EXPECT_GE(profile, last_profile) << round;
        EXPECT_GE(settings, last_settings) << round;
        last_profile = profile;
        last_settings = settings;

        // A killed writer leaves its temporary file behind; the next start removes it.
        for (const auto& entry : fs::directory_iterator(user_.path())) {
            const std::string name = entry.path().filename().string();
            ASSERT_EQ(name.find(".corrupt-"), std::string::npos) << "a file was moved aside in round " << round;
            cut_mid_write += name.find(".tmp-") != std::string::npos;
        }
        Paths::reset_for_tests();
        Paths::set_user_dir_for_tests(user_.path());
        Paths::user_dir();
        for (const auto& entry : fs::directory_iterator(user_.path())) {
            ASSERT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << entry.path() << " is left after the next start, round " << round;
        }
    }
    // Every save the parent waited for reached the files.
    EXPECT_GE(last_cards, saves_waited_for);
    EXPECT_GE(last_heroes, saves_waited_for);
    EXPECT_GE(last_profile, saves_waited_for);
    EXPECT_GE(last_settings, saves_waited_for);
    RecordProperty("rounds", kRounds);
    RecordProperty("cut_mid_write", cut_mid_write);
    std::cout << kRounds << " kills, " << cut_mid_write << " in the middle of a write, " << last_cards
              << " saves of each file\n";
}

}  // namespace
