/*
 * Loads glTF files and checks the scene that comes back, from a well-formed rigged body through
 * files that cannot be parsed to one that parses but contradicts itself. The loaded scene is a set
 * of flat lists tied together by index: a node points at its parent, mesh and skin, a surface at
 * its material, a material at its image, and a negative index stands for no link. The checks
 * follow those links from a node found by name, and build a Skeleton from a skin to compare
 * places.
 */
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

    // Bones, the armature and the mesh node share one node list, and find_node gives an index into
    // it, so 0 counts as found.
    for (const char* bone : {"Armature", "Hips", "Hand.R", "Hand.L", "Jaw", "Staff", "Body"}) {
        EXPECT_GE(scene->find_node(bone), 0) << bone;
    }
    const auto& staff = scene->nodes[scene->find_node("Staff")];
    EXPECT_EQ(scene->nodes[staff.parent].name, "Hand.L");

    const auto& body = scene->nodes[scene->find_node("Body")];
    // Links are asserted rather than expected because they subscript the lists just below: a
    // missing one is negative and would index out of range.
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
    // joint_to_bone gives, for each joint of the skin, its bone in the skeleton. The loop below
    // goes through it because inverse_binds follow the skin's order, which need not be the
    // skeleton's.
    const Skeleton skeleton = scene->make_skeleton(body.skin, &joint_to_bone);
    const int hand = skeleton.find_bone("Hand.R");
    ASSERT_GE(hand, 0);
    const glm::vec3 rest(skeleton.bone_global_pose(hand)[3]);
    EXPECT_NEAR(glm::distance(rest, rigged_body::HAND_R_REST), 0.0f, 1e-5f);
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        // In the rest pose a bone's global matrix undoes its inverse bind, so the product's
        // translation column is zero. A joint mapped to the wrong bone would leave the offset
        // between the two rest places here.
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
    // The jaw has to be the last track of the death clip for back() to reach it. Step holds a
    // key's value until the next key, where Linear would turn the jaw gradually.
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
        // Made anew for each path, so the count of one belongs to this load alone and is not a sum
        // over the loop.
        ConsoleCapture console;
        EXPECT_FALSE(GltfImporter::load(path).has_value()) << path;
        ASSERT_EQ(console.warnings().size(), 1u) << path;
        EXPECT_NE(console.warnings()[0].find(path), std::string::npos) << console.warnings()[0];
    }
}

// A file that parses but lies: a loop in the hierarchy, a name used twice, an accessor that
// runs past its buffer, a joint index beyond its skin, a skin joint and a clip target that
// name no node, a material that does not exist. What can be trusted is kept; the rest is left out.
TEST(GltfImporter, LyingFileLoadsWhatCanBeTrusted) {
    TempDir dir;
    // The views fill the buffer: 36 bytes, 6 more, 2 of padding so the next starts at 44, then 24
    // and 48 up to 116. Accessor 4 claims 1000 VEC3 floats, 12000 bytes, from a 36-byte view.
    // Nodes 0 and 1 list each other as children, and with five nodes, joint 99 and target 42 name
    // nothing.
    dir.write("lying.gltf", R"({
      "asset": {"version": "2.0"},
      "buffers": [{"byteLength": 116, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAAAAMgAAAAAAAAAyAAAAAAAAADIAAAAAAAAAAA/AAAAPwAAAAAAAAAAAAAAPwAAAD8AAAAAAAAAAAAAAD8AAAA/AAAAAAAAAAA="}],
      "bufferViews": [
        {"buffer": 0, "byteOffset": 0, "byteLength": 36},
        {"buffer": 0, "byteOffset": 36, "byteLength": 6},
        {"buffer": 0, "byteOffset": 44, "byteLength": 24},
        {"buffer": 0, "byteOffset": 68, "byteLength": 48}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
        {"bufferView": 2, "componentType": 5123, "count": 3, "type": "VEC4"},
        {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC4"},
        {"bufferView": 0, "componentType": 5126, "count": 1000, "type": "VEC3"}],
      "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 4, "JOINTS_0": 2, "WEIGHTS_0": 3},
                                                  "indices": 1, "material": 7}]}],
      "skins": [{"joints": [3, 99]}],
      "nodes": [
        {"name": "Root", "children": [1]},
        {"name": "Loop", "children": [0, 2]},
        {"name": "Skinned", "mesh": 0, "skin": 0},
        {},
        {"name": "Root"}],
      "animations": [{"name": "wave", "samplers": [{"input": 1, "output": 0}],
                      "channels": [{"sampler": 0, "target": {"node": 42, "path": "translation"}}]}],
      "scenes": [{"nodes": [0, 3, 4]}]
    })");
    ConsoleCapture console;
    const auto scene = GltfImporter::load(dir.file("lying.gltf").string());
    ASSERT_TRUE(scene.has_value());
    EXPECT_TRUE(console.warnings().empty());
    ASSERT_EQ(scene->nodes.size(), 5u);
    // The loop is cut: some node is a root and every parent chain ends.
    for (std::size_t i = 0; i < scene->nodes.size(); ++i) {
        int steps = 0;
        // Five nodes allow at most four steps up to a root. The bound of 6 ends the walk with a
        // failure where an uncut loop would spin forever.
        for (int p = scene->nodes[i].parent; p >= 0; p = scene->nodes[p].parent) ASSERT_LT(++steps, 6);
    }
    EXPECT_NE(scene->nodes[0].name, scene->nodes[4].name);
    EXPECT_EQ(scene->nodes[3].name, "Node3");
    ASSERT_EQ(scene->meshes.size(), 1u);
    ASSERT_EQ(scene->meshes[0].surfaces.size(), 1u);
    const auto& surface = scene->meshes[0].surfaces[0];
    EXPECT_EQ(surface.positions.size(), 3u);
    EXPECT_TRUE(surface.normals.empty());
    EXPECT_EQ(surface.indices.size(), 3u);
    EXPECT_EQ(surface.material, -1);
    for (const auto& j : surface.joints) EXPECT_LT(j.y, 2);
    ASSERT_EQ(scene->skins.size(), 1u);
    // The unresolved joint keeps its slot as -1, since removing a slot would shift later joints
    // away from the indices stored in vertices. Only joint 0 becomes a bone.
    EXPECT_EQ(scene->skins[0].joints[1], -1);
    const Skeleton skeleton = scene->make_skeleton(0);
    EXPECT_EQ(skeleton.bone_count(), 1);
    for (const auto& clip : scene->clips) EXPECT_TRUE(clip.clip.tracks.empty());
}

}  // namespace
