#pragma once
// Puts every process-wide service of app_core (settings, profile, graphics followers, the
// installed display backend, the audio mixer) back to its first-use state, and a fixture that does
// so around each test with the user folder pointed at a temporary folder. Only for test
// programs that link app_core.

#include "support/temp_dir.h"

void reset_app_services_for_tests();

class AppUserDirTest : public UserDirTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};
