// The rim that the toon shaders light along a hero's silhouette, seen at duel size (the match
// camera's distance and lens, the world's model scale) over a dark island floor: at every
// graphics tier the pixels along the figure's edge stand brighter against the floor behind
// them with the rim than with the rim switched off on the model's materials. Saves
// build/screenshots/hero_rim_on.png and hero_rim_off.png.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app_core/game_settings.h"
#include "data/s11_batch_assets.h"
#include "support/gl_harness.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/mesh.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/scene.h"
#include "world/render/shader_material.h"
#include "world/render/standard_material.h"
#include "world/world_renderer.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr QSize SIZE(1280, 720);

// A dark floor under a sky, lit as the islands are; no shadow, so that every pixel the heroes
// change is one of their own.
Camera* stage(Scene& scene) {
    auto env = std::make_shared<Environment>();
    env->background = Environment::Background::Sky;
    env->sky_top_color = glm::vec3(ColorSpace::from_hex("#2a3f6a"));
    env->sky_horizon_color = glm::vec3(ColorSpace::from_hex("#a8b8d0"));
    env->ambient_color = glm::vec3(ColorSpace::from_hex("#c8d8ec"));
    env->ambient_energy = 0.55f;
    env->tonemap = Environment::Tonemap::Filmic;
    scene.set_environment(env);
    auto* sun = scene.root()->create_child<DirectionalLight>("Sun");
    sun->set_rotation_euler({glm::radians(-50.0f), glm::radians(-25.0f), 0.0f});
    sun->color = glm::vec3(ColorSpace::from_hex("#fff0dc"));
    sun->energy = 1.4f;
    sun->shadow_enabled = false;
    auto ground = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#3f4a3a"));
    ground->roughness = 0.95f;
    scene.root()->create_child<MeshInstance>("Ground", PrimitiveMesh::disc(40.0f, 64))->material_override = ground;
    // The match's spectating view of a duel.
    auto* camera = scene.root()->create_child<Camera>("Camera");
    camera->set_perspective(55.0f, 0.05f, 500.0f);
    camera->set_position({0.0f, 19.0f, 28.0f});
    camera->look_at({0.0f, 2.0f, 0.0f});
    return camera;
}

// Every toon material under the node.
void for_each_toon(Node& node, const std::function<void(ShaderMaterial&)>& visit) {
    if (auto* mi = dynamic_cast<MeshInstance*>(&node); mi && mi->mesh) {
        for (size_t i = 0; i < mi->mesh->surfaces().size(); ++i)
            if (auto m = std::dynamic_pointer_cast<ShaderMaterial>(mi->surface_override_material(i))) visit(*m);
    }
    for (const auto& c : node.children()) for_each_toon(*c, visit);
}

QImage draw(GlHarness& harness, Scene& scene) {
    WorldRenderer world;
    world.set_scene(&scene);
    world.main_view().set_msaa(RenderViewport::Msaa::Off);
    world.main_view().set_render_scale(1.0);
    return harness.frame(world).convertToFormat(QImage::Format_RGB32);
}

float luma(QRgb c) { return 0.2126f * qRed(c) + 0.7152f * qGreen(c) + 0.0722f * qBlue(c); }

// How much brighter than the floor behind it the band along the figure's edge is, on average.
// A pixel belongs to the figure where the frame differs from the empty floor; the band is the
// figure's pixels up to BAND steps in from the floor, so that a dark ink line along the very
// edge is measured together with what lies just inside it.
constexpr int BAND = 3;
float edge_lift(const QImage& figure, const QImage& floor, int& band_pixels) {
    const int w = figure.width(), h = figure.height();
    // Steps in from the floor: 0 for the floor, BAND + 1 for anything deeper.
    std::vector<int> depth(static_cast<size_t>(w * h), 0);
    auto at = [&](int x, int y) -> int& { return depth[static_cast<size_t>(y * w + x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) at(x, y) = figure.pixel(x, y) != floor.pixel(x, y) ? BAND + 1 : 0;
    for (int step = 1; step <= BAND; ++step) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (at(x, y) <= BAND) continue;
                auto shallow = [&](int nx, int ny) {
                    return nx < 0 || ny < 0 || nx >= w || ny >= h || at(nx, ny) == step - 1;
                };
                if (shallow(x - 1, y) || shallow(x + 1, y) || shallow(x, y - 1) || shallow(x, y + 1)) at(x, y) = step;
            }
    }
    double sum = 0.0;
    band_pixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (at(x, y) == 0 || at(x, y) > BAND) continue;
            sum += luma(figure.pixel(x, y)) - luma(floor.pixel(x, y));
            ++band_pixels;
        }
    return band_pixels > 0 ? static_cast<float>(sum / band_pixels) : 0.0f;
}

TEST(HeroRim, AtDuelSizeTheSilhouetteStandsBrighterOffTheFloor) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    const std::string saved = GameSettings::graphics_quality;
    ASSERT_FALSE(S11BatchAssets::ids().empty());
    // A dark roster hero, a brown one that all but matches the floor, and one of the batch's,
    // which has its own toon shader; each in another seat colour, the way a duel pairs them.
    const struct {
        std::string hero;
        const char* team;
        float x;
    } fighters[] = {{"nevermore", "#6ea8ff", -20.0f}, {"ursa", "#da5846", 0.0f},
                    {S11BatchAssets::ids().front(), "#4bd2a0", 20.0f}};
    for (const char* tier : {"low", "medium", "high"}) {
        SCOPED_TRACE(tier);
        GameSettings::graphics_quality = tier;
        Scene scene;
        stage(scene);
        std::vector<HeroModel*> models;
        for (const auto& f : fighters) {
            auto* m = scene.root()->create_child<HeroModel>();
            m->set_position({f.x, 0.0f, 0.0f});
            m->set_rotation_euler({0.0f, 1.5708f, 0.0f});  // side-on, as duellists stand
            m->set_scale(glm::vec3(1.6f));
            m->build(f.hero, "", QColor(f.team));
            m->set_nameplate_visible(false);
            ASSERT_TRUE(m->mesh_mode()) << f.hero;
            models.push_back(m);
        }
        for (int i = 0; i < 30; ++i) scene.process_frame(FRAME);
        const QImage on = draw(harness, scene);
        for (HeroModel* m : models) for_each_toon(*m, [](ShaderMaterial& t) { t.set_uniform("rim_strength", 0.0f); });
        const QImage off = draw(harness, scene);
        for (HeroModel* m : models) m->set_visible(false);
        const QImage floor = draw(harness, scene);
        if (std::string(tier) == "high") {
            GlHarness::save(on, QStringLiteral("hero_rim_on.png"));
            GlHarness::save(off, QStringLiteral("hero_rim_off.png"));
        }
        // Each fighter alone: its own third of the picture.
        for (size_t k = 0; k < models.size(); ++k) {
            SCOPED_TRACE(fighters[k].hero);
            const QRect third(static_cast<int>(k) * SIZE.width() / 3, 0, SIZE.width() / 3, SIZE.height());
            int edge_on = 0, edge_off = 0;
            const float lift_on = edge_lift(on.copy(third), floor.copy(third), edge_on);
            const float lift_off = edge_lift(off.copy(third), floor.copy(third), edge_off);
            // A figure some sixty pixels tall has several hundred pixels along its edge.
            ASSERT_GT(edge_on, 100);
            ASSERT_GT(edge_off, 100);
            EXPECT_GT(lift_on, 0.0f) << "edge " << lift_on << " over the floor";
            EXPECT_GT(lift_on, lift_off + 10.0f) << "with the rim " << lift_on << ", without " << lift_off;
        }
    }
    GameSettings::graphics_quality = saved;
}

}  // namespace
