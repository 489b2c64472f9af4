// Skinned meshes on the GPU: a quad whose every vertex shares four bones lands where the
// weighted mix of those bones carries it; a joint past a mesh's own bones stays at rest, whatever
// a skinned mesh drawn before it left in the palette.
#include <gtest/gtest.h>

#include "support/flat_view.h"
#include "support/gl_harness.h"
#include "world/render/camera.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/scene.h"
#include "world/render/skeleton_node.h"
#include "world/render/standard_material.h"
#include "world/world_renderer.h"

namespace {

const QSize SIZE(320, 180);

bool is_red(QRgb c) { return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80; }

TEST(SkinnedDraw, FourWeightsPerVertexMoveTheQuadByTheirMix) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    Scene scene;
    Camera* camera = add_flat_view(scene, glm::vec3(0.2f));
    WorldRenderer world;
    world.set_scene(&scene);

    auto* skeleton = scene.root()->create_child<SkeletonNode>("Armature");
    for (const char* bone : {"A", "B", "C", "D"}) skeleton->skeleton().add_bone(bone, -1, BonePose{});
    auto mesh = PrimitiveMesh::quad({0.6f, 0.6f});
    for (auto& s : mesh->surfaces()) {
        s.joints.assign(s.positions.size(), glm::uvec4(0, 1, 2, 3));
        s.weights.assign(s.positions.size(), glm::vec4(0.25f));
    }
    mesh->mark_changed();
    auto* quad = skeleton->create_child<MeshInstance>("Quad", mesh);
    auto red = std::make_shared<StandardMaterial>(glm::vec4(0.9f, 0.05f, 0.05f, 1.0f));
    red->unshaded = true;
    red->cull = Material::Cull::Disabled;
    quad->material_override = red;
    quad->cull_margin = 4.0f;  // the bind-pose bounds do not follow the bones
    skeleton->bind_mesh(quad, {0, 1, 2, 3}, std::vector<glm::mat4>(4, glm::mat4(1.0f)));
    skeleton->sync();

    const auto pixel = [&](const glm::vec3& p) {
        const glm::vec2 px = camera->project(p, glm::vec2(SIZE.width(), SIZE.height()));
        return QPoint(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    QImage image = harness.frame(world);
    EXPECT_TRUE(is_red(image.pixel(pixel({0, 0, 0}))));

    // Two of the four bones move 2.4 to the right: a quarter each, so the quad moves 1.2.
    for (int bone : {0, 1}) skeleton->skeleton().set_pose(bone, BonePose{{2.4f, 0.0f, 0.0f}});
    skeleton->sync();
    image = harness.frame(world);
    EXPECT_FALSE(is_red(image.pixel(pixel({0, 0, 0}))));
    EXPECT_TRUE(is_red(image.pixel(pixel({1.2f, 0, 0}))));
    EXPECT_FALSE(is_red(image.pixel(pixel({2.4f, 0, 0}))));
}

TEST(SkinnedDraw, AJointPastTheMeshsOwnBonesStaysAtRestWhateverWasDrawnBefore) {
    GL_HARNESS_OR_SKIP(harness, SIZE);
    Scene scene;
    Camera* camera = add_flat_view(scene, glm::vec3(0.2f));
    WorldRenderer world;
    world.set_scene(&scene);
    auto red = std::make_shared<StandardMaterial>(glm::vec4(0.9f, 0.05f, 0.05f, 1.0f));
    red->unshaded = true;
    red->cull = Material::Cull::Disabled;
    const auto skinned_quad = [&](SkeletonNode* skeleton, const char* name, unsigned joint, int bones) {
        auto mesh = PrimitiveMesh::quad({0.6f, 0.6f});
        for (auto& s : mesh->surfaces()) {
            s.joints.assign(s.positions.size(), glm::uvec4(joint, 0, 0, 0));
            s.weights.assign(s.positions.size(), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
        }
        mesh->mark_changed();
        auto* quad = skeleton->create_child<MeshInstance>(name, mesh);
        quad->material_override = red;
        quad->cull_margin = 4.0f;
        std::vector<int> joints;
        for (int b = 0; b < bones; ++b) joints.push_back(b);
        skeleton->bind_mesh(quad, joints, std::vector<glm::mat4>(static_cast<size_t>(bones), glm::mat4(1.0f)));
        return quad;
    };
    // Nearer the eye, so drawn first: four bones, the last lifted by one.
    auto* first = scene.root()->create_child<SkeletonNode>("First");
    for (const char* bone : {"A", "B", "C", "D"}) first->skeleton().add_bone(bone, -1, BonePose{});
    first->skeleton().set_pose(3, BonePose{{0.0f, 1.0f, 0.0f}});
    first->set_position({-1.2f, 0.0f, 1.0f});
    skinned_quad(first, "FirstQuad", 3, 4);
    first->sync();
    // One bone, its vertices naming joint 3, which it does not have.
    auto* second = scene.root()->create_child<SkeletonNode>("Second");
    second->skeleton().add_bone("Only", -1, BonePose{});
    second->set_position({1.2f, 0.0f, 0.0f});
    skinned_quad(second, "SecondQuad", 3, 1);
    second->sync();

    const auto pixel = [&](const glm::vec3& p) {
        const glm::vec2 px = camera->project(p, glm::vec2(SIZE.width(), SIZE.height()));
        return QPoint(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    for (int frame = 0; frame < 2; ++frame) {
        const QImage image = harness.frame(world);
        EXPECT_TRUE(is_red(image.pixel(pixel({-1.2f, 1.0f, 1.0f})))) << frame;
        EXPECT_TRUE(is_red(image.pixel(pixel({1.2f, 0.0f, 0.0f})))) << frame;
        EXPECT_FALSE(is_red(image.pixel(pixel({1.2f, 1.0f, 0.0f})))) << frame;
    }
}

}  // namespace
