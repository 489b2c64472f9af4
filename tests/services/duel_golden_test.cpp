// A fixed set of seeded duels (roster heroes with cards, a creep duel) must give exactly the
// records they gave when this value was taken: the simulator may get faster, its results may
// not move by a single byte. Change the value only together with a deliberate rule change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/fnv1a.h"
#include "data/gladiator_db.h"
#include "services/combat_service.h"
#include "services/sample_fighters.h"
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

}  // namespace
