#include "world/render/animation_player.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "rigged_fixture.h"
#include "world/render/gltf_importer.h"
#include "world/render/node_animation_target.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The rigged body's skeleton with its clips in the unnamed set, as a model holds them.
class RiggedPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = GltfImporter::load(rigged_body_path());
        ASSERT_TRUE(scene_.has_value());
        skeleton_ = scene_->make_skeleton(scene_->nodes[scene_->find_node("Body")].skin);
        for (const auto& clip : scene_->clips) player_.add_clip("", clip.name, clip.clip);
        player_.clip("idle")->loop = true;
        player_.set_target(&skeleton_);
        player_.finished.connect([this](const std::string& name) { finished_.push_back(name); });
    }

    // Frames until the player reports the end of its clip (at most ten seconds).
    int frames_to_finish() {
        const auto before = finished_.size();
        for (int frame = 1; frame <= 600; ++frame) {
            player_.process(FRAME);
            if (finished_.size() > before) return frame;
        }
        return -1;
    }

    glm::vec3 bone_place(const char* bone) const { return glm::vec3(skeleton_.bone_global_pose(bone)[3]); }

    std::optional<ImportedScene> scene_;
    Skeleton skeleton_;
    AnimationPlayer player_;
    std::vector<std::string> finished_;
};

TEST_F(RiggedPlayer, SeekAppliesThePoseOfThatTimeAtOnce) {
    ASSERT_TRUE(player_.play("attack"));
    const float t = rigged_body::ATTACK_WINDUP_TIME / 2;
    player_.seek(t);
    const float angle = rigged_body::ATTACK_WINDUP_ANGLE / 2;
    const glm::quat expected = glm::angleAxis(angle, glm::vec3(1, 0, 0));
    const glm::quat arm = skeleton_.pose(skeleton_.find_bone("Arm.R")).rotation;
    EXPECT_NEAR(std::abs(glm::dot(arm, expected)), 1.0f, 1e-5f);
    // The hand swings with the arm, 0.58 below the shoulder in the arm's frame, and the arm
    // with the leaning chest.
    const glm::quat chest = glm::angleAxis(rigged_body::ATTACK_CHEST_LEAN / 2, glm::vec3(1, 0, 0));
    const glm::vec3 hand = rigged_body::CHEST_REST +
                           chest * (rigged_body::ARM_R_REST - rigged_body::CHEST_REST + expected * glm::vec3(0, -0.58f, 0));
    EXPECT_NEAR(glm::distance(bone_place("Hand.R"), hand), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(player_.position(), t);

    // Without applying, the pose stays where it was.
    player_.seek(0.0f, false);
    EXPECT_NEAR(glm::distance(bone_place("Hand.R"), hand), 0.0f, 1e-4f);
}

TEST_F(RiggedPlayer, PlaybackTable) {
    // Speed 2 halves the time to the end.
    player_.play("attack", 0.0f, 1.0f);
    const int normal = frames_to_finish();
    player_.stop();
    player_.play("attack", 0.0f, 2.0f);
    const int fast = frames_to_finish();
    // 0.8 s at 60 frames a second, give or take the frame that rounding puts it in.
    EXPECT_NEAR(normal, 48, 1);
    EXPECT_NEAR(fast * 2, normal, 2);
    ASSERT_FALSE(finished_.empty());
    EXPECT_EQ(finished_.back(), "attack");
    EXPECT_FALSE(player_.is_playing());
    EXPECT_FLOAT_EQ(player_.position(), rigged_body::ATTACK_LENGTH);

    // A clip that has run out starts again when played.
    player_.play("attack");
    EXPECT_FLOAT_EQ(player_.position(), 0.0f);
    EXPECT_TRUE(player_.is_playing());

    // Playing the current clip again only changes its speed.
    player_.advance(0.2f);
    player_.play("attack", 0.3f, 3.0f);
    EXPECT_FLOAT_EQ(player_.position(), 0.2f);
    EXPECT_FLOAT_EQ(player_.playing_speed(), 3.0f);
    EXPECT_EQ(player_.assigned_clip(), "attack");

    // A looping clip never finishes.
    const auto ends = finished_.size();
    player_.play("idle");
    for (int frame = 0; frame < 900; ++frame) player_.process(FRAME);
    EXPECT_EQ(finished_.size(), ends);
    EXPECT_TRUE(player_.is_playing());
    EXPECT_LT(player_.position(), rigged_body::IDLE_LENGTH);

    // Paused and stopped players read as not playing, at speed 0.
    player_.pause();
    const float held = player_.position();
    player_.process(0.5f);
    EXPECT_FLOAT_EQ(player_.position(), held);
    EXPECT_FLOAT_EQ(player_.playing_speed(), 0.0f);
    player_.play();
    EXPECT_FLOAT_EQ(player_.position(), held);
    player_.stop();
    EXPECT_FLOAT_EQ(player_.position(), 0.0f);
    EXPECT_EQ(player_.assigned_clip(), "idle");

    // An unknown clip changes nothing.
    player_.play("idle");
    EXPECT_FALSE(player_.play("dance"));
    EXPECT_EQ(player_.assigned_clip(), "idle");
}

TEST_F(RiggedPlayer, ManualPlayerAdvancesOnlyWhenStepped) {
    player_.set_manual(true);
    player_.play("cast");
    player_.process(0.5f);
    EXPECT_FLOAT_EQ(player_.position(), 0.0f);
    player_.advance(0.25f);
    EXPECT_FLOAT_EQ(player_.position(), 0.25f);
    player_.advance(1.0f);
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(finished_[0], "cast");
}

TEST_F(RiggedPlayer, CrossFadeMixesFromThePoseItLeaves) {
    player_.play("cast");
    player_.seek(0.4f);  // both arms raised
    const glm::vec3 raised = bone_place("Hand.R");
    player_.play("attack", 0.1f);
    player_.advance(0.05f);
    const glm::vec3 mixed = bone_place("Hand.R");
    player_.advance(0.1f);
    const glm::vec3 arrived = bone_place("Hand.R");
    player_.seek(0.15f);
    EXPECT_NEAR(glm::distance(arrived, bone_place("Hand.R")), 0.0f, 1e-4f);
    EXPECT_GT(glm::distance(mixed, raised), 0.05f);
    EXPECT_GT(glm::distance(mixed, arrived), 0.05f);
}

TEST_F(RiggedPlayer, DeathJawSnapsOnItsStepKey) {
    player_.play("death");
    const int jaw = skeleton_.find_bone("Jaw");
    player_.seek(0.59f);
    EXPECT_NEAR(std::abs(glm::dot(skeleton_.pose(jaw).rotation, glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    player_.seek(0.61f);
    EXPECT_NEAR(std::abs(glm::dot(skeleton_.pose(jaw).rotation, glm::angleAxis(0.5f, glm::vec3(1, 0, 0)))), 1.0f, 1e-6f);
}

// Only the death turns the hips (idle keys their height alone) and drops the jaw: whatever
// takes over puts them back at rest, at once or over its cross-fade.
TEST_F(RiggedPlayer, BonesTheNextClipDoesNotKeyGoBackToRest) {
    const int hips = skeleton_.find_bone("Hips"), jaw = skeleton_.find_bone("Jaw");
    const auto turn_from_rest = [&](int bone) {
        const float a = glm::angle(skeleton_.rest(bone).rotation * glm::inverse(skeleton_.pose(bone).rotation));
        return std::min(a, 2.0f * glm::pi<float>() - a);
    };
    const auto lie_down = [&] {
        player_.play("death");
        player_.seek(rigged_body::DEATH_LENGTH);
        ASSERT_NEAR(turn_from_rest(hips), 1.45f, 1e-4f);
        ASSERT_NEAR(turn_from_rest(jaw), 0.5f, 1e-4f);
    };
    lie_down();
    player_.play("idle");
    player_.seek(0.0f);
    EXPECT_NEAR(turn_from_rest(hips), 0.0f, 1e-4f);
    EXPECT_NEAR(turn_from_rest(jaw), 0.0f, 1e-4f);
    EXPECT_NEAR(bone_place("Hips").y, 0.95f, 1e-4f);  // idle's own key: standing height

    lie_down();
    player_.play("idle", 0.2f);
    player_.advance(0.1f);
    EXPECT_NEAR(turn_from_rest(hips), 1.45f / 2, 0.02f);
    player_.advance(0.15f);
    EXPECT_NEAR(turn_from_rest(hips), 0.0f, 1e-4f);
    EXPECT_NEAR(turn_from_rest(jaw), 0.0f, 1e-4f);
    // Put back, they are left to whoever poses them next.
    skeleton_.write("Jaw", TrackProperty::Rotation, quat_to_value(glm::angleAxis(0.3f, glm::vec3(1, 0, 0))));
    player_.advance(0.1f);
    EXPECT_NEAR(turn_from_rest(jaw), 0.3f, 1e-4f);

    // A hero's reset: stop, then idle applied at once.
    lie_down();
    player_.stop();
    player_.play("idle");
    player_.seek(0.0f);
    EXPECT_NEAR(turn_from_rest(hips), 0.0f, 1e-4f);
}

// A plain node keeps no rest of its own: it goes back to where it stood before a clip moved it.
TEST(AnimationPlayer, ANodeTheNextClipDoesNotKeyGoesBackToWhereItStood) {
    Node root("Root");
    Node* visual = root.create_child<Node>("Visual");
    visual->set_position({0.0f, 2.0f, 0.0f});
    NodeAnimationTarget target(&root);
    AnimationPlayer player(&target);
    AnimationClip fall, shrink;
    fall.length = shrink.length = 0.5f;
    fall.add_vector_track("Visual", TrackProperty::Translation, {{0.0f, {0, 2, 0}}, {0.5f, {0, 1, 0}}});
    fall.add_vector_track("Visual", TrackProperty::EulerRotation, {{0.0f, {0, 0, 0}}, {0.5f, {0, 0, -1.45f}}});
    shrink.add_vector_track("Visual", TrackProperty::Scale, {{0.0f, {1, 1, 1}}, {0.5f, {0.5f, 0.5f, 0.5f}}});
    // A quaternion track turns what the Euler track turned: it is keyed, not a stray.
    shrink.tracks.push_back({"Visual", TrackProperty::Rotation, TrackInterpolation::Linear,
                             {{0.0f, quat_to_value(glm::angleAxis(0.2f, glm::vec3(0, 1, 0)))}}});
    player.add_clip("", "fall", fall);
    player.add_clip("", "shrink", shrink);
    player.play("fall");
    player.seek(0.5f);
    ASSERT_NEAR(visual->position().y, 1.0f, 1e-5f);
    player.play("shrink");
    player.seek(0.0f);
    EXPECT_NEAR(glm::distance(visual->position(), glm::vec3(0, 2, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(visual->transform().rotation, glm::angleAxis(0.2f, glm::vec3(0, 1, 0)))), 1.0f, 1e-5f);
}

TEST(AnimationPlayer, ClipSetsListInByteOrderAndFinishWithTheirFullName) {
    AnimationPlayer player;
    AnimationClip clip;
    clip.length = 0.1f;
    for (const auto& [set, name] : std::vector<std::pair<std::string, std::string>>{
             {"hero", "attack"}, {"", "attack"}, {"game", "idle"}, {"", "Idle"}}) {
        player.add_clip(set, name, clip);
    }
    EXPECT_EQ(player.clip_names(), (std::vector<std::string>{"Idle", "attack", "game/idle", "hero/attack"}));
    EXPECT_EQ(AnimationPlayer::leaf("hero/attack"), "attack");

    // Stored clips are copies.
    clip.length = 5.0f;
    EXPECT_FLOAT_EQ(player.clip("hero/attack")->length, 0.1f);

    std::string ended;
    player.finished.connect([&](const std::string& name) { ended = name; });
    player.play("hero/attack");
    player.advance(0.2f);
    EXPECT_EQ(ended, "hero/attack");
}

TEST(AnimationPlayer, ProceduralClipMovesANodeByPositionEulerAndScale) {
    Skeleton nodes;  // a one-bone skeleton stands in for a "Visual" node
    nodes.add_bone("Visual", -1, BonePose{});
    AnimationClip clip;
    clip.length = 0.32f;
    clip.add_vector_track("Visual", TrackProperty::Translation, {{0.0f, {0, 0, 0}}, {0.16f, {0, 0.05f, 0.22f}}});
    clip.add_vector_track("Visual", TrackProperty::EulerRotation, {{0.0f, {0, 0, 0}}, {0.16f, {-0.85f, -0.28f, -0.1f}}});
    clip.add_vector_track("Visual", TrackProperty::Scale, {{0.0f, {1, 1, 1}}, {0.16f, {1.04f, 0.97f, 1.06f}}});
    AnimationPlayer player(&nodes);
    player.add_clip("hero", "attack", clip);
    player.play("hero/attack");
    player.seek(0.08f);
    const BonePose& p = nodes.pose(0);
    EXPECT_NEAR(glm::distance(p.translation, glm::vec3(0, 0.025f, 0.11f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(p.scale, glm::vec3(1.02f, 0.985f, 1.03f)), 0.0f, 1e-6f);
    const glm::quat expected = euler_to_quat({-0.425f, -0.14f, -0.05f});
    EXPECT_NEAR(std::abs(glm::dot(p.rotation, expected)), 1.0f, 1e-6f);
    // Ry * Rx * Rz: the z turn first, then x, then y.
    const glm::quat by_hand = glm::angleAxis(-0.14f, glm::vec3(0, 1, 0)) * glm::angleAxis(-0.425f, glm::vec3(1, 0, 0)) *
                              glm::angleAxis(-0.05f, glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(expected, by_hand)), 1.0f, 1e-6f);
    const glm::vec3 back = quat_to_euler(expected);
    EXPECT_NEAR(glm::distance(back, glm::vec3(-0.425f, -0.14f, -0.05f)), 0.0f, 1e-5f);
}

TEST(Skeleton, MissingBoneReadsAsTheOrigin) {
    Skeleton skeleton;
    skeleton.add_bone("Root", -1, BonePose{{0, 1, 0}});
    EXPECT_EQ(skeleton.bone_global_pose("Nope"), glm::mat4(1.0f));
    EXPECT_EQ(glm::vec3(skeleton.bone_global_pose("Root")[3]), glm::vec3(0, 1, 0));
}

}  // namespace
