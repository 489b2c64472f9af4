// Camera-facing labels on the GPU: drawn without depth test they show through what stands in
// front of them, and they face the camera however their node is turned.
#include <gtest/gtest.h>

#include "support/flat_view.h"
#include "support/gl_harness.h"
#include "world/render/camera.h"
#include "world/render/label_3d.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/scene.h"
#include "world/render/standard_material.h"
#include "world/world_renderer.h"

namespace {

const QSize SIZE(320, 180);

// The label is gold; the wall and the background are neutral greys.
bool is_yellow(QRgb c) { return qRed(c) > qBlue(c) + 60 && qGreen(c) > qBlue(c) + 40; }

int yellow_pixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += is_yellow(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

TEST(LabelDraw, ShowsThroughAWallWithoutDepthTestAndFacesTheCamera) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    Scene scene;
    add_flat_view(scene, glm::vec3(0.1f));
    WorldRenderer world;
    world.set_scene(&scene);

    auto* wall = scene.root()->create_child<MeshInstance>("Wall", PrimitiveMesh::box({4.0f, 3.0f, 0.2f}));
    auto grey = std::make_shared<StandardMaterial>(glm::vec4(0.3f, 0.3f, 0.35f, 1.0f));
    grey->unshaded = true;
    wall->material_override = grey;
    auto* label = scene.root()->create_child<Label3D>("Label", QStringLiteral("ТЕСТ"));
    label->set_font_size(64);
    label->set_outline(0, Qt::black);
    label->set_color(QColor("#ffd75a"));
    label->set_pixel_size(0.02f);
    label->set_position({0.0f, 0.0f, -1.5f});  // behind the wall
    // Turned edge-on to the camera: a billboard still shows its face.
    label->set_rotation_euler({0.0f, 1.5707963f, 0.0f});
    label->update_texture();

    const int through = yellow_pixels(harness.frame(world));
    EXPECT_GT(through, 200);
    label->set_no_depth_test(false);
    EXPECT_EQ(yellow_pixels(harness.frame(world)), 0);
}

}  // namespace
