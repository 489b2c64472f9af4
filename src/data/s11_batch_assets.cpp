/*
 * Loads the two batch files on first use into one process-wide record and answers questions about
 * batch heroes from it. Every query goes through loaded(), which reads both files once and
 * afterwards hands back the same record. Questions about height, attack timing and sounds look at
 * the manifest package alone, while has(), ids() and heroes() need the id in both files.
 * References handed out point into that record or to a shared empty object, so they must not be
 * kept across reset_for_tests().
 */
#include "data/s11_batch_assets.h"

#include "core/console.h"
#include "core/paths.h"
#include "core/user_file_store.h"

namespace {

struct BatchFiles {
    bool loaded = false;
    Dict packages = Dict::object();
    Dict definitions = Dict::object();
};

BatchFiles& files() {
    static BatchFiles value;
    return value;
}

// The `heroes` object of one batch file. Missing file: nothing, silently (the game runs with
// its fixed heroes). Present but malformed: nothing, and one warning naming the file.
Dict read_heroes(std::string_view relative) {
    const auto path = Paths::resource(std::string(relative));
    std::error_code ec;
    // The error_code overload does not throw; a failed check gives false and so counts as a
    // missing file.
    if (!std::filesystem::exists(path, ec)) return Dict::object();
    const auto text = UserFileStore::read_text(path);
    // Unreadable text becomes a null value, so it ends in the same warning as malformed JSON.
    Dict parsed = text ? dict::parse(*text) : Dict(nullptr);
    // Anything but an object finds nothing.
    const auto heroes = parsed.find("heroes");
    if (heroes == parsed.end() || !heroes->is_object()) {
        console::warn("S11BatchAssets: ignored " + std::string(relative) +
                      ": not a JSON object with a \"heroes\" object");
        return Dict::object();
    }
    // Taken out of the parsed file, which is dropped next, rather than copied.
    return std::move(*heroes);
}

const BatchFiles& loaded() {
    BatchFiles& f = files();
    if (f.loaded) return f;
    // Marked before reading: a failed read is never retried.
    f.loaded = true;
    f.packages = read_heroes(S11BatchAssets::MANIFEST);
    f.definitions = read_heroes(S11BatchAssets::DEFINITIONS);
    return f;
}

std::string high_model(const Dict& package) {
    return dict::get_string(dict::get_object(package, "models"), "high");
}

}  // namespace

bool S11BatchAssets::has(const std::string& hero_id) {
    const BatchFiles& f = loaded();
    return f.packages.contains(hero_id) && f.definitions.contains(hero_id);
}

std::vector<std::string> S11BatchAssets::ids() {
    const BatchFiles& f = loaded();
    std::vector<std::string> list;
    // With manifest ids b, a, c and definitions for a and b, the result is b, a.
    for (const auto& [id, package] : f.packages.items()) {
        if (f.definitions.contains(id)) list.push_back(id);
    }
    return list;
}

const Dict& S11BatchAssets::package(const std::string& hero_id) {
    const Dict* found = dict::find(loaded().packages, hero_id);
    return found ? *found : dict::empty_object();
}

std::vector<Dict> S11BatchAssets::heroes() {
    std::vector<Dict> list;
    for (const auto& id : ids()) list.push_back(hero(id));
    return list;
}

Dict S11BatchAssets::hero(const std::string& hero_id) {
    const Dict* found = dict::find(loaded().definitions, hero_id);
    // Stays null for an id without a definition. The object check below matters, because indexing
    // a null value by key would turn it into an object holding only a model.
    Dict definition = found ? *found : Dict();
    // The package's master model replaces whatever the definition names.
    if (definition.is_object()) definition["model"] = high_model(package(hero_id));
    return definition;
}

std::string S11BatchAssets::master_model(const std::string& hero_id) {
    return high_model(package(hero_id));
}

const Dict& S11BatchAssets::definition(const std::string& hero_id) {
    const Dict* found = dict::find(loaded().definitions, hero_id);
    return found ? *found : dict::empty_object();
}

// With models high = h.glb and low = l.glb, original h.glb and quality "low" give l.glb. Original
// x.glb comes back as it is, and so does h.glb for a quality the package lacks.
std::string S11BatchAssets::model_path(const std::string& hero_id, const std::string& original,
                                       const std::string& quality) {
    if (!has(hero_id)) return original;
    const Dict& pkg = package(hero_id);
    // Only the master model of a batch hero is ever swapped.
    if (original != high_model(pkg)) return original;
    const Dict* model = dict::find(dict::get_object(pkg, "models"), quality);
    return model && model->is_string() ? model->get<std::string>() : original;
}

double S11BatchAssets::source_height(const std::string& hero_id, double fallback) {
    return dict::get_float(package(hero_id), "height", fallback);
}

bool S11BatchAssets::owns_model(const std::string& hero_id, const std::string& path) {
    if (!has(hero_id)) return false;
    // The path text must match exactly; another spelling of the same file is not recognised.
    for (const auto& [quality, model] : dict::get_object(package(hero_id), "models").items()) {
        if (model.is_string() && model.get<std::string>() == path) return true;
    }
    return false;
}

const Dict& S11BatchAssets::attack(const std::string& hero_id) {
    return dict::get_object(package(hero_id), "attack");
}

std::vector<std::string> S11BatchAssets::audio(const std::string& hero_id,
                                               const std::string& role) {
    std::vector<std::string> paths;
    // Entries that are not strings are dropped, so the result can be shorter than the manifest's
    // list.
    for (const Dict& path : dict::get_array(dict::get_object(package(hero_id), "audio"), role)) {
        if (path.is_string()) paths.push_back(path.get<std::string>());
    }
    return paths;
}

void S11BatchAssets::reset_for_tests() { files() = BatchFiles{}; }
