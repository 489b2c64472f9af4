#pragma once
// S11Data: the style definitions of data/s11/styles.json (Russian name, description with
// %field% placeholders, passive bonuses by style level 1-4). Loaded once on first use and kept
// for the process; a missing or broken file leaves an empty list, so every style is named by
// its id and gives no bonus.

#include <string>
#include <string_view>

#include "core/dict.h"

class S11Data {
public:
    // Every style record, in file order.
    static const Dict& styles();
    // The record with that id, or an empty object.
    static const Dict& get_style(const std::string& id);
    // The record's name_ru when it has that field, else the id.
    static std::string style_name(const std::string& id);

    // The passive bonus of a style at a level >= 1: the field's value at index
    // min(level, size) - 1, or 0 when the style, the field or its values are missing.
    static double passive_value(std::string_view style_id, std::string_view field, int level);

    static void reset_for_tests();
};
