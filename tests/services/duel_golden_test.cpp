// A fixed set of seeded duels (roster heroes with cards, a creep duel) must give exactly the
// records they gave when this value was taken: the simulator may get faster, its results may
// not move by a single byte. Change the value only together with a deliberate rule change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/fnv1a.h"
#include "data/gladiator_db.h"
#include "sample_fighters.h"
#include "services/combat_service.h"
#include "support/temp_dir.h"

namespace {

uint64_t fnv1a(uint64_t hash, const std::string& text) {
    Fnv1a h{hash};
    h.add(text);
    return h.value;
}

Dict carded_state(const std::string& hero_id, int index, size_t shift) {
    return sample_fighters::carded_bot(hero_id, index, shift, 7, 5);
}

Dict creep_state(int round) { return sample_fighters::plain_creep(round); }

class DuelGolden : public UserDirTest {};

TEST_F(DuelGolden, SeededDuelsRepeatTheirRecordedResults) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    ASSERT_GE(roster.size(), 7u);
    CombatService service(20261231);
    uint64_t hash = Fnv1a::OFFSET;
    for (size_t i = 0; i < roster.size(); ++i) {
        const Dict result = service.simulate_duel(
            static_cast<int>(1 + i % 6), carded_state(roster[i], 1, i),
            carded_state(roster[(i + 3) % roster.size()], 2, i + 2));
        hash = fnv1a(hash, result.dump());
    }
    hash = fnv1a(hash, service.simulate_creep_duel(4, carded_state("zuus", 1, 4), creep_state(4)).dump());
    hash = fnv1a(hash, service.simulate_creep_duel(9, carded_state(roster[0], 3, 1), creep_state(9)).dump());
    EXPECT_EQ(hash, 11098638450388486070ull);
}

// A record made without its presentation (a playback nobody watches) must come from the very
// same duel: same draws, same winner, the same states with the same health and damage.
TEST_F(DuelGolden, BareRecordsFollowTheWholeOnesStateByState) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    CombatService whole(77), bare(77);
    bare.set_presentation_kept(false);
    for (size_t i = 0; i < roster.size(); ++i) {
        SCOPED_TRACE(roster[i]);
        const Dict left = carded_state(roster[i], 1, i);
        const Dict right = carded_state(roster[(i + 5) % roster.size()], 2, i + 1);
        const bool creep = i % 4 == 3;
        const DuelRecord a = creep ? whole.simulate_creep_duel_record(3, left, creep_state(3))
                                   : whole.simulate_duel_record(3, left, right);
        const DuelRecord b = creep ? bare.simulate_creep_duel_record(3, left, creep_state(3))
                                   : bare.simulate_duel_record(3, left, right);
        EXPECT_FALSE(a.bare);
        EXPECT_TRUE(b.bare);
        EXPECT_EQ(a.winnerId, b.winnerId);
        EXPECT_EQ(a.s11Progress, b.s11Progress);
        EXPECT_EQ(a.snapshots, b.snapshots);
        ASSERT_EQ(a.states.size(), b.states.size());
        for (size_t k = 0; k < a.states.size(); ++k) {
            for (auto [x, y] : {std::pair{&a.states[k].left, &b.states[k].left},
                                std::pair{&a.states[k].right, &b.states[k].right}}) {
                ASSERT_EQ(x->constants->playerId, y->constants->playerId);
                ASSERT_EQ(x->hp, y->hp) << "state " << k;
                ASSERT_EQ(x->damageStats->total, y->damageDealt) << "state " << k;
            }
            ASSERT_EQ(a.states[k].elapsed, b.states[k].elapsed);
        }
        ASSERT_EQ(a.timeline.size(), b.timeline.size());
        for (size_t m = 0; m < a.timeline.size(); ++m)
            ASSERT_EQ(a.entry_time(m), b.entry_time(m));
    }
    // The whole record is still whole from a service that keeps bare typed records.
    EXPECT_EQ(bare.simulate_duel(2, carded_state("zuus", 1, 0), carded_state(roster[0], 2, 1)),
              whole.simulate_duel(2, carded_state("zuus", 1, 0), carded_state(roster[0], 2, 1)));
}

// An entry made from an earlier one of the same duel, as the playback makes them, must be the
// very entry made whole: stepping one moment, skipping moments, and from an entry the
// playback sent or held (vitals marked, cues given back or dropped), whichever cues are lent
// out at the time, and with cue records an earlier chain gave back.
TEST_F(DuelGolden, EntriesMadeFromEarlierOnesAreTheWholeOnes) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    CombatService service(91);
    for (size_t i = 0; i < roster.size(); i += 3) {
        SCOPED_TRACE(roster[i]);
        DuelRecord record = service.simulate_duel_record(
            4, carded_state(roster[i], 1, i), carded_state(roster[(i + 2) % roster.size()], 2, i));
        ASSERT_GT(record.timeline.size(), 10u);
        for (const size_t stride : {size_t{1}, size_t{7}}) {
            Dict entry = record.lent_entry_dict(0);
            for (size_t m = stride; m < record.timeline.size(); m += stride) {
                if (m % 3 == 0) {
                    record.hold_entry(entry, m - stride);
                } else if (m % 2 == 0) {
                    entry["attackStarts"] = Dict::array();
                    entry["attackImpacts"] = Dict::array();
                    for (const char* side : {"left", "right"}) entry[side]["instantVitals"] = false;
                }
                entry = record.next_entry_dict(std::move(entry), m - stride, m);
                Dict whole = record.entry_dict(m);
                // The playback marks the vitals of every entry it sends.
                DuelRecord::set_instant_vitals(entry, true);
                for (const char* side : {"left", "right"}) whole[side]["instantVitals"] = true;
                ASSERT_EQ(entry.dump(), whole.dump()) << "moment " << m;
            }
            // The cue records go to the next chain, this duel's or another's, to be filled
            // for its own cues.
            dict::release(entry);
            record.release_cue_records();
        }
    }
}

// The whole record hands the blocks it built over to the result: whatever was asked of the
// duel before or after it (entries, the whole record again) must not see the difference.
TEST_F(DuelGolden, TheWholeRecordIsTheSameWhateverWasAskedBefore) {
    const std::vector<std::string> roster = GladiatorDB::all_ids();
    CombatService service(53);
    for (size_t i = 0; i < roster.size(); i += 4) {
        SCOPED_TRACE(roster[i]);
        const DuelRecord record = service.simulate_duel_record(
            5, carded_state(roster[i], 1, i), carded_state(roster[(i + 1) % roster.size()], 2, i));
        ASSERT_GT(record.timeline.size(), 10u);
        // Entries first build and keep every block they show.
        std::vector<std::string> entries;
        for (size_t m = 0; m < record.timeline.size(); ++m)
            entries.push_back(record.entry_dict(m).dump());
        const Dict first = record.to_dict();
        const Dict& presentation = first["presentation"];
        ASSERT_EQ(presentation.size(), entries.size());
        for (size_t m = 0; m < entries.size(); ++m)
            ASSERT_EQ(presentation[m].dump(), entries[m]) << "moment " << m;
        for (size_t m = 0; m < entries.size(); m += 5)
            ASSERT_EQ(record.entry_dict(m).dump(), entries[m]) << "moment " << m;
        EXPECT_EQ(record.to_dict().dump(), first.dump());
    }
}

}  // namespace
