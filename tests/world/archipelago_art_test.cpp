// The island art without a display: material categories and their shared shaders, the moving
// parts of a scene, the earlier island versions' motes, and a missing scene.
#include "world/archipelago_art.h"

#include <gtest/gtest.h>

#include "core/console.h"
#include "core/paths.h"
#include "gltf_writer.h"
#include "support/reset_app_services.h"
#include "world/island_sanctuary_art.h"
#include "world/mire_temple_art.h"
#include "world/render/label_3d.h"
#include "world/render/mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/territory_world.h"

namespace {

// A resource root of its own holding small scenes: one triangle per material named, and
// empty nodes with the names given.
class ArchipelagoArtTest : public AppUserDirTest {
  protected:
    // From here on the sink keeps error lines for the tests to count and drops the other levels.
    // It captures this fixture, so it must not outlive it.
    void SetUp() override {
        AppUserDirTest::SetUp();
        Paths::set_resource_root_for_tests(res_.path());
        previous_ = console::set_sink([this](console::Level level, const std::string& line) {
            if (level == console::Level::Error) errors_.push_back(line);
        });
    }
    // The earlier sink goes back first: the one set in SetUp writes to errors_, which is gone once
    // the fixture is destroyed.
    void TearDown() override {
        console::set_sink(previous_);
        AppUserDirTest::TearDown();
    }
    // Writes a glTF scene with the nodes Root and Body below it. Surface i of the body carries
    // materials[i], so tests can address a material by its place in the list. The extra nodes hang
    // under Root at the positions given. It has to run before the art builds the scene. A failed
    // write ends only this helper, with the failure recorded, and the test goes on.
    void scene(const std::string& relative, const std::vector<std::string>& materials,
               const std::vector<std::pair<std::string, glm::vec3>>& nodes = {}) {
        GltfWriter w;
        const int root = w.add_node("Root");
        const int body = w.add_node("Body", root);
        std::vector<GltfWriterSurface> surfaces;
        for (const auto& name : materials) {
            GltfWriterSurface s;
            s.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
            s.indices = {0, 1, 2};
            s.material = w.add_material(name, glm::vec4(1.0f));
            surfaces.push_back(s);
        }
        // Without materials the body stays a plain node with no mesh.
        if (!surfaces.empty()) w.set_mesh(body, w.add_mesh("Body", surfaces));
        for (const auto& [name, at] : nodes) w.add_node(name, root, at);
        const auto path = res_.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(w.write(path.string()));
    }
    static MeshInstance* body(Node* root) { return root->find_as<MeshInstance>("Body", true); }
    // Returns -1 for a null material, one without a shader, or an unknown uniform, which none of
    // the expected values 0 and 1 can be mistaken for. The uniform must hold a float, or std::get
    // throws.
    static float uniform_of(const Material* m, const std::string& name) {
        auto* shader = dynamic_cast<const ShaderMaterial*>(m);
        if (!shader || !shader->uniform(name)) return -1.0f;
        return std::get<float>(*shader->uniform(name));
    }

    TempDir res_;
    std::vector<std::string> errors_;
    console::Sink previous_;
};

TEST_F(ArchipelagoArtTest, MaterialNamesFallInTheFirstCategoryTheyEqualOrBeginWith) {
    // A name matches when it equals the category or continues with an underscore, in the same
    // letter case. Waterfall_2 is therefore not Water, as an "f" follows that word, and Cliffside
    // and GroundCover match nothing.
    const struct {
        const char* name;
        const char* category;  // "" for none
    } rows[] = {{"Ground", "Ground"},      {"Cliff_north", "Cliff"}, {"Cliffside", ""},   {"Waterfall_2", "Waterfall"},
                {"Water_pool", "Water"},   {"Glow", "Glow"},          {"Lava_river", "Lava"}, {"Foliage", "Foliage"},
                {"ground", ""},            {"GroundCover", ""},       {"RevStone", ""}};
    for (const auto& row : rows) {
        const auto c = ArchipelagoArt::category_of(row.name);
        EXPECT_EQ(c.value_or(""), row.category) << row.name;
    }
}

TEST_F(ArchipelagoArtTest, EachKeyMakesOneSharedShaderAndTheFrozenIslandsWaterStandsStill) {
    ArchipelagoArt art;
    const auto water = art.replacement("Water", 0);
    // Pointer equality: another name and another island still give the very same material object.
    EXPECT_EQ(art.replacement("Water_lagoon", 7), water);
    const auto frozen = art.replacement("Water_ice", 1);
    EXPECT_NE(frozen, water);
    EXPECT_FLOAT_EQ(uniform_of(water.get(), "motion_speed"), 1.0f);
    EXPECT_FLOAT_EQ(uniform_of(frozen.get(), "motion_speed"), 0.0f);
    EXPECT_EQ(frozen->name, "Archipelago_Water_frozen");
    EXPECT_EQ(art.replacement("Cliffside", 0), nullptr);
    EXPECT_FLOAT_EQ(uniform_of(art.replacement("Cliff_north", 3).get(), "is_cliff"), 1.0f);
    EXPECT_FLOAT_EQ(uniform_of(art.replacement("Ground", 3).get(), "is_cliff"), 0.0f);
    EXPECT_FLOAT_EQ(uniform_of(art.replacement("Lava", 2).get(), "molten"), 1.0f);
    EXPECT_FLOAT_EQ(uniform_of(art.replacement("Glow_rune", 2).get(), "molten"), 0.0f);
    auto* falls = dynamic_cast<ShaderMaterial*>(art.replacement("Waterfall_2", 6).get());
    ASSERT_NE(falls, nullptr);
    EXPECT_EQ(falls->shader()->name(), "archipelago_falls");
    EXPECT_EQ(art.replacement("Foliage", 4), art.replacement("Foliage_bush", 6));
    // Ground and Cliff share a shader but not a material: eight keys at most.
    EXPECT_EQ(art.materials().size(), 8u);
}

TEST_F(ArchipelagoArtTest, OrbitsTurnAtTheirNamesSpeedAndDriftersBobFromTheirBiomesPhase) {
    // The last two rows show the speed for names that are neither an inner ring nor fragments. A
    // negative speed turns the other way.
    const struct {
        const char* name;
        float speed;
    } speeds[] = {{"OrbitInnerRing", -0.033f}, {"OrbitFragments_2", 0.016f}, {"OrbitRing", 0.045f}, {"Orbit", 0.045f}};
    for (const auto& row : speeds) EXPECT_FLOAT_EQ(ArchipelagoArt::orbit_speed(row.name), row.speed) << row.name;

    scene(ArchipelagoArt::ISLAND_SCENES[2], {"RevStone"}, {{"DriftingRelics_a", {1, 2, 3}}, {"OrbitInnerRing", {0, 5, 0}}});
    scene(ArchipelagoArt::NEXUS_SCENE, {"Ground", "Cliff_north", "Water_moat", "Cliffside"}, {{"DriftingRelics", {0, 4, 0}}});
    ArchipelagoArt art;
    Node* island = art.build_island(2, {86, 0, 0});
    Node* nexus = art.build_nexus();
    ASSERT_NE(island, nullptr);
    ASSERT_NE(nexus, nullptr);
    EXPECT_EQ(island->name(), "Island_2");
    EXPECT_EQ(nexus->name(), "AstralObservatory");
    EXPECT_EQ(island->position(), glm::vec3(86, 0, 0));
    ASSERT_EQ(art.drifters().size(), 2u);
    // The phase grows by 0.83 for each biome: 2 × 0.83 = 1.66 for island 2, and the nexus has 6 ×
    // 0.83 = 4.98. The drifters stand in the order their scenes were built.
    EXPECT_NEAR(art.drifters()[0].phase, 1.66f, 1e-5f);
    EXPECT_NEAR(art.drifters()[1].phase, 4.98f, 1e-5f);
    ASSERT_EQ(art.orbits().size(), 1u);

    // The nexus keeps the category shaders; a name outside them keeps its own material.
    MeshInstance* mesh = body(nexus);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->surface_override_material(0), art.materials().at("Ground"));
    EXPECT_EQ(mesh->surface_override_material(1), art.materials().at("Cliff"));
    EXPECT_EQ(mesh->surface_override_material(2), art.materials().at("Water"));
    EXPECT_EQ(mesh->surface_override_material(3), nullptr);
    EXPECT_FLOAT_EQ(mesh->cull_margin, 0.5f);

    Node* drifter = nexus->find("DriftingRelics", true);
    Node* orbit = island->find("OrbitInnerRing", true);
    // Ten steps of 0.1 add up to one second. The drifter then stands at 4 + 0.32 × sin(5.41),
    // about 3.755, measured from its height of 4 in the scene, and the ring has turned by one
    // second's worth of its speed, -0.033 radians.
    for (int i = 0; i < 10; ++i) art.process(0.1);
    EXPECT_NEAR(drifter->position().y, 4.0f + 0.32f * std::sin(0.43f * 1.0f + 4.98f), 1e-4f);
    EXPECT_NEAR(orbit->transform().euler().y, -0.033f, 1e-4f);
}

TEST_F(ArchipelagoArtTest, TheEarlierIslandGetsMotesAndTheCurrentOnesTheirOwnArt) {
    scene(ArchipelagoArt::LEGACY_SCENES[4], {"Ground"});
    scene(ArchipelagoArt::LEGACY_SCENES[1], {"Ground"});
    scene(ArchipelagoArt::ISLAND_SCENES[4], {"MireStone"});
    scene(ArchipelagoArt::ISLAND_SCENES[0], {"RevStone"});
    ArchipelagoArt art;
    // The last argument picks the earlier scene of the same island, which is why both
    // LEGACY_SCENES[4] and ISLAND_SCENES[4] were written above.
    Node* legacy = art.build_island(4, {0, 0, -86}, true);
    ASSERT_NE(legacy, nullptr);
    auto* motes = legacy->find_as<ParticlesNode>("BiomeMotes", false);
    ASSERT_NE(motes, nullptr);
    EXPECT_EQ(motes->position(), glm::vec3(0.0f, 5.5f, 0.0f));
    // Gravity points up, so these motes rise and can start low, at 5.5.
    EXPECT_FLOAT_EQ(motes->emitter().settings().gravity.y, 0.5f);
    EXPECT_EQ(motes->emitter().amount(), 42);
    EXPECT_EQ(legacy->find("MireTempleEffects", true), nullptr);
    // A falling mote cloud starts high above the island.
    EXPECT_EQ(art.build_island(1, {}, true)->find_as<ParticlesNode>("BiomeMotes", false)->position().y, 13.0f);

    Node* temple = art.build_island(4, {0, 0, -86});
    EXPECT_NE(dynamic_cast<MireTempleArt*>(temple->find("MireTempleEffects", false)), nullptr);
    // The island lies at -86 on z, so facing (0, 0, -1) means that the temple looks away from the
    // centre.
    EXPECT_LT(glm::length(temple->transform().forward() - glm::vec3(0, 0, -1)), 1e-4f);
    auto* sanctuary = dynamic_cast<IslandSanctuaryArt*>(art.build_island(0, {0, 0, 86})->find("SanctuaryEffects", false));
    ASSERT_NE(sanctuary, nullptr);
    EXPECT_EQ(sanctuary->biome, 0);
    // Every scene asked for was written at the top of the test; a path that did not match would
    // have logged an error.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ArchipelagoArtTest, AMissingSceneIsOneErrorNamingItAndTheTerritoryKeepsItsPlace) {
    ArchipelagoArt art;
    // The resource root is a fresh temporary folder and this test writes no scene into it, so each
    // build fails to load.
    EXPECT_EQ(art.build_island(3, {}), nullptr);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(ArchipelagoArt::ISLAND_SCENES[3]), std::string::npos);
    EXPECT_EQ(art.child_count(), 0u);

    // The line from island 3 above would otherwise make the count ten.
    errors_.clear();
    TerritoryWorld world;
    world.build();
    // Eight islands and the nexus, one line each.
    EXPECT_EQ(errors_.size(), 9u);
    EXPECT_EQ(world.archipelago()->child_count(), 0u);
    auto* label = world.stage()->find_as<Label3D>("Label_3", false);
    ASSERT_NE(label, nullptr);
    // The index counts from 0 and the text from 1.
    EXPECT_EQ(label->text(), "Территория 4");
    // The islands stand 45 degrees apart on a circle of radius 86, with 0 at +z, 2 at +x and 4 at
    // -z. Island 3 is halfway between the last two, so its x is 86 × 0.7071 = 60.81.
    EXPECT_NEAR(world._territory_center.at(3).x, 60.81f, 0.01f);
    // The lobby's title and guests are made even though not one island scene could be loaded.
    EXPECT_NE(world.stage()->find("LobbyTitle", false), nullptr);
    EXPECT_NE(world.lobby_root()->find("Guest_0", false), nullptr);
}

}  // namespace
