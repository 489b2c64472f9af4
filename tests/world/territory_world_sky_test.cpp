// Light and sky of the world stage: the locked lobby daylight, the 150-second day with its
// stars, and the island skies that change behind a short veil as the camera moves.
#include <gtest/gtest.h>

#include <cmath>

#include "support/reset_app_services.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/multi_mesh_instance.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/territory_world.h"

namespace {

// Builds a complete world for each test, steps it by hand with fixed frames, and then reads back
// the sun, the stage environment, the stars and the camera's own environment. A test sets up the
// state, calls process() and only then compares, because the light is written during a frame. A
// null environment on the camera means the stage's own sky is showing, while an island sky sits on
// the camera.
class SkyTest : public AppUserDirTest {
  protected:
    void SetUp() override {
        AppUserDirTest::SetUp();
        world.build();
    }
    // The frame count is rounded: 0.6 s at 1/64 s is 38.4, so 38 frames or 0.594 s are run.
    void run(double seconds, double frame = 1.0 / 64.0) {
        const long frames = std::lround(seconds / frame);
        for (long i = 0; i < frames; ++i) world.process(frame);
    }
    static void expect_color(const glm::vec3& a, const glm::vec3& b) { EXPECT_LT(glm::length(a - b), 1e-3f); }
    TerritoryWorld world;
};

TEST_F(SkyTest, TheLobbyKeepsItsDaylightWhateverChangesTheSun) {
    world.sun()->energy = 0.1f;
    world.sun()->set_rotation_euler({0.3f, 0.0f, 0.0f});
    // Sun and ambient light are spoiled by hand, so the next frame has to write the lobby values
    // back over them.
    world.environment()->ambient_energy = 0.0f;
    world.process(1.0 / 60.0);
    EXPECT_FLOAT_EQ(world.sun()->energy, 1.28f);
    expect_color(world.sun()->direction(), {0.249f, -0.848f, -0.468f});
    expect_color(world.sun()->color, ColorSpace::rgb("#fff0d4"));
    EXPECT_FLOAT_EQ(world.environment()->ambient_energy, 0.5f);
    EXPECT_FLOAT_EQ(world.environment()->sky_energy, 1.0f);
    EXPECT_FALSE(world.stars()->visible());
    EXPECT_DOUBLE_EQ(world.day_time(), 0.2);  // the day waits in the lobby
}

TEST_F(SkyTest, TheDayRunsFromAssignmentWithNightAndStarsAtThreeQuarters) {
    world.assign_territories();
    // One frame short of the target: 1/64 s is 1/64/150 of a day, so the next frame lands on 0.75,
    // where the sine of the day is at its lowest and the sun has its night energy.
    world.set_day_time(0.75 - 1.0 / 64.0 / 150.0);
    world.process(1.0 / 64.0);
    EXPECT_NEAR(world.day_time(), 0.75, 1e-9);
    EXPECT_NEAR(world.sun()->energy, 0.55f, 1e-5f);
    expect_color(world.sun()->color, ColorSpace::rgb("#b7c4da"));
    EXPECT_NEAR(world.environment()->ambient_energy, 0.36f, 1e-5f);
    EXPECT_NEAR(world.environment()->sky_energy, 0.55f, 1e-5f);
    expect_color(world.environment()->ambient_color, ColorSpace::rgb("#9aabc4"));
    EXPECT_TRUE(world.stars()->visible());

    // The opposite end of the cycle: at 0.25 the sine peaks and each value reaches its full
    // daylight level.
    world.set_day_time(0.25 - 1.0 / 64.0 / 150.0);
    world.process(1.0 / 64.0);
    EXPECT_NEAR(world.sun()->energy, 1.28f, 1e-5f);
    expect_color(world.sun()->color, ColorSpace::rgb("#fff0d4"));
    EXPECT_NEAR(world.environment()->ambient_energy, 0.5f, 1e-5f);
    EXPECT_NEAR(world.environment()->sky_energy, 1.0f, 1e-5f);
    EXPECT_FALSE(world.stars()->visible());

    // Stars shine in 44.9 % of a day.
    int starry = 0;
    // 9600 frames are exactly one day, so the share of starry frames does not depend on the hour
    // the loop starts from.
    const int frames = 150 * 64;
    for (int i = 0; i < frames; ++i) {
        world.process(1.0 / 64.0);
        starry += world.stars()->visible() ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(starry) / frames, 0.449, 0.002);

    // The storm keeps the sun; the cycle still moves the ambient light and the stars.
    world.set_weather(3);
    world.set_day_time(0.75);
    world.sun()->energy = 2.0f;
    // A frame of zero length updates the light without moving the day off 0.75.
    world.process(0.0);
    EXPECT_GE(world.sun()->energy, 0.7f);  // the storm's flash or its fade, never the night's 0.55
    EXPECT_NEAR(world.environment()->ambient_energy, 0.36f, 1e-5f);
    EXPECT_TRUE(world.stars()->visible());
}

TEST_F(SkyTest, IslandSkiesChangeBehindAVeilAndLeavingAnIslandDropsItsSkyAtOnce) {
    world.assign_territories();
    world.set_weather(1);  // fog 0.003
    // The islands are assigned by hand, so the test needs no seated players.
    world._territory_index["frost"] = 1;
    world._territory_index["mire"] = 4;
    world.focus_player("frost");
    run(1.0);
    // Settled on island 1: a fade ran, then its sanctuary sky stays on the camera.
    run(0.6);
    ASSERT_EQ(world.sky_current(), 1);
    ASSERT_NE(world.camera()->environment(), nullptr);
    auto* sky = dynamic_cast<ShaderMaterial*>(world.camera()->environment()->sky_material.get());
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->shader()->name(), "sanctuary_sky");
    EXPECT_EQ(std::get<glm::vec3>(*sky->uniform("horizon")), ColorSpace::rgb("#9bbfcf"));
    EXPECT_FLOAT_EQ(world.camera()->environment()->saturation, 1.19f);
    EXPECT_NEAR(world.camera()->environment()->fog_density, 0.0024f, 1e-6f);  // 0.8 × the stage's 0.003

    world.focus_player("mire");
    bool left = false, entered = false;
    // The value -1 marks a moment not seen yet; times are taken at the end of a frame.
    double entered_at = 0.0, sky_at = -1.0, clear_at = -1.0, t = 0.0;
    for (int i = 0; i < 64 * 3; ++i) {
        world.process(1.0 / 64.0);
        t += 1.0 / 64.0;
        // The sky follows the point looked at, not the camera's position; between islands the
        // index is -1.
        const int under = world._territory_at(world.look_now());
        if (under < 0 && !left) {
            left = true;
            EXPECT_EQ(world.camera()->environment(), nullptr) << "the island sky outlived the island";
            EXPECT_EQ(world.sky_current(), -1);
        }
        // On arrival the sky index is already 4, but the camera carries no island sky until the
        // veil has closed.
        if (under == 4 && !entered) {
            entered = true;
            entered_at = t;
            EXPECT_EQ(world.sky_current(), 4);
            EXPECT_EQ(world.camera()->environment(), nullptr);
        }
        // The check that the mire environment exists keeps two null pointers from counting as a
        // match while the camera has none.
        if (entered && sky_at < 0 && world.mire_environment() && world.camera()->environment() == world.mire_environment()) sky_at = t;
        if (entered && sky_at > 0 && clear_at < 0 && world.sky_fade_opacity() == 0.0f) clear_at = t;
    }
    ASSERT_TRUE(left);
    ASSERT_TRUE(entered);
    // The sky is swapped 0.22 s after arrival and the veil is gone at 0.58 s. A moment is only
    // noticed at a frame's end, hence the tolerance of one and a half frames.
    EXPECT_NEAR(sky_at - entered_at, 0.22, 1.5 / 64.0);
    EXPECT_NEAR(clear_at - entered_at, 0.58, 1.5 / 64.0);
    const auto env = world.mire_environment();
    auto* mire_sky = dynamic_cast<ShaderMaterial*>(env->sky_material.get());
    EXPECT_EQ(mire_sky->shader()->name(), "mire_proposal_sky");
    EXPECT_FLOAT_EQ(env->fog_density, 0.003f);
    EXPECT_FLOAT_EQ(env->saturation, 1.23f);
    // The fog colour lies 68 % of the way from the first colour to the second.
    expect_color(env->fog_color, ColorSpace::rgb("#2c405f") + (ColorSpace::rgb("#567b74") - ColorSpace::rgb("#2c405f")) * 0.68f);

    // Back in the lobby the stage's own sky returns.
    world.show_lobby();
    world.process(1.0 / 64.0);
    EXPECT_EQ(world.camera()->environment(), nullptr);
    EXPECT_EQ(world.sky_current(), -1);
}

}  // namespace
