// The committed island, nexus and arena scenes are exactly what the scene tool writes today:
// an edit to the tool without regenerating them (varnholt-island-scenes .) fails here.
#include "island_scenes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/paths.h"
#include "support/temp_dir.h"

namespace {

std::string bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(IslandScenes, RegeneratingGivesTheCommittedBytes) {
    TempDir out;
    ASSERT_TRUE(island_scenes::write_all(out.path().string()));
    const auto paths = island_scenes::relative_paths();
    EXPECT_EQ(paths.size(), 18u);
    for (const std::string& relative : paths) {
        const std::string fresh = bytes_of(out.path() / relative);
        ASSERT_FALSE(fresh.empty()) << relative;
        EXPECT_TRUE(fresh == bytes_of(Paths::resource(relative))) << relative << " differs from the tool's output";
    }
}

}  // namespace
