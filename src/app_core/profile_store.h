#pragma once
// ProfileStore keeps the local player's profile for the whole process: display name, local
// rating with its rank tier, won and lost matches, the last eight matches, the wallet of
// refresh coins (one claim every five minutes) and the search ban. Static operations over
// process-wide members that other parts read directly; loaded once at start-up and saved after
// every change it makes. The file is profile.cfg in the user folder, one section "profile".
//
// The player's history must survive damage: a profile.cfg that exists but cannot be read whole
// is moved aside before anything may save over it (the start-up saves the persona name at
// once). Saves are atomic; a failed save is returned to the caller and named on the console.
//
// The coin cooldown and the ban run on the wall clock (Unix seconds), which tests replace.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/dict.h"

class ProfileStore {
  public:
    static constexpr std::string_view SAVE_PATH = "profile.cfg";
    static constexpr std::array<int, 8> RATING_CHANGES{30, 15, 10, 5, -5, -10, -15, -30};
    static constexpr double COIN_COOLDOWN = 300.0;
    static constexpr int HISTORY_LIMIT = 8;
    static constexpr std::string_view DEFAULT_NAME = "Игрок";

    // Empty means profile.cfg in the user folder.
    inline static std::filesystem::path save_path;
    // At most PlayerName::MAX_CHARS characters: a longer name in the file is cut at load.
    inline static std::string display_name{DEFAULT_NAME};
    inline static int rating = 0;
    inline static int refresh_coins = 100;
    inline static double search_ban_until = 0.0;
    inline static double coin_ready_at = 0.0;
    inline static int matches_won = 0;
    inline static int matches_lost = 0;
    // Newest first, at most HISTORY_LIMIT entries: {"place", "mode", "delta", "time", "hero",
    // "durationSeconds"}.
    inline static Dict recent_matches = Dict::array();
    // False when the last save failed, or when a damaged file could not be moved aside and
    // saves are held back so as not to overwrite it.
    inline static bool last_save_ok = true;

    static void load_profile();
    // False (with a console error) when the file was not written.
    static bool save_profile();
    static std::filesystem::path current_path();
    // The text save_profile writes.
    static std::string profile_text();

    static int matches_total();
    static double winrate();
    static std::string rank_tier();
    static std::string rank_tier_for(int rating);
    static int rating_delta(int placement, std::string_view mode);
    // Adds a finished match and saves; a training match changes nothing. False when the save
    // failed (the match still counts in memory).
    static bool record_result(int placement, std::string_view mode, const std::string& hero_id = "",
                              double duration_seconds = 0.0);

    static bool coin_available();
    static double coin_wait();
    // True when a coin was claimed; a failed save after the claim shows in last_save_ok.
    static bool claim_coin();

    static bool banned_now();
    // Replaces any ban in force and saves; false when the save failed.
    static bool ban_search(double seconds);
    static double ban_remaining();

    // Unix seconds with fractions; the system clock unless a test replaced it.
    static double now();
    static void set_clock_for_tests(std::function<double()> clock);
    static void reset_for_tests();

  private:
    inline static std::function<double()> _clock;
    // Set when a damaged profile could not be moved aside: saving would destroy it.
    inline static bool _save_blocked = false;
};
