/*
 * Checks that slots run in connection order, and that one removed by an earlier slot during the
 * same emit is skipped.
 */
#include "core/signal.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Signal, SlotsRunInOrderAndMayDisconnectDuringEmit) {
    Signal<int> signal;
    std::vector<int> calls;
    // Declared ahead of the first slot, which captures it by reference and reads the id assigned
    // later.
    Signal<int>::Connection second = 0;
    signal.connect([&](int v) {
        calls.push_back(v);
        signal.disconnect(second);  // removed mid-emit: must not run
    });
    second = signal.connect([&](int v) { calls.push_back(v * 10); });
    signal.connect([&](int v) { calls.push_back(v * 100); });
    signal.emit(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 100}));
    signal.disconnect_all();
    signal.emit(2);
    EXPECT_EQ(calls.size(), 2u);
}
