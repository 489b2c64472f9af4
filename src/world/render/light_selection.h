#pragma once
// LightSelection: which point lights shade an object — those whose range reaches its bounds,
// nearest first, at most MAX_PER_OBJECT of them. The shader has room for that many; farther
// ones are dropped, which the falloff to zero at the range makes hard to see.

#include <vector>

#include "world/render/aabb.h"

class PointLight;

class LightSelection {
public:
    static constexpr size_t MAX_PER_OBJECT = 8;

    struct Candidate {
        const PointLight* light;
        glm::vec3 position;  // world space
        float range;
    };

    // The lights reaching `bounds`, nearest to the box first, at most `limit`.
    static std::vector<const PointLight*> nearest(const std::vector<Candidate>& lights,
                                                  const Aabb& bounds,
                                                  size_t limit = MAX_PER_OBJECT);
};
