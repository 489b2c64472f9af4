// The world's picture does not depend on where its objects happen to sit in memory: the stage
// drawn once on a fresh heap and once over a heap full of holes (so its meshes, materials and
// programs land at other addresses, in another order) is the same picture, pixel for pixel.
// Anything ordered by pointer or read before it was written would show here.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/frame_difference.h"
#include "support/gl_harness.h"
#include "world/territory_world.h"
#include "world/world_renderer.h"

namespace {

const QSize SIZE(960, 540);

// The stage from beyond the ring, as the world stage picture shows it: every island, the hub,
// the titles and round 1's rain.
QImage stage_picture(GlHarness& harness) {
    TerritoryWorld world;
    world.set_view_size_source([] { return glm::vec2(SIZE.width(), SIZE.height()); });
    world.build();
    world.set_weather(1);
    world._camera_travel({0, 70, 190}, {0, 10, 0});
    for (int i = 0; i < 60; ++i) world.process(1.0 / 60.0);
    WorldRenderer renderer;
    renderer.set_scene(world.drawn_scene());
    return harness.frame(renderer);
}

TEST(WorldLayout, TheStageLooksTheSameWhereverItsObjectsLie) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    const QImage plain = stage_picture(harness);

    // Blocks of many sizes, every other one freed again: the next allocations fill the holes
    // in an order that has nothing to do with the first run's.
    std::vector<std::unique_ptr<char[]>> blocks;
    constexpr size_t SIZES[] = {24, 40, 72, 136, 264, 520, 1032, 4104};
    for (int i = 0; i < 60000; ++i) blocks.emplace_back(new char[SIZES[(i * 7) % 8]]);
    for (size_t i = 0; i < blocks.size(); i += 2) blocks[i].reset();
    const QImage shuffled = stage_picture(harness);

    GlHarness::save(side_by_side(plain, shuffled), "world_layout.png");
    const FrameDifference d = FrameDifference::between(plain, shuffled);
    EXPECT_EQ(d.largest, 0) << d.describe();
}

}  // namespace
