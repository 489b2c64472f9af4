// The built world stage on a real context: its sky shader compiles, and the lobby view drawn
// far out shows the evening sky, the eight territory titles around the ring and round 1's rain.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/console_capture.h"
#include "support/gl_harness.h"
#include "world/render/camera.h"
#include "world/render/particles_node.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

TEST(TerritoryWorldImage, LobbyViewShowsSkyTitlesAndRain) {
    GL_HARNESS_OR_SKIP(harness, QSize(1920, 1080));
    ConsoleCapture console;
    TerritoryWorld world;
    world.set_view_size_source([] { return glm::vec2(1920, 1080); });
    world.build();
    world.set_weather(1);
    // Looking at the hub as the lobby view does, but from beyond the ring and lower, so the
    // whole ring and the sky above it are in sight (from the lobby view itself three titles
    // stand behind the camera and the sky above the frame).
    world._camera_travel({0, 70, 190}, {0, 10, 0});
    for (int i = 0; i < 120; ++i) world.process(1.0 / 60.0);
    ASSERT_GT(world.weather_particles()->emitter().live_count(), 20);

    WorldRenderer renderer;
    renderer.set_scene(world.drawn_scene());
    const QImage image = harness.frame(renderer);
    GlHarness::save(image, "world_stage.png");
    // The hub's figure may lack its model file (it then stands as a procedural body); no
    // shader may fail.
    EXPECT_EQ(console.count_problems("shader"), 0);
    EXPECT_TRUE(console.errors().empty()) << console.errors().front();

    // Every title stands in the picture, its light letters over the dark sea.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 at = world._territory_center.at(i) + glm::vec3(0, 12, 0);
        ASSERT_FALSE(world.camera()->is_position_behind(at)) << i;
        const glm::vec2 px = world.camera()->project(at, {1920, 1080});
        ASSERT_TRUE(px.x > 30 && px.x < 1890 && px.y > 10 && px.y < 1070) << i;
        // Letters lighter than the sea around them (the far ones through the rain's fog).
        int lightest = 0, darkest = 765;
        for (int y = int(px.y) - 8; y <= int(px.y) + 8; ++y) {
            for (int x = int(px.x) - 30; x <= int(px.x) + 30; ++x) {
                const QColor c = image.pixelColor(x, y);
                lightest = std::max(lightest, c.red() + c.green() + c.blue());
                darkest = std::min(darkest, c.red() + c.green() + c.blue());
            }
        }
        EXPECT_GT(lightest - darkest, 60) << "title " << i;
    }
    // The sky above the horizon is the evening blue of the sky shader.
    const QColor top = image.pixelColor(960, 2);
    EXPECT_GT(top.blue(), top.red());
}

}  // namespace
