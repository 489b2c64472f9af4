/*
 * Drives particle emitters in fixed steps of 1/60 s and checks live counts, ages, positions,
 * scales and colours against values worked out from the settings. Each test fills a
 * ParticleSettings, hands it to an emitter together with a random source, advances time through
 * run or single steps, and then reads live_count and particles. Seeded sources give a repeatable
 * spread, while FixedRandom removes the spread so that a particle's exact place and colour can be
 * predicted.
 */
#include "world/render/particle_emitter.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

void run(ParticleEmitter& emitter, float seconds) {
    // Adding FRAME up in floats can land a hair below the target, which would cost one step too
    // many. The slack of 1e-4 absorbs that, so one second is 60 steps.
    for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) emitter.step(FRAME);
}

// Always the same draw: every particle is born in the middle of its ranges.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(float value) : value_(value) {}
    float next() override { return value_; }

private:
    float value_;
};

TEST(ParticleEmitter, LiveCountFollowsTheRateAndTheAmountChangedWhileRunning) {
    ParticleSettings rain;
    rain.amount = 2000;
    rain.lifetime = 4.0f;
    rain.shape = ParticleSettings::Shape::Box;
    rain.box_extents = {75, 1, 75};
    rain.direction = {0, -1, 0};
    rain.spread_degrees = 4;
    rain.gravity = {0, -65, 0};
    rain.speed_min = 6;
    rain.speed_max = 10;
    ParticleEmitter emitter(rain, std::make_shared<SeededRandom>(7));
    EXPECT_EQ(emitter.live_count(), 0);  // no pre-simulation: an empty sky
    run(emitter, 1.0f);
    // 2000 particles over a 4 s lifetime are 500 births a second. The margin of 2 leaves room for
    // births close to a frame edge.
    EXPECT_NEAR(emitter.live_count(), 500, 2);  // a quarter of the lifetime
    run(emitter, 5.0f);
    // Six seconds in, longer than one lifetime, deaths and births balance and the count stays at
    // the full amount.
    EXPECT_EQ(emitter.live_count(), 2000);
    for (const auto& p : emitter.particles()) {
        ASSERT_LT(p.age, p.lifetime);
        ASSERT_LE(p.position.y, 1.0f);  // they only fall
    }

    emitter.set_amount(280);
    // Lowering the amount takes effect without a step, whereas the rise to 560 below is read after
    // 8 s, two full lifetimes.
    EXPECT_EQ(emitter.live_count(), 280);
    run(emitter, 8.0f);
    EXPECT_EQ(emitter.live_count(), 280);
    emitter.set_amount(560);
    run(emitter, 8.0f);
    EXPECT_EQ(emitter.live_count(), 560);
}

TEST(ParticleEmitter, PreSimulationFillsTheBox) {
    ParticleSettings motes;
    motes.amount = 42;
    motes.lifetime = 6.5f;
    motes.preprocess = 6.5f;
    motes.shape = ParticleSettings::Shape::Box;
    motes.box_extents = {12, 5, 12};
    motes.direction = {0, 1, 0};
    motes.spread_degrees = 25;
    motes.gravity = {0, 0, 0};
    motes.speed_min = 0.15f;
    motes.speed_max = 0.5f;
    motes.scale_min = 0.7f;
    motes.scale_max = 1.4f;
    ParticleEmitter emitter(motes, std::make_shared<SeededRandom>(3));
    // No step has run yet: the constructor itself simulated the 6.5 s of preprocess, one whole
    // lifetime, so all 42 are alive.
    ASSERT_EQ(emitter.live_count(), 42);
    // The bounds start inside out, so the first particle replaces both, component by component.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& p : emitter.particles()) {
        // At most 6.5 s of drift at 0.5 beyond the box.
        EXPECT_LE(std::abs(p.position.x), 12.0f + 3.25f);
        EXPECT_LE(std::abs(p.position.z), 12.0f + 3.25f);
        EXPECT_GE(p.scale, 0.7f);
        EXPECT_LE(p.scale, 1.4f);
        low = glm::min(low, p.position);
        high = glm::max(high, p.position);
    }
    // Spread over the box, not bunched at its centre.
    EXPECT_LT(low.x, -6.0f);
    EXPECT_GT(high.x, 6.0f);
    EXPECT_LT(low.z, -6.0f);
    EXPECT_GT(high.z, 6.0f);
}

TEST(ParticleEmitter, OneShotBurstIsBornAtOnceAndEnds) {
    ParticleSettings sparks;
    sparks.amount = 10;
    sparks.lifetime = 0.38f;
    sparks.one_shot = true;
    sparks.explosiveness = 1.0f;
    sparks.shape = ParticleSettings::Shape::Sphere;
    sparks.sphere_radius = 0.25f;
    sparks.direction = {0, 1, 0};
    sparks.spread_degrees = 55;
    sparks.gravity = {0, -9, 0};
    sparks.speed_min = 2.4f;
    sparks.speed_max = 4.6f;
    ParticleEmitter emitter(sparks, std::make_shared<SeededRandom>(11));
    emitter.step(FRAME);
    EXPECT_EQ(emitter.live_count(), 10);
    // The farthest a spark can be is the sphere's radius plus one frame at top speed: 0.25 + 4.6 /
    // 60, about 0.327.
    for (const auto& p : emitter.particles()) EXPECT_LE(glm::length(p.position), 0.25f + 4.6f * FRAME + 1e-4f);
    // With the first step this makes about 0.417 s, just past the 0.38 s lifetime.
    run(emitter, 0.4f);
    EXPECT_EQ(emitter.live_count(), 0);
    EXPECT_TRUE(emitter.finished());
    // A further second, more than two lifetimes, shows that a one-shot emitter does not start a
    // second round by itself.
    run(emitter, 1.0f);
    EXPECT_EQ(emitter.live_count(), 0);
    emitter.restart();
    emitter.step(FRAME);
    EXPECT_EQ(emitter.live_count(), 10);
}

TEST(ParticleEmitter, SeededSourcesRepeatAndTheRampColoursByAge) {
    ParticleSettings embers;
    embers.amount = 20;
    embers.lifetime = 2.0f;
    embers.direction = {0, 1, 0};
    embers.spread_degrees = 0;
    embers.gravity = {0, 0, 0};
    embers.speed_min = 1.0f;
    embers.speed_max = 3.0f;
    embers.color = {1.0f, 0.75f, 0.46f, 1.0f};
    embers.color_ramp = {{0.0f, {1, 1, 1, 0}}, {0.5f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ParticleEmitter a(embers, std::make_shared<SeededRandom>(5));
    ParticleEmitter b(embers, std::make_shared<SeededRandom>(5));
    run(a, 1.5f);
    run(b, 1.5f);
    ASSERT_EQ(a.live_count(), b.live_count());
    // The comparison is exact, since equal seeds and equal steps give equal draws. The count check
    // above keeps the index valid for both emitters.
    for (int i = 0; i < a.live_count(); ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);

    ParticleEmitter fixed(embers, std::make_shared<FixedRandom>(0.5f));
    run(fixed, 1.0f);
    // Ten births a second leave the oldest particle at the front and the newest at the back. A
    // draw of 0.5 between speeds 1 and 3 gives 2, so after 1 s the oldest is at y = 2.
    const Particle& first = fixed.particles().front();
    EXPECT_NEAR(first.age, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(first.position, glm::vec3(0, 2.0f, 0)), 0.0f, 1e-3f);  // speed 2 straight up
    EXPECT_NEAR(first.color.a, 1.0f, 2e-3f);  // half its life: the ramp's opaque middle
    EXPECT_NEAR(first.color.g, 0.75f, 1e-5f);
    // An age of 0.1 s is 0.05 of the 2 s life, and the ramp climbs from 0 to 1 over the first
    // half, so alpha is about 0.05 / 0.5 = 0.1.
    EXPECT_LE(fixed.particles().back().color.a, 0.15f);  // born a tenth of a second ago
}

}  // namespace
