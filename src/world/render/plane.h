#pragma once
// Plane: the points p with dot(normal, p) == distance. Used to pick the ground under the
// mouse (a camera ray against y = 0) and to cull against the view frustum.

#include <glm/glm.hpp>
#include <optional>

struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    static Plane from_point_normal(const glm::vec3& point, const glm::vec3& normal);
    // Where the ray from `origin` along `direction` meets the plane; nothing when the ray runs
    // parallel to it or the plane lies behind the origin.
    std::optional<glm::vec3> intersect_ray(const glm::vec3& origin, const glm::vec3& direction) const;
};
