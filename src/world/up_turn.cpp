/*
 * Gives the orientation and the sideways vector for pieces laid along a direction. Both functions
 * keep no state and return a fixed answer where the direction leaves the result undefined.
 */
#include "world/up_turn.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace up_turn {

glm::quat towards(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length also gives no rotation.
    if (!(length > 1e-8f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 d = direction / length;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float c = glm::dot(up, d);
    // Near straight down, 1 + c and the axis both vanish, leaving nothing to normalise.
    if (c < -0.99999f) return glm::angleAxis(3.14159265358979f, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 axis = glm::cross(up, d);
    // Half-way quaternion: (1 + c, axis) normalised is the rotation by acos(c) about axis.
    return glm::normalize(glm::quat(1.0f + c, axis.x, axis.y, axis.z));
}

glm::vec3 across(const glm::vec3& direction) {
    const glm::vec3 side = glm::cross(direction, glm::vec3(0.0f, 1.0f, 0.0f));
    const float length = glm::length(side);
    if (!(length > 1e-6f * std::max(glm::length(direction), 1e-6f))) return {1.0f, 0.0f, 0.0f};
    return side / length;
}

}  // namespace up_turn
