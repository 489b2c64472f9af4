/*
 * Keeps the lights whose range reaches the box, sorts them by distance and returns the first
 * `limit`.
 */
#include "world/render/light_selection.h"

#include <algorithm>

std::vector<const PointLight*> LightSelection::nearest(const std::vector<Candidate>& lights,
                                                       const Aabb& bounds, size_t limit) {
    struct Hit {
        float distance;
        size_t order;
        const PointLight* light;
    };
    std::vector<Hit> hits;
    for (size_t i = 0; i < lights.size(); ++i) {
        const Candidate& c = lights[i];
        // Distance from the light to the nearest point of the box (0 inside it).
        const glm::vec3 nearest_point =
            bounds.empty ? c.position : glm::clamp(c.position, bounds.min, bounds.max);
        // A light at x = -1 and a box starting at x = 2 give 3, so a range of 3 misses and 4
        // reaches. Empty bounds accept every light at distance 0.
        const float d = glm::length(c.position - nearest_point);
        if (bounds.empty || d < c.range) hits.push_back({d, i, c.light});
    }
    // std::sort is not stable, so the input order breaks ties between equal distances.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    std::vector<const PointLight*> out;
    for (size_t i = 0; i < hits.size() && i < limit; ++i) out.push_back(hits[i].light);
    return out;
}
