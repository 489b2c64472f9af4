// An imported rigged model in the scene: its skeleton, skin, player and attachments; and what
// pauses when a node's processing is switched off.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "rigged_fixture.h"
#include "world/render/animation_player_node.h"
#include "world/render/bone_attachment.h"
#include "world/render/imported_scene_builder.h"
#include "world/render/material.h"
#include "world/render/mesh_instance.h"
#include "world/render/node_timer.h"
#include "world/render/node_tween.h"
#include "world/render/particles_node.h"
#include "world/render/scene.h"
#include "world/render/skeleton_node.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Members initialise in declaration order and build on those above them: the scene, the holder in
// it, the model under the holder, then the parts found by name. ASSERT macros cannot run in these
// initialisers, so a failed load leaves null pointers here and SetUp reports them before a test
// body dereferences one.
struct RiggedModel : ::testing::Test {
    Scene scene;
    Node* holder = scene.root()->create_child<Node>("Hero");
    Node* model = holder->add_child(ImportedSceneBuilder::load(rigged_body_path(), "Mesh"));
    SkeletonNode* armature = model ? model->find_as<SkeletonNode>("Armature") : nullptr;
    AnimationPlayerNode* anim = model ? model->find_as<AnimationPlayerNode>("AnimationPlayer") : nullptr;
    MeshInstance* body = model ? model->find_as<MeshInstance>("Body") : nullptr;

    void SetUp() override {
        ASSERT_NE(model, nullptr);
        ASSERT_NE(armature, nullptr);
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(body, nullptr);
    }
    glm::vec3 bone_world(const char* bone) const {
        // Column 3 of the bone's pose is its place in the armature's space, with w = 1, so the
        // armature's matrix moves it as well as turning it.
        return glm::vec3(armature->global_matrix() * armature->bone_pose(bone)[3]);
    }
};

TEST_F(RiggedModel, InstanceKeepsNamesSkinAndClips) {
    EXPECT_EQ(armature->skeleton().bone_count(), 17);
    EXPECT_EQ(model->find("Hand.R"), nullptr);  // bones are not nodes
    EXPECT_EQ(anim->player().clip_names(),
              (std::vector<std::string>{"attack", "attack_alt", "cast", "death", "hit", "idle", "victory"}));
    ASSERT_EQ(body->bone_matrices.size(), 17u);
    for (const auto& m : body->bone_matrices) EXPECT_NEAR(glm::length(glm::vec3(m[3])), 0.0f, 1e-5f);  // bind pose
    ASSERT_TRUE(body->mesh);
    ASSERT_EQ(body->mesh->surfaces().size(), 2u);
    EXPECT_EQ(body->active_material(0)->name, "Cloth");
    EXPECT_EQ(body->mesh->surfaces()[0].joints.size(), body->mesh->surfaces()[0].positions.size());
}

TEST_F(RiggedModel, AttachmentAndSkinFollowTheBone) {
    // Moved and turned off the origin, so that mixing up model space and world space shows as a
    // distance.
    holder->set_position({5, 0, -2});
    holder->set_rotation_euler({0, 1.0f, 0});
    auto* sword = armature->create_child<BoneAttachment>("Sword", "Hand.R");
    // No bone has this name: the attachment then stays at the armature's own place.
    auto* lost = armature->create_child<BoneAttachment>("Lost", "Tail");
    anim->player().play("attack");
    anim->player().seek(0.15f);
    EXPECT_NEAR(glm::distance(sword->global_position(), bone_world("Hand.R")), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(lost->global_position(), armature->global_position()), 0.0f, 1e-5f);

    // Frames move the hand, and the sword with it.
    const glm::vec3 before = sword->global_position();
    // Six frames are 0.1 s, taking the attack from 0.15 s to about 0.25 s; the scene's frames
    // drive the player.
    for (int i = 0; i < 6; ++i) scene.process_frame(FRAME);
    EXPECT_GT(glm::distance(sword->global_position(), before), 0.05f);
    EXPECT_NEAR(glm::distance(sword->global_position(), bone_world("Hand.R")), 0.0f, 1e-4f);

    // A vertex weighted wholly to Hand.R lands where the bone carries it.
    const auto& surface = body->mesh->surfaces()[1];
    const int hand_joint = 8;  // Hand.R is the ninth joint of the skin
    for (std::size_t v = 0; v < surface.positions.size(); ++v) {
        // Only a vertex tied to one bone moves rigidly with it; a blended one could land between
        // bones and miss the expected place.
        if (surface.joints[v].x != static_cast<unsigned>(hand_joint) || surface.weights[v].x < 0.999f) continue;
        const glm::vec3 skinned = glm::vec3(body->bone_matrices[hand_joint] * glm::vec4(surface.positions[v], 1.0f));
        const glm::vec3 rest_offset = surface.positions[v] - rigged_body::HAND_R_REST;
        // Subtracting the rest place does the work of the hand's inverse bind, as long as the bone
        // has no turn at rest. Both points stay in the armature's space, so the holder's move
        // plays no part.
        const glm::vec3 expected = glm::vec3(armature->bone_pose("Hand.R") * glm::vec4(rest_offset, 1.0f));
        EXPECT_NEAR(glm::distance(skinned, expected), 0.0f, 1e-4f);
    }
}

// Each row builds one thing that runs on the frame under a node, runs frames with that node's
// processing off, and reads how far it got.
struct PausedRow {
    const char* what;
    // Builds the thing under owner and returns a reader of its progress, which is 0 until it has
    // run. Readers that hold raw node pointers have to be called while the row's scene lives.
    std::function<std::function<double()>(Node& owner)> make;
};

TEST(NodeProcessing, SwitchedOffNodePausesWhatRunsUnderIt) {
    const std::vector<PausedRow> rows = {
        {"tween", [](Node& owner) {
             auto* target = owner.create_child<Node>("arc");
             NodeTween::create(&owner)->position(target, {0, 0, 1}, 1.0);
             return std::function<double()>([target] { return static_cast<double>(target->position().z); });
         }},
        {"timer", [](Node& owner) {
             auto fired = std::make_shared<int>(0);
             // The count is shared because the timer's callback and the reader both need it after
             // this lambda has returned.
             NodeTimer::after(&owner, 0.5, [fired] { ++*fired; });
             return std::function<double()>([fired] { return static_cast<double>(*fired); });
         }},
        {"particles", [](Node& owner) {
             ParticleSettings s;
             s.amount = 50;
             auto* p = owner.create_child<ParticlesNode>("rain", s);
             return std::function<double()>([p] { return static_cast<double>(p->instance_count()); });
         }},
        {"player", [](Node& owner) {
             auto* visual = owner.create_child<Node>("Visual");
             auto* anim = owner.create_child<AnimationPlayerNode>("Anim");
             AnimationClip idle;
             idle.length = 2.0f;
             idle.loop = true;
             idle.add_vector_track("Visual", TrackProperty::Translation, {{0.0f, {0, 0, 0}}, {2.0f, {0, 2, 0}}});
             anim->player().add_clip("hero", "idle", idle);
             anim->player().play("hero/idle");
             return std::function<double()>([visual] { return static_cast<double>(visual->position().y); });
         }},
    };
    for (const auto& row : rows) {
        Scene scene;
        Node* model = scene.root()->create_child<Node>("Model");
        const auto progress = row.make(*model);
        model->set_process_mode(Node::ProcessMode::Disabled);
        // One second would be enough to end the tween (1 s) and fire the timer (0.5 s) if they
        // ran, so 0 shows a real pause. The 45 frames after it are 0.75 s: past the timer, and
        // three quarters of the tween.
        for (int i = 0; i < 60; ++i) scene.process_frame(FRAME);
        EXPECT_EQ(progress(), 0.0) << row.what;
        model->set_process_mode(Node::ProcessMode::Inherit);
        for (int i = 0; i < 45; ++i) scene.process_frame(FRAME);
        EXPECT_GT(progress(), 0.0) << row.what;
    }
}

TEST(NodeTween, StepsEaseRunInParallelAndFreeThemselves) {
    Scene scene;
    Node* arc = scene.root()->create_child<Node>("Arc");
    std::vector<std::string> log;
    auto* tween = NodeTween::create(arc);
    // parallel() puts the value tween in the same step as the turn, so the callback waits for the
    // longer of the two, 0.24 s rather than 0.18 s.
    tween->euler(arc, {0, 0, -1.5f}, 0.24, QEasingCurve::OutQuad)
        ->parallel()
        ->tween_value([&](float a) { log.push_back("alpha " + std::to_string(a)); }, 0.0f, 1.0f, 0.18)
        ->callback([&] { log.push_back("done"); });
    // Taken while the tween lives: the raw pointer dangles once it frees itself, whereas the
    // handle then reads as false.
    auto handle = Node::handle_of(tween);
    bool finished = false;
    tween->finished.connect([&] { finished = true; });
    scene.process_frame(0.12);
    // Halfway through an ease-out quad is three quarters of the way.
    EXPECT_NEAR(arc->transform().euler().z, -1.5f * 0.75f, 1e-4f);
    scene.process_frame(0.12);
    EXPECT_NEAR(arc->transform().euler().z, -1.5f, 1e-4f);
    // The callback step follows in the same frame, and the tween frees itself at its end.
    ASSERT_GE(log.size(), 2u);
    // At 0.24 s the value tween is past its 0.18 s, and its fraction stops at 1 instead of
    // reaching 0.24 / 0.18 = 1.33.
    EXPECT_EQ(log[log.size() - 2], "alpha 1.000000");
    EXPECT_EQ(log.back(), "done");
    EXPECT_TRUE(finished);
    EXPECT_FALSE(handle);  // freed at the end of its last frame
}

TEST(NodeTimer, FiresOnceAndCanBeCancelled) {
    Scene scene;
    Node* burst = scene.root()->create_child<Node>("Burst");
    int fired = 0, cancelled = 0;
    NodeTimer::after(burst, 0.9, [&] { ++fired; });
    NodeTimer::after(burst, 0.9, [&] { ++cancelled; })->cancel();
    // 53 frames are 0.883 s, just short of 0.9 s. The 60 after them reach 1.883 s, which covers
    // the firing and leaves nearly a second in which a repeat would show.
    for (int i = 0; i < 53; ++i) scene.process_frame(FRAME);
    EXPECT_EQ(fired, 0);
    for (int i = 0; i < 60; ++i) scene.process_frame(FRAME);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(burst->child_count(), 0u);
}

}  // namespace
