/*
 * Returns five app_core singletons to their first-use state, and wraps each test of the fixture in
 * that reset, nested inside UserDirTest's own set-up and tear-down.
 */
#include "support/reset_app_services.h"

#include "app_core/display_backend.h"
#include "app_core/game_audio.h"
#include "app_core/game_settings.h"
#include "app_core/graphics_quality.h"
#include "app_core/profile_store.h"

void reset_app_services_for_tests() {
    GameSettings::reset_for_tests();
    ProfileStore::reset_for_tests();
    GraphicsQuality::reset_for_tests();
    DisplayBackend::reset_for_tests();
    GameAudio::reset_for_tests();
}

void AppUserDirTest::SetUp() {
    // The base goes first, so the user folder already points at the temporary one when the app
    // services are reset.
    UserDirTest::SetUp();
    reset_app_services_for_tests();
}

void AppUserDirTest::TearDown() {
    reset_app_services_for_tests();
    UserDirTest::TearDown();
}
