// The four heroes' rig effects on the rigged test body, with the clip clock stepped by hand:
// frost shards by clip and time, lightning charges by clip, hand and quality, the bolt to a
// fighter in the world, venom splashes per cast and impact, and the demon's wisps after death.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <glm/geometric.hpp>

#include "app_core/game_settings.h"
#include "core/paths.h"
#include "data/s11_batch_assets.h"
#include "render/rigged_fixture.h"
#include "support/reset_app_services.h"
#include "world/hero_model.h"
#include "world/maiden_volume_fx.h"
#include "world/nevermore_volume_fx.h"
#include "world/render/animation_player.h"
#include "world/render/mesh.h"
#include "world/render/mesh_instance.h"
#include "world/render/scene.h"
#include "world/render/skeleton_node.h"
#include "world/rig_effects.h"
#include "world/territory_world.h"
#include "world/up_turn.h"
#include "world/viper_volume_fx.h"
#include "world/zuus_volume_fx.h"

namespace fs = std::filesystem;

namespace {

// One step of the hand-driven clock; run() counts in it, and the venom test measures its short
// waits with it.
constexpr double FRAME = 1.0 / 60.0;

// Gives each test a private resource root with the real data linked in and one rigged body copied
// under four hero names. Tests then either freeze a clip at a chosen second with hold() or let
// time pass with run(), and read the effect nodes directly.
class RigEffectsTest : public AppUserDirTest {
  protected:
    void SetUp() override {
        AppUserDirTest::SetUp();
        fs::create_directories(root_.path() / "assets/heroes");
        // Has to come before the root is switched: resource_root() must still name the real root
        // here, or the link would point at itself.
        fs::create_directory_symlink(Paths::resource_root() / "data", root_.path() / "data");
        Paths::set_resource_root_for_tests(root_.path());
        S11BatchAssets::reset_for_tests();
        // The quality is a global that the lightning test changes to low, so it is set again
        // before each test.
        GameSettings::graphics_quality = "high";
        // The factory is static and outlives the fixture; TearDown replaces it with an empty one
        // so that later tests do not build rig effects through it.
        HeroRigEffect::set_factory(rig_effects::make);
        for (const char* file : {"maiden_volume", "zuus_volume", "viper_volume", "nevermore_volume"})
            fs::copy_file(rigged_body_path(), root_.path() / "assets/heroes" / (std::string(file) + ".glb"));
    }
    void TearDown() override {
        HeroRigEffect::set_factory({});
        Paths::reset_for_tests();
        AppUserDirTest::TearDown();
    }
    // The model is a child of the scene's root, which owns it; callers only borrow the pointer.
    HeroModel* make(const std::string& id) {
        auto* m = scene.root()->create_child<HeroModel>();
        m->build(id, "Игрок", QColor("#4bd2a0"));
        return m;
    }
    // Plays a role's clip held still at t seconds (a longer clip when t lies past its end).
    void hold(HeroModel* m, const std::string& role, float t) {
        // A failed ASSERT in here leaves only this helper, not the test that called it.
        AnimationPlayer* player = m->anim();
        ASSERT_NE(player, nullptr);
        const std::string full = m->find_clip(role);
        ASSERT_FALSE(full.empty()) << role;
        // The new length stays in the model's player. Holding 3.0 in a 2 s clip makes the clip 4 s
        // long, and a later hold at 4.1 makes it 5.1.
        if (player->clip(full)->length < t) player->clip(full)->length = t + 1.0f;
        player->play(full);
        // Manual mode keeps the clip at the sought time, and the frame of zero seconds below lets
        // the effects react to it without any time going by.
        player->set_manual(true);
        player->seek(t, true);
        scene.process_frame(0.0);
    }
    void run(double seconds) {
        // The tolerance absorbs the rounding of the repeated sum. Without it, run(5 * FRAME) could
        // take a sixth step when five additions fall a hair short.
        for (double t = 0.0; t < seconds - 1e-9; t += FRAME) scene.process_frame(FRAME);
    }
    static glm::vec3 bone(HeroModel* m, const char* name) {
        auto* skeleton = m->find_as<SkeletonNode>("Armature");
        // Column 3 of the pose is its translation, in the skeleton's own space. A world position
        // needs the armature's global matrix on top, as the bolt test does.
        return glm::vec3(skeleton->bone_pose(name)[3]);
    }

    TempDir root_;
    Scene scene;
};

TEST_F(RigEffectsTest, FrostSpiralsThroughACastAndBurstsFromTheHandInAnAttack) {
    HeroModel* m = make("crystal_maiden");
    auto* fx = m->find_as<MaidenVolumeFx>("MaidenFrostFX");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(HeroRigEffect::is_rig_effect(*fx));

    // At 3.0 s the whole set of 16 shards is out at one opacity, between 0.1 and 2.1 high; by 4.1
    // s it is hidden again.
    hold(m, "cast", 3.0f);
    ASSERT_EQ(fx->shards().size(), 16u);
    for (const auto& shard : fx->shards()) {
        EXPECT_TRUE(shard.node->visible());
        EXPECT_NEAR(shard.opacity, 0.8f, 1e-5f);
        EXPECT_GE(shard.node->position().y, 0.1f);
        EXPECT_LT(shard.node->position().y, 2.1f);
    }
    hold(m, "cast", 4.1f);
    for (const auto& shard : fx->shards()) EXPECT_FALSE(shard.node->visible());

    // An attack uses only the first six of the same 16 shards. At this moment they lie equally far
    // from the hand, 0.1195, and the other ten must stay hidden.
    hold(m, "attack", 0.405f);
    const glm::vec3 hand = bone(m, "Hand.R");
    for (int i = 0; i < 16; ++i) {
        const auto& shard = fx->shards()[static_cast<size_t>(i)];
        EXPECT_EQ(shard.node->visible(), i < 6) << i;
        if (i < 6) {
            EXPECT_NEAR(shard.opacity, 1.0f, 1e-4f);
            EXPECT_NEAR(glm::length(shard.node->position() - hand), 0.1195f, 1e-4f) << i;
        }
    }
    // Samples on both sides of the burst: 0.2 s is before it, 0.57 s and 0.7 s after it, so the
    // shards show only for a short part of the swing.
    for (float t : {0.2f, 0.57f, 0.7f}) {
        hold(m, "attack", t);
        for (const auto& shard : fx->shards()) EXPECT_FALSE(shard.node->visible()) << t;
    }
}

TEST_F(RigEffectsTest, LightningChargesFollowClipTimeAndHandAndTheQuality) {
    // strength() is static and needs no model: it maps a clip, a time and a hand (0 right, 1 left)
    // to a charge. An attack and a victory charge the right hand alone, a cast both, and each row
    // pair brackets the moment the charge ends.
    const struct {
        const char* clip;
        float t;
        float right, left;
    } rows[] = {{"attack", 0.03f, 0.0f, 0.0f}, {"attack", 0.3f, 1.0f, 0.0f}, {"attack", 0.52f, 0.0f, 0.0f},
                {"cast", 1.0f, 1.0f, 1.0f},    {"cast", 2.4f, 0.0f, 0.0f},   {"victory", 2.0f, 1.0f, 0.0f},
                {"victory", 3.0f, 0.0f, 0.0f}, {"idle", 1.0f, 0.0f, 0.0f}};
    for (const auto& row : rows) {
        EXPECT_NEAR(ZuusVolumeFx::strength(row.clip, row.t, 0), row.right, 1e-6f) << row.clip << " " << row.t;
        EXPECT_NEAR(ZuusVolumeFx::strength(row.clip, row.t, 1), row.left, 1e-6f) << row.clip << " " << row.t;
    }

    HeroModel* m = make("zuus");
    auto* fx = m->find_as<ZuusVolumeFx>("ZuusVolumeFX");
    ASSERT_NE(fx, nullptr);
    // One effect object goes through both settings, so a change of quality has to reach the spark
    // mesh of a model that is already built.
    for (const char* quality : {"high", "low"}) {
        GameSettings::graphics_quality = quality;
        hold(m, "attack", 0.3f);
        EXPECT_TRUE(fx->charge(0)->visible());
        EXPECT_FALSE(fx->charge(1)->visible());
        EXPECT_TRUE(HeroRigEffect::is_rig_effect(*fx->charge(0)->parent()));
        // Each ray takes 4 * 2 = 8 positions: 5 rays give 40 on high, 3 rays give 24 on low.
        const int rays = std::string(quality) == "low" ? 3 : 5;
        ASSERT_NE(fx->sparks(0)->mesh, nullptr);
        EXPECT_EQ(fx->sparks(0)->mesh->surfaces()[0].positions.size(), static_cast<size_t>(rays * 4 * 2)) << quality;
    }
    // Death outranks the clip. The table above gives a cast at 1.0 s full strength in both hands,
    // yet the charge of a dead hero must stay dark.
    m->play_death();
    hold(m, "cast", 1.0f);
    EXPECT_FALSE(fx->charge(0)->visible());
}

TEST_F(RigEffectsTest, AnImpactSendsABoltToTheDefenderInTheWorld) {
    TerritoryWorld world;
    world.build();
    // A fixed answer keeps chance out of the battle's setup.
    world.battlefield_coin = [] { return false; };
    Dict players = Dict::object();
    players["a"] = Dict{{"id", "a"}, {"slot", 1}, {"gladiatorId", "zuus"}, {"name", "A"}};
    players["b"] = Dict{{"id", "b"}, {"slot", 2}, {"gladiatorId", "ursa"}, {"name", "B"}};
    world.setup_players(players, "a");
    world.start_battle(Dict::array({Dict{{"leftId", "a"}, {"rightId", "b"}}}), "a");
    HeroModel* zuus = world.get_model("a");
    auto* fx = zuus->find_as<ZuusVolumeFx>("ZuusVolumeFX");
    ASSERT_NE(fx, nullptr);
    // Bolts hang directly under the scene's root, not under the hero's effect, so they are counted
    // there.
    auto bolts = [&] {
        int n = 0;
        for (const auto& child : world.scene().root()->children()) n += child->name() == "ZuusImpactBolt";
        return n;
    };
    // A target that is not in the world draws nothing and does not use up the event: the same id
    // a:1 still fires below once its target exists.
    fx->discharge_event(Dict{{"id", "a:1"}, {"targetId", "nobody"}});
    EXPECT_EQ(bolts(), 0);
    fx->discharge_event(Dict{{"id", "a:1"}, {"targetId", "b"}});
    ASSERT_EQ(bolts(), 1);
    auto* bolt = world.scene().root()->find_as<MeshInstance>("ZuusImpactBolt", false);
    // Twelve segments with 4 * 3 = 12 positions each, 144 in all.
    EXPECT_EQ(bolt->mesh->surfaces()[0].positions.size(), 12u * 4u * 3u);
    // The bolt aims 1.15 above the defender's origin, not at the ground it stands on.
    const glm::vec3 target = world.get_model("b")->global_position() + glm::vec3(0, 1.15f, 0);
    EXPECT_NEAR(glm::length(world.get_model("b")->position() - zuus->position()), 13.0f, 1e-3f);
    // The last segment ends at the target: its far corners sit 0.03 either side of it.
    const auto& p = bolt->mesh->surfaces()[0].positions;
    EXPECT_NEAR(glm::length(0.5f * (p[p.size() - 2] + p[p.size() - 1]) - target), 0.0f, 1e-3f);
    // One step of 0.13 s is enough to end the bolt's life and take it out of the root.
    world.process(0.13);
    EXPECT_EQ(bolts(), 0);

    // Too close to the hand: nothing.
    const glm::vec3 hand = glm::vec3(zuus->find_as<SkeletonNode>("Armature")->global_matrix() *
                                     glm::vec4(bone(zuus, "Hand.R"), 1.0f));
    // discharge() takes a world point and needs neither an event id nor a target, so the distance
    // to the hand is the only thing tested here.
    fx->discharge(hand + glm::vec3(0.02f, 0, 0));
    EXPECT_EQ(bolts(), 0);
}

TEST_F(RigEffectsTest, AStraightUpOrDownBoltOrLineHasNoUndefinedAxis) {
    // Both directions are parallel to the up axis, where a cross product with up is zero and
    // normalizing it would give NaN.
    for (const glm::vec3 d : {glm::vec3(0, 5, 0), glm::vec3(0, -5, 0)}) {
        const glm::vec3 l = up_turn::across(d);
        EXPECT_EQ(l, glm::vec3(1, 0, 0));
        for (const glm::vec3& p : ZuusVolumeFx::bolt_points({1, 2, 3}, glm::vec3(1, 2, 3) + d))
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // towards() must turn the Y axis onto d. Straight down is the hard case, a half turn for
        // which the two directions alone name no rotation axis.
        const glm::vec3 axis = up_turn::towards(d) * glm::vec3(0, 1, 0);
        EXPECT_LT(glm::length(axis - glm::normalize(d)), 1e-5f);
    }
    // Away from the special case the result is d × up as a unit vector: (3, 0, 0) × (0, 1, 0)
    // points along +Z, and the length 3 drops out.
    EXPECT_LT(glm::length(up_turn::across({3, 0, 0}) - glm::vec3(0, 0, 1)), 1e-6f);
}

TEST_F(RigEffectsTest, VenomSplashesOncePerCastAndPerImpactAndFadesFast) {
    HeroModel* m = make("viper");
    auto* fx = m->find_as<ViperVolumeFx>("ViperVolumeFX");
    ASSERT_NE(fx, nullptr);
    m->play_cast();
    run(FRAME);
    ASSERT_EQ(fx->flecks().size(), 9u);
    // A cast's flecks are 1.8 times the size of an impact's: 0.018 * 1.8 = 0.0324.
    EXPECT_NEAR(fx->flecks()[0].radius, 0.018f * 1.8f, 1e-6f);
    run(5 * FRAME);  // still casting: no second splash
    EXPECT_EQ(fx->flecks().size(), 9u);
    // With the six frames before it this makes 0.35 s since the splash, and the cast must not have
    // added new flecks meanwhile.
    run(0.25);
    EXPECT_TRUE(fx->flecks().empty());

    m->reset();
    m->sync_attack_impact(Dict{{"id", "v:1"}, {"clip", "attack"}, {"duration", 0.8}, {"windup", 0.4},
                               {"time", 1.0}, {"contactPhase", 0.5}});
    // An impact splashes inside the call itself; no frame has run yet.
    ASSERT_EQ(fx->flecks().size(), 9u);
    EXPECT_NEAR(fx->flecks()[0].radius, 0.018f, 1e-6f);
    run(FRAME);
    // Two frames are too short for fading: the cast's flecks above were still there after six.
    // Their absence here comes from the death.
    m->play_death();
    run(FRAME);
    EXPECT_TRUE(fx->flecks().empty());
}

TEST_F(RigEffectsTest, TheDemonsWispsFadeAfterItsDeathAndReturnAfterAReset) {
    HeroModel* m = make("nevermore");
    auto* fx = m->find_as<NevermoreVolumeFx>("NevermoreVolumeFX");
    ASSERT_NE(fx, nullptr);
    // Size of the largest visible wisp; hidden ones count as 0, so an exact 0 means that nothing
    // of them can be seen.
    auto largest = [&] {
        float s = 0.0f;
        for (const auto& w : fx->wisps()) s = std::max(s, w->visible() ? w->transform().scale.z : 0.0f);
        return s;
    };
    auto embers = [&] {
        int n = 0;
        for (const auto& e : fx->embers()) n += e->visible();
        return n;
    };
    run(1.0);
    ASSERT_EQ(fx->wisps().size(), 16u);
    const float alive = largest();
    EXPECT_GT(alive, 0.05f);
    m->play_death();
    // Half a second after the death the wisps still have nearly their living size; 1.85 s after it
    // they are gone, embers included.
    run(0.5);
    EXPECT_NEAR(largest(), alive, 0.08f);
    run(1.35);
    EXPECT_EQ(largest(), 0.0f);
    EXPECT_EQ(embers(), 0);
    m->reset();
    run(FRAME);
    EXPECT_GT(largest(), 0.05f);
    EXPECT_GT(embers(), 0);
}

}  // namespace
