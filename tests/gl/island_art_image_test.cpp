// The dressed islands and the hub on a real context: every world shader compiles, the sunken
// temple shows its torches under its own sky, a sanctuary its profile's sky, and the lobby the
// nexus with its title and the gold guest figure.
#include <gtest/gtest.h>

#include "app_core/profile_store.h"
#include "support/console_capture.h"
#include "support/gl_harness.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/render/multi_mesh_instance.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

// Warm, bright pixels (torch flames and their glow) in a box around a point of the image.
int warm_pixels(const QImage& image, glm::vec2 at, int half) {
    int n = 0;
    for (int y = std::max(0, int(at.y) - half); y < std::min(image.height(), int(at.y) + half); ++y) {
        for (int x = std::max(0, int(at.x) - half); x < std::min(image.width(), int(at.x) + half); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += (c.red() > 200 && c.red() > c.blue() + 60) ? 1 : 0;
        }
    }
    return n;
}

class IslandImages : public ::testing::Test {
  protected:
    void look_at_island(TerritoryWorld& world, int index) {
        world._territory_index["viewer"] = index;
        world.focus_player("viewer");
        for (int i = 0; i < 110; ++i) world.process(1.0 / 60.0);
    }
};

TEST_F(IslandImages, TheTempleAndASanctuaryUnderTheirOwnSkies) {
    GL_HARNESS_OR_SKIP(harness, QSize(1280, 720));
    ConsoleCapture console;
    TerritoryWorld world;
    world.set_view_size_source([] { return glm::vec2(1280, 720); });
    world.build();
    world.assign_territories();
    world.set_day_time(0.12);
    WorldRenderer renderer;
    renderer.set_scene(world.drawn_scene());

    look_at_island(world, 4);
    ASSERT_EQ(world.sky_current(), 4);
    ASSERT_EQ(world.camera()->environment(), world.mire_environment());
    const QImage temple = harness.frame(renderer);
    GlHarness::save(temple, "island_4.png");
    // The two torches on the near side burn bright.
    int lit = 0;
    for (const glm::vec3 local : {glm::vec3(-12.4f, 2.35f, 10.5f), glm::vec3(12.4f, 2.35f, 10.5f)}) {
        const glm::vec3 at = world._territory_center.at(4) + glm::vec3(-local.x, local.y, -local.z);
        lit += warm_pixels(temple, world.camera()->project(at, {1280, 720}), 14) > 6 ? 1 : 0;
    }
    EXPECT_EQ(lit, 2);

    look_at_island(world, 0);
    ASSERT_EQ(world.sky_current(), 0);
    const QImage emerald = harness.frame(renderer);
    GlHarness::save(emerald, "island_0.png");
    // The sky at the top is the profile's green-teal zenith, not the stage's evening blue.
    const QColor sky = emerald.pixelColor(640, 3);
    EXPECT_GT(sky.green(), sky.red());
    EXPECT_LE(sky.blue(), sky.green() + 12);

    // The other sanctuaries, for the eye.
    for (int index : {1, 2, 3, 5, 6, 7}) {
        look_at_island(world, index);
        EXPECT_EQ(world.sky_current(), index);
        GlHarness::save(harness.frame(renderer), QString("island_%1.png").arg(index));
    }
    // The temple at night: the stars out, the torches carrying the light.
    world.set_day_time(0.74);
    look_at_island(world, 4);
    EXPECT_TRUE(world.stars()->visible());
    GlHarness::save(harness.frame(renderer), "island_4_night.png");

    EXPECT_EQ(console.count_problems("shader"), 0);
    EXPECT_TRUE(console.errors().empty()) << console.errors().front();
}

TEST_F(IslandImages, TheLobbyHubWithItsTitleAndGoldFigure) {
    GL_HARNESS_OR_SKIP(harness, QSize(1920, 1080));
    ConsoleCapture console;
    ProfileStore::display_name = "Ярослава";
    TerritoryWorld world;
    world.set_view_size_source([] { return glm::vec2(1920, 1080); });
    world.build();
    world.show_lobby();
    for (int i = 0; i < 90; ++i) world.process(1.0 / 60.0);
    WorldRenderer renderer;
    renderer.set_scene(world.drawn_scene());
    const QImage image = harness.frame(renderer);
    GlHarness::save(image, "lobby_hub.png");
    // The figure glows gold at (0, 1.4, 10).
    const glm::vec2 px = world.camera()->project({0.0f, 1.4f, 10.0f}, {1920, 1080});
    int gold = 0;
    for (int y = int(px.y) - 30; y < int(px.y) + 30; ++y) {
        for (int x = int(px.x) - 20; x < int(px.x) + 20; ++x) {
            const QColor c = image.pixelColor(x, y);
            gold += (c.red() > 180 && c.green() > 120 && c.blue() < c.green() - 30) ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 80);
    EXPECT_EQ(console.count_problems("shader"), 0);
    EXPECT_TRUE(console.errors().empty()) << console.errors().front();
}

}  // namespace
