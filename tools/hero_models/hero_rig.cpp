/*
 * Turns a body's proportions into joint places and then into glTF nodes and a skin. The layout
 * step fills each bone's offset from its parent and sums the offsets into rest places. The write
 * step turns the same offsets into nodes and the rest places into bind matrices, so layout has to
 * come first. Both walk the bone table once from the top and look up the parent's finished entry
 * on the way.
 */
#include "hero_rig.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

struct BoneRow {
    const char* name;
    Bone parent;  // Bone::Count for the root
};

// Rows are found by the enum's value, so they must keep the order of Bone, and a parent must stand
// above its children.
constexpr std::array<BoneRow, BONE_COUNT> BONES{{
    {"Hips", Bone::Count},  {"Spine", Bone::Hips},     {"Chest", Bone::Spine},
    {"Neck", Bone::Chest},  {"Head", Bone::Neck},      {"Jaw", Bone::Head},
    {"Arm.R", Bone::Chest}, {"Forearm.R", Bone::ArmR}, {"Hand.R", Bone::ForearmR},
    {"Arm.L", Bone::Chest}, {"Forearm.L", Bone::ArmL}, {"Hand.L", Bone::ForearmL},
    {"Staff", Bone::HandL}, {"Leg.R", Bone::Hips},     {"Shin.R", Bone::LegR},
    {"Leg.L", Bone::Hips},  {"Shin.L", Bone::LegL},    {"Cape", Bone::Chest},
    {"Tail", Bone::Hips},   {"Wing.R", Bone::Chest},   {"Wing.L", Bone::Chest},
}};

}  // namespace

const char* HeroRig::name(Bone b) {
    return BONES[static_cast<size_t>(b)].name;
}

HeroRig HeroRig::layout(const Proportions& p) {
    HeroRig rig;
    const auto set = [&](Bone b, glm::vec3 offset) { rig.offset[static_cast<size_t>(b)] = offset; };
    // Arm.R sits at -x: the figure's right when it faces +z.
    set(Bone::Hips, {0.0f, p.hip_height, 0.0f});
    set(Bone::Spine, {0.0f, p.spine, 0.0f});
    set(Bone::Chest, {0.0f, p.chest, p.hunch * 0.5f});
    set(Bone::Neck, {0.0f, p.neck, p.hunch * 0.6f});
    set(Bone::Head, {0.0f, 0.08f, p.hunch * 0.3f});
    set(Bone::Jaw, {0.0f, p.head * 0.35f, p.head * 0.75f});
    for (const float side : {-1.0f, 1.0f}) {
        const bool right = side < 0.0f;
        set(right ? Bone::ArmR : Bone::ArmL, {side * p.shoulder, p.shoulder_rise, 0.0f});
        set(right ? Bone::ForearmR : Bone::ForearmL, {0.0f, -p.upper_arm, 0.0f});
        set(right ? Bone::HandR : Bone::HandL, {0.0f, -p.forearm, 0.0f});
        // Half the height of the leg joint, which puts the knee midway to the ground: a hip height
        // of 0.95 gives a joint at 0.90 and a thigh of 0.45.
        const float thigh = (p.hip_height - 0.05f) * 0.5f;
        set(right ? Bone::LegR : Bone::LegL, {side * p.hip_spread, -0.05f, 0.0f});
        set(right ? Bone::ShinR : Bone::ShinL, {0.0f, -thigh, 0.0f});
        set(right ? Bone::WingR : Bone::WingL, {side * 0.12f, p.shoulder_rise * 0.8f, -0.14f});
    }
    set(Bone::Staff, {0.0f, -0.05f, 0.06f});
    set(Bone::Cape, {0.0f, p.shoulder_rise, -0.16f});
    set(Bone::Tail, {0.0f, -0.02f, -0.16f});
    for (int i = 0; i < BONE_COUNT; ++i) {
        const Bone parent = BONES[i].parent;
        rig.rest[i] =
            (parent == Bone::Count ? glm::vec3(0.0f) : rig.rest[static_cast<size_t>(parent)]) +
            rig.offset[i];
    }
    return rig;
}

void HeroRig::write(GltfWriter& writer, float scale) {
    armature = writer.add_node("Armature");
    std::vector<int> joints;
    std::vector<glm::mat4> binds;
    for (int i = 0; i < BONE_COUNT; ++i) {
        const Bone parent = BONES[i].parent;
        node[i] = writer.add_node(
            BONES[i].name, parent == Bone::Count ? armature : node[static_cast<size_t>(parent)],
            offset[i] * scale);
        joints.push_back(node[i]);
        // Bones rest unturned, so undoing the rest place is the whole inverse bind. It needs the
        // same scale as the node offsets, or the skin would shift at rest.
        binds.push_back(glm::translate(glm::mat4(1.0f), -rest[i] * scale));
    }
    skin = writer.add_skin("HeroSkin", joints, binds);
}
