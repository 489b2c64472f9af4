/*
 * Answers questions about match records and builds the HUD's display text, working on copies
 * wherever a result differs from its source. Lookups go through the dict helpers and return a
 * record, a copy or a default. The text side has two separate paths: formatted and formula pick
 * the element of a value list that fits a level and print it, while highlighted splits UTF-8 text
 * into code points, finds words and numbers among them and wraps their byte ranges in colour tags.
 * The level rule and the number format are shared helpers, so descriptions and formulas show the
 * same figure for the same copies.
 */
#include "ui/match_hud/hud_data.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/number_text.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "data/logic_db.h"
#include "services/stats_service.h"

namespace {

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern, as
// "[lb]" contains "[", is not matched again and the loop ends.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Element clamp(level - 1, 0, size - 1) of a non-empty list.
const Dict& at_level(const Dict& list, int level) {
    const long long last = static_cast<long long>(list.size()) - 1;
    // With three elements, level 0 and level 1 give index 0, level 2 gives 1 and level 7 gives 2.
    // An empty list would make the upper bound -1, below the lower one, which is why the callers
    // test for emptiness first.
    const long long index = std::clamp(static_cast<long long>(level) - 1, 0LL, last);
    return list[static_cast<std::size_t>(index)];
}

// A value inside a formula line: numbers as the HUD prints them, texts as they stand.
std::string value_text(const Dict& value) {
    if (value.is_number()) return HudData::number_text(value);
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

std::string joined_values(const Dict& list) {
    std::string out;
    for (const Dict& value : list) {
        if (!out.empty()) out += " / ";
        out += value_text(value);
    }
    return out;
}

std::string lines_joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

bool is_key_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

// --- highlighting over code points ---------------------------------------------------------

struct Glyph {
    char32_t lower;     // the code point folded to lower case (ASCII and Cyrillic)
    std::size_t begin;  // its first byte in the text
};

// Maps one code point to one, so folding shifts no positions. The words in match_at must be
// written in lower case, as they are compared with folded glyphs.
char32_t fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ, Ё among them
    return c;
}

// The lead byte gives the sequence length and the high bits, and each following byte adds six
// more. The bytes D0 AF give (0x10 << 6) | 0x2F = 0x42F, which folds to 0x44F. The start offset is
// kept so that matches counted in glyphs can be turned back into byte ranges.
std::vector<Glyph> decode(std::string_view text) {
    std::vector<Glyph> glyphs;
    glyphs.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 1;
        char32_t c = byte;
        if (byte >= 0xF0) {
            length = 4;
            c = byte & 0x07;
        } else if (byte >= 0xE0) {
            length = 3;
            c = byte & 0x0F;
        } else if (byte >= 0xC0) {
            length = 2;
            c = byte & 0x1F;
        }
        // A sequence cut off by the end of the text counts as one byte, which keeps the reads
        // below inside the text and still moves the loop forward.
        if (i + static_cast<std::size_t>(length) > text.size()) length = 1;
        for (int k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        glyphs.push_back({fold(c), i});
        i += static_cast<std::size_t>(length);
    }
    return glyphs;
}

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Length in glyphs of the word at `at` (with the optional following "а"), or 0.
std::size_t match_word(const std::vector<Glyph>& g, std::size_t at, std::u32string_view word,
                       std::u32string_view endings, bool ending_optional) {
    if (at + word.size() > g.size()) return 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (g[at + k].lower != word[k]) return 0;
    }
    const std::size_t end = at + word.size();
    // One glyph from endings joins the match: "щита" gives 4 and "щит" 3, as its ending is
    // optional. "ярость" gives 6, but "ярост" without its ending gives 0.
    const bool has_ending = end < g.size() && endings.find(g[end].lower) != std::u32string_view::npos;
    if (has_ending) return word.size() + 1;
    return ending_optional ? word.size() : 0;
}

// Length in glyphs of a number at `at`: digits, then "." or "," with digits, then "%".
std::size_t match_number(const std::vector<Glyph>& g, std::size_t at) {
    std::size_t end = at;
    while (end < g.size() && is_digit(g[end].lower)) ++end;
    if (end == at) return 0;
    // A separator belongs to the number when a digit follows it: "2.5%" gives 4 glyphs, while "3."
    // at the end of a sentence gives 1 and leaves the full stop outside.
    if (end + 1 < g.size() && (g[end].lower == U'.' || g[end].lower == U',') &&
        is_digit(g[end + 1].lower)) {
        end += 1;
        while (end < g.size() && is_digit(g[end].lower)) ++end;
    }
    if (end < g.size() && g[end].lower == U'%') ++end;
    return end - at;
}

// None of these words begins another, so the order of the tests does not change the result. A
// length of 0 tells highlighted to step on by one glyph.
std::size_t match_at(const std::vector<Glyph>& g, std::size_t at) {
    if (std::size_t n = match_word(g, at, U"ярост", U"ьи", false)) return n;
    if (std::size_t n = match_word(g, at, U"уязвимост", U"ьи", false)) return n;
    for (std::u32string_view word : {U"яд", U"щит", U"мороз", U"хаос"}) {
        if (std::size_t n = match_word(g, at, word, U"а", true)) return n;
    }
    return match_number(g, at);
}

}  // namespace

std::string HudData::number_text(const Dict& value) {
    // Integers are tested before reals so that they print without a fraction. Texts, booleans and
    // null end up as the dash.
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) return num::float_text(value.get<double>());
    return "—";
}

std::string HudData::phase_name(std::string_view phase) {
    return phase == "Combat" ? "Бой" : "Подготовка";
}

bool HudData::can_shop(std::string_view phase) { return phase == "Preparation" || phase == "Shop"; }

Dict HudData::sorted_players(const Dict& players) {
    // The sort works on a copy, so the caller's array keeps its order; a value that is not an
    // array gives an empty list.
    Dict sorted = players.is_array() ? players : Dict::array();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Dict& a, const Dict& b) {
        const bool out_a = dict::get_bool(a, "eliminated");
        const bool out_b = dict::get_bool(b, "eliminated");
        // Elimination outranks lives: a player still in with 1 life stands before an eliminated
        // one with 5. Records equal in all three keys keep their input order through the stable
        // sort.
        if (out_a != out_b) return !out_a;
        const double lives_a = dict::get_float(a, "lives");
        const double lives_b = dict::get_float(b, "lives");
        if (lives_a != lives_b) return lives_a > lives_b;
        return dict::get_float(a, "slot") < dict::get_float(b, "slot");
    });
    return sorted;
}

const Dict* HudData::find_player(const Dict& state, std::string_view player_id) {
    std::string_view wanted = player_id;
    // "p3$clone" is looked up as "p3". The result points into state, so it holds just as long as
    // that record stays in place.
    if (ends_with(wanted, GHOST_SUFFIX)) wanted.remove_suffix(GHOST_SUFFIX.size());
    for (const Dict& p : dict::get_array(state, "players")) {
        // The second test keeps a record without an id key from answering to an empty player_id.
        if (dict::text_view(p, "id") == wanted && dict::find(p, "id") != nullptr) return &p;
    }
    return nullptr;
}

Dict HudData::player(const Dict& state, std::string_view player_id) {
    const Dict* found = find_player(state, player_id);
    if (found == nullptr) return Dict::object();
    if (!ends_with(player_id, GHOST_SUFFIX)) return *found;
    // The new id and name go into a copy, because found points at the record inside the state.
    Dict ghost = *found;
    ghost["id"] = std::string(player_id);
    ghost["name"] = dict::get_string(*found, "name") + " (копия)";
    return ghost;
}

namespace {

const Dict* pairing_of(const Dict& state, std::string_view player_id) {
    // Without this test an empty id would match a pairing whose side is empty.
    if (player_id.empty()) return nullptr;
    for (const Dict& pairing : dict::get_array(state, "pairings")) {
        if (dict::text_view(pairing, "leftId") == player_id ||
            dict::text_view(pairing, "rightId") == player_id) {
            return &pairing;
        }
    }
    return nullptr;
}

}  // namespace

std::string HudData::opponent_id(const Dict& state, std::string_view player_id) {
    const Dict* pairing = pairing_of(state, player_id);
    if (pairing == nullptr) return "";
    // pairing_of has matched one of the two sides, so an id that is not on the left is on the
    // right. Ids are compared as they stand here: the ghost suffix is not removed as in
    // find_player.
    return dict::text_view(*pairing, "leftId") == player_id ? dict::get_string(*pairing, "rightId")
                                                            : dict::get_string(*pairing, "leftId");
}

Dict HudData::pair_side_ids(const Dict& state, std::string_view player_id) {
    const Dict* pairing = pairing_of(state, player_id);
    if (pairing == nullptr) return Dict::object();
    Dict ids = Dict::object();
    ids["left"] = dict::get_string(*pairing, "leftId");
    ids["right"] = dict::get_string(*pairing, "rightId");
    return ids;
}

std::string HudData::recommend(const std::string& hero_id) {
    return recommended_style(GladiatorDB::get_gladiator(hero_id));
}

std::string HudData::recommended_style(const Dict& hero) {
    for (const Dict& style : dict::get_array(hero, "styles")) {
        if (!style.is_string()) continue;
        std::string id = GameConfig::normalize_style_id(style.get_ref<const std::string&>());
        // An entry that normalises to nothing does not end the search, so a later style can still
        // be chosen.
        if (!id.empty()) return id;
    }
    return "";
}

double HudData::stack(const Dict& side, std::string_view style_id) {
    for (const auto& [style, field] : STACK_FIELDS) {
        if (style == style_id) return dict::get_float(side, field);
    }
    return 0.0;
}

Dict HudData::side_from_player(const Dict& p) {
    const Dict& stats = dict::get_object(p, "stats");
    Dict side = Dict::object();
    side["playerId"] = dict::get_string(p, "id");
    side["name"] = dict::get_string(p, "name", "—");
    side["gladiatorId"] = dict::get_string(p, "gladiatorId");
    side["stats"] = stats;
    // Both hp and maxHp read the maxHp stat, so the fighter starts at full health, while mana has
    // a stat of its own.
    side["hp"] = dict::get_float(stats, "maxHp", 0.0);
    side["maxHp"] = dict::get_float(stats, "maxHp", 0.0);
    side["mana"] = dict::get_float(stats, "mana", 0.0);
    side["maxMana"] = dict::get_float(stats, "maxMana", 100.0);
    side["styleLevels"] = dict::get_object(p, "styleLevels");
    side["styleCounts"] = dict::has(p, "cards") ? StatsService::style_counts(p) : Dict::object();
    const Dict* level = dict::find(p, "level");
    side["level"] = level != nullptr && level->is_number() ? *level : Dict(1);
    return side;
}

// The scan walks description, which stays unchanged, while the replacements go into result; the
// index therefore stays right however the length of result changes.
std::string HudData::formatted(std::string_view description, const Dict& values, int level) {
    std::string result(description);
    std::size_t i = 0;
    while (i < description.size()) {
        if (description[i] != '%') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < description.size() && is_key_char(description[end])) ++end;
        // In "50% of %dmg%" the first percent sign is followed by a space and is passed over, then
        // "%dmg%" yields the key dmg.
        if (end == i + 1 || end >= description.size() || description[end] != '%') {
            // A percent sign without a key run closed by another one starts no placeholder.
            ++i;
            continue;
        }
        const std::string key(description.substr(i + 1, end - i - 1));
        const Dict* value = dict::find(values, key);
        // The exact key wins; %damage% falls back to the entry "damage.value" when there is no
        // "damage".
        if (value == nullptr) value = dict::find(values, key + ".value");
        // The dash stays for a missing key, an empty array or a value that is not a number, so no
        // raw placeholder reaches the player.
        std::string text = "—";
        if (value != nullptr) {
            if (value->is_array() && !value->empty()) {
                text = number_text(at_level(*value, level));
            } else if (value->is_number()) {
                text = number_text(*value);
            }
        }
        // This replaces each occurrence of the placeholder at once; when the scan meets the same
        // key again, nothing is left to replace.
        replace_all(result, "%" + key + "%", text);
        i = end + 1;
    }
    return result;
}

std::string HudData::ability_description(const Dict& ability, int copies) {
    const Dict* description = dict::find(ability, "description");
    if (description == nullptr) return "Описание не задано.";
    if (!description->is_string()) return "";
    return formatted(description->get_ref<const std::string&>(), dict::get_object(ability, "values"),
                     copies);
}

// Tries the sources in a fixed order and returns at the first that yields text: the card's own
// formula, its logics, a single value list, its named values, then a closing notice.
std::string HudData::formula(const Dict& card, int copies) {
    const std::string own = dict::get_string(card, "formula");
    if (!own.empty()) return own;

    std::vector<std::string> lines;
    for (const Dict& entry : dict::get_array(card, "logics")) {
        const std::string name = LogicDB::logic_name(dict::text_view(entry, "logic"));
        for (const auto& [key, track] : dict::get_object(entry, "values").items()) {
            if (!track.is_array() || track.empty()) continue;
            // For the key dmg with the values 5, 10, 15 and two copies, the line ends in "(dmg): 5
            // / 10 / 15 → N=2 = 10".
            lines.push_back(name + " (" + key + "): " + joined_values(track) +
                            " → N=" + std::to_string(copies) + " = " +
                            value_text(at_level(track, copies)));
        }
    }
    if (!lines.empty()) return lines_joined(lines);

    // The presence of valueList decides, not its content: when it is there but empty, the effect's
    // values are not consulted and the search goes on to the named values.
    const Dict& list = dict::has(card, "valueList")
                           ? dict::get_array(card, "valueList")
                           : dict::get_array(dict::get_object(card, "effect"), "values");
    if (!list.empty()) {
        return "Эффект(N) = значения[min(N, " + std::to_string(list.size()) +
               ") − 1]\nЗначения: " + joined_values(list) + "\nПри N = " +
               std::to_string(copies) + ": " + value_text(at_level(list, copies));
    }

    for (const auto& [key, value] : dict::get_object(card, "values").items()) {
        if (!value.is_array() || value.empty()) continue;
        std::string shown = key;
        // The key "damage.value" is shown as "damage".
        replace_all(shown, ".value", "");
        lines.push_back(shown + ": " + value_text(at_level(value, copies)));
    }
    if (!lines.empty()) return "Значения из данных способности:\n" + lines_joined(lines);
    return "Отдельная числовая формула в данных этой способности не задана.";
}

std::string HudData::highlighted(std::string_view value) {
    std::string escaped(value);
    // Escaping comes before matching, because the byte ranges are measured in the escaped text.
    // Done after the tags went in, it would break their own brackets too.
    replace_all(escaped, "[", "[lb]");

    const std::vector<Glyph> glyphs = decode(escaped);
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // byte ranges, left to right
    std::size_t at = 0;
    while (at < glyphs.size()) {
        const std::size_t length = match_at(glyphs, at);
        if (length == 0) {
            ++at;
            continue;
        }
        const std::size_t end = at + length;
        // A range ends where the next glyph begins, which covers multi-byte letters; a match at
        // the end of the text has no next glyph and ends at the text's size.
        spans.emplace_back(glyphs[at].begin, end < glyphs.size() ? glyphs[end].begin : escaped.size());
        at = end;
    }
    // From the last match back, so inserted tags never move the earlier ranges.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        // The closing tag goes in first, since inserting at the range's end leaves its start
        // valid. "5 HP" becomes "[color=#edca79]5[/color] HP".
        escaped.insert(span->second, "[/color]");
        escaped.insert(span->first, "[color=#edca79]");
    }
    return escaped;
}
