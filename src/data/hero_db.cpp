#include "data/hero_db.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/console.h"
#include "core/paths.h"
#include "core/user_file_store.h"
#include "data/game_config.h"
#include "data/hero_logic_db.h"
#include "data/s11_batch_assets.h"

namespace fs = std::filesystem;

namespace {

// The store: records in a node-based map so that a record handed out by get_hero stays at
// its address while other heroes are added or removed; `order` is the store order.
struct Store {
    bool loaded = false;
    std::vector<std::string> order;
    std::map<std::string, Dict, std::less<>> records;
    std::optional<fs::path> path;
    bool save_failed = false;
};

Store& store() {
    static Store value;
    return value;
}

// Marks the store loaded and empties it; false when it was loaded already. Marked first, so
// loading is attempted once per process.
bool start_loading() {
    Store& s = store();
    if (s.loaded) return false;
    s.loaded = true;
    s.order.clear();
    s.records.clear();
    return true;
}

// Stores a record under an id: in place when the id is stored, else at the end.
void put(const std::string& id, Dict record) {
    Store& s = store();
    auto it = s.records.find(id);
    if (it != s.records.end()) {
        it->second = std::move(record);
        return;
    }
    s.records.emplace(id, std::move(record));
    s.order.push_back(id);
}

// A definition as the store keeps it: normalised, with the default shard of a hero that
// brings none. Only a definition that takes the default shard is copied first.
Dict prepared_for_seeding(const Dict& def) {
    if (dict::get_array(def, "shards").empty()) {
        Dict shard = HeroDB::_default_shard(dict::get_string(def, "id"));
        if (!shard.empty()) {
            Dict with_shard = def;
            with_shard["shards"] = Dict::array({shard});
            return HeroDB::normalize_hero(with_shard);
        }
    }
    return HeroDB::normalize_hero(def);
}

// --- migrations --------------------------------------------------------------------------

bool replace_all(std::string& text, std::string_view from, std::string_view to) {
    bool changed = false;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        changed = true;
    }
    return changed;
}

// Applies the replacements in order to a text member of a record; true if it changed.
bool replace_in(Dict& record, const char* key,
                std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    Dict* value = record.is_object() && record.contains(key) ? &record[key] : nullptr;
    if (!value || !value->is_string()) return false;
    std::string text = value->get<std::string>();
    bool changed = false;
    for (const auto& [from, to] : pairs) changed = replace_all(text, from, to) || changed;
    if (changed) *value = text;
    return changed;
}

bool set_if_equal(Dict& record, const char* key, std::string_view old_text,
                  std::string_view new_text) {
    if (!record.is_object() || dict::get_string(record, key) != old_text ||
        !record[key].is_string()) {
        return false;
    }
    record[key] = new_text;
    return true;
}

// The name and description of the passive, the ultimate, every talent and every shard.
bool replace_in_abilities(Dict& hero,
                          std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    bool changed = false;
    auto visit = [&](Dict& ability) {
        changed = replace_in(ability, "name", pairs) || changed;
        changed = replace_in(ability, "description", pairs) || changed;
    };
    for (const char* key : {"passive", "ultimate"}) {
        if (hero.contains(key)) visit(hero[key]);
    }
    for (const char* key : {"talents", "shards"}) {
        if (!hero.contains(key) || !hero[key].is_array()) continue;
        for (Dict& element : hero[key]) visit(element);
    }
    return changed;
}

Dict* stored(const std::string& id) {
    auto it = store().records.find(id);
    return it == store().records.end() ? nullptr : &it->second;
}

bool migrate_crystal_maiden_name() {
    Dict* hero = stored("crystal_maiden");
    return hero && set_if_equal(*hero, "name", "Crystal Maiden", "Frost Princess");
}

struct ModelMigration {
    const char* hero;
    std::vector<std::string_view> earlier;
    std::string_view current;
};

bool migrate_model_paths() {
    static const std::vector<ModelMigration> table = {
        {"nevermore", {"assets/heroes/nevermore.glb"}, "assets/heroes/nevermore_volume.glb"},
        {"crystal_maiden", {"assets/heroes/crystal_maiden.glb"}, "assets/heroes/maiden_volume.glb"},
        {"ursa", {"assets/heroes/ursa.glb"}, "assets/heroes/ursa_volume.glb"},
        {"butcher", {"assets/heroes/butcher.glb", "assets/heroes/pudge.glb"},
         "assets/heroes/butcher_volume.glb"},
        {"zuus", {"assets/heroes/zuus.glb", "assets/heroes/zeus.glb"},
         "assets/heroes/zuus_volume.glb"},
    };
    bool changed = false;
    for (const auto& row : table) {
        Dict* hero = stored(row.hero);
        if (!hero) continue;
        const std::string model = dict::get_string(*hero, "model");
        if (std::find(row.earlier.begin(), row.earlier.end(), model) != row.earlier.end()) {
            (*hero)["model"] = row.current;
            changed = true;
        }
    }
    return changed;
}

bool migrate_nevermore() {
    Dict* hero = stored("nevermore");
    if (!hero) return false;
    bool changed = set_if_equal(*hero, "name", "Shadow Fiend", "Пепельный Хорист");
    auto rename_ability = [&](const char* key, std::string_view old_name,
                              std::string_view new_name) {
        if (!hero->contains(key)) return;
        Dict& ability = (*hero)[key];
        if (!set_if_equal(ability, "name", old_name, new_name)) return;
        changed = true;
        replace_in(ability, "description", {{"Requiem of Souls", "волну собранных голосов"}});
    };
    rename_ability("passive", "NECROMASTERY", "СОБИРАТЕЛЬ ЭХА");
    rename_ability("ultimate", "SHADOWRAZE", "ВОЛНА БЕЗМОЛВИЯ");
    if (hero->contains("talents") && (*hero)["talents"].is_array()) {
        for (Dict& talent : (*hero)["talents"]) {
            changed = replace_in(talent, "description",
                                 {{"SHADOWRAZE", "ВОЛНА БЕЗМОЛВИЯ"},
                                  {"REQUIEM OF SOULS", "волну собранных голосов"}}) ||
                      changed;
        }
    }
    return changed;
}

bool migrate_crystal_maiden_identity() {
    Dict* hero = stored("crystal_maiden");
    return hero && replace_in_abilities(*hero, {{"FROST PRESENCE", "КРИОРЕЗОНАНС"},
                                                {"FREEZING FIELD", "УКАЗ ЗИМЫ"},
                                                {"CRYSTAL NOVA", "ЛЕДЯНОЙ РЕЗОНАНС"}});
}

bool migrate_zuus_identity() {
    Dict* hero = stored("zuus");
    if (!hero) return false;
    bool changed = set_if_equal(*hero, "name", "Zuus", "Stormforger");
    changed = replace_in_abilities(*hero, {{"ARC LIGHTNING", "CHAIN DISCHARGE"},
                                           {"THUNDERGOD'S WRATH", "TEMPEST BREAK"},
                                           {"NIMBUS", "STORM CELL"}}) ||
              changed;
    return changed;
}

}  // namespace

// --- store operations --------------------------------------------------------------------

void HeroDB::_ensure_loaded() {
    if (!start_loading()) return;

    const fs::path path = save_path();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        _seed();
        save();
        return;
    }
    // A damaged file is moved aside by the reader, so the seeded store written below never
    // replaces the player's data.
    UserFileStore::JsonRead read = UserFileStore::read_json(path);
    if (read.status == UserFileStore::ReadStatus::Ok && !read.value.is_object()) {
        UserFileStore::move_aside(path);
    } else if (read.status == UserFileStore::ReadStatus::Ok) {
        for (auto& [id, record] : read.value.items()) {
            if (!record.is_object()) {
                console::warn("HeroDB: skipped hero " + id + ": not an object");
                continue;
            }
            put(id, normalize_hero(record));
        }
    }
    bool changed = _run_migrations();
    changed = _seed_missing() || changed;
    if (changed) save();
}

void HeroDB::load_builtin() {
    if (start_loading()) _seed();
}

void HeroDB::_seed() {
    // The built-in heroes, then the batch heroes with their package's model.
    auto seed = [](const Dict& def, const std::string* model) {
        Dict record = prepared_for_seeding(def);
        // The record's model is the definition's text, so the package's model is set on the
        // record as it would have been on a copy of the definition.
        if (model && def.is_object()) record["model"] = *model;
        const std::string id = record["id"].get<std::string>();
        // A definition without an id could never be looked up or edited.
        if (!id.empty()) put(id, std::move(record));
    };
    for (const Dict& def : BASIC_HEROES()) seed(def, nullptr);
    for (const std::string& batch_id : S11BatchAssets::ids()) {
        const std::string model = S11BatchAssets::master_model(batch_id);
        seed(S11BatchAssets::definition(batch_id), &model);
    }
}

bool HeroDB::_seed_missing() {
    bool added = false;
    // In seeding order; a definition is copied only when its hero is missing.
    auto seed = [&](const Dict& def) {
        const std::string id = dict::get_string(def, "id");
        if (id.empty() || store().records.count(id)) return;
        Dict record = prepared_for_seeding(def);
        const std::string stored_id = record["id"].get<std::string>();
        put(stored_id, std::move(record));
        added = true;
    };
    // The built-in definitions are built only when one of their heroes is missing.
    const bool basic_missing =
        std::any_of(BASIC_HERO_IDS.begin(), BASIC_HERO_IDS.end(), [](std::string_view id) {
            return store().records.find(id) == store().records.end();
        });
    if (basic_missing) {
        for (const Dict& def : BASIC_HEROES()) seed(def);
    }
    // A batch definition is copied (with its package's model) only when its hero is missing.
    for (const std::string& batch_id : S11BatchAssets::ids()) {
        const std::string id = dict::get_string(S11BatchAssets::definition(batch_id), "id");
        if (id.empty() || store().records.count(id)) continue;
        seed(S11BatchAssets::hero(batch_id));
    }
    return added;
}

bool HeroDB::_run_migrations() {
    // Every migration runs, whatever the earlier ones did.
    bool changed = migrate_crystal_maiden_name();
    changed = migrate_model_paths() || changed;
    changed = migrate_nevermore() || changed;
    changed = migrate_crystal_maiden_identity() || changed;
    changed = migrate_zuus_identity() || changed;
    return changed;
}

std::vector<std::string> HeroDB::all_ids() {
    _ensure_loaded();
    std::vector<std::string> ids;
    for (const auto& id : store().order) {
        if (!is_retired(id)) ids.push_back(id);
    }
    return ids;
}

const Dict& HeroDB::get_hero(const std::string& id) {
    _ensure_loaded();
    if (is_retired(id)) return dict::empty_object();
    const Dict* record = stored(id);
    return record ? *record : dict::empty_object();
}

Dict HeroDB::upsert(const Dict& hero) {
    _ensure_loaded();
    Dict record = normalize_hero(hero);
    put(record["id"].get<std::string>(), record);
    save();
    return record;
}

void HeroDB::delete_hero(const std::string& id) {
    _ensure_loaded();
    Store& s = store();
    if (s.records.erase(id) == 0) return;
    s.order.erase(std::remove(s.order.begin(), s.order.end(), id), s.order.end());
    save();
}

bool HeroDB::save() {
    // Saving a store that was never loaded would replace the file with nothing.
    _ensure_loaded();
    Store& s = store();
    Dict file = Dict::object();
    for (const auto& id : s.order) file[id] = s.records.at(id);
    // Sorted keys, two-space indent, no line break after the last brace.
    const std::string text =
        dict::sorted_keys(file).dump(2, ' ', false, Dict::error_handler_t::replace);
    const fs::path path = save_path();
    s.save_failed = !UserFileStore::write_text(path, text);
    if (s.save_failed) console::warn("HeroDB: cannot save heroes: " + path.string());
    return !s.save_failed;
}

bool HeroDB::last_save_failed() { return store().save_failed; }

fs::path HeroDB::save_path() {
    const Store& s = store();
    return s.path ? *s.path : Paths::user_file(std::string(DEFAULT_SAVE_FILE));
}

void HeroDB::set_save_path(const fs::path& path) { store().path = path; }

bool HeroDB::is_retired(std::string_view id) {
    return std::find(RETIRED_IDS.begin(), RETIRED_IDS.end(), id) != RETIRED_IDS.end();
}

void HeroDB::reset_for_tests() { store() = Store{}; }
