// The sunken temple's and the sanctuaries' dressing: materials by name and biome, which effects
// each biome gets, counts under the presets, and the torches' flicker.
#include <gtest/gtest.h>

#include <cmath>

#include "app_core/game_settings.h"
#include "support/reset_app_services.h"
#include "world/island_sanctuary_art.h"
#include "world/mire_temple_art.h"
#include "world/render/color_space.h"
#include "world/render/mesh.h"
#include "world/render/mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/point_light.h"
#include "world/render/scene.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/standard_material.h"

namespace {

// Fixture that builds a small island, dresses it and reads the result back. The raw pointers its
// helpers hand out belong to nodes under scene_, and islands built in a loop pile up there, so
// each check must go through the root or art it has just made.
class IslandArtTest : public AppUserDirTest {
  protected:
    // An island root holding one mesh with a surface per material name.
    Node* island(const std::vector<std::string>& names) {
        auto* root = scene_.root()->create_child<Node>("Island");
        auto mesh = std::make_shared<Mesh>();
        for (const auto& name : names) {
            Mesh::Surface s;
            s.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
            // Every surface gets its own material object, even when a name repeats. Any sharing
            // seen after dressing therefore comes from the art, not from this setup.
            auto m = std::make_shared<StandardMaterial>();
            m->name = name;
            s.material = m;
            mesh->add_surface(s);
        }
        root->create_child<MeshInstance>("Body", mesh);
        return root;
    }
    static MeshInstance* body(Node* root) { return root->find_as<MeshInstance>("Body", false); }
    template <class Art>
    Art* dress(Node* root, int biome = 0) {
        auto* art = root->create_child<Art>();
        // The biome has to be in place before build, which dresses the island for it. The
        // constexpr test drops the assignment for art types other than the sanctuary, so those
        // need no biome member.
        if constexpr (std::is_same_v<Art, IslandSanctuaryArt>) art->biome = biome;
        art->build(root);
        return art;
    }
    // Gives -1 when the material is not a shader material or lacks the uniform. No expected value
    // here is negative, so a missing moss_amount fails the rows that expect 0 instead of passing
    // as zero. A uniform holding something other than a float makes std::get throw.
    static float uniform(const std::shared_ptr<Material>& m, const std::string& name) {
        auto* s = dynamic_cast<ShaderMaterial*>(m.get());
        if (!s || !s->uniform(name)) return -1.0f;
        return std::get<float>(*s->uniform(name));
    }
    // Looks at immediate children only; an emitter nested deeper under the art is left out of the
    // counts.
    static std::vector<ParticlesNode*> direct_emitters(Node* art) {
        std::vector<ParticlesNode*> out;
        for (const auto& c : art->children()) {
            if (auto* p = dynamic_cast<ParticlesNode*>(c.get())) out.push_back(p);
        }
        return out;
    }
    Scene scene_;
};

TEST_F(IslandArtTest, TheTempleGlowsWhereItsNamesSayAndSharesOneMaterialPerName) {
    // Surface indices below follow the order of this list. "Whatever" stands for an unknown name,
    // and MireStone appears twice on purpose.
    Node* root = island({"MireAmber", "MireGlow", "Whatever", "MirePaving", "MireStone", "MireStone", "MireBronze"});
    auto* art = dress<MireTempleArt>(root);
    MeshInstance* mesh = body(root);
    auto* amber = dynamic_cast<StandardMaterial*>(mesh->surface_override_material(0).get());
    auto* glow = dynamic_cast<StandardMaterial*>(mesh->surface_override_material(1).get());
    auto* other = dynamic_cast<StandardMaterial*>(mesh->surface_override_material(2).get());
    ASSERT_TRUE(amber && glow && other);
    EXPECT_EQ(amber->emission, glm::vec3(ColorSpace::from_hex("#ff993f")));
    EXPECT_EQ(glow->emission, glm::vec3(ColorSpace::from_hex("#29d5ae")));
    EXPECT_FLOAT_EQ(glow->emission_energy, 0.85f);
    EXPECT_TRUE(glow->unshaded);
    EXPECT_TRUE(other->vertex_color);
    EXPECT_FLOAT_EQ(other->roughness, 0.94f);
    EXPECT_FLOAT_EQ(uniform(mesh->surface_override_material(3), "moss_amount"), 0.12f);
    // Compares pointers, so the two stone surfaces must hold the very same object, not equal
    // copies.
    EXPECT_EQ(mesh->surface_override_material(4), mesh->surface_override_material(5));
    auto* bronze = dynamic_cast<StandardMaterial*>(mesh->surface_override_material(6).get());
    EXPECT_FLOAT_EQ(bronze->metallic, 0.65f);
    // Seven surfaces with one repeated name leave six materials; the unknown name counts as one of
    // them.
    EXPECT_EQ(art->materials().size(), 6u);
    EXPECT_EQ(art->torch_lights().size(), 4u);
    EXPECT_EQ(art->wisps().size(), 3u);
}

TEST_F(IslandArtTest, SanctuaryMossAndEffectsFollowTheBiome) {
    const struct {
        int biome;
        float paving_moss, stone_moss;
        size_t torches, wisps;
    } rows[] = {{0, 0.09f, 0.45f, 4, 3}, {1, 0.0f, 0.0f, 4, 0}, {2, 0.0f, 0.0f, 4, 0}, {3, 0.0f, 0.0f, 4, 0},
                {5, 0.0f, 0.0f, 0, 3},   {6, 0.05f, 0.25f, 4, 3}, {7, 0.0f, 0.0f, 4, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.biome);
        Node* root = island({"RevPaving", "RevStone", "RevBark", "RevGlow"});
        auto* art = dress<IslandSanctuaryArt>(root, row.biome);
        MeshInstance* mesh = body(root);
        EXPECT_NEAR(uniform(mesh->surface_override_material(0), "moss_amount"), row.paving_moss, 1e-6f);
        EXPECT_NEAR(uniform(mesh->surface_override_material(1), "moss_amount"), row.stone_moss, 1e-6f);
        EXPECT_FLOAT_EQ(uniform(mesh->surface_override_material(2), "wood"), 1.0f);
        EXPECT_FLOAT_EQ(uniform(mesh->surface_override_material(1), "wood"), 0.0f);
        auto* glow = dynamic_cast<StandardMaterial*>(mesh->surface_override_material(3).get());
        EXPECT_EQ(glow->emission, glm::vec3(ColorSpace::from_hex(IslandSanctuaryArt::profile(row.biome)->accent)));
        EXPECT_EQ(art->torch_lights().size(), row.torches);
        EXPECT_EQ(art->wisps().size(), row.wisps);
        // Read straight after build, before any frame has run, so this is the starting energy and
        // not a flicker value. For biome 5 the loop has nothing to visit; the count above covers
        // that case.
        for (PointLight* light : art->torch_lights()) EXPECT_FLOAT_EQ(light->energy, 1.6f);
    }
    EXPECT_FALSE(IslandSanctuaryArt::profile(4).has_value());
}

TEST_F(IslandArtTest, TheSunTemplesAmbientMotesDriftSidewaysWhileItsEmbersStillRise) {
    // An empty name list gives a mesh without surfaces, which is enough because the effects
    // checked here do not depend on material names.
    auto* art = dress<IslandSanctuaryArt>(island({}), 3);
    int ambient = 0, embers = 0;
    for (ParticlesNode* p : direct_emitters(art)) {
        const glm::vec3 g = p->emitter().settings().gravity;
        // Height tells the two kinds apart: the ambient emitter sits above 2.5 and the embers at
        // or below it. Moving either across that line would swap the expectations. The totals
        // after the loop make sure both kinds were really met.
        if (p->position().y > 2.5f) {
            ++ambient;
            EXPECT_EQ(g, glm::vec3(0.12f, -0.025f, 0.035f));
        } else {
            ++embers;
            EXPECT_EQ(g, glm::vec3(0.0f, 0.2f, 0.0f));
        }
    }
    EXPECT_EQ(ambient, 1);
    EXPECT_EQ(embers, 4);
}

TEST_F(IslandArtTest, MoteCountsFollowThePresetInForceAtBuild) {
    const struct {
        const char* quality;
        int ambient, embers;
    } rows[] = {{"low", 31, 5}, {"medium", 59, 9}, {"high", 90, 14}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quality);
        // The preset must be set before dress, since the particle amounts are fixed during build.
        // Every row therefore dresses a new island instead of changing the settings under an old
        // one.
        GameSettings::graphics_quality = row.quality;
        GameSettings::graphics_advanced = false;
        auto* art = dress<IslandSanctuaryArt>(island({}), 0);
        for (ParticlesNode* p : direct_emitters(art)) {
            EXPECT_EQ(p->emitter().amount(), p->position().y > 2.5f ? row.ambient : row.embers);
        }
    }
}

TEST_F(IslandArtTest, TorchesFlickerInTheirBandFromTheFirstFrameAndWispsCircleHome) {
    auto* art = dress<MireTempleArt>(island({}));
    for (PointLight* light : art->torch_lights()) EXPECT_FLOAT_EQ(light->energy, 2.0f);
    // Home has to be read before the first frame, because processing moves the wisp away from it.
    const glm::vec3 home = art->wisps()[1]->position();
    for (int frame = 0; frame < 400; ++frame) {
        scene_.process_frame(1.0 / 60.0);
        for (PointLight* light : art->torch_lights()) {
            // The band is the base 1.85 plus or minus both wave amplitudes, 0.17 + 0.09 = 0.26,
            // which gives 1.59 to 2.11. The check runs after every frame, so the first one must
            // already land inside it.
            EXPECT_GE(light->energy, 1.59f);
            EXPECT_LE(light->energy, 2.11f);
        }
    }
    const double t = art->elapsed();
    EXPECT_NEAR(t, 400.0 / 60.0, 1e-9);
    // Uses the art's own clock, so the test and the flicker share the same t. At about 6.667
    // seconds the waves add roughly 0.148 and -0.089, giving an energy near 1.909. The phase 3.4
    // is the one for torch 2.
    EXPECT_NEAR(art->torch_lights()[2]->energy, 1.85 + 0.17 * std::sin(6.4 * t + 3.4) + 0.09 * std::sin(11.1 * t), 1e-5);
    const double phi = 0.62 * t + 2.1;
    // The offset is taken from home afresh and not added up frame by frame, so the path cannot
    // wander off. Here phi is about 6.233, which puts wisp 1 roughly (-0.032, -0.276, 0.449) from
    // home.
    const glm::vec3 expected = home + glm::vec3(0.65 * std::sin(phi), 0.3 * std::sin(1.7 * phi), 0.45 * std::cos(phi));
    EXPECT_LT(glm::length(art->wisps()[1]->position() - expected), 1e-4f);
}

}  // namespace
