// A record freed after its thread's spare pools are gone (one kept by an owner that lives as
// long as the thread, such as a host kept for the whole run) must free its buffers itself.
#include "services/duel_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

TEST(DuelRecord, ARecordOutlivingItsThreadsPoolsFreesItsBuffersItself) {
    bool freed_after = false;
    std::thread worker([&freed_after] {
        // Made before the pools, so the thread destroys it after them.
        struct Holder {
            std::optional<DuelRecord> record;
            bool* freed = nullptr;
            ~Holder() {
                record.reset();
                *freed = true;
            }
        };
        thread_local Holder holder;
        holder.freed = &freed_after;
        DuelRecord first;
        first.states = DuelRecord::state_buffer();  // the pools come to be here
        holder.record.emplace();
        holder.record->states = DuelRecord::state_buffer();
        holder.record->states.resize(holder.record->states.capacity() + 1);
    });
    worker.join();
    // Under the address sanitizer a buffer handed to a destroyed pool is reported above.
    EXPECT_TRUE(freed_after);
}

}  // namespace
