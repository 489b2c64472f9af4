#pragma once
// HeroDB: the store of every hero the game knows. All heroes live in one user-editable file,
// heroes_v2.json in the user data folder, seeded on first use from the built-in definitions
// (BASIC_HEROES) and then the batch heroes, and brought up to date by five data migrations
// whenever an existing file is read. Every record that enters the store (from the file, a
// definition or the hero editor) passes normalize_hero, which enforces the hero schema.
// Class-level state for the whole process: the file is read once, on the first call of
// all_ids, get_hero, upsert or delete_hero. The roster, the match services and the editors
// read it; the builder functions below are how the built-in heroes are written.
//
// A damaged store file (unreadable, empty, not JSON, not an object) is moved aside before
// the seeded store may be written in its place; a failed save leaves the store in memory
// and is reported by last_save_failed().

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"

class HeroDB {
public:
    static constexpr int MAX_TALENTS = 12;
    static constexpr int MAX_TIERS = 5;
    static constexpr std::array<std::string_view, 3> RETIRED_IDS{"bonelord", "ashenlord",
                                                                 "tidecaller"};
    static constexpr std::string_view DEFAULT_SAVE_FILE = "heroes_v2.json";

    // The built-in hero definitions in seeding order: viper, the six named heroes, then the
    // ten generic heroes. Raw records; seeding deep-copies and normalises them.
    static const Dict& BASIC_HEROES();
    // Their ids in the same order, known without building the definitions: a store that holds
    // them all seeds nothing from them.
    static constexpr std::array<std::string_view, 17> BASIC_HERO_IDS{
        "viper",     "crystal_maiden", "butcher",  "zuus",       "ursa",
        "spinyback", "nevermore",      "h_warden", "h_plague",   "h_frost",
        "h_bulwark", "h_mender",       "h_assassin", "h_warlord", "h_arcanist",
        "h_hunter",  "h_juggernaut"};

    // Store operations (the first call of any of these loads the store).
    static std::vector<std::string> all_ids();
    // The store's own record (read only), or an empty object for a retired or unknown id.
    static const Dict& get_hero(const std::string& id);
    // Normalises the hero, stores it under its id (in place when the id exists, else at the
    // end), saves, and returns the normalised record.
    static Dict upsert(const Dict& hero);
    // Removes the record with that id (retired ones too) and saves; nothing when absent.
    static void delete_hero(const std::string& id);

    // Writes the whole store; false (and a console warning) when the file could not be
    // written. The in-memory store is kept either way.
    static bool save();
    // Whether the last save (by any operation) failed; the editors show it.
    static bool last_save_failed();

    // Loads the store from the built-in definitions alone, as a first start seeds it, without
    // reading or writing the file; nothing when already loaded. For tools that play the
    // shipped heroes only: a later save still writes the file.
    static void load_builtin();

    // The store file: heroes_v2.json in the user data folder unless set.
    static std::filesystem::path save_path();
    static void set_save_path(const std::filesystem::path& path);

    // Schema (pure).
    static Dict normalize_hero(const Dict& hero);
    static Dict normalize_logics(const Dict& entries);
    // Whether the id is hidden as a hero of earlier versions.
    static bool is_retired(std::string_view id);

    // Builders of the built-in definitions; each returns a raw record that seeding
    // normalises.
    static Dict _l(const std::string& logic_id);
    static Dict _lv(const std::string& logic_id, const Dict& overrides);
    static Dict _talent(const std::string& id, const std::string& name, int level,
                        const std::string& branch, const Dict& logics,
                        const std::string& description = "");
    static Dict _hero(const std::string& id, const std::string& name, const Dict& styles,
                      const Dict& base, const Dict& passive, const Dict& ultimate,
                      const Dict& talents);
    static Dict _shard(const std::string& id, const std::string& name, const std::string& ability,
                       const Dict& logics);
    static Dict _default_shard(const std::string& hero_id);

    // Back to the first-use state: not loaded, default save path, no save failure.
    static void reset_for_tests();

private:
    static void _ensure_loaded();
    // The five migrations over the loaded store, in order; true if any text changed.
    static bool _run_migrations();
    static void _seed();
    static bool _seed_missing();

    // The six named classic heroes (viper's definition lives in ViperHero).
    static Dict _crystal_maiden();
    static Dict _butcher();
    static Dict _zuus();
    static Dict _ursa();
    static Dict _spinyback();
    static Dict _nevermore();
    // The ten generic heroes, in list order.
    static Dict _generic_heroes();
};
