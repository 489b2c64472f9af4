/*
 * Tests how S11BatchAssets joins two JSON files, a manifest of asset packages and a list of hero
 * definitions, into one set of heroes. The data is read on first use and then kept, so files must
 * be written before the first query, or reset_for_tests() called before the next one. The last
 * test reads the shipped resources instead of a temporary folder.
 */
#include "data/s11_batch_assets.h"

#include <gtest/gtest.h>

#include "core/paths.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace {

// Gives each test a resource root of its own, and write() places files in the folder that
// S11BatchAssets reads.
class BatchAssets : public UserDirTest {
protected:
    void SetUp() override {
        UserDirTest::SetUp();
        Paths::set_resource_root_for_tests(root_.path());
    }
    void write(const char* name, const std::string& text) {
        root_.write(std::string("data/s11_batch15/") + name, text);
    }
    TempDir root_;
};

constexpr const char* kManifest = R"({"heroes": {
    "zeta": {"models": {"low": "m/zeta_low.glb", "high": "m/zeta.glb"}, "height": 2.5,
             "attack": {"length": 1.0, "contact": 0.4}, "audio": {"impact": ["s/zeta.wav", 3]}},
    "alpha": {"models": {"high": "m/alpha.glb"}},
    "only_manifest": {"height": 1.5, "attack": {"length": 0.8, "contact": 0.3}}}})";
constexpr const char* kHeroes = R"({"heroes": {
    "alpha": {"id": "alpha", "name": "Альфа", "model": "ignored.glb"},
    "zeta": {"id": "zeta", "name": "Зета"},
    "only_definition": {"id": "only_definition"}}})";

}  // namespace

TEST_F(BatchAssets, HeroesNeedBothFilesPackagesOnlyTheManifest) {
    write("manifest.json", kManifest);
    write("heroes.json", kHeroes);
    // The order is the manifest's, zeta before alpha, although heroes.json lists alpha first.
    EXPECT_EQ(S11BatchAssets::ids(), (std::vector<std::string>{"zeta", "alpha"}));
    EXPECT_TRUE(S11BatchAssets::has("alpha"));
    EXPECT_FALSE(S11BatchAssets::has("only_manifest"));
    EXPECT_FALSE(S11BatchAssets::has("only_definition"));
    EXPECT_EQ(S11BatchAssets::attack("only_manifest")["contact"], 0.3);
    EXPECT_EQ(S11BatchAssets::source_height("only_manifest", 9.0), 1.5);
    // alpha has no height in the manifest, so the caller's 9.0 is returned.
    EXPECT_EQ(S11BatchAssets::source_height("alpha", 9.0), 9.0);
    EXPECT_TRUE(S11BatchAssets::package("only_definition").empty());

    const auto heroes = S11BatchAssets::heroes();
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0]["model"], "m/zeta.glb");
    EXPECT_EQ(heroes[1]["model"], "m/alpha.glb");  // the package's model wins

    EXPECT_EQ(S11BatchAssets::model_path("zeta", "m/zeta.glb", "low"), "m/zeta_low.glb");
    // There is no medium model, so the path passed in is kept. The next line also keeps its path,
    // because m/other.glb is not one of zeta's models.
    EXPECT_EQ(S11BatchAssets::model_path("zeta", "m/zeta.glb", "medium"), "m/zeta.glb");
    EXPECT_EQ(S11BatchAssets::model_path("zeta", "m/other.glb", "low"), "m/other.glb");
    EXPECT_TRUE(S11BatchAssets::owns_model("zeta", "m/zeta_low.glb"));
    EXPECT_FALSE(S11BatchAssets::owns_model("only_manifest", "m/zeta.glb"));
    // The number 3 in the manifest's list is not a path and is dropped.
    EXPECT_EQ(S11BatchAssets::audio("zeta", "impact"), (std::vector<std::string>{"s/zeta.wav"}));
    EXPECT_TRUE(S11BatchAssets::audio("zeta", "death").empty());
}

TEST_F(BatchAssets, MissingFilesAreSilentMalformedOnesWarnOnce) {
    {
        ConsoleCapture console;
        EXPECT_TRUE(S11BatchAssets::ids().empty());
        EXPECT_TRUE(console.warnings().empty());
    }
    const std::pair<const char*, const char*> malformed[] = {
        {"{ broken", R"({"heroes": []})"}, {"[1]", ""}, {R"({"other": 1})", "null"}};
    for (const auto& [manifest, heroes] : malformed) {
        SCOPED_TRACE(manifest);
        write("manifest.json", manifest);
        write("heroes.json", heroes);
        // Without the reset the empty result of the previous round would still be held, and the
        // new files would not be read.
        S11BatchAssets::reset_for_tests();
        ConsoleCapture console;
        EXPECT_TRUE(S11BatchAssets::ids().empty());
        S11BatchAssets::has("x");  // read once, not again
        EXPECT_EQ(console.count_problems("manifest.json"), 1);
        EXPECT_EQ(console.count_problems("heroes.json"), 1);
    }
}

// The shipped package: fifteen batch heroes, each with a definition and an attack timing.
TEST(BatchAssetsShipped, FifteenHeroesWithTimingAndIdRules) {
    // Earlier tests may have left a temporary resource root and its data behind, so both are reset
    // before the shipped files are read.
    Paths::reset_for_tests();
    S11BatchAssets::reset_for_tests();
    const auto ids = S11BatchAssets::ids();
    ASSERT_EQ(ids.size(), 15u);
    for (const auto& id : ids) {
        const Dict& attack = S11BatchAssets::attack(id);
        EXPECT_GT(dict::get_float(attack, "length"), dict::get_float(attack, "contact")) << id;
        EXPECT_GT(dict::get_float(attack, "contact"), 0.0) << id;
    }
    for (const Dict& hero : S11BatchAssets::heroes()) {
        const std::string id = hero["id"];
        int n = 0;
        for (const Dict& talent : hero["talents"]) {
            // Talents are numbered from 1 in list order, so the third talent of a hero zeta would
            // have to be zeta_talent_3.
            EXPECT_EQ(talent["id"], id + "_talent_" + std::to_string(++n));
        }
        EXPECT_EQ(n, 12) << id;
    }
    S11BatchAssets::reset_for_tests();
}
