/*
 * Pins down which waiting connection is closed to make room for a new one, and which text counts
 * as a connection's source when those bounds are applied.
 */
#include "net/connection_admission.h"

#include <gtest/gtest.h>

TEST(ConnectionAdmission, TheOldestGivesWayNeverTheNewcomer) {
    // Bounds of 2 per source and 4 overall; `admitted` is out of list order on purpose.
    const std::vector<WaitingConnection> two_from_a = {{"a", 7}, {"a", 3}};
    // The smallest `admitted` is c's 2, yet the expected victim is index 3: a holds two places,
    // the most of any source, and its 4 is older than its 9.
    const std::vector<WaitingConnection> full = {{"b", 5}, {"a", 9}, {"c", 2}, {"a", 4}};
    const std::vector<WaitingConnection> full_even = {{"b", 5}, {"c", 8}, {"d", 2}, {"e", 4}};
    struct Row {
        const char* what;
        const std::vector<WaitingConnection>* waiting;
        const char* source;
        // An index into `waiting`, not an `admitted` value; nullopt means nobody has to go.
        std::optional<std::size_t> victim;
    };
    const std::vector<WaitingConnection> none;
    const Row rows[] = {
        {"an empty listener", &none, "a", std::nullopt},
        {"room below both bounds", &two_from_a, "b", std::nullopt},
        {"its own source at its bound: its oldest", &two_from_a, "a", 1},
        {"full overall: the oldest of the source holding most", &full, "d", 3},
        {"full overall, its own source at its bound", &full, "a", 3},
        {"full overall, every source alike: the oldest", &full_even, "f", 2},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(admission_victim(*row.waiting, row.source, 2, 4), row.victim) << row.what;
    }
}

TEST(ConnectionAdmission, SourcesAreAddressesOrIPv6Networks) {
    EXPECT_EQ(admission_source(QHostAddress("127.0.0.2")), "127.0.0.2");
    // An IPv4 address mapped into IPv6 counts as the plain IPv4 one, so both spellings share one
    // quota.
    EXPECT_EQ(admission_source(QHostAddress("::ffff:10.0.0.7")), "10.0.0.7");
    // One machine holds a whole /64: its addresses count together, another network apart.
    const std::string a = admission_source(QHostAddress("2001:db8:1:2::1"));
    EXPECT_EQ(a, admission_source(QHostAddress("2001:db8:1:2:ffff:1:2:3")));
    EXPECT_NE(a, admission_source(QHostAddress("2001:db8:1:3::1")));
}
