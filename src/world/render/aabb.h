#pragma once
// Aabb: an axis-aligned box, the bounds that culling tests against the view frustum. An empty
// box (nothing added yet) contains nothing.

#include <glm/glm.hpp>

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    void expand(const glm::vec3& p);
    void merge(const Aabb& other);
    // The same box grown by `margin` on every side.
    Aabb grown(float margin) const;
    // The box around this one after transforming it by `m`.
    Aabb transformed(const glm::mat4& m) const;
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extent() const { return max - min; }
};
