/*
 * Checks path lookup against temporary folders: shipped resources are found, a user folder set for
 * tests is created with its missing parents, and a built file that is absent resolves under the
 * resource root.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

#include "support/reset_services.h"
#include "support/temp_dir.h"

TEST(Paths, FindsShippedResourcesAndHonoursOverrides) {
    reset_services_for_tests();
    EXPECT_TRUE(std::filesystem::exists(Paths::resource("data/s11/styles.json")));
    TempDir dir;
    Paths::set_user_dir_for_tests(dir.path() / "nested" / "user");
    EXPECT_TRUE(std::filesystem::is_directory(Paths::user_dir()));
    EXPECT_EQ(Paths::user_file("settings.cfg"), dir.path() / "nested" / "user" / "settings.cfg");
    // Drops the override, so later tests do not use a folder that goes away with this TempDir.
    reset_services_for_tests();
}

TEST(Paths, BuiltFilesFallBackToTheResourceRoot) {
    reset_services_for_tests();
    TempDir dir;
    Paths::set_resource_root_for_tests(dir.path());
    // Nothing named so lies beside the test program, so the resource root answers.
    EXPECT_EQ(Paths::built_resource("assets/no-such-build-file.json"),
              dir.path() / "assets" / "no-such-build-file.json");
    reset_services_for_tests();
}
