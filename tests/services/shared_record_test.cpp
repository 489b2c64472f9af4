// A fighter reads the catalogue's and the build's records where they are (SharedRecord): no
// write of a fighter may reach them, and a duel must leave both as they were.
#include "services/shared_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/gladiator_db.h"
#include "sample_fighters.h"
#include "services/combat_service.h"
#include "support/temp_dir.h"

namespace {

// Lends a record to a SharedRecord, writes through it in several ways and checks that the write
// lands in an own copy while the source and an earlier copy keep their values. The duel test then
// does the same at full scale: each roster hero fights the next one and a creep, and the builds
// and catalogue entries are compared with copies taken beforehand.
TEST(SharedRecord, EveryWriteGoesToAnOwnCopyAndTheLentRecordStays) {
    const Dict source{{"chance", 0.5}, {"logics", Dict::array({1, 2})}};
    struct Write {
        const char* name;
        void (*apply)(SharedRecord&);
        Dict expected;
    };
    const std::vector<Write> writes{
        {"key", [](SharedRecord& r) { r["chance"] = 1.0; },
         Dict{{"chance", 1.0}, {"logics", Dict::array({1, 2})}}},
        {"nested", [](SharedRecord& r) { r["logics"][0] = 7; },
         Dict{{"chance", 0.5}, {"logics", Dict::array({7, 2})}}},
        {"edit", [](SharedRecord& r) { r.edit().erase("chance"); },
         Dict{{"logics", Dict::array({1, 2})}}},
        {"assign", [](SharedRecord& r) { r = Dict::array({"x"}); }, Dict::array({"x"})},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        SharedRecord record;
        record.lend(source);
        // Taken while the record is still lent, so the write below must not show through it
        // either.
        SharedRecord copy = record;
        write.apply(record);
        EXPECT_FALSE(record.lent());
        EXPECT_EQ(record, write.expected);
        EXPECT_EQ(copy, source);
        EXPECT_EQ(source, (Dict{{"chance", 0.5}, {"logics", Dict::array({1, 2})}}));
        // Releasing comes after the write, and must leave the source intact too.
        record.release();
        copy.release();
        EXPECT_EQ(source["chance"], 0.5);
    }
    SharedRecord list;
    // Lends a nested list, so an append must not grow the array inside the source.
    list.lend(source["logics"]);
    list.push_back(3);
    EXPECT_EQ(list, Dict::array({1, 2, 3}));
    EXPECT_EQ(source["logics"].size(), 2u);
}

class SharedRecordDuel : public UserDirTest {};

TEST_F(SharedRecordDuel, DuelsLeaveTheBuildsAndTheHeroCatalogueAsTheyWere) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    // With a single hero, the wrap-around below would pit it against itself.
    ASSERT_GE(roster.size(), 2u);
    std::vector<Dict> heroes_before;
    // Full copies taken before any duel, since the catalogue's own entries are what a stray write
    // would change.
    for (const std::string& id : roster) heroes_before.push_back(GladiatorDB::get_gladiator(id));
    CombatService service(5);
    for (size_t i = 0; i < roster.size(); ++i) {
        SCOPED_TRACE(roster[i]);
        const Dict left = sample_fighters::carded_bot(roster[i], 1, i, 7, 5);
        const Dict right = sample_fighters::carded_bot(roster[(i + 1) % roster.size()], 2, i, 7, 3);
        const Dict left_before = left, right_before = right;
        (void)service.simulate_duel_record(4, left, right);
        (void)service.simulate_creep_duel_record(4, left, sample_fighters::plain_creep(4));
        EXPECT_EQ(left, left_before);
        EXPECT_EQ(right, right_before);
    }
    for (size_t i = 0; i < roster.size(); ++i)
        EXPECT_EQ(GladiatorDB::get_gladiator(roster[i]), heroes_before[i]) << roster[i];
}

}  // namespace
