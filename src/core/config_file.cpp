/*
 * Turns configuration text into an ordered tree of sections and keys and back. load reads and
 * checks a file, then hands its text to parse, which goes line by line and stores what parse_value
 * accepts through set_value. text walks the same tree and writes each value with value_text, and
 * save passes that to UserFileStore. The typed getters all look a value up through value and
 * report a wrong type through warn_mistyped. Both load and parse reset the tree and the two
 * counters first, so the counts belong to the latest content.
 */
#include "core/config_file.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "core/console.h"
#include "core/user_file_store.h"

namespace fs = std::filesystem;

namespace {

// Strips '\r' as well, so files with CRLF line ends parse the same. The result is a view into the
// argument and lives no longer than its text.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Leaves out '=', brackets, spaces and comment signs, which would make a written header or key
// line ambiguous when read back.
bool is_name(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '/';
        if (!ok) return false;
    }
    return true;
}

// A file with NUL bytes or broken UTF-8 is not one we wrote, nor a hand edit of one.
bool is_text(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        int follow = 0;
        if (c < 0x80) {
            follow = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
        } else {
            // Reached by a stray continuation byte, by 0xC0 and 0xC1, and by anything above 0xF4;
            // none of these can start a UTF-8 character.
            return false;
        }
        // Keeps s[i + k] below in range when the text ends inside a character: for the two bytes
        // E2 82, follow is 2 and 0 + 2 >= 2 rejects it.
        if (i + follow >= s.size() && follow > 0) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) return false;
        }
        i += follow + 1;
    }
    return true;
}

// The three words for non-finite reals must match those parse_value tests for, since JSON itself
// cannot read them.
std::string real_text(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return Dict(v).dump();
}

// Calls itself for the elements of arrays and objects; top is true only for the value written
// directly after "key=".
void write_value(std::string& out, const Dict& v, bool top) {
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // JSON has no literal for a non-finite real; inside a container it is written as null.
        out += (std::isfinite(d) || top) ? real_text(d) : "null";
    } else if (v.is_string()) {
        // The replace handler substitutes broken UTF-8 where the default one would throw. Line
        // breaks come out escaped, so a value never spreads over two lines of the file.
        out += v.dump(-1, ' ', false, Dict::error_handler_t::replace);
    } else if (v.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& e : v) {
            if (!first) out += ", ";
            first = false;
            write_value(out, e, false);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += Dict(it.key()).dump(-1, ' ', false, Dict::error_handler_t::replace);
            out += ": ";
            write_value(out, it.value(), false);
        }
        out += '}';
    } else {
        out += v.dump();
    }
}

}  // namespace

std::string ConfigFile::value_text(const Dict& value) {
    std::string out;
    write_value(out, value, true);
    return out;
}

std::optional<Dict> ConfigFile::parse_value(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    if (text == "nan") return Dict(std::numeric_limits<double>::quiet_NaN());
    if (text == "inf") return Dict(std::numeric_limits<double>::infinity());
    if (text == "-inf") return Dict(-std::numeric_limits<double>::infinity());
    // With exceptions off, bad input comes back as a discarded value. The whole text must be one
    // literal, so 0.9 ; loud is refused: a comment needs its own line.
    Dict parsed = Dict::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

ConfigFile::LoadStatus ConfigFile::load(const fs::path& path) {
    // Reset here as well as in parse, because the early returns below never reach parse and must
    // still leave the object empty.
    sections_ = Dict::object();
    broken_lines_ = 0;
    mistyped_reads_ = 0;
    source_ = path.filename().string();
    std::error_code ec;
    if (!fs::exists(path, ec)) return LoadStatus::Missing;
    // A path that exists but is not a regular file, such as a folder, ends up as Unreadable, not
    // Missing.
    const auto text = fs::is_regular_file(path, ec) ? UserFileStore::read_text(path) : std::nullopt;
    if (!text) {
        console::warn("Cannot read " + path.string());
        return LoadStatus::Unreadable;
    }
    if (!is_text(*text)) {
        console::warn(path.string() + " is not a text file");
        return LoadStatus::Unreadable;
    }
    parse(*text, source_);
    return LoadStatus::Ok;
}

void ConfigFile::parse(std::string_view text, const std::string& source) {
    sections_ = Dict::object();
    broken_lines_ = 0;
    mistyped_reads_ = 0;
    source_ = source;
    // A leading byte order mark would hide the '[' of the first header, and the keys under it
    // would then be skipped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    // Keys are only taken inside a section whose header could be read; after a broken header
    // its keys would otherwise land in the section before it.
    std::optional<std::string> section;
    int line_no = 0;
    std::size_t pos = 0;
    // pos may equal the size, which yields one last empty line after a final newline; text.size()
    // + 1 is what ends the loop.
    while (pos <= text.size()) {
        const auto end = text.find('\n', pos);
        const std::string_view raw =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++line_no;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        // Only counts and warns; each caller must continue afterwards so that the line is not
        // stored.
        auto broken = [&](const std::string& why) {
            ++broken_lines_;
            console::warn(source_ + ":" + std::to_string(line_no) + ": " + why +
                          "; the default is kept");
        };

        if (line.front() == '[') {
            // A lone "[" fails the test for ']' and "[]" gives an empty name; is_name refuses
            // both.
            const std::string_view name =
                line.back() == ']' ? trim(line.substr(1, line.size() - 2)) : std::string_view{};
            if (!is_name(name)) {
                section.reset();
                broken("unreadable section header");
                continue;
            }
            section = std::string(name);
            // A header that appears twice continues the earlier section, since add_section leaves
            // an existing one alone.
            add_section(*section);
            continue;
        }
        // Splits at the first '=', so a value may contain more of them: title="a=b" has the key
        // title.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            broken("not a key=value line");
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        if (!is_name(key)) {
            broken("unreadable key");
            continue;
        }
        if (!section) {
            broken("key '" + std::string(key) + "' outside a readable section");
            continue;
        }
        auto parsed = parse_value(line.substr(eq + 1));
        if (!parsed) {
            broken("unreadable value of '" + std::string(key) + "'");
            continue;
        }
        // When a key is repeated in a section, the last readable value wins.
        set_value(*section, std::string(key), std::move(*parsed));
    }
}

std::string ConfigFile::text() const {
    std::string out;
    bool first = true;
    for (auto it = sections_.begin(); it != sections_.end(); ++it) {
        if (!first) out += '\n';
        first = false;
        out += '[' + it.key() + "]\n";
        for (auto kv = it.value().begin(); kv != it.value().end(); ++kv) {
            out += kv.key() + '=' + value_text(kv.value()) + '\n';
        }
    }
    return out;
}

bool ConfigFile::save(const fs::path& path) const {
    return UserFileStore::write_text(path, text());
}

bool ConfigFile::has_section(std::string_view section) const {
    return dict::find(sections_, section) != nullptr;
}

bool ConfigFile::has_key(std::string_view section, std::string_view key) const {
    return value(section, key) != nullptr;
}

std::vector<std::string> ConfigFile::sections() const {
    std::vector<std::string> out;
    for (auto it = sections_.begin(); it != sections_.end(); ++it) out.push_back(it.key());
    return out;
}

std::vector<std::string> ConfigFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    const Dict* s = dict::find(sections_, section);
    if (!s) return out;
    for (auto it = s->begin(); it != s->end(); ++it) out.push_back(it.key());
    return out;
}

// The pointer leads into the stored tree, so do not keep it across load, parse or set_value.
const Dict* ConfigFile::value(std::string_view section, std::string_view key) const {
    const Dict* s = dict::find(sections_, section);
    return s ? dict::find(*s, key) : nullptr;
}

void ConfigFile::add_section(const std::string& section) {
    // Without the test, a repeated header or a further set_value would empty the section.
    if (!has_section(section)) sections_[section] = Dict::object();
}

// Names are stored unchecked, and only those is_name accepts can be read back by parse.
void ConfigFile::set_value(const std::string& section, const std::string& key, Dict value) {
    add_section(section);
    sections_[section][key] = std::move(value);
}

// Counts reads, not keys: asking twice for the same mistyped key adds two.
void ConfigFile::warn_mistyped(std::string_view section, std::string_view key,
                               std::string_view expected) const {
    ++mistyped_reads_;
    console::warn(source_ + ": [" + std::string(section) + "] " + std::string(key) + " is not " +
                  std::string(expected) + "; the default is kept");
}

std::optional<double> ConfigFile::get_real(std::string_view section, std::string_view key) const {
    const Dict* v = value(section, key);
    if (!v) return std::nullopt;
    if (v->is_number()) return dict::as_float(*v);
    warn_mistyped(section, key, "a number");
    return std::nullopt;
}

std::optional<int64_t> ConfigFile::get_integer(std::string_view section,
                                               std::string_view key) const {
    const Dict* v = value(section, key);
    if (!v) return std::nullopt;
    // Must come before is_number_integer, which is also true for unsigned values. One above the
    // int64 maximum, such as 9223372036854775808, falls through to the warning.
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return static_cast<int64_t>(u);
        }
    } else if (v->is_number_integer()) {
        return v->get<int64_t>();
    } else if (v->is_number_float()) {
        const double d = v->get<double>();
        // 2^63 bounds the reals that convert to int64 without overflow.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) {
            return static_cast<int64_t>(d);
        }
    }
    warn_mistyped(section, key, "an integer");
    return std::nullopt;
}

std::optional<bool> ConfigFile::get_bool(std::string_view section, std::string_view key) const {
    const Dict* v = value(section, key);
    if (!v) return std::nullopt;
    // Numbers are not taken as flags: muted=1 gives nothing and a warning.
    if (v->is_boolean()) return v->get<bool>();
    warn_mistyped(section, key, "true or false");
    return std::nullopt;
}

std::optional<std::string> ConfigFile::get_string(std::string_view section,
                                                  std::string_view key) const {
    const Dict* v = value(section, key);
    if (!v) return std::nullopt;
    // Unquoted text does not get this far, since parse already skips it as an unreadable value.
    if (v->is_string()) return v->get<std::string>();
    warn_mistyped(section, key, "a quoted text");
    return std::nullopt;
}
