// Which shadow casters count as still, and when a slice's kept depth may stand in for drawing them.
#include <gtest/gtest.h>

#include "world/render/primitive_mesh.h"
#include "world/render/shadow_slice_cache.h"

namespace {

const glm::mat4 AT_ORIGIN(1.0f);
const glm::mat4 MOVED = glm::mat4(1.0f) + glm::mat4(glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f),
                                                    glm::vec4(0.5f, 0.0f, 0.0f, 0.0f));

}  // namespace

TEST(ShadowSliceCache, ACasterIsStillOnceUnchangedForTheSettlingFrames) {
    ShadowSliceCache cache;
    auto mesh = PrimitiveMesh::box({1, 1, 1});
    const int owner = 0;
    const auto ask = [&](const glm::mat4& model) {
        cache.begin_frame(1024, 4);
        const bool still = cache.still(&owner, mesh, 0, model);
        cache.end_frame();
        return still;
    };
    for (int k = 0; k < ShadowSliceCache::SETTLE_FRAMES; ++k) EXPECT_FALSE(ask(AT_ORIGIN)) << k;
    EXPECT_TRUE(ask(AT_ORIGIN));
    // Moved, edited, or missing for a frame: it settles again from the start.
    EXPECT_FALSE(ask(MOVED));
    for (int k = 1; k < ShadowSliceCache::SETTLE_FRAMES; ++k) EXPECT_FALSE(ask(MOVED)) << k;
    EXPECT_TRUE(ask(MOVED));
    mesh->mark_changed();
    EXPECT_FALSE(ask(MOVED));
    for (int k = 0; k < ShadowSliceCache::SETTLE_FRAMES + 1; ++k) ask(MOVED);
    cache.begin_frame(1024, 4);
    cache.end_frame();
    EXPECT_FALSE(ask(MOVED));
}

TEST(ShadowSliceCache, KeptDepthStandsOnlyForTheSameMatrixCastersAndMap) {
    ShadowSliceCache cache;
    auto mesh = PrimitiveMesh::box({1, 1, 1});
    const std::vector<ShadowSliceCache::Caster> casters = {{mesh, mesh->version(), 0, AT_ORIGIN}};
    EXPECT_TRUE(cache.begin_frame(2048, 4));  // nothing kept yet: clear the map
    cache.keep(1, AT_ORIGIN, casters);
    cache.set_tile_is_kept(1, true);
    EXPECT_FALSE(cache.begin_frame(2048, 4));
    EXPECT_TRUE(cache.kept(1, AT_ORIGIN, casters));
    EXPECT_TRUE(cache.tile_is_kept(1));
    EXPECT_FALSE(cache.kept(0, AT_ORIGIN, casters));
    EXPECT_FALSE(cache.kept(1, MOVED, casters));
    EXPECT_FALSE(cache.kept(1, AT_ORIGIN, {{mesh, mesh->version(), 0, MOVED}}));
    EXPECT_FALSE(cache.kept(1, AT_ORIGIN, {{mesh, mesh->version() + 1, 0, AT_ORIGIN}}));
    EXPECT_FALSE(cache.kept(1, AT_ORIGIN, {{mesh, mesh->version(), 1, AT_ORIGIN}}));
    EXPECT_FALSE(cache.kept(1, AT_ORIGIN, {}));
    EXPECT_FALSE(cache.kept(1, AT_ORIGIN, {casters[0], casters[0]}));
    // A slice is steady while its matrix stays from one frame to the next.
    EXPECT_FALSE(cache.steady(1, AT_ORIGIN));
    EXPECT_TRUE(cache.steady(1, AT_ORIGIN));
    EXPECT_FALSE(cache.steady(1, MOVED));
    EXPECT_TRUE(cache.steady(1, MOVED));
    cache.drop(1);
    EXPECT_FALSE(cache.kept(1, AT_ORIGIN, casters));
    EXPECT_FALSE(cache.tile_is_kept(1));
    cache.keep(1, AT_ORIGIN, casters);
    cache.clear();
    EXPECT_FALSE(cache.kept(1, AT_ORIGIN, casters));
    EXPECT_TRUE(cache.begin_frame(2048, 4));
    // Another map size or slice count leaves nothing kept.
    for (const auto& [size, slices] : {std::pair{4096, 4}, std::pair{4096, 2}}) {
        cache.keep(1, AT_ORIGIN, casters);
        EXPECT_TRUE(cache.begin_frame(size, slices));
        EXPECT_FALSE(cache.kept(1, AT_ORIGIN, casters));
    }
}
