// The hero previews' one measure: rig effects stay out unless asked for, and a stood model's
// size comes back as it now stands.
#include "world/hero_preview_stage.h"

#include <gtest/gtest.h>

#include "world/hero_rig_effect.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/scene.h"

// Full sizes can be read straight off the boxes: the body is 2 high and centred at y 1, so it
// spans 0 to 2, while the shard's top is at 3.9 + 0.1 = 4.
TEST(HeroPreviewStage, RigEffectsCountOnlyWhenAskedAndStandReportsTheStoodSize) {
    Scene scene;
    Node* model = scene.root()->create_child<Node>("Model");
    auto* body = model->create_child<MeshInstance>("Body", PrimitiveMesh::box({1.0f, 2.0f, 0.5f}));
    body->set_position({0.0f, 1.0f, 0.0f});
    Node* effect = model->create_child<Node>("Effect");
    effect->set_meta(HeroRigEffect::MARKER, true);
    effect->create_child<MeshInstance>("Shard", PrimitiveMesh::box({0.2f, 0.2f, 0.2f}))->set_position({0.0f, 3.9f, 0.0f});

    EXPECT_NEAR(HeroPreviewStage::measure(*model).extent().y, 2.0f, 1e-5f);
    EXPECT_NEAR(HeroPreviewStage::measure(*model, true).extent().y, 4.0f, 1e-5f);

    // Scale comes from the body alone: 3 / 2 = 1.5, so the width of 1 becomes 1.5. Counting the
    // shard would give 3 / 4 and a width of 0.75.
    const auto stood = HeroPreviewStage::stand(*model, 3.0f, 0.5f);
    ASSERT_TRUE(stood.has_value());
    EXPECT_NEAR(stood->y, 3.0f, 1e-5f);
    EXPECT_NEAR(stood->x, 1.5f, 1e-5f);
    EXPECT_NEAR(model->position().y, 0.5f, 1e-5f) << "the feet stand at feet_y";

    // With nothing visible to measure, the call yields no size and leaves the scale at one, so the
    // 1.5 from the earlier call must not linger.
    body->set_visible(false);
    effect->set_visible(false);
    EXPECT_FALSE(HeroPreviewStage::stand(*model, 3.0f, 0.5f).has_value());
    EXPECT_EQ(model->transform().scale, glm::vec3(1.0f));
}
