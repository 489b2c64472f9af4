// The batch heroes' battle effects: the pool of 32, the fading of a flash and of the time dome,
// the dome's size between the fighters, heroes without a colour, and the pause.
#include "world/s11_battle_fx.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "world/render/mesh.h"
#include "world/render/mesh_instance.h"
#include "world/render/scene.h"
#include "world/render/standard_material.h"

namespace {

// Drives the effects node directly in a bare scene, without a world or hero models. An impact or
// ultimate adds an entry to effects() and a child node, process_frame() ages it, and the entry
// goes when its life is over or when the pool needs its place.
class S11BattleFxTest : public ::testing::Test {
  protected:
    Scene scene;
    // Declared after the scene because its initializer uses it; the scene's root owns the node.
    S11BattleFx* fx = scene.root()->create_child<S11BattleFx>();
};

TEST_F(S11BattleFxTest, TheThirtyThirdEffectPushesOutTheOldest) {
    fx->impact("axe", {0, 0, 0}, {0, 0, 3});
    // A handle and not a pointer: it turns false once the node is freed, where a plain pointer
    // would dangle.
    const NodeHandle<Node> first = fx->effects().front().node;
    for (int i = 0; i < 31; ++i) fx->impact("lina", {0, 0, 0}, {0, 0, 3});
    EXPECT_EQ(fx->effects().size(), 32u);
    EXPECT_TRUE(first);
    // Impacts and ultimates share one pool: 1 + 31 impacts fill it, and this ultimate is the 33rd.
    fx->ultimate("jugg", {0, 0, 0}, {0, 0, 3});
    EXPECT_EQ(fx->effects().size(), 32u);
    // The pushed-out node has left the children already, before flush_freed() destroys it.
    EXPECT_EQ(fx->child_count(), 32u);
    scene.flush_freed();
    EXPECT_FALSE(first);
    fx->clear();
    EXPECT_TRUE(fx->effects().empty());
    EXPECT_EQ(fx->child_count(), 0u);
}

TEST_F(S11BattleFxTest, AFlashStaysOpaqueForAThirdOfItsLifeAndTheDomeGlowsAtATenth) {
    fx->impact("windrunner", {0, 0, 0}, {0, 0, 5});
    // The flash lives 0.19 s, and 0.0665 is 0.35 of that, the last moment checked at full opacity.
    // At 0.1265 s it is fading.
    scene.process_frame(0.0665);
    ASSERT_EQ(fx->effects().size(), 1u);
    EXPECT_FLOAT_EQ(fx->effects()[0].material->albedo.a, 1.0f);
    scene.process_frame(0.06);
    EXPECT_LT(fx->effects()[0].material->albedo.a, 1.0f);
    // Brings the age from 0.1265 to just past 0.19; the extra microsecond keeps rounding from
    // leaving the effect alive.
    scene.process_frame(0.19 - 0.1265 + 1e-6);
    EXPECT_TRUE(fx->effects().empty());

    fx->ultimate("faceless_void", {0, 0, 0}, {13.2f, 0, 0});
    scene.process_frame(1.5);
    ASSERT_EQ(fx->effects().size(), 1u);
    const auto& e = fx->effects()[0];
    ASSERT_NE(e.dome, nullptr);
    EXPECT_NEAR(e.dome->albedo.a, 0.1f * e.material->albedo.a, 1e-6f);
    // Keeps the ratio above meaningful: with both alphas at 0 it would hold for any factor.
    EXPECT_GT(e.material->albedo.a, 0.0f);
    scene.process_frame(0.51);
    EXPECT_TRUE(fx->effects().empty());
}

TEST_F(S11BattleFxTest, TheDomeSpansTheFightersBetweenTwoAndEight) {
    // The rows fit half the distance plus 1.4, held between 2 and 8: 0.5 + 1.4 = 1.9 becomes 2, 2
    // + 1.4 = 3.4 stays, 6.6 + 1.4 = 8 just reaches the limit, and 10 + 1.4 = 11.4 becomes 8.
    const struct {
        float apart, radius;
    } rows[] = {{1.0f, 2.0f}, {4.0f, 3.4f}, {13.2f, 8.0f}, {20.0f, 8.0f}};
    for (const auto& row : rows) {
        // Without this, effects()[0] would still be the dome of the previous row.
        fx->clear();
        fx->ultimate("faceless_void", {0, 0, 0}, {row.apart, 0, 0});
        auto* dome = fx->effects()[0].node->find_as<MeshInstance>("Dome");
        ASSERT_NE(dome, nullptr);
        const Aabb box = dome->mesh->aabb();
        EXPECT_NEAR(0.5f * (box.max.x - box.min.x), row.radius, 1e-3f) << row.apart;
        EXPECT_NEAR(dome->position().x, row.apart / 2.0f, 1e-5f);
    }
}

TEST_F(S11BattleFxTest, OnlyPaletteHeroesDrawAndAPausedNodeAgesNothing) {
    fx->impact("zuus", {0, 0, 0}, {0, 0, 3});
    fx->ultimate("zuus", {0, 0, 0}, {0, 0, 3});
    EXPECT_TRUE(fx->effects().empty());
    EXPECT_EQ(fx->child_count(), 0u);

    fx->ultimate("omni_knight", {0, 0, 0}, {0, 0, 3});
    // The falling beam is the only line standing upright: its axis points down to the target.
    int down = 0;
    for (const auto& piece : fx->effects()[0].node->children()) {
        if (piece->name() != "Line") continue;
        const glm::vec3 axis = piece->transform().rotation * glm::vec3(0, 1, 0);
        // A NaN axis would only fail the comparison below and go uncounted, so it is caught by
        // itself first.
        ASSERT_FALSE(std::isnan(axis.x));
        down += glm::length(axis - glm::vec3(0, -1, 0)) < 1e-5f;
    }
    EXPECT_EQ(down, 1);

    fx->set_process_mode(Node::ProcessMode::Disabled);
    scene.process_frame(5.0);
    ASSERT_EQ(fx->effects().size(), 1u);
    EXPECT_EQ(fx->effects()[0].age, 0.0);
    fx->set_process_mode(Node::ProcessMode::Inherit);
    // Ageing resumes from 0: the five paused seconds are not caught up.
    scene.process_frame(0.1);
    EXPECT_NEAR(fx->effects()[0].age, 0.1, 1e-9);
}

}  // namespace
