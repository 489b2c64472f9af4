#include "core/dict.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/dict_builder.h"
#include "core/number_text.h"
#include "core/plain_json_reader.h"

namespace dict {

const Dict* find(const Dict& d, std::string_view key) {
    if (!d.is_object()) return nullptr;
    // The ordered object's own search, in its order; the length and the first letter turn
    // most keys down before the rest is compared.
    const std::size_t size = key.size();
    for (const auto& [name, value] : d.get_ref<const Dict::object_t&>()) {
        if (name.size() != size) continue;
        if (size == 0 || (name[0] == key[0] && std::memcmp(name.data(), key.data(), size) == 0))
            return &value;
    }
    return nullptr;
}

bool has(const Dict& d, std::string_view key) { return find(d, key) != nullptr; }

double as_float(const Dict& v, double fallback) {
    if (v.is_number_float()) return v.get<double>();
    if (v.is_number_unsigned()) return static_cast<double>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<int64_t>());
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    return fallback;
}

int as_int(const Dict& v, int fallback) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        return static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), INT32_MIN, INT32_MAX));
    }
    if (v.is_number() || v.is_boolean()) return num::to_int(as_float(v, fallback));
    return fallback;
}

double get_float(const Dict& d, std::string_view key, double fallback) {
    const Dict* v = find(d, key);
    return v ? as_float(*v, fallback) : fallback;
}

int get_int(const Dict& d, std::string_view key, int fallback) {
    const Dict* v = find(d, key);
    return v ? as_int(*v, fallback) : fallback;
}

int64_t get_int64(const Dict& d, std::string_view key, int64_t fallback) {
    const Dict* v = find(d, key);
    if (!v) return fallback;
    if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<int64_t>();
    if (v->is_number() || v->is_boolean()) return num::to_int64(as_float(*v));
    return fallback;
}

bool get_bool(const Dict& d, std::string_view key, bool fallback) {
    const Dict* v = find(d, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return as_float(*v) != 0.0;
    return fallback;
}

std::string get_string(const Dict& d, std::string_view key, const std::string& fallback) {
    const Dict* v = find(d, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

std::string_view text_view(const Dict& d, std::string_view key) {
    const Dict* v = find(d, key);
    return v && v->is_string() ? std::string_view(v->get_ref<const std::string&>()) : std::string_view();
}

const Dict& empty_array() {
    static const Dict value = Dict::array();
    return value;
}

const Dict& empty_object() {
    static const Dict value = Dict::object();
    return value;
}

const Dict& get_array(const Dict& d, std::string_view key) {
    const Dict* v = find(d, key);
    return v && v->is_array() ? *v : empty_array();
}

const Dict& get_object(const Dict& d, std::string_view key) {
    const Dict* v = find(d, key);
    return v && v->is_object() ? *v : empty_object();
}

void restore_integers(Dict& v) {
    if (v.is_number_float()) {
        double x = v.get<double>();
        if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.0e15) {
            v = static_cast<int64_t>(x);
        }
    } else if (v.is_array() || v.is_object()) {
        for (auto& item : v) restore_integers(item);
    }
}

void release(Dict& v) {
    // A member left empty is freed by the library without its heap stack.
    if (v.is_object()) {
        Dict::object_t& fields = v.get_ref<Dict::object_t&>();
        for (auto& field : fields)
            if (field.second.is_structured()) release(field.second);
        fields.clear();
    } else if (v.is_array()) {
        Dict::array_t& items = v.get_ref<Dict::array_t&>();
        for (Dict& item : items)
            if (item.is_structured()) release(item);
        items.clear();
    }
    v = nullptr;
}

Dict sorted_keys(const Dict& v) {
    if (v.is_array()) {
        Dict out = Dict::array();
        Dict::array_t& items = out.get_ref<Dict::array_t&>();
        items.reserve(v.size());
        for (const auto& item : v) items.push_back(sorted_keys(item));
        return out;
    }
    if (!v.is_object()) return v;
    // The keys of an object are unique: sorted, each is appended without a search for it.
    const Dict::object_t& fields = v.get_ref<const Dict::object_t&>();
    std::vector<const Dict::object_t::value_type*> order;
    order.reserve(fields.size());
    for (const auto& field : fields) order.push_back(&field);
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    Dict out = Dict::object();
    Dict::object_t& sorted = out.get_ref<Dict::object_t&>();
    sorted.reserve(order.size());
    for (const auto* field : order) sorted.emplace_back(field->first, sorted_keys(field->second));
    return out;
}

namespace {

Dict parse_with_library(std::string_view text) {
    DictBuilder builder;
    const bool read = Dict::sax_parse(text.begin(), text.end(), &builder);
    if (!read || builder.failed()) return Dict(Dict::value_t::discarded);
    return builder.take();
}

}  // namespace

Dict parse(std::string_view text) {
    {
        // Plain files (every catalogue and store file) take the quick reader; anything it
        // does not take on is read again from the start by the library's reader, which then
        // decides, so both give the same value for every text.
        DictBuilder quick;
        if (read_plain_json(text, quick)) return quick.take();
    }
    return parse_with_library(text);
}

Dict parse_untrusted(std::string_view text, int max_depth) {
    if (max_depth >= 0) {
        // The quick reader nests exactly as deep as the brackets counted below go.
        DictBuilder quick;
        if (read_plain_json(text, quick, static_cast<std::size_t>(max_depth))) return quick.take();
    }
    // Brackets inside strings do not count; text that is no JSON is left to the parser.
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) return Dict(Dict::value_t::discarded);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return parse_with_library(text);
}

}  // namespace dict
