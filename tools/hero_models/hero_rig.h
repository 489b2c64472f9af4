#pragma once
// The skeleton every hero model shares: the bone chain Hips, Spine, Chest, Neck, Head, Jaw; arms
// ending in Hand.R and Hand.L (Hand.L holding Staff, where off-hand gear and staves sit); two
// legs; and Cape, Tail, Wing.R and Wing.L for what hangs off the back. Every bone rests unturned,
// so a bone's pose is its offset from its parent. A body's proportions move the joints; the
// names, order and parents never change, so every tier of a hero has the same bones.

#include <array>
#include <glm/vec3.hpp>
#include <string>

#include "gltf_writer.h"

enum class Bone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    Jaw,
    ArmR,
    ForearmR,
    HandR,
    ArmL,
    ForearmL,
    HandL,
    Staff,
    LegR,
    ShinR,
    LegL,
    ShinL,
    Cape,
    Tail,
    WingR,
    WingL,
    Count
};
inline constexpr int BONE_COUNT = static_cast<int>(Bone::Count);

// Where a body's joints sit, in figure units (about two tall before the final scaling).
struct Proportions {
    float hip_height = 0.95f;  // hip joints above the feet
    float spine = 0.22f;       // hips to spine
    float chest = 0.3f;        // spine to chest
    float neck = 0.22f;        // chest to neck
    float shoulder = 0.3f;     // half the shoulder span
    float shoulder_rise = 0.15f;
    float upper_arm = 0.3f;
    float forearm = 0.28f;
    float hip_spread = 0.13f;
    float hunch = 0.0f;  // how far chest, neck and head lean forward (beasts, brutes)
    float head = 0.13f;  // head radius
};

struct HeroRig {
    std::array<glm::vec3, BONE_COUNT> rest{};    // skeleton-space joint places
    std::array<glm::vec3, BONE_COUNT> offset{};  // from the parent joint
    std::array<int, BONE_COUNT> node{};          // writer node of each bone
    int armature = -1;
    int skin = -1;

    static HeroRig layout(const Proportions& p);
    // Adds the armature and bones (scaled by `scale`) and the skin to the writer.
    void write(GltfWriter& writer, float scale);

    static const char* name(Bone b);
    static int joint(Bone b) { return static_cast<int>(b); }
    glm::vec3 at(Bone b) const { return rest[static_cast<size_t>(b)]; }
};
