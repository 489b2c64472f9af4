#pragma once
// Dict is the one record type of the game: an insertion-ordered JSON value. The order of
// keys is part of the rules (players, styles and stats are walked in the order they were
// added), so every record uses ordered_json. The readers below never throw: a missing or
// mistyped key yields the caller's default, and a real read as an integer is truncated
// toward zero after a clamp, so JSON files whose numbers all arrive as reals still work.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

using Dict = nlohmann::ordered_json;

namespace dict {

// The value under key, or nullptr when d is no object or lacks the key.
const Dict* find(const Dict& d, std::string_view key);
bool has(const Dict& d, std::string_view key);

double get_float(const Dict& d, std::string_view key, double fallback = 0.0);
int get_int(const Dict& d, std::string_view key, int fallback = 0);
int64_t get_int64(const Dict& d, std::string_view key, int64_t fallback = 0);
bool get_bool(const Dict& d, std::string_view key, bool fallback = false);
std::string get_string(const Dict& d, std::string_view key, const std::string& fallback = "");
// The text under key without a copy; empty when missing or of another type. Valid while d is.
std::string_view text_view(const Dict& d, std::string_view key);
// The array or object under key; a shared empty one when missing or of another type.
const Dict& get_array(const Dict& d, std::string_view key);
const Dict& get_object(const Dict& d, std::string_view key);

// A value as a number: integers, reals and booleans convert, anything else is the fallback.
double as_float(const Dict& v, double fallback = 0.0);
int as_int(const Dict& v, int fallback = 0);

const Dict& empty_array();
const Dict& empty_object();

// Turns every real with no fractional part into an integer, recursively: JSON files read
// back from disk hand every number over as a real.
void restore_integers(Dict& v);

// Empties a record from its leaves up and leaves it null. The library frees a record by moving
// every member of every depth onto a growing heap stack first; this frees each member where it
// is, for the large records a match drops every round. It recurses once per level, so it is
// only for records this program built (parse_untrusted bounds the depth of outside ones).
void release(Dict& v);

// The member at a position of an object's members: the object answers operator[] by key.
inline Dict::object_t::value_type& member_at(Dict::object_t& fields, std::size_t position) {
    return *(fields.begin() + static_cast<std::ptrdiff_t>(position));
}

// A copy whose objects list their members in ascending key order at every depth.
Dict sorted_keys(const Dict& v);

// The value Dict::parse(text, nullptr, false) gives (a discarded value for text that is no
// JSON), built bottom-up: each object and array is made once at its full size, where the
// library's reader grows them member by member and copies every member at each growth.
Dict parse(std::string_view text);

// Parses text from outside (a file, a peer) without throwing: a discarded value when it is no
// JSON or when its arrays and objects nest deeper than max_depth. Parsing itself is flat, but
// copying, comparing and writing a record recurse once per level, so a record nested a hundred
// thousand deep (a few hundred kilobytes of brackets) would exhaust the stack later.
Dict parse_untrusted(std::string_view text, int max_depth);

}  // namespace dict
