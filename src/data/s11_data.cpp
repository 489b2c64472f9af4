/*
 * Reads the style file on first use and keeps it in three forms: the list in file order, the
 * records by id, and the passive numbers by style and field. Every public query goes through
 * loaded_table(), which fills all three together. The numeric form lets passive_value() answer
 * without reading JSON.
 */
#include "data/s11_data.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/console.h"
#include "core/paths.h"
#include "core/user_file_store.h"

namespace {

constexpr const char* kStylesFile = "data/s11/styles.json";

struct StyleTable {
    bool loaded = false;
    Dict list = Dict::array();
    std::unordered_map<std::string, Dict> by_id;
    // Bonus arrays pre-read as numbers, so a lookup inside the duel touches no JSON.
    std::unordered_map<std::string, std::map<std::string, std::vector<double>, std::less<>>>
        passives;
};

StyleTable& table() {
    static StyleTable value;
    return value;
}

// If two records share an id, the later one replaces both the record and its numbers, while the
// list keeps both. Clearing the fields first keeps bonuses of the earlier record from surviving.
void index_record(StyleTable& t, const Dict& record) {
    const std::string id = dict::get_string(record, "id");
    t.by_id[id] = record;
    auto& fields = t.passives[id];
    fields.clear();
    for (const auto& [field, values] : dict::get_object(record, "passive").items()) {
        std::vector<double> numbers;
        if (values.is_array()) {
            for (const auto& v : values) numbers.push_back(dict::as_float(v));
        }
        fields[field] = std::move(numbers);
    }
}

const StyleTable& loaded_table() {
    StyleTable& t = table();
    if (t.loaded) return t;
    // Marked first, so a missing or broken file is not tried again.
    t.loaded = true;
    const auto path = Paths::resource(kStylesFile);
    auto text = UserFileStore::read_text(path);
    if (!text) {
        console::warn(std::string("S11Data: missing ") + kStylesFile);
        return t;
    }
    Dict parsed = dict::parse(*text);
    if (parsed.is_discarded() || !parsed.is_array()) return t;
    for (const auto& record : parsed) {
        // The shipped file holds only objects; anything else is skipped.
        if (!record.is_object()) continue;
        t.list.push_back(record);
        index_record(t, record);
    }
    return t;
}

}  // namespace

const Dict& S11Data::styles() { return loaded_table().list; }

const Dict& S11Data::get_style(const std::string& id) {
    const auto& t = loaded_table();
    auto it = t.by_id.find(id);
    return it == t.by_id.end() ? dict::empty_object() : it->second;
}

std::string S11Data::style_name(const std::string& id) {
    const Dict& record = get_style(id);
    const Dict* name = dict::find(record, "name_ru");
    // A name_ru that is present but not a string gives an empty name, not the id.
    if (!name) return id;
    return name->is_string() ? name->get<std::string>() : std::string();
}

double S11Data::passive_value(std::string_view style_id, std::string_view field, int level) {
    if (level <= 0) return 0.0;
    const auto& t = loaded_table();
    auto style = t.passives.find(std::string(style_id));
    if (style == t.passives.end()) return 0.0;
    auto values = style->second.find(field);
    if (values == style->second.end() || values->second.empty()) return 0.0;
    const auto& list = values->second;
    // With values 5, 10, 15, 20, level 3 reads index 2 and gives 15, and level 6 is cut to the
    // last entry, 20. The checks above keep the level positive and the list non-empty, so the
    // subtraction cannot wrap below zero.
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(level), list.size()) - 1;
    return list[index];
}

// Destroys the indexed records, so references from get_style() must not be kept across it.
void S11Data::reset_for_tests() { table() = StyleTable(); }
