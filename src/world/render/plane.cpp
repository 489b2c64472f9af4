/*
 * Builds planes from a point and a normal, and intersects rays with them.
 */
#include "world/render/plane.h"

#include <cmath>

Plane Plane::from_point_normal(const glm::vec3& point, const glm::vec3& normal) {
    const glm::vec3 n = glm::normalize(normal);
    return {n, glm::dot(n, point)};
}

std::optional<glm::vec3> Plane::intersect_ray(const glm::vec3& origin,
                                              const glm::vec3& direction) const {
    const float den = glm::dot(normal, direction);
    // Parallel (or nearly): no single point to give.
    if (std::abs(den) < 1e-6f) return std::nullopt;
    // Counted in lengths of direction, which need not be 1: a ray from height 10 with direction
    // (0, -2, 0) meets y = 0 at t = 5.
    const float t = (distance - glm::dot(normal, origin)) / den;
    if (t < 0.0f) return std::nullopt;
    return origin + direction * t;
}
