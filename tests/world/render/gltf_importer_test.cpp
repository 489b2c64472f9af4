#include "world/render/gltf_importer.h"

#include <fstream>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "rigged_fixture.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace {

TEST(GltfImporter, RiggedBodyLoadsWithItsNamesSkinAndClips) {
    ConsoleCapture console;
    const auto scene = GltfImporter::load(rigged_body_path());
    ASSERT_TRUE(scene.has_value());
    EXPECT_TRUE(console.warnings().empty());

    for (const char* bone : {"Armature", "Hips", "Hand.R", "Hand.L", "Jaw", "Staff", "Body"}) {
        EXPECT_GE(scene->find_node(bone), 0) << bone;
    }
    const auto& staff = scene->nodes[scene->find_node("Staff")];
    EXPECT_EQ(scene->nodes[staff.parent].name, "Hand.L");

    const auto& body = scene->nodes[scene->find_node("Body")];
    ASSERT_GE(body.mesh, 0);
    ASSERT_GE(body.skin, 0);
    const auto& mesh = scene->meshes[body.mesh];
    EXPECT_EQ(mesh.name, "BodyMesh");
    ASSERT_EQ(mesh.surfaces.size(), 2u);
    const auto& cloth = mesh.surfaces[0];
    EXPECT_EQ(scene->materials[cloth.material].name, "Cloth");
    EXPECT_EQ(scene->materials[mesh.surfaces[1].material].name, "Skin");
    EXPECT_NEAR(scene->materials[mesh.surfaces[1].material].albedo.g, 0.79f, 1e-5f);
    ASSERT_GE(scene->materials[cloth.material].albedo_texture, 0);
    EXPECT_EQ(scene->images[scene->materials[cloth.material].albedo_texture].size(), QSize(64, 64));
    EXPECT_EQ(cloth.colors.size(), cloth.positions.size());
    EXPECT_EQ(cloth.weights.size(), cloth.positions.size());
    EXPECT_EQ(cloth.indices.size() % 3, 0u);
    // Some vertex is shared by four bones, and every weight set sums to 1.
    bool four = false;
    for (const auto& w : cloth.weights) {
        EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f);
        four = four || (w.x > 0 && w.y > 0 && w.z > 0 && w.w > 0);
    }
    EXPECT_TRUE(four);

    const auto& skin = scene->skins[body.skin];
    EXPECT_EQ(skin.joints.size(), 17u);
    EXPECT_EQ(skin.inverse_binds.size(), skin.joints.size());
    // The inverse bind of Hand.R takes its rest place back to the origin.
    std::vector<int> joint_to_bone;
    const Skeleton skeleton = scene->make_skeleton(body.skin, &joint_to_bone);
    const int hand = skeleton.find_bone("Hand.R");
    ASSERT_GE(hand, 0);
    const glm::vec3 rest(skeleton.bone_global_pose(hand)[3]);
    EXPECT_NEAR(glm::distance(rest, rigged_body::HAND_R_REST), 0.0f, 1e-5f);
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        const glm::mat4 bind = skeleton.bone_global_pose(joint_to_bone[j]) * skin.inverse_binds[j];
        EXPECT_NEAR(glm::length(glm::vec3(bind[3])), 0.0f, 1e-5f) << j;
    }

    const std::pair<const char*, float> clips[] = {
        {"idle", rigged_body::IDLE_LENGTH},     {"attack", rigged_body::ATTACK_LENGTH},
        {"attack_alt", rigged_body::ATTACK_ALT_LENGTH}, {"cast", rigged_body::CAST_LENGTH},
        {"hit", rigged_body::HIT_LENGTH},       {"death", rigged_body::DEATH_LENGTH},
        {"victory", rigged_body::VICTORY_LENGTH},
    };
    EXPECT_EQ(scene->clips.size(), std::size(clips));
    for (const auto& [name, length] : clips) {
        const ImportedClip* clip = scene->find_clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_NEAR(clip->clip.length, length, 1e-5f) << name;
    }
    const auto& jaw = scene->find_clip("death")->clip.tracks.back();
    EXPECT_EQ(jaw.target, "Jaw");
    EXPECT_EQ(jaw.interpolation, TrackInterpolation::Step);
}

TEST(GltfImporter, MissingOrBrokenFileWarnsOnceAndGivesNoScene) {
    TempDir dir;
    dir.write("broken.glb", "glTF but not really");
    dir.write("broken.gltf", "{\"asset\": ");
    for (const std::string& path : {dir.file("absent.glb").string(), dir.file("broken.glb").string(),
                                   dir.file("broken.gltf").string(), std::string()}) {
        ConsoleCapture console;
        EXPECT_FALSE(GltfImporter::load(path).has_value()) << path;
        ASSERT_EQ(console.warnings().size(), 1u) << path;
        EXPECT_NE(console.warnings()[0].find(path), std::string::npos) << console.warnings()[0];
    }
}

}  // namespace
