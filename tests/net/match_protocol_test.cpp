/*
 * Checks how the match protocol turns address text into host, port and secure flag and then a URL,
 * and how messages pass between Dict and JSON text. Bad input does not throw: a bad port falls
 * back to the default, and an unreadable packet decodes to an empty object, which is what callers
 * have to test for. Two helpers read a message's stamp and move its deadlines from one clock to
 * another.
 */
#include "net/match_protocol.h"

#include <gtest/gtest.h>

TEST(MatchProtocol, SplitAddressTable) {
    struct Row {
        const char* raw;
        const char* host;
        int port;
        bool secure;
    };
    // An unusable port such as 0, 70000 or abc is replaced with 7777 while the host is kept.
    // Several colons make the whole text the host, so the end of "fe80::1:7777" is not taken for a
    // port.
    const Row rows[] = {
        {"", "127.0.0.1", 7777, false},
        {"   ", "127.0.0.1", 7777, false},
        {" example.org:9000 ", "example.org", 9000, false},
        {"ws://example.org", "example.org", 7777, false},
        {"wss://example.org", "example.org", 7777, true},
        {"wss://example.org:443", "example.org", 443, true},
        {"example.org:0", "example.org", 7777, false},
        {"example.org:abc", "example.org", 7777, false},
        {"example.org:70000", "example.org", 7777, false},  // no TCP port
        {"example.org:-5", "example.org", 7777, false},
        {":9000", ":9000", 7777, false},  // a leading colon is no port
        {"ws://:9000", ":9000", 7777, false},
        {"::1", "::1", 7777, false},  // IPv6: the whole text
        {"fe80::1:7777", "fe80::1:7777", 7777, false},
    };
    for (const Row& row : rows) {
        const Dict a = MatchProtocol::split_address(row.raw);
        EXPECT_EQ(dict::get_string(a, "host"), row.host) << row.raw;
        EXPECT_EQ(dict::get_int(a, "port"), row.port) << row.raw;
        EXPECT_EQ(dict::get_bool(a, "secure"), row.secure) << row.raw;
    }
}

TEST(MatchProtocol, SecureAddressesNeverBecomePlainUrls) {
    // split_address removes the scheme from the host, so the secure flag alone carries it to url;
    // losing the flag would turn wss into ws.
    EXPECT_EQ(MatchProtocol::url(MatchProtocol::split_address("wss://h.example:8443")),
              "wss://h.example:8443");
    EXPECT_EQ(MatchProtocol::url(MatchProtocol::split_address("ws://h.example")),
              "ws://h.example:7777");
    EXPECT_EQ(MatchProtocol::url(MatchProtocol::split_address("")), "ws://127.0.0.1:7777");
}

TEST(MatchProtocol, DecodeTable) {
    // 0xC3 opens a two-byte UTF-8 character and 0x28 cannot continue it, so the braces and quotes
    // are in order and just the text is invalid.
    const std::string bad_utf8 =
        std::string("{\"t\":\"hello\",\"name\":\"") + char(0xC3) + char(0x28) + "\"}";
    // Valid JSON that is not an object is refused like broken JSON, and so is anything after the
    // first object, as in "{} {}".
    const std::string not_object[] = {"",        "[1,2]", "42",    "\"text\"", "null",
                                      "{\"t\":", "true",  "{} {}", bad_utf8,   "\x89PNG"};
    for (const std::string& packet : not_object) {
        const Dict d = MatchProtocol::decode(packet);
        EXPECT_TRUE(d.is_object() && d.empty()) << packet;
    }
    const Dict hello = MatchProtocol::decode(R"({"t":"hello","id":"dev_a","stamp":12.0})");
    EXPECT_EQ(dict::get_string(hello, "t"), "hello");
    // Deep nesting from a hostile peer parses (or fails) without exhausting the stack.
    EXPECT_TRUE(MatchProtocol::decode(std::string(200000, '[')).empty());
}

// A well-formed message nested a hundred thousand deep used to decode, and the first copy of
// it (a "state" message is copied to shift its deadlines) overflowed the stack.
TEST(MatchProtocol, DecodeRefusesNestingDeeperThanTheLimit) {
    // nested(3) is the message object holding "[[]]", three levels in all.
    const auto nested = [](int levels) {
        const int inner = levels - 1;  // the message object is the first level
        return R"({"t":"state","state":)" + std::string(inner, '[') + std::string(inner, ']') + "}";
    };
    const Dict at_limit = MatchProtocol::decode(nested(MatchProtocol::MAX_DEPTH));
    EXPECT_EQ(dict::get_string(at_limit, "t"), "state");
    EXPECT_EQ(MatchProtocol::decode(MatchProtocol::encode(Dict(at_limit))), at_limit);
    EXPECT_TRUE(MatchProtocol::decode(nested(MatchProtocol::MAX_DEPTH + 1)).empty());
    EXPECT_TRUE(MatchProtocol::decode(nested(100000)).empty());
    // Brackets inside texts (escaped quotes included) are no nesting.
    const std::string brackets = std::string(200, '[') + "\\\"" + std::string(200, '{');
    // The text holds a backslash and a quote between the brackets. A depth count that took this
    // quote for the end of the text would go on to count the 200 braces after it.
    EXPECT_EQ(dict::get_string(MatchProtocol::decode(R"({"t":"chat","text":")" + brackets + "\"}"), "text"),
              std::string(200, '[') + "\"" + std::string(200, '{'));
}

TEST(MatchProtocol, EncodeIsCompactAndRoundTrips) {
    // The stamp lies just below 2^53, 9007199254740992, so even a peer that keeps numbers as
    // doubles returns it exactly.
    const Dict message = {{"t", "ping"}, {"stamp", 9007199254740000LL}, {"list", {1, 2.5, "x"}}};
    const std::string text = MatchProtocol::encode(message);
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
    const Dict back = MatchProtocol::decode(text);
    EXPECT_EQ(back, message);
    EXPECT_EQ(MatchProtocol::stamp_of(back), 9007199254740000LL);
    // Invalid UTF-8 in a record is replaced, not thrown.
    EXPECT_FALSE(MatchProtocol::encode(Dict{{"name", std::string(1, char(0xFF))}}).empty());
}

TEST(MatchProtocol, StampReadsAsWholeNumber) {
    EXPECT_EQ(MatchProtocol::stamp_of(Dict{{"stamp", 1234.0}}), 1234);
    // Text is not converted, even when it spells a number; -1 stands for no usable stamp.
    EXPECT_EQ(MatchProtocol::stamp_of(Dict{{"stamp", "1234"}}), -1);
    EXPECT_EQ(MatchProtocol::stamp_of(Dict::object()), -1);
}

TEST(MatchProtocol, ShiftMovesOnlyNonZeroDeadlines) {
    const Dict state = {{"endsAt", 0}, {"hudEndsAt", 12.5}, {"round", 3}};
    // The deadline 12.5 is 2.5 after the old clock's 10, so it becomes 100 + 2.5 = 102.5 on the
    // new one. Zero is left alone, as shifting it would make a deadline out of none.
    const Dict shifted = MatchProtocol::shift_deadlines(state, 10.0, 100.0);
    EXPECT_EQ(dict::get_float(shifted, "endsAt"), 0.0);
    EXPECT_DOUBLE_EQ(dict::get_float(shifted, "hudEndsAt"), 102.5);
    EXPECT_EQ(dict::get_int(shifted, "round"), 3);
    // A deadline the record lacks is not added.
    EXPECT_FALSE(dict::has(MatchProtocol::shift_deadlines(Dict{{"round", 1}}, 1.0, 2.0), "endsAt"));
}
