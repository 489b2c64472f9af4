// The GL renderer on a real context: fallbacks, instancing, fog, lights, glow, the state it
// hands back to QPainter, and sub-viewports that render only while shown.
#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <functional>
#include <map>
#include <string>

#include "showcase_scene.h"
#include "support/console_capture.h"
#include "support/flat_view.h"
#include "support/gl_harness.h"
#include "ui/controls/sub_viewport_control.h"
#include "world/render/camera.h"
#include "world/render/directional_light.h"
#include "world/render/gl_renderer.h"
#include "world/render/gl_shader_library.h"
#include "world/render/mesh_instance.h"
#include "world/render/multi_mesh_instance.h"
#include "world/render/point_light.h"
#include "world/render/primitive_mesh.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/shadow_slice_cache.h"
#include "world/render/standard_material.h"
#include "world/render/sub_viewport.h"
#include "world/world_renderer.h"

namespace {

const QSize SIZE(320, 180);

int brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

// A camera at (0, 0, 5) looking down -z at the origin, on a flat grey background without
// ambient light or fog, so each test adds only what it measures.
struct RendererTest : ::testing::Test {
    std::unique_ptr<GlHarness> harness = std::make_unique<GlHarness>(SIZE);
    Scene scene;
    WorldRenderer world;
    Camera* camera = nullptr;

    void SetUp() override {
        if (!harness->ok()) GTEST_SKIP() << "no display with OpenGL 3.3 core (DISPLAY unset?)";
        camera = add_flat_view(scene, glm::vec3(0.2f));
        world.set_scene(&scene);
    }

    Environment& env() { return *scene.environment(); }
    QImage frame(QGraphicsScene* overlay = nullptr) { return harness->frame(world, overlay); }
    QPoint pixel_of(const glm::vec3& p) {
        const glm::vec2 px = camera->project(p, glm::vec2(SIZE.width(), SIZE.height()));
        return {static_cast<int>(px.x), static_cast<int>(px.y)};
    }
    // A plain 60-wide ground looked at from 12 up and 12 back: the stage of the shadow cases.
    void ground_seen_from_above() {
        camera->set_position({0.0f, 12.0f, 12.0f});
        camera->look_at({0.0f, 0.0f, 0.0f});
        auto* ground = scene.root()->create_child<MeshInstance>("Ground", PrimitiveMesh::plane({60, 60}));
        ground->material_override = std::make_shared<StandardMaterial>();
    }
    // Seen from straight above on black: a white matte ground and a point light 1 over its centre.
    PointLight* lamp_over_white_ground() {
        env().background_color = glm::vec3(0.0f);
        camera->set_orthographic(16.0f, 0.1f, 100.0f);
        camera->set_position({0.0f, 10.0f, 0.0f});
        camera->look_at({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
        auto* ground = scene.root()->create_child<MeshInstance>("Ground", PrimitiveMesh::plane({40, 40}));
        auto white = std::make_shared<StandardMaterial>();
        white->roughness = 1.0f;
        ground->material_override = white;
        auto* lamp = scene.root()->create_child<PointLight>("Lamp");
        lamp->set_position({0.0f, 1.0f, 0.0f});
        return lamp;
    }
    const GlRenderer::Stats& stats() {
        harness->make_current();
        return world.renderer()->stats();
    }
};

}  // namespace

TEST_F(RendererTest, BrokenShaderWarnsOnceAndDrawsItsStandardFallback) {
    auto broken = std::make_shared<ShaderMaterial>(std::make_shared<Shader>(
        "broken_ember", Shader::Kind::Spatial, "void fragment(inout Surface s) { s.albedo = no_such_value; }\n"));
    broken->fallback.albedo = glm::vec4(0.9f, 0.1f, 0.1f, 1.0f);
    broken->fallback.unshaded = true;
    auto* box = scene.root()->create_child<MeshInstance>("Box", PrimitiveMesh::box({2, 2, 2}));
    box->material_override = broken;

    ConsoleCapture console;
    const QImage first = frame();
    const QImage second = frame();
    EXPECT_EQ(console.count_problems("broken_ember"), 1);
    EXPECT_EQ(first, second);

    // The same box drawn with the fallback as a plain standard material looks the same.
    box->material_override = std::make_shared<StandardMaterial>(broken->fallback);
    const QImage reference = frame();
    const QPoint centre = pixel_of({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(first.pixel(centre), reference.pixel(centre));
    EXPECT_GT(qRed(first.pixel(centre)), 200);
    EXPECT_LT(qGreen(first.pixel(centre)), 110);
}

TEST_F(RendererTest, WorkingShaderMaterialSeesItsUniformsAndTime) {
    auto material = std::make_shared<ShaderMaterial>(std::make_shared<Shader>(
        "tint_pulse", Shader::Kind::Spatial,
        "uniform vec3 tint;\nvoid fragment(inout Surface s) { s.unshaded = true; s.albedo = tint * step(1.0, TIME); }\n"));
    material->set_uniform("tint", glm::vec3(0.0f, 1.0f, 0.0f));
    auto* box = scene.root()->create_child<MeshInstance>("Box", PrimitiveMesh::box({2, 2, 2}));
    box->material_override = material;
    const QPoint centre = pixel_of({0.0f, 0.0f, 1.0f});
    ConsoleCapture console;
    EXPECT_EQ(qGreen(frame().pixel(centre)), 0);  // TIME 0
    scene.process_frame(1.5);
    EXPECT_EQ(qGreen(frame().pixel(centre)), 255);
    EXPECT_TRUE(console.warnings().empty());
}

// Surfaces sharing a shader's program each see their own material's values; a uniform a
// material leaves out keeps the shader's declared default, not what the surface drawn before
// it set, and a changed value reaches the next frame.
TEST_F(RendererTest, MaterialUniformsLeftOutTakeTheShadersDefaultWhateverWasDrawnBefore) {
    const auto shader = std::make_shared<Shader>(
        "tinted", Shader::Kind::Spatial,
        "uniform vec3 tint = vec3(0.0, 0.0, 1.0);\n"
        "void fragment(inout Surface s) { s.unshaded = true; s.albedo = tint; }\n");
    auto red = std::make_shared<ShaderMaterial>(shader);
    red->set_uniform("tint", glm::vec3(1.0f, 0.0f, 0.0f));
    auto plain = std::make_shared<ShaderMaterial>(shader);
    // Opaque surfaces go front to back: the near red box first, then the far one.
    auto* near_box = scene.root()->create_child<MeshInstance>("Near", PrimitiveMesh::box({1, 1, 1}));
    near_box->material_override = red;
    near_box->set_position({-1.2f, 0.0f, 1.0f});
    auto* far_box = scene.root()->create_child<MeshInstance>("Far", PrimitiveMesh::box({1, 1, 1}));
    far_box->material_override = plain;
    far_box->set_position({1.2f, 0.0f, -1.0f});
    const QPoint near_px = pixel_of({-1.2f, 0.0f, 1.5f});
    const QPoint far_px = pixel_of({1.2f, 0.0f, -0.5f});

    ConsoleCapture console;
    for (int round = 0; round < 2; ++round) {
        const QImage image = frame();
        EXPECT_EQ(image.pixel(near_px), qRgb(255, 0, 0)) << round;
        EXPECT_EQ(image.pixel(far_px), qRgb(0, 0, 255)) << round;
    }
    red->set_uniform("tint", glm::vec3(0.0f, 1.0f, 0.0f));
    plain->set_uniform("tint", glm::vec3(1.0f, 1.0f, 1.0f));
    const QImage changed = frame();
    EXPECT_EQ(changed.pixel(near_px), qRgb(0, 255, 0));
    EXPECT_EQ(changed.pixel(far_px), qRgb(255, 255, 255));
    EXPECT_TRUE(console.warnings().empty());
}

// Surfaces of one mesh lie at one distance from the camera; they draw in the mesh's order, so
// a detail lying on its base shows over it whichever of their programs was made first.
TEST_F(RendererTest, ADetailLyingOnItsBaseInOneMeshShowsOverIt) {
    auto base_material = std::make_shared<StandardMaterial>(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    base_material->unshaded = true;
    auto detail_material = std::make_shared<ShaderMaterial>(std::make_shared<Shader>(
        "green_detail", Shader::Kind::Spatial,
        "void fragment(inout Surface s) { s.unshaded = true; s.albedo = vec3(0.0, 1.0, 0.0); }\n"));
    // The detail's program made first, for a box drawn once and gone.
    auto* earlier = scene.root()->create_child<MeshInstance>("Earlier", PrimitiveMesh::box({1, 1, 1}));
    earlier->material_override = detail_material;
    frame();
    earlier->queue_free();
    scene.process_frame(0.0);

    auto mesh = std::make_shared<Mesh>();
    Mesh::Surface base = PrimitiveMesh::quad({2, 2})->surfaces()[0];
    base.material = base_material;
    Mesh::Surface detail = base;
    detail.material = detail_material;
    mesh->add_surface(base);
    mesh->add_surface(detail);
    scene.root()->create_child<MeshInstance>("Chest", mesh);
    const QImage image = frame();
    EXPECT_EQ(image.pixel(pixel_of({0.0f, 0.0f, 0.0f})), qRgb(0, 255, 0));
}

TEST_F(RendererTest, TwoHundredFortyInstancedStarsAreOneDrawCall) {
    camera->set_position({0.0f, 0.0f, 0.0f});
    camera->look_at({0.0f, 1.0f, 0.01f});
    camera->far_plane = 1000.0f;
    camera->fov_degrees = 120.0f;
    MultiMeshInstance* stars = add_star_dome(scene.root());
    ASSERT_EQ(stars->instance_count(), 240u);
    const QImage image = frame();
    EXPECT_EQ(stats().draw_calls, 1);
    EXPECT_EQ(stats().objects_drawn, 1);
    // Some stars are actually on screen.
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) lit += brightness(image.pixel(x, y)) > 500 ? 1 : 0;
    }
    EXPECT_GT(lit, 20);
}

TEST_F(RendererTest, CullingKeepsObjectsWithinTheirMargin) {
    auto* box = scene.root()->create_child<MeshInstance>("Box", PrimitiveMesh::box({1, 1, 1}));
    box->set_position({0.0f, 30.0f, 0.0f});  // far above the view
    frame();
    EXPECT_EQ(stats().draw_calls, 0);
    EXPECT_EQ(stats().objects_culled, 1);
    // A margin that reaches into the view keeps it.
    box->cull_margin = 30.0f;
    frame();
    EXPECT_EQ(stats().draw_calls, 1);
}

TEST_F(RendererTest, SkyPixelsAreTheSameAtFogDensityZeroAndOneHundredth) {
    env().background = Environment::Background::Sky;
    env().fog_enabled = true;
    env().fog_color = glm::vec3(0.9f, 0.6f, 0.3f);
    env().ambient_energy = 1.0f;
    camera->set_position({0.0f, 2.0f, 10.0f});
    camera->look_at({0.0f, 2.0f, 0.0f});
    auto* ground = scene.root()->create_child<MeshInstance>("Ground", PrimitiveMesh::plane({400, 400}));
    ground->material_override = std::make_shared<StandardMaterial>(glm::vec4(0.2f, 0.5f, 0.2f, 1.0f));

    env().fog_density = 0.0f;
    const QImage clear = frame();
    env().fog_density = 0.01f;
    const QImage foggy = frame();
    for (int x = 0; x < SIZE.width(); x += 40) EXPECT_EQ(clear.pixel(x, 10), foggy.pixel(x, 10)) << x;
    // The ground does take the fog.
    const QPoint far_ground = pixel_of({0.0f, 0.0f, -60.0f});
    EXPECT_NE(clear.pixel(far_ground), foggy.pixel(far_ground));
}

TEST_F(RendererTest, PointLightLightsNothingPastItsRange) {
    PointLight* lamp = lamp_over_white_ground();
    lamp->range = 3.0f;
    lamp->energy = 4.0f;

    const QImage image = frame();
    EXPECT_GT(brightness(image.pixel(pixel_of({1.0f, 0.0f, 0.0f}))), 60);
    // sqrt(2.9² + 1²) > 3: past the range, exactly dark.
    for (float x : {2.9f, 3.5f, 5.0f}) {
        EXPECT_EQ(brightness(image.pixel(pixel_of({x, 0.0f, 0.0f}))), 0) << x;
        EXPECT_EQ(brightness(image.pixel(pixel_of({0.0f, 0.0f, -x}))), 0) << x;
    }
}

TEST_F(RendererTest, GlowBrightensThePixelsAroundAnEmissiveTorus) {
    auto* torus = scene.root()->create_child<MeshInstance>("Torus", PrimitiveMesh::torus(0.8f, 1.2f));
    torus->set_rotation_euler({1.5707963f, 0.0f, 0.0f});
    auto hot = std::make_shared<StandardMaterial>(glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    hot->emission = glm::vec3(1.0f, 0.4f, 0.9f);
    hot->emission_energy = 6.0f;
    torus->material_override = hot;
    env().glow_threshold = 1.0f;
    env().glow_intensity = 1.0f;

    env().glow_enabled = false;
    const QImage plain = frame();
    env().glow_enabled = true;
    const QImage glowing = frame();
    // Just outside the ring and in its hole.
    for (const glm::vec3& p : {glm::vec3(1.45f, 0, 0), glm::vec3(-1.45f, 0, 0), glm::vec3(0, 1.45f, 0),
                               glm::vec3(0, 0, 0)}) {
        const QPoint at = pixel_of(p);
        EXPECT_GT(brightness(glowing.pixel(at)), brightness(plain.pixel(at)) + 15) << at.x() << "," << at.y();
    }
    // Far from it the background stays nearly as it was.
    EXPECT_LE(std::abs(brightness(glowing.pixel(2, 2)) - brightness(plain.pixel(2, 2))), 12);
}

TEST_F(RendererTest, PainterStateIsRestoredAndNoSceneKeepsTheDuskClear) {
    QGraphicsScene overlay;
    overlay.addRect(QRectF(10, 10, 40, 30), Qt::NoPen, QColor(250, 20, 30));
    auto* box = scene.root()->create_child<MeshInstance>("Box", PrimitiveMesh::box({2, 2, 2}));
    (void)box;
    const QImage with_scene = frame(&overlay);
    EXPECT_EQ(with_scene.pixel(30, 25), qRgb(250, 20, 30));

    world.set_scene(nullptr);
    const QImage dusk = frame(&overlay);
    EXPECT_EQ(dusk.pixel(30, 25), qRgb(250, 20, 30));
    // Dusk sky above, sea below.
    EXPECT_NEAR(qBlue(dusk.pixel(160, 20)), 51, 1);
    EXPECT_NEAR(qGreen(dusk.pixel(160, 170)), 41, 1);
}

TEST_F(RendererTest, HiddenSubViewportRendersNothing) {
    QGraphicsScene overlay;
    auto* control = new SubViewportControl(&world);
    overlay.addItem(control);
    control->set_rect(QRectF(100, 40, 120, 100));
    Scene& sub = control->viewport().scene();
    auto* cam = sub.root()->create_child<Camera>("Camera");
    cam->set_position({0.0f, 0.0f, 3.0f});
    cam->look_at({0.0f, 0.0f, 0.0f});
    auto* box = sub.root()->create_child<MeshInstance>("Box", PrimitiveMesh::box({2, 2, 2}));
    auto red = std::make_shared<StandardMaterial>(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    red->unshaded = true;
    box->material_override = red;
    ASSERT_EQ(world.viewports().size(), 2u);

    const QImage bare = frame();
    control->setVisible(false);
    const QImage hidden = frame(&overlay);
    EXPECT_EQ(control->viewport().render_count(), 0);
    EXPECT_EQ(hidden, bare);

    control->setVisible(true);
    const QImage shown = frame(&overlay);
    EXPECT_EQ(control->viewport().render_count(), 1);
    const QRgb centre = shown.pixel(160, 90);
    EXPECT_GT(qRed(centre), 150);
    EXPECT_LT(qGreen(centre), 40);
    // Its transparent background leaves the world visible around the box.
    EXPECT_EQ(shown.pixel(102, 42), bare.pixel(102, 42));
}

TEST_F(RendererTest, SubViewportShowsInAnImageOfTheTreeToo) {
    QGraphicsScene overlay;
    auto* control = new SubViewportControl(&world);
    overlay.addItem(control);
    control->set_rect(QRectF(0, 0, 64, 64));
    Scene& sub = control->viewport().scene();
    sub.environment()->background = Environment::Background::Color;
    sub.environment()->background_color = glm::vec3(0.0f, 0.0f, 1.0f);
    control->viewport().set_transparent_background(false);
    sub.root()->create_child<Camera>("Camera");

    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    harness->make_current();
    {
        QPainter painter(&image);
        overlay.render(&painter, QRectF(0, 0, 64, 64), QRectF(0, 0, 64, 64));
    }
    EXPECT_EQ(control->viewport().render_count(), 1);
    EXPECT_GT(qBlue(image.pixel(32, 32)), 150);
    EXPECT_LT(qRed(image.pixel(32, 32)), 40);
}

namespace {

struct ViewRow {
    double scale;
    RenderViewport::Msaa msaa;
    bool soft_edges;
};

}  // namespace

TEST_F(RendererTest, RenderScaleAndMultisamplingOfAView) {
    env().background_color = glm::vec3(0.0f);
    auto* box = scene.root()->create_child<MeshInstance>("Box", PrimitiveMesh::box({2, 2, 2}));
    box->set_rotation_euler({0.0f, 0.0f, 0.3f});
    auto white = std::make_shared<StandardMaterial>();
    white->unshaded = true;
    box->material_override = white;
    const ViewRow rows[] = {{1.0, RenderViewport::Msaa::Off, false},
                            {1.0, RenderViewport::Msaa::X2, true},
                            {1.0, RenderViewport::Msaa::X4, true},
                            {0.5, RenderViewport::Msaa::Off, true}};
    for (const ViewRow& row : rows) {
        SCOPED_TRACE(row.scale);
        world.main_view().set_render_scale(row.scale);
        world.main_view().set_msaa(row.msaa);
        const QImage image = frame();
        ASSERT_EQ(image.size(), SIZE);
        // The view still fills the whole output.
        EXPECT_EQ(brightness(image.pixel(160, 90)), 765);
        EXPECT_EQ(brightness(image.pixel(2, 2)), 0);
        int between = 0;
        for (int y = 0; y < SIZE.height(); ++y) {
            for (int x = 0; x < SIZE.width(); ++x) {
                const int b = brightness(image.pixel(x, y));
                between += b > 30 && b < 735 ? 1 : 0;
            }
        }
        EXPECT_EQ(between > 0, row.soft_edges) << between;
    }
    // Out-of-range scales are held to 0.5 … 1.
    world.main_view().set_render_scale(0.2);
    EXPECT_EQ(world.main_view().render_scale(), 0.5);
    world.main_view().set_render_scale(3.0);
    EXPECT_EQ(world.main_view().render_scale(), 1.0);
}

TEST_F(RendererTest, SkyShaderMaterialPaintsTheSkyAndABrokenOneFallsBackToTheGradient) {
    env().background = Environment::Background::Sky;
    env().sky_top_color = glm::vec3(0.0f, 0.0f, 1.0f);
    env().sky_horizon_color = glm::vec3(0.0f, 0.0f, 1.0f);
    env().sky_material = std::make_shared<ShaderMaterial>(std::make_shared<Shader>(
        "green_sky", Shader::Kind::Sky, "uniform float lift;\nvec3 sky(vec3 d) { return vec3(0.0, lift, 0.0); }\n"));
    env().sky_material->set_uniform("lift", 1.0f);
    const QRgb custom = frame().pixel(160, 40);
    EXPECT_GT(qGreen(custom), 150);
    EXPECT_EQ(qBlue(custom), 0);

    ConsoleCapture console;
    env().sky_material = std::make_shared<ShaderMaterial>(
        std::make_shared<Shader>("cracked_sky", Shader::Kind::Sky, "vec3 sky(vec3 d) { return oops; }\n"));
    const QRgb fallback = frame().pixel(160, 40);
    frame();
    EXPECT_EQ(console.count_problems("cracked_sky"), 1);
    EXPECT_GT(qBlue(fallback), 150);
    EXPECT_EQ(qGreen(fallback), 0);
}

namespace {

struct FinishRow {
    const char* name;
    Environment::Tonemap tonemap;
    float exposure;
    float saturation;  // with adjustments on when not 1
};

}  // namespace

TEST_F(RendererTest, ToneMappingExposureAndAdjustments) {
    // A flat HDR colour of (2, 1, 0.25) over the whole view.
    auto* box = scene.root()->create_child<MeshInstance>("Box", PrimitiveMesh::box({20, 20, 1}));
    auto flat = std::make_shared<StandardMaterial>(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    flat->unshaded = true;
    flat->emission = glm::vec3(2.0f, 1.0f, 0.25f);
    box->material_override = flat;
    const FinishRow rows[] = {{"linear", Environment::Tonemap::Linear, 1.0f, 1.0f},
                              {"filmic", Environment::Tonemap::Filmic, 1.0f, 1.0f},
                              {"aces", Environment::Tonemap::Aces, 1.0f, 1.0f},
                              {"dim", Environment::Tonemap::Linear, 0.25f, 1.0f},
                              {"grey", Environment::Tonemap::Linear, 0.25f, 0.0f}};
    std::map<std::string, QRgb> got;
    for (const FinishRow& row : rows) {
        env().tonemap = row.tonemap;
        env().exposure = row.exposure;
        env().adjustments_enabled = row.saturation != 1.0f;
        env().saturation = row.saturation;
        got[row.name] = frame().pixel(160, 90);
    }
    EXPECT_EQ(qRed(got["linear"]), 255);  // clipped
    EXPECT_EQ(qGreen(got["linear"]), 255);
    EXPECT_LT(qRed(got["filmic"]), 255);  // rolled off, order kept
    EXPECT_GT(qRed(got["filmic"]), qGreen(got["filmic"]));
    EXPECT_NE(got["filmic"], got["aces"]);
    EXPECT_GT(qRed(got["aces"]), qGreen(got["aces"]));
    EXPECT_LT(qGreen(got["dim"]), 200);  // a quarter of the light
    EXPECT_GT(qRed(got["dim"]), qGreen(got["dim"]));
    EXPECT_EQ(qRed(got["grey"]), qGreen(got["grey"]));  // no saturation: grey
    EXPECT_EQ(qGreen(got["grey"]), qBlue(got["grey"]));
}

TEST_F(RendererTest, SunCastsShadowsInTwoAndFourCascades) {
    ground_seen_from_above();
    auto* block = scene.root()->create_child<MeshInstance>("Block", PrimitiveMesh::box({2, 2, 2}));
    block->set_position({0.0f, 3.0f, 0.0f});
    auto* sun = scene.root()->create_child<DirectionalLight>("Sun");
    sun->set_rotation_euler({-1.5707963f, 0.0f, 0.0f});  // straight down
    sun->shadow_enabled = true;
    const QPoint under = pixel_of({0.0f, 0.0f, 0.0f});
    const QPoint open_ground = pixel_of({4.0f, 0.0f, 0.0f});
    for (int cascades : {2, 4}) {
        for (int size : {1024, 4096}) {
            SCOPED_TRACE(cascades * 10000 + size);
            sun->shadow_cascades = cascades;
            world.set_directional_shadow_size(size);
            const QImage image = frame();
            EXPECT_LT(brightness(image.pixel(under)) + 100, brightness(image.pixel(open_ground)));
        }
    }
    // Opacity scales the darkness; off, the ground is evenly lit.
    sun->shadow_opacity = 0.5f;
    const QImage half = frame();
    sun->shadow_enabled = false;
    const QImage none = frame();
    EXPECT_EQ(brightness(none.pixel(under)), brightness(none.pixel(open_ground)));
    sun->shadow_enabled = true;
    sun->shadow_opacity = 1.0f;
    EXPECT_LT(brightness(frame().pixel(under)), brightness(half.pixel(under)));
}

TEST_F(RendererTest, CastersSharingAMeshShadowTogetherInOneCallPerSlice) {
    ground_seen_from_above();
    // Five copies of one mesh, one of them mirrored, each with a shadow of its own below it.
    const auto cube = PrimitiveMesh::box({1.2f, 1.2f, 1.2f});
    const float xs[] = {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f};
    for (float x : xs) {
        auto* block = scene.root()->create_child<MeshInstance>("", cube);
        block->set_position({x, 3.0f, 0.0f});
        if (x > 5.0f) block->set_scale({-1.0f, 1.0f, 1.0f});
    }
    auto* sun = scene.root()->create_child<DirectionalLight>("Sun");
    sun->set_rotation_euler({-1.5707963f, 0.0f, 0.0f});  // straight down
    sun->shadow_enabled = true;
    sun->shadow_cascades = 2;
    const QImage image = frame();
    for (float x : xs) {
        SCOPED_TRACE(x);
        EXPECT_LT(brightness(image.pixel(pixel_of({x, 0.0f, 0.0f}))) + 100,
                  brightness(image.pixel(pixel_of({x, 0.0f, 2.5f}))));
    }
    // Per slice at most the ground and one call for all the copies.
    EXPECT_GE(stats().shadow_casters, 6);
    EXPECT_LE(stats().shadow_draw_calls, 2 * 2);
}

// A slice starts from the depth its still casters left in an earlier frame and draws only the
// moving ones over it. Whatever changes, the frame is the one a renderer without that history
// draws, right after the change and once the casters have settled again.
TEST_F(RendererTest, KeptShadowDepthFollowsEveryChangeToTheStillCasters) {
    ground_seen_from_above();
    auto* block = scene.root()->create_child<MeshInstance>("Block", PrimitiveMesh::box({2, 2, 2}));
    block->set_position({0.0f, 3.0f, 0.0f});
    auto* pillar = scene.root()->create_child<MeshInstance>("Pillar", PrimitiveMesh::box({1, 4, 1}));
    pillar->set_position({-5.0f, 2.0f, -1.0f});
    // One caster moves in every frame.
    auto* runner = scene.root()->create_child<MeshInstance>("Runner", PrimitiveMesh::box({1, 1, 1}));
    auto* sun = scene.root()->create_child<DirectionalLight>("Sun");
    sun->set_rotation_euler({-1.5707963f, 0.0f, 0.0f});  // straight down
    sun->shadow_enabled = true;
    int step = 0;
    const auto next_frame = [&] {
        runner->set_position({5.0f, 2.0f, -3.0f + 0.25f * static_cast<float>(step++ % 16)});
        return frame();
    };
    const auto without_history = [&] {
        WorldRenderer fresh;
        fresh.set_scene(&scene);
        fresh.set_directional_shadow_size(world.directional_shadow_size());
        return harness->frame(fresh);
    };
    const auto settle = [&] {
        QImage image;
        // Frames to settle, one that keeps their depth and one that starts from it.
        for (int k = 0; k < ShadowSliceCache::SETTLE_FRAMES + 2; ++k) image = next_frame();
        return image;
    };

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a still caster moves", [&] { block->set_position({4.0f, 3.0f, 2.0f}); }},
        {"a still caster is hidden", [&] { pillar->set_visible(false); }},
        {"a still caster's mesh is edited",
         [&] {
             for (auto& p : block->mesh->surfaces()[0].positions) p *= 1.5f;
             block->mesh->mark_changed();
         }},
        {"the camera moves", [&] { camera->set_position({1.0f, 11.0f, 13.0f}); }},
        {"the sun turns", [&] { sun->set_rotation_euler({-1.3f, 0.4f, 0.0f}); }},
        {"two slices instead of four", [&] { sun->shadow_cascades = 2; }},
        {"a larger map", [&] { world.set_directional_shadow_size(4096); }},
    };
    frame();  // the first frame of a scene keeps nothing
    settle();
    EXPECT_GT(stats().shadow_slices_kept, 0);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        const QImage changed = next_frame();
        EXPECT_EQ(changed, without_history());
        const QImage settled = settle();
        EXPECT_EQ(settled, without_history());
        EXPECT_GT(stats().shadow_slices_kept, 0);
    }
    // A sun that turns in every frame (the time of day) leaves nothing to keep.
    float turn = -1.3f;
    const auto turning = [&] {
        turn -= 0.01f;
        sun->set_rotation_euler({turn, 0.4f, 0.0f});
        return next_frame();
    };
    for (int k = 0; k < ShadowSliceCache::SETTLE_FRAMES + 2; ++k) turning();
    const QImage turned = turning();
    EXPECT_EQ(turned, without_history());
    EXPECT_EQ(stats().shadow_slices_kept, 0);
    // Under a straight-down sun again: a kept block that moves takes its shadow along.
    block->set_position({-2.0f, 3.0f, 3.0f});
    sun->set_rotation_euler({-1.5707963f, 0.0f, 0.0f});
    settle();
    block->set_position({3.0f, 3.0f, -4.0f});
    const QImage moved = next_frame();
    EXPECT_LT(brightness(moved.pixel(pixel_of({3.0f, 0.0f, -4.0f}))) + 100,
              brightness(moved.pixel(pixel_of({-2.0f, 0.0f, 3.0f}))));
}

TEST_F(RendererTest, PointLightFadesByItsAttenuation) {
    PointLight* lamp = lamp_over_white_ground();
    lamp->range = 4.0f;
    lamp->energy = 4.0f;
    const QPoint halfway = pixel_of({2.0f, 0.0f, 0.0f});
    const int linear = brightness(frame().pixel(halfway));
    lamp->attenuation = 2.0f;  // (1 - d / range)², darker on the way out
    const int squared = brightness(frame().pixel(halfway));
    EXPECT_GT(squared, 0);
    EXPECT_LT(squared + 20, linear);
}

// Every material loading a shader file gets its own Shader object; all of them share the
// programs of that code, so an island's materials compile each variant once, not once each.
TEST_F(RendererTest, ShadersWithTheSameCodeShareTheirPrograms) {
    const std::string code = "void fragment(inout Surface s) { s.unshaded = true; s.albedo = vec3(0.0, 1.0, 0.0); }\n";
    std::vector<std::shared_ptr<Shader>> shaders;
    for (int i = 0; i < 3; ++i) {
        shaders.push_back(std::make_shared<Shader>("green", Shader::Kind::Spatial, code));
        auto* box = scene.root()->create_child<MeshInstance>("Box", PrimitiveMesh::box({0.5f, 0.5f, 0.5f}));
        box->material_override = std::make_shared<ShaderMaterial>(shaders.back());
        box->set_position({-1.5f + 1.5f * static_cast<float>(i), 0.0f, 0.0f});
    }
    const QImage image = frame();
    EXPECT_EQ(image.pixel(pixel_of({1.5f, 0.0f, 0.25f})), qRgb(0, 255, 0));
    GlShaderLibrary& library = world.renderer()->shaders();
    GlProgram* first = library.scene(shaders[0], false, GlShaderLibrary::Textured);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library.scene(shaders[2], false, GlShaderLibrary::Textured), first);
    // Other code is another program.
    auto other = std::make_shared<Shader>("red", Shader::Kind::Spatial,
                                          "void fragment(inout Surface s) { s.albedo = vec3(1.0, 0.0, 0.0); }\n");
    EXPECT_NE(library.scene(other, false, GlShaderLibrary::Textured), first);
}

// A surface's light loop is built for its count rounded up (3 lights: a loop of 4); the spare
// slot reaches nothing, though a surface drawn with that program before had four lights there.
TEST_F(RendererTest, ASparePointLightSlotLightsNothing) {
    lamp_over_white_ground()->set_position({-4.0f, 1.0f, 0.0f});
    for (float x : {-1.5f, 1.5f, 4.0f}) {
        auto* lamp = scene.root()->create_child<PointLight>("Lamp");
        lamp->set_position({x, 1.0f, 0.0f});
    }
    for (auto& child : scene.root()->children()) {
        if (auto* lamp = dynamic_cast<PointLight*>(child.get())) {
            lamp->range = 2.0f;
            lamp->energy = 2.0f;
        }
    }
    const QPoint under_last = pixel_of({4.0f, 0.0f, 0.0f});
    ASSERT_GT(brightness(frame().pixel(under_last)), 60);
    Node* last = scene.root()->children().back().get();
    last->queue_free();
    scene.process_frame(0.0);
    const QImage three = frame();
    EXPECT_EQ(brightness(three.pixel(under_last)), 0);
    EXPECT_GT(brightness(three.pixel(pixel_of({1.5f, 0.0f, 0.0f}))), 60);
}
