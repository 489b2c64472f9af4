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


TEST(ShadowCascades, FootprintIsTheSlicesOutlineAndOnlyRectanglesClearOfItAreOutside) {
    // A diamond seen straight through: its four points once, counter-clockwise, whatever the depth.
    std::array<glm::vec3, 8> corners;
    const glm::vec2 diamond[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 8; ++i) corners[i] = glm::vec3(diamond[i % 4], i < 4 ? 0.2f : -0.6f);
    const auto outline = ShadowCascades::footprint(corners, glm::mat4(1.0f));
    ASSERT_EQ(outline.size(), 4u);
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - a.y * b.x;
    }
    EXPECT_NEAR(area * 0.5f, 2.0f, 1e-5f);  // positive: counter-clockwise

    struct Row {
        glm::vec2 lo, hi;
        float margin;
        bool outside;
    };
    const Row rows[] = {
        {{-0.2f, -0.2f}, {0.2f, 0.2f}, 0.0f, false},    // inside
        {{0.9f, -0.1f}, {3.0f, 0.1f}, 0.0f, false},     // over the right point
        {{1.2f, -0.1f}, {2.0f, 0.1f}, 0.1f, true},      // right of it, past the margin
        {{1.05f, -0.1f}, {2.0f, 0.1f}, 0.1f, false},    // within the margin
        {{0.6f, 0.6f}, {0.9f, 0.9f}, 0.1f, true},       // in the outline's box, beyond its edge
        {{0.6f, 0.6f}, {0.9f, 0.9f}, 0.2f, false},      // the same within a wider margin
        {{-3.0f, -3.0f}, {3.0f, 3.0f}, 0.0f, false},    // around all of it
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ShadowCascades::outside(outline, r.lo, r.hi, r.margin), r.outside)
            << r.lo.x << "," << r.lo.y << " margin " << r.margin;
    }
    // Without an outline nothing is ruled out.
    EXPECT_FALSE(ShadowCascades::outside({}, {5, 5}, {6, 6}, 0.0f));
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
