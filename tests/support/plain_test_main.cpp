// Test entry point for folders without Qt: the process is tuned as the game tunes its own, so
// the match tests allocate as a match in the game does.
#include <gtest/gtest.h>

#include "core/process_tuning.h"

int main(int argc, char** argv) {
    process_tuning::keep_freed_heap();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
