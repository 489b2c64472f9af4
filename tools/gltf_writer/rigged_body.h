#pragma once
// RiggedBody: a small skinned figure, about 2 units tall and facing +z, written with GltfWriter:
// an "Armature" with a bone chain Hips, Spine, Chest, Neck, Head, Jaw; arms ending in Hand.R and
// Hand.L (Hand.L holding Staff); two legs; one skinned mesh "Body" with a textured cloth
// material and a plain skin material, vertex colours and up to four weights per vertex; and the
// clips idle, attack, attack_alt, cast, hit, death and victory. Tests, the benchmark and the
// offscreen images load it; the constants below are what they check against.

#include <string>

#include <glm/vec3.hpp>

namespace rigged_body {

inline constexpr float IDLE_LENGTH = 2.0f;
inline constexpr float ATTACK_LENGTH = 0.8f;
inline constexpr float ATTACK_ALT_LENGTH = 0.7f;
inline constexpr float CAST_LENGTH = 1.0f;
inline constexpr float HIT_LENGTH = 0.4f;
inline constexpr float DEATH_LENGTH = 1.2f;
inline constexpr float VICTORY_LENGTH = 1.5f;

// The attack raises Arm.R about x from 0 to ATTACK_WINDUP_ANGLE at ATTACK_WINDUP_TIME (linear).
inline constexpr float ATTACK_WINDUP_TIME = 0.3f;
inline constexpr float ATTACK_WINDUP_ANGLE = 2.4f;
// ... while the chest leans about x from 0 to this angle over the same time.
inline constexpr float ATTACK_CHEST_LEAN = -0.15f;

// Rest places in skeleton space.
inline constexpr glm::vec3 CHEST_REST{0.0f, 1.47f, 0.0f};
inline constexpr glm::vec3 ARM_R_REST{-0.3f, 1.62f, 0.0f};
inline constexpr glm::vec3 HAND_R_REST{-0.3f, 1.04f, 0.0f};

// Writes the body; false when the file cannot be written.
bool write(const std::string& path);

}  // namespace rigged_body
