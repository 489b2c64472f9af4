#pragma once
// ConfigFile: the codec of the player's configuration files (settings.cfg, profile.cfg and the
// like): named sections of typed keys, read and written as text.
//
//     [audio]
//     master=0.9
//     muted=false
//     title="Вархольт \"II\""
//     resolution=[1920, 1080]
//
// A value is a typed literal: an integer, a real (always written with a point or an exponent,
// so it reads back as a real; nan, inf and -inf are allowed), true or false, a quoted string
// with JSON escapes, or an array or dictionary of such literals in JSON form. Lines starting
// with ';' or '#' are comments. Reading is forgiving: a line it cannot parse is skipped with a
// console warning, so the caller keeps its default for that key. Writing is stable (the same
// sections, keys and values give the same bytes) and atomic (through UserFileStore).
//
// A value object: whoever loads or saves a file owns its ConfigFile for that moment.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"

class ConfigFile {
  public:
    enum class LoadStatus {
        Missing,     // no file at that path
        Ok,          // read; broken lines, if any, were skipped
        Unreadable,  // exists but could not be read, or is not text at all
    };

    // Replaces the content with the file's; nothing stays of what was there before.
    LoadStatus load(const std::filesystem::path& path);
    // Replaces the content with the parsed text; `source` names it in warnings.
    void parse(std::string_view text, const std::string& source);
    // Lines of the last load or parse that were skipped because they could not be read.
    int broken_lines() const { return broken_lines_; }

    std::string text() const;
    // Atomic write; false (with a console error) when the file could not be written.
    bool save(const std::filesystem::path& path) const;

    bool has_section(std::string_view section) const;
    bool has_key(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;
    // The stored value, or nullptr when the key is missing.
    const Dict* value(std::string_view section, std::string_view key) const;
    // Adds the section and key at the end when new; an existing key keeps its place.
    void set_value(const std::string& section, const std::string& key, Dict value);
    // Adds an empty section at the end when it is missing.
    void add_section(const std::string& section);

    // Typed reads. A missing key gives nothing; a key that holds another type gives nothing
    // with a console warning, and counts in mistyped_reads(). An integer reads as a real, and
    // a whole real within range as an integer.
    std::optional<double> get_real(std::string_view section, std::string_view key) const;
    std::optional<int64_t> get_integer(std::string_view section, std::string_view key) const;
    std::optional<bool> get_bool(std::string_view section, std::string_view key) const;
    std::optional<std::string> get_string(std::string_view section, std::string_view key) const;
    int mistyped_reads() const { return mistyped_reads_; }

    // The literal of one value as written after "key=".
    static std::string value_text(const Dict& value);
    // Parses one literal; nothing when it is not one.
    static std::optional<Dict> parse_value(std::string_view text);

  private:
    void warn_mistyped(std::string_view section, std::string_view key,
                       std::string_view expected) const;

    Dict sections_ = Dict::object();
    std::string source_ = "config";
    int broken_lines_ = 0;
    mutable int mistyped_reads_ = 0;
};
