/*
 * Checks the JSON helpers and the number formatting and rounding functions. The helpers' parser is
 * compared with the library's own reader, which serves as the reference: shape() flattens both
 * results into strings, and these must match for good and malformed texts alike. The remaining
 * cases cover reads with defaults, integer restoration, key sorting, the nesting limit and
 * releasing a record. The number cases are tables of inputs with the exact result expected.
 */
#include "core/dict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/number_text.h"

TEST(Dict, ReadersTakeDefaultsForMissingOrMistypedKeys) {
    const Dict d = Dict::parse(R"({"i": 3, "r": 3.9, "neg": -2.7, "s": "text", "b": true,
                                   "huge": 1e300, "arr": [1], "obj": {"k": 1}, "null": null})");
    EXPECT_EQ(dict::get_int(d, "i"), 3);
    EXPECT_EQ(dict::get_int(d, "r"), 3);     // truncated toward zero
    EXPECT_EQ(dict::get_int(d, "neg"), -2);  // toward zero, not down
    // 1e300 does not fit an int, and a plain cast would be undefined behaviour, so the reader
    // clamps to the largest int.
    EXPECT_EQ(dict::get_int(d, "huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(dict::get_int(d, "s", 7), 7);
    EXPECT_EQ(dict::get_int(d, "missing", 9), 9);
    EXPECT_EQ(dict::get_float(d, "i"), 3.0);
    EXPECT_EQ(dict::get_float(d, "null", 1.5), 1.5);
    EXPECT_EQ(dict::get_string(d, "i", "x"), "x");
    EXPECT_TRUE(dict::get_bool(d, "b"));
    EXPECT_EQ(dict::get_array(d, "obj").size(), 0u);
    EXPECT_TRUE(dict::get_array(d, "arr").is_array());
    EXPECT_TRUE(dict::get_object(d, "arr").is_object());
    // Reading a key from something that is not an object gives the default instead of throwing.
    EXPECT_EQ(dict::get_int(Dict::array(), "i", 4), 4);
}

TEST(Dict, RestoresIntegersAndSortsKeys) {
    Dict d = Dict::parse(R"({"b": 2.0, "a": [1.5, 4.0, {"z": 1.0, "y": "s"}]})");
    // Works in place and reaches into nested arrays: 2.0 and 4.0 become integers, while 1.5 has a
    // fraction and stays real.
    dict::restore_integers(d);
    EXPECT_TRUE(d["b"].is_number_integer());
    EXPECT_TRUE(d["a"][0].is_number_float());
    EXPECT_TRUE(d["a"][1].is_number_integer());
    EXPECT_EQ(d.begin().key(), "b");  // insertion order is kept...
    const Dict sorted = dict::sorted_keys(d);
    EXPECT_EQ(sorted.begin().key(), "a");  // ...until sorted for writing
    EXPECT_EQ(sorted["a"][2].begin().key(), "y");
}

// Every value with its kind, members in their order: what two parses must agree on.
void shape_into(const Dict& v, std::string& out) {
    out.append(v.type_name());
    // type_name() says "number" for signed, unsigned and real alike, so the plus sign marks the
    // unsigned kind. The text [1, -2] becomes "array [number+=1] [number=-2]".
    if (v.is_number_unsigned()) out.push_back('+');
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            out.append(" ").append(it.key()).append(":");
            shape_into(*it, out);
        }
    } else if (v.is_array()) {
        for (const Dict& item : v) {
            out.append(" [");
            shape_into(item, out);
            out.push_back(']');
        }
    } else if (!v.is_discarded()) {
        // The dump separates the other two number kinds, since a real 1 is written as 1.0 and an
        // integer as 1.
        out.append("=").append(v.dump());
    }
}

std::string shape(const Dict& v) {
    std::string out;
    shape_into(v, out);
    return out;
}

TEST(Dict, ParseGivesWhatTheLibraryReaderGives) {
    const char* texts[] = {
        R"({"b": 1, "a": {"y": [1, -2, 3.5, 1e300, 18446744073709551615], "x": null}})",
        R"({"k": 1, "j": 2, "k": {"deep": true}, "j": [3], "k": "last"})",  // repeated keys
        R"([{"a": {"a": {"a": 1, "a": 2}}}, [], {}, [[[]]], "\u0416\n\"", false])",
        R"("just text")", "-0", "0.1", "  42  ", "[1, 2,]", "{\"a\": 1} trailing", "", "{",
        R"({"a": 1, "b": })", "nul", "[1] [2]", R"({"\ud83d\ude00": "\u00e9"})",
        // Numbers at the edges of the integer kinds and of the reals.
        "[9223372036854775807, -9223372036854775808, -9223372036854775809, 999999999999999999]",
        "[18446744073709551616, 1e400, -1e400, 1E+2, 2.5e-3, -0.0, 0e0]",
        "[01]", "[1.]", "[.5]", "[-]", "[1e]", "[+1]", "1true", "[1,]", "{,}", "{\"a\" 1}",
        // Strings: escapes, surrogates, control bytes, UTF-8 well formed or not.
        R"(["\"\\\/\b\f\n\r\t", "\u0000", "\u20AC\u00e9", "\uD83D\uDE00"])",
        R"(["\ud800"])", R"(["\udc00x"])", R"(["\ud800\u0041"])", R"(["\x"])", R"(["\u12G4"])",
        "[\"tab\there\"]", "[\"\x7f\"]", "[\"\xd0\x96\xe2\x82\xac\xf0\x9f\x98\x80\"]",
        "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]", "[\"\xd0\"]",
        "[\"\xe2\x82\"]", "[\"\x80\"]", "\"open",
        // Byte order mark, comments, a NUL after the value, blanks the library does not take.
        "\xef\xbb\xbf{\"a\": 1}", "\xef\xbb{}", "[1] // note", "{\"a\": 1}\f",
        "\r\n\t [true, false, null] \n", "[tru]", "[nulll]", R"({"a": {"b": [{"c": []}]}})",
    };
    // These views are measured up to the first NUL, so the two texts with a NUL inside are added
    // below with explicit lengths.
    std::vector<std::string_view> cases(std::begin(texts), std::end(texts));
    // The library's reader stops at a NUL: what follows it is never read.
    cases.push_back(std::string_view("[1]\0[2", 6));
    cases.push_back(std::string_view("[\"a\0b\"]", 7));
    for (const std::string_view text : cases) {
        // With exceptions turned off, malformed text yields a discarded value, which can be
        // compared like any other outcome.
        const Dict expected = Dict::parse(text.begin(), text.end(), nullptr, false);
        // Shapes are compared because the library's == converts between number kinds and would
        // accept 1 where 1.0 is expected.
        EXPECT_EQ(shape(dict::parse(text)), shape(expected)) << text;
        EXPECT_EQ(dict::parse(text).is_discarded(), expected.is_discarded()) << text;
    }
}

// Outside text nests at most max_depth deep; brackets inside strings do not count, empty
// containers do.
TEST(Dict, UntrustedTextDeeperThanTheLimitIsRefused) {
    // Depth counts open containers: [[]] is 2 deep, so it passes at limit 2 and is refused at 1,
    // while a bare 7 has depth 0 and passes at 0. The brackets inside the quoted string add
    // nothing to its outer array. The row with limit 5 is refused for its missing bracket, not for
    // depth.
    const struct {
        const char* text;
        int max_depth;
        bool refused;
    } rows[] = {
        {"[[]]", 2, false},        {"[[]]", 1, true},  {"[{}]", 1, true},
        {R"({"a": [1]})", 2, false}, {R"(["[[[{{{"])", 1, false}, {"7", 0, false},
        {"[]", 0, true},           {"[[1] ", 5, true}, {R"({"a": {"b": {}}})", 3, false},
    };
    for (const auto& row : rows) {
        const Dict read = dict::parse_untrusted(row.text, row.max_depth);
        EXPECT_EQ(read.is_discarded(), row.refused) << row.text << " " << row.max_depth;
        // The guard is needed because this form of Dict::parse throws on malformed text.
        if (!row.refused) {
            EXPECT_EQ(read, Dict::parse(row.text)) << row.text;
        }
    }
}

// A released record of any shape is null, and a copy taken before keeps every member.
TEST(Dict, ReleaseLeavesNullAndCopiesWhole) {
    const char* texts[] = {
        R"({"a": {"b": [1, {"c": [[], {}, "text"]}], "d": null}, "e": [[[{"f": 2.5}]]]})",
        R"([{}, [], [{"g": [true]}], "long enough text to live outside the string"])", "7",
        R"("word")",
    };
    for (const char* text : texts) {
        Dict record = dict::parse(text);
        const Dict copy = record;
        dict::release(record);
        EXPECT_TRUE(record.is_null()) << text;
        // The expected value is parsed afresh, since the record itself is null by now.
        EXPECT_EQ(copy, dict::parse(text)) << text;
    }
}

TEST(NumberText, WholeRealsKeepOneDecimal) {
    // A whole value keeps ".0" so that it still reads as a real. The row for 1/3 pins the digit
    // limit: its text is shorter than what would restore the same double.
    const std::pair<double, const char*> rows[] = {
        {4.0, "4.0"}, {0.0, "0.0"}, {-3.0, "-3.0"}, {2.5, "2.5"}, {0.1, "0.1"}, {12.25, "12.25"},
        {1.0 / 3.0, "0.33333333333333"}};
    for (const auto& [value, text] : rows) EXPECT_EQ(num::float_text(value), text) << value;
}

TEST(NumberText, RoundingAndTruncation) {
    EXPECT_EQ(num::round_half_away(2.5), 3.0);
    EXPECT_EQ(num::round_half_away(-2.5), -3.0);
    EXPECT_EQ(num::round_half_away(0.49999), 0.0);
    EXPECT_EQ(num::to_int(-3.9), -3);
    // NaN has no integer value and becomes 0, while numbers out of range stop at the nearest limit
    // of the type.
    EXPECT_EQ(num::to_int(std::nan("")), 0);
    EXPECT_EQ(num::to_int(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(num::to_int(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(num::to_int64(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(num::round_to_int(-0.5), -1);
}

// Shifted rounding works on the number as written: the binary products of these values fall
// just below the half.
TEST(NumberText, ShiftedRoundingUsesTheDecimalValue) {
    // The second column shifts the decimal point before rounding half away from zero: 0.565 with 2
    // places is 56.5 and gives 57, while 0.564999 is 56.4999 and gives 56. A negative shift moves
    // it left, so 1234.5 with -2 is 12.345 and gives 12.
    const std::tuple<double, int, int64_t> rows[] = {
        {0.565, 2, 57}, {0.285, 2, 29}, {1.005, 2, 101},  {-0.565, 2, -57}, {0.564999, 2, 56},
        {0.035, 2, 4},  {0.0049, 2, 0}, {0.005, 2, 1},    {7.0, 2, 700},    {0.0, 2, 0},
        {2.5, 0, 3},    {-2.5, 0, -3},  {1234.5, -2, 12}, {0.000001, 2, 0}};
    for (const auto& [value, places, rounded] : rows)
        EXPECT_EQ(num::round_shifted(value, places), rounded) << value << " places " << places;
    EXPECT_EQ(num::round_shifted(std::nan(""), 2), 0);
    // The shifted value would overflow int64, so the result stops at its maximum.
    EXPECT_EQ(num::round_shifted(1e300, 2), std::numeric_limits<int64_t>::max());
}
