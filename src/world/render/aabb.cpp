/*
 * Grows, pads and moves axis-aligned boxes. An empty box stays empty through grown() and
 * transformed(), and merging one changes nothing.
 */
#include "world/render/aabb.h"

#include <cmath>

void Aabb::expand(const glm::vec3& p) {
    if (empty) {
        // The first point replaces both corners; otherwise the default zeros would pull the origin
        // into the box.
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Aabb::merge(const Aabb& other) {
    if (other.empty) return;
    expand(other.min);
    expand(other.max);
}

Aabb Aabb::grown(float margin) const {
    if (empty) return *this;
    Aabb out = *this;
    out.min -= glm::vec3(margin);
    out.max += glm::vec3(margin);
    return out;
}

Aabb Aabb::transformed(const glm::mat4& m) const {
    if (empty) return *this;
    // Arvo's method: the new box from the centre and the absolute basis times the half size.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    const glm::vec3 h = extent() * 0.5f;
    glm::vec3 r{0.0f};
    for (int i = 0; i < 3; ++i) {
        // A half size of (2, 1, 1) turned 90 degrees about z gives r = (1, 2, 1).
        for (int j = 0; j < 3; ++j) r[i] += std::abs(m[j][i]) * h[j];
    }
    Aabb out;
    out.min = c - r;
    out.max = c + r;
    out.empty = false;
    return out;
}
