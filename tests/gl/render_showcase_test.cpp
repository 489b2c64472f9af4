// The showcase frame a person looks at: build/screenshots/render_test.png.
#include <gtest/gtest.h>

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <glm/gtc/matrix_transform.hpp>

#include "showcase_scene.h"
#include "support/gl_harness.h"
#include "support/showcase_figures.h"
#include "ui/controls/sub_viewport_control.h"
#include "ui_base/ui_fonts.h"
#include "world/render/camera.h"
#include "world/render/color_space.h"
#include "world/render/directional_light.h"
#include "world/render/label_3d.h"
#include "world/render/mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/render/sub_viewport.h"
#include "world/world_renderer.h"

namespace {

// The panel's 3D inset: a box turning on its own transparent background.
void build_turntable(SubViewport& sub) {
    Scene& s = sub.scene();
    auto env = std::make_shared<Environment>();
    // Leaves the panel visible around the box.
    env->background = Environment::Background::Transparent;
    env->ambient_energy = 0.5f;
    s.set_environment(env);
    auto* cam = s.root()->create_child<Camera>("Camera");
    cam->set_perspective(40.0f, 0.1f, 50.0f);
    // The camera looks down about 21 degrees from some 4.5 units away. At 40 degrees that shows
    // roughly 1.6 units either side of the centre, enough for the box's half diagonal of 1.13 at
    // any turn.
    cam->set_position({0.0f, 1.6f, 4.2f});
    cam->look_at({0.0f, 0.0f, 0.0f});
    auto* light = s.root()->create_child<DirectionalLight>("Key");
    light->set_rotation_euler({-0.7f, 0.6f, 0.0f});
    light->energy = 1.8f;
    auto* box = s.root()->create_child<MeshInstance>("Box", PrimitiveMesh::box({1.3f, 1.3f, 1.3f}));
    auto m = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#e6be48"));
    m->roughness = 0.4f;
    box->material_override = m;
    // The yaw is kept in the node's own rotation and read back each time, while pitch and roll are
    // written as constants. A step of 0.25 s adds 0.3 rad.
    box->set_process_callback([](Node& self, double dt) {
        auto e = self.transform().euler();
        self.set_rotation_euler({0.35f, e.y + static_cast<float>(dt) * 1.2f, 0.0f});
    });
}

}  // namespace

TEST(RenderShowcase, SavesTheShowcaseFrame) {
    GL_HARNESS_OR_SKIP(harness, QSize(1280, 720));
    ShowcaseScene showcase = build_showcase_scene();
    const ShowcaseFigures figures = add_showcase_figures(showcase.scene->root());
    // Declared after the showcase and so destroyed before it, as the renderer is given only a bare
    // pointer to the scene.
    WorldRenderer world;
    world.set_scene(showcase.scene.get());
    world.main_view().set_msaa(RenderViewport::Msaa::X4);
    world.main_view().set_render_scale(1.0);
    world.set_directional_shadow_size(4096);

    // Declared after the renderer, because the inset added below is built with its address and
    // must go first.
    QGraphicsScene overlay;
    QPainterPath panel_shape;
    panel_shape.addRoundedRect(QRectF(0, 0, 300, 330), 14, 14);
    auto* panel = overlay.addPath(panel_shape, QPen(QColor("#e6be48"), 2), QColor(18, 22, 34, 200));
    panel->setPos(950, 40);
    auto* title = new QGraphicsSimpleTextItem(QStringLiteral("Осмотр трофея"), panel);
    title->setFont(UiFonts::font(24, QFont::Bold));
    title->setBrush(QColor("#e6be48"));
    title->setPos(20, 16);
    auto* inset = new SubViewportControl(&world, panel);
    // Relative to the panel at (950, 40), so the inset covers x 970 to 1230 and y 96 to 356 of the
    // frame.
    inset->set_rect(QRectF(20, 56, 260, 260));
    build_turntable(inset->viewport());

    // The two scenes advance separately: the showcase by 0.05 s in total, the inset by 0.75 s,
    // which leaves its box turned by 0.9 rad.
    for (int i = 0; i < 3; ++i) {
        showcase.scene->process_frame(1.0 / 60.0);
        inset->viewport().scene().process_frame(0.25);
    }
    const QImage frame = harness.frame(world, &overlay);
    ASSERT_FALSE(frame.isNull());
    // Saved ahead of the remaining checks, so the picture is there to look at even when one of
    // them fails.
    const QString path = GlHarness::save(frame, QStringLiteral("render_test.png"));
    EXPECT_EQ(frame.size(), QSize(1280, 720));
    // Stepping the inset's scene three times draws nothing; the single harness frame accounts for
    // the one render.
    EXPECT_EQ(inset->viewport().render_count(), 1);
    // The figures: the rigged hero with its sword, the rain and the label are all there.
    ASSERT_EQ(figures.bodies.size(), 1u);
    EXPECT_NE(figures.sword, nullptr);
    EXPECT_GT(figures.rain->instance_count(), 1000u);
    EXPECT_EQ(figures.label->upload_count(), 1);
    // The sky is not a flat clear: top and horizon differ.
    EXPECT_NE(frame.pixel(640, 5), frame.pixel(640, 250));
    RecordProperty("screenshot", path.toStdString());
}
