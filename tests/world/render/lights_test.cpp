// Shadow cascade splits and the choice of point lights per object.
#include <gtest/gtest.h>

#include <cmath>

#include "world/render/light_selection.h"
#include "world/render/point_light.h"
#include "world/render/shadow_cascades.h"

TEST(ShadowCascades, SplitsRiseToTheShadowDistance) {
    for (int count : {2, 4}) {
        const auto s = ShadowCascades::splits(0.1f, 90.0f, count, 0.75f);
        ASSERT_EQ(s.size(), static_cast<size_t>(count));
        EXPECT_FLOAT_EQ(s.back(), 90.0f);
        for (size_t i = 1; i < s.size(); ++i) EXPECT_GT(s[i], s[i - 1]);
        EXPECT_GT(s.front(), 0.1f);
    }
    // The two schemes at the ends of lambda.
    const auto even = ShadowCascades::splits(1.0f, 81.0f, 4, 0.0f);
    EXPECT_FLOAT_EQ(even[0], 21.0f);
    EXPECT_FLOAT_EQ(even[1], 41.0f);
    const auto log = ShadowCascades::splits(1.0f, 81.0f, 4, 1.0f);
    EXPECT_NEAR(log[0], 3.0f, 1e-4f);
    EXPECT_NEAR(log[1], 9.0f, 1e-4f);
    EXPECT_NEAR(log[2], 27.0f, 1e-3f);
    // A count other than 2 or 4 gives four.
    EXPECT_EQ(ShadowCascades::splits(0.1f, 50.0f, 3, 0.5f).size(), 4u);
}

TEST(ShadowCascades, SliceMatrixHoldsTheSliceCorners) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[i] = {i & 1 ? 5.0f : -5.0f, i & 2 ? 3.0f : -1.0f, i & 4 ? -20.0f : -2.0f};
    }
    const glm::mat4 m = ShadowCascades::slice_matrix(corners, glm::normalize(glm::vec3(-1, -2, -0.5f)), 2048);
    for (const auto& c : corners) {
        const glm::vec4 p = m * glm::vec4(c, 1.0f);
        EXPECT_LE(std::abs(p.x), 1.001f);
        EXPECT_LE(std::abs(p.y), 1.001f);
        EXPECT_GE(p.z, -1.0f);
        EXPECT_LE(p.z, 1.0f);
    }
}

TEST(PointLight, FalloffEndsAtTheRange) {
    PointLight light;
    light.range = 4.0f;
    light.attenuation = 2.0f;
    EXPECT_FLOAT_EQ(light.falloff(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(light.falloff(2.0f), 0.25f);
    EXPECT_FLOAT_EQ(light.falloff(4.0f), 0.0f);
    EXPECT_FLOAT_EQ(light.falloff(9.0f), 0.0f);
}

TEST(LightSelection, NearestEightThatReachTheObject) {
    std::vector<PointLight> lights(12);
    std::vector<LightSelection::Candidate> candidates;
    for (size_t i = 0; i < lights.size(); ++i) {
        // Lights on the x axis at 2, 3, 4 ... units from the box's face at x = 1.
        const float x = 1.0f + static_cast<float>(lights.size() - i) + 1.0f;
        candidates.push_back({&lights[i], {x, 0.0f, 0.0f}, 20.0f});
    }
    // One very close light that does not reach (range shorter than its distance).
    PointLight weak;
    candidates.push_back({&weak, {0.0f, 0.0f, 2.5f}, 1.0f});

    Aabb box;
    box.expand({-1.0f, -1.0f, -1.0f});
    box.expand({1.0f, 1.0f, 1.0f});
    const auto chosen = LightSelection::nearest(candidates, box);
    ASSERT_EQ(chosen.size(), LightSelection::MAX_PER_OBJECT);
    // Nearest first: the last lights of the list are the closest.
    for (size_t k = 0; k < chosen.size(); ++k) EXPECT_EQ(chosen[k], &lights[lights.size() - 1 - k]);
    for (const PointLight* l : chosen) EXPECT_NE(l, &weak);

    // A light inside the box counts at distance 0.
    PointLight inside;
    candidates.push_back({&inside, {0.5f, 0.0f, 0.0f}, 0.1f});
    EXPECT_EQ(LightSelection::nearest(candidates, box).front(), &inside);
    EXPECT_EQ(LightSelection::nearest(candidates, box, 2).size(), 2u);
}
